/*
 * Replaces a field's text with one the offline writer makes up from the sound. The buttons and
 * direct callers share roll(), which picks the field by its key and asks the dialog for the sound
 * at that moment, so the current ticks and fields count. The rolls draw from one generator, so
 * with a given seed their order affects the results.
 */
#include "ui/savedialog/PresetDice.h"
#include "ui/savedialog/PresetSaveBox.h"
#include "ui/style/SynthUI.h"

void PresetDice::addTo()
{
    setUp (nameDie, "Roll a name for this sound (uses the TYPE you tick)", "name");
    setUp (descriptionDie, "Roll a description from this sound", "description");
    setUp (notesDie, "Roll playing / mix notes for this sound", "notes");
    nameDie.setName ("nameDie");
    descriptionDie.setName ("descriptionDie");
    notesDie.setName ("notesDie");
}

void PresetDice::setUp (PlimTrap::BoutonDe& die, const juce::String& tooltip, const juce::String& field)
{
    die.setTooltip (tooltip);
    die.setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
    die.setColour (juce::TextButton::textColourOffId, SynthUI::ACCENT);
    die.onClick = [this, field] { roll (field); };
    dialog.addAndMakeVisible (die);
}

bool PresetDice::roll (const juce::String& field)
{
    // Only the name roll passes takenNames. The true makes the editor tell its listeners about the
    // change.
    if (field == "name")
        name.setText (Redacteur808::nom (dialog.son(), random, dialog.takenNames), true);
    else if (field == "description")
        description.setText (Redacteur808::description (dialog.son(), random), true);
    else if (field == "notes")
        notes.setText (Redacteur808::notes (dialog.son(), random), true);
    else
        return false;
    return true;
}
