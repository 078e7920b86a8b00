// The Retro Color tone strip and the Guitar Amp strip of the slot row editor: the wiring of the
// four strip knobs for either type, the strip's visibility and the "OUT" divider (the row's
// layout places the strip).
#include "ui/effects/FxSlotRowEditor.h"
#include "ui/style/Palette.h"
#include "ui/style/SynthUI.h"

namespace
{
/** The strip knobs' positions in `stripKnobs`, named after their Retro Color roles. */
enum StripKnob { tone = 0, width = 1, gain = 2, follow = 3 };

/** Clears what a previous wiring left on a strip knob: its action, its text conversions, its
    macro menu, its taper, its suffix and its tooltip. */
void effacer (ModulatableSlider& k)
{
    k.onValueChange = nullptr;
    k.textFromValueFunction = nullptr;
    k.valueFromTextFunction = nullptr;
    k.offerMacroMenu = false;
    k.setSkewFactor (1.0, false);
    k.setTextValueSuffix ({});
    k.setTooltip ({});
}

void lier (ModulationTarget& t, const char* name, const char* unit, float lo, float hi, ModAmounts& amounts)
{
    t.name = name;
    t.unit = unit;
    t.modMin = lo;
    t.modMax = hi;
    t.amounts = &amounts;
    t.onChanged = nullptr;
}

} // namespace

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
    for (auto& k : stripKnobs)
        effacer (k);

    static const char* const legendes[4] = { "TONE", "WIDTH", "GAIN", "FOLLOW" };
    for (int i = 0; i < 4; ++i)
        stripLabels[(size_t) i].setText (legendes[i], juce::dontSendNotification);

    auto& kTone = stripKnobs[tone];
    kTone.setRange (-1.0, 1.0);
    kTone.setDoubleClickReturnValue (true, 0.0);
    kTone.onValueChange = [this] { params.rcTone.store ((float) stripKnobs[tone].getValue()); };
    lier (rcToneTarget, "Tone", "", -2.0f, 2.0f, params.rcToneMod);
    kTone.target = &rcToneTarget;

    auto& kWidth = stripKnobs[width];
    kWidth.setRange (0.0, 2.0);
    kWidth.setDoubleClickReturnValue (true, 1.0);
    kWidth.onValueChange = [this] { params.rcWidth.store ((float) stripKnobs[width].getValue()); };
    lier (rcWidthTarget, "Width", "", -2.0f, 2.0f, params.rcWidthMod);
    kWidth.target = &rcWidthTarget;

    auto& kGain = stripKnobs[gain];
    kGain.setRange (-18.0, 18.0);
    kGain.setTextValueSuffix (" dB");
    kGain.setDoubleClickReturnValue (true, 0.0);
    kGain.onValueChange = [this] { params.rcOutDb.store ((float) stripKnobs[gain].getValue()); };
    lier (ampOutputTarget, "Out Gain", "dB", -18.0f, 18.0f, params.rcGainMod);
    kGain.target = &ampOutputTarget;

    auto& kFollow = stripKnobs[follow];
    kFollow.setRange (0.0, 5000.0);
    kFollow.setSkewFactor (0.4);
    kFollow.setTextValueSuffix (" ms");
    kFollow.setDoubleClickReturnValue (true, 0.0);
    kFollow.onValueChange = [this] { params.rcFollowMs.store ((float) stripKnobs[follow].getValue()); };
    lier (springTarget, "Follow", "ms", -5000.0f, 5000.0f, params.rcFollowMod);
    kFollow.target = &springTarget;
    kFollow.setTooltip ("0 = le bruit de vinyle tourne en continu. Au-dessus, il s'eteint en autant de "
                        "millisecondes apres la derniere note relachee.");

    for (auto& k : stripKnobs)
    {
        DS::applySmartFormat (k);
        k.updateText();
    }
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
