// The Retro Color tone strip and the Guitar Amp strip of the slot row editor: the wiring of the
// four strip knobs for either type, the strip's visibility and the "OUT" divider (the row's
// layout places the strip).
#include "ui/effects/FxSlotRowEditor.h"
#include "ui/style/Palette.h"
#include "ui/style/SynthUI.h"

void FxSlotRowEditor::RcOutSep::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.setColour (SynthUI::TEXT_LO);
    g.fillRect (1, 6, 1, juce::jmax (0, h - 12));

    g.saveState();
    g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, (float) w * 0.5f,
                                                     (float) h * 0.5f));
    g.setColour (SynthUI::TEXT_MID);
    g.setFont (juce::Font (9.0f, juce::Font::bold));
    g.drawText ("OUT", juce::Rectangle<int> ((w - 40) / 2, (h - 12) / 2, 40, 12), juce::Justification::centred, false);
    g.restoreState();
}

void FxSlotRowEditor::brancherRcStrip()
{
    // TONE, WIDTH, GAIN and FOLLOW come from the knob table like every other slot knob.
    const auto& strip = FxKnobRows::type ((int) FxSlotType::RetroColor).strip;
    for (int i = 0; i < 4; ++i)
        configureFromTable (stripKnobs[(size_t) i], stripLabels[(size_t) i], strip[i]);
}

void FxSlotRowEditor::brancherAmpli()
{
    // VOICE, CAB, OUTPUT and SPRING come from the knob table like every other slot knob.
    const auto& ampli = FxKnobRows::type (42);
    for (int i = 0; i < 4; ++i)
        configureFromTable (stripKnobs[(size_t) i], stripLabels[(size_t) i], ampli.strip[i]);

    // Only the four knobs and their captions belong to the amp; the rest of the strip stays hidden.
    setRcStripVisible (false);
    for (int i = 0; i < 4; ++i)
    {
        stripKnobs[(size_t) i].updateText();
        stripKnobs[(size_t) i].setVisible (true);
        stripLabels[(size_t) i].setVisible (true);
    }
}

void FxSlotRowEditor::setRcStripVisible (bool visible)
{
    for (auto* c : std::initializer_list<juce::Component*> { &rcCutSlider, &rcLowModeButton, &rcHighModeButton,
                                                             &rcToneModeButton, &rcOutSep })
        c->setVisible (visible);
    for (int i = 0; i < 4; ++i)
    {
        stripKnobs[(size_t) i].setVisible (visible);
        stripLabels[(size_t) i].setVisible (visible);
    }
}
