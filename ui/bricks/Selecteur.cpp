/*
 * Builds a column of mutually exclusive buttons and ties it to one engine parameter. A click
 * travels from the button's onClick to ecrire and then to the owner's callback. A value that
 * changed elsewhere comes in through montrer, which moves the highlight and writes nothing back.
 * The styling helper at the end is independent of the class and dresses a single toggle button.
 */
#include "ui/bricks/Selecteur.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/bricks/Liaison.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"
#include "ui/kit/Utf8.h"

namespace PhysiqueBriques
{
Selecteur::Selecteur (PhysiqueEngine& engine, const juce::String& captionText, int index,
                      std::initializer_list<const char*> labels, std::initializer_list<const char*> tooltips,
                      std::function<void()> onChange)
    : caption (captionText), paramIndex (index)
{
    // The counter is shared by every instance and is not synchronised, so rows must be built on
    // the message thread.
    static int groupe = 4700;
    const int id = ++groupe;
    jassert (isValidIndex (paramIndex));
    // With an invalid index the buttons still appear and toggle, but they get no onClick and the
    // engine is not read.
    const bool lie = isValidIndex (paramIndex);

    int j = 0;
    for (const char* label : labels)
    {
        auto* b = buttons.add (new juce::TextButton (label != nullptr ? utf8 (label) : juce::String()));
        b->setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
        b->setColour (juce::TextButton::buttonOnColourId, SynthUI::ACCENT);
        b->setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
        b->setColour (juce::TextButton::textColourOnId, SynthUI::INSET);
        b->setRadioGroupId (id);
        b->setClickingTogglesState (true);
        if (j < (int) tooltips.size() && tooltips.begin()[j] != nullptr)
            b->setTooltip (utf8 (tooltips.begin()[j]));
        // Each lambda holds its own copy of j and a reference to the engine, so the engine must
        // outlive the buttons.
        if (lie)
            b->onClick = [this, b, &engine, j, onChange] {
                // The framework also "clicks" the button its group turns off: only the one
                // switched on writes.
                if (! b->getToggleState())
                    return;
                ecrire (engine, paramIndex, (double) j);
                if (onChange)
                    onChange();
            };
        addAndMakeVisible (b);
        ++j;
    }
    if (lie)
        montrer (engine.params.get (paramIndex));
}

void Selecteur::montrer (float value)
{
    const int on = PhysiqueUI::nearest (value);
    // With three buttons and on = 3, no j matches and the whole stack goes off. Without
    // dontSendNotification, showing a value could run onClick and write it back.
    for (int j = 0; j < buttons.size(); ++j)
        buttons[j]->setToggleState (j == on, juce::dontSendNotification);
}

void Selecteur::paint (juce::Graphics& g)
{
    g.setFont (PhysiqueUI::police (11.0f, true));
    g.setColour (SynthUI::TEXT_MID);
    g.drawText (caption, 0, 0, getWidth(), 14, juce::Justification::centred, false);
}

void Selecteur::resized()
{
    const int n = buttons.size();
    if (n == 0)
        return;
    // Whole-pixel division: three buttons get 20 px each and leave 2 px at the bottom. A width of
    // 80 gives 68 px buttons with 6 px margins; below 65 they are 40 px wide and centred.
    const int w = getWidth(), h = 62 / n, bw = w >= 65 ? w - 12 : 40;
    for (int j = 0; j < n; ++j)
        buttons[j]->setBounds ((w - bw) / 2, 15 + j * h, bw, h);
}

void styleOn (juce::TextButton& button)
{
    button.setClickingTogglesState (true);
    button.setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
    button.setColour (juce::TextButton::buttonOnColourId, SynthUI::INSET);
    button.setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
    // The neon green reads on the dark insets; on a light style's inset it would not, so a
    // deep green takes its place there.
    const bool light = SynthUI::INSET.getPerceivedBrightness() > 0.5f;
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (light ? 0xff075a1f : 0xff39ff6a));
    button.getProperties().set ("neon", true);
}
} // namespace PhysiqueBriques
