#pragma once
#include "ui/kit/BoutonDe.h"
#include <juce_gui_basics/juce_gui_basics.h>

class PresetSaveBox;

/** The save dialog's three die buttons: each rolls a new text from the offline writer for its
    field (a name, a description, playing and mix notes), from what the dialog holds of the sound,
    with a generator of its own that tests can seed. The buttons are children of the dialog, which
    owns this part. Thread: message. */
class PresetDice
{
public:
    PresetDice (PresetSaveBox& owner, juce::TextEditor& nameField, juce::TextEditor& descriptionField,
                juce::TextEditor& notesField)
        : dialog (owner), name (nameField), description (descriptionField), notes (notesField)
    {
    }

    /** Adds the three buttons to the dialog, each rolling its field. */
    void addTo();
    /** Rolls a new text for "name", "description" or "notes"; false for another field. */
    bool roll (const juce::String& field);
    /** The offline writer's generator (tests seed it). */
    juce::Random& getRandom() noexcept { return random; }

    PlimTrap::BoutonDe nameDie, descriptionDie, notesDie;

private:
    void setUp (PlimTrap::BoutonDe&, const juce::String& tooltip, const juce::String& field);

    PresetSaveBox& dialog;
    juce::TextEditor &name, &description, &notes;
    juce::Random random;

    JUCE_DECLARE_NON_COPYABLE (PresetDice)
};
