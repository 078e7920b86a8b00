// The knobs of a slot row: the per-type configuration from FxKnobRows, the common knob set-up,
// the TIME and RATE knobs that switch between a free value and a tempo division, and the knobs of
// the beat-slot types.
#include "ui/effects/FxSlotRowEditor.h"
#include "core/modulation/ModLfoData.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include "ui/effects/FxKnobText.h"
#include "ui/style/ValueFormatter.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/style/SynthUI.h"

namespace
{
using FxKnobRows::Knob;
using FxKnobRows::Text;

/** What a table entry sets beyond its binding: a special value text and the tooltip. */
void finishFromTable (ModulatableSlider& knob, const Knob& k)
{
    if (k.text != Text::smart && k.text != Text::beatSlot && k.text != Text::whole)
    {
        const Text text = k.text;
        knob.textFromValueFunction = [text] (double v) { return FxKnobText::valueText (text, v); };
        knob.valueFromTextFunction = nullptr;
        if (k.parsesText && FxKnobText::hasOwnTextToValue (text))
            knob.valueFromTextFunction = [text] (const juce::String& s) { return FxKnobText::valueFromText (text, s); };
    }
    knob.setTooltip (k.tooltip != nullptr ? juce::String (juce::CharPointer_UTF8 (k.tooltip)) : juce::String());
    knob.updateText();
}

/** A knob back to a blank state: no action, no conversions, no tooltip, no double-click value,
    linear. */
void clearKnob (ModulatableSlider& knob)
{
    knob.onValueChange = nullptr;
    knob.textFromValueFunction = nullptr;
    knob.valueFromTextFunction = nullptr;
    knob.setTooltip ({});
    knob.setDoubleClickReturnValue (false, 0.0);
    knob.setSkewFactor (1.0, false);
}
} // namespace

void FxSlotRowEditor::setupKnob (ModulatableSlider& knob, juce::Label& label, const char* name, double min, double max,
                                 double value, const char* suffix, int position, float modMin, float modMax,
                                 const char* modUnit)
{
    knob.setRange (min, max);
    knob.setValue (value, juce::dontSendNotification);
    knob.setTextValueSuffix (suffix != nullptr ? suffix : "");
    if (knob.textFromValueFunction == nullptr)
        DS::applySmartFormat (knob);
    knob.updateText();
    knob.setVisible (true);
    label.setText (name, juce::dontSendNotification);
    label.setVisible (true);
    knob.offerMacroMenu = true;
    if (position >= 0 && position < 4)
    {
        ModAmounts* const records[4] = { &params.knobMod0, &params.knobMod1, &params.knobMod2, &params.knobMod3 };
        knobTargets[(size_t) position] = { name, modUnit != nullptr ? modUnit : "", modMin, modMax,
                                           records[position], {} };
        knob.target = &knobTargets[(size_t) position];
    }
    else
    {
        knob.target = nullptr;
    }
}

void FxSlotRowEditor::configureTempoKnob (const TempoKnobFree& free)
{
    auto& knob = knobs[0];
    clearKnob (knob);
    knob.offerMacroMenu = true;
    knob.setTextValueSuffix ({});
    if (params.delaySync.load())
    {
        knob.setRange (0.0, 8.0, 1.0);
        knob.setValue (juce::jlimit (0, 8, params.delaySyncDiv.load()), juce::dontSendNotification);
        knob.textFromValueFunction = [] (double v) { return FxKnobText::valueText (Text::syncDivs, v); };
        knobLabels[0].setText ("SYNC", juce::dontSendNotification);
        knob.target = nullptr;
        knob.onValueChange = [this] { params.delaySyncDiv.store (juce::roundToInt (knobs[0].getValue())); };
    }
    else
    {
        knob.setRange (free.min, free.max);
        knob.setValue (free.field.load(), juce::dontSendNotification);
        knob.setSkewFactorFromMidPoint (free.mid);
        const auto unit = juce::String (free.suffix).trim();
        knob.textFromValueFunction = [unit] (double v) { return ValueFormatter::text (v, unit); };
        knob.valueFromTextFunction = [unit] (const juce::String& t) { return ValueFormatter::parse (t, unit); };
        knobLabels[0].setText (free.caption, juce::dontSendNotification);
        knobTargets[0] = { free.modName, free.modUnit, -free.modRange, free.modRange, &params.knobMod0, {} };
        knob.target = &knobTargets[0];
        auto* field = &free.field;
        knob.onValueChange = [this, field] { field->store ((float) knobs[0].getValue()); };
    }
    knob.updateText();
    knob.setVisible (true);
    knobLabels[0].setVisible (true);
}

void FxSlotRowEditor::configureDelayTimeKnob()
{
    configureTempoKnob ({ "TIME ms", 10.0, 2000.0, 200.0, " ms", params.delayMs, "Delay Time", "ms", 2000.0f });
}

void FxSlotRowEditor::configureRateKnob()
{
    configureTempoKnob ({ "RATE", 0.02, 10.0, 1.0, " Hz", params.modRate, "Rate", "Hz", 10.0f });
}

void FxSlotRowEditor::configureFromTable (ModulatableSlider& knob, juce::Label& label, const FxKnobRows::Knob& k)
{
    clearKnob (knob);
    bindKnob (knob, FxKnobRows::ref (params, k));
    if (! k.hasDoubleClick)
        knob.setDoubleClickReturnValue (false, 0.0);
    label.setText (k.caption, juce::dontSendNotification);
    finishFromTable (knob, k);
    knob.setVisible (true);
    label.setVisible (true);
}

void FxSlotRowEditor::updateKnobsForType (int type)
{
    const auto& spec = FxKnobRows::type (type);
    updateEnableLook (type);

    // 1. The four knobs and the MIX knob's action back to a blank state.
    for (auto& knob : knobs)
        clearKnob (knob);
    mixKnob.onValueChange = nullptr;

    // 2. The MIX knob as most types show it.
    configureFromTable (mixKnob, mixLabel, FxKnobRows::defaultMix());
    mixKnob.setVisible (type != 0);
    mixLabel.setVisible (type != 0);

    // 3. Strip and Utility toggles hidden.
    setRcStripVisible (false);
    for (auto* b : { &phaseLButton, &phaseRButton, &monoButton, &muteButton })
        b->setVisible (false);

    // 4. The type's knobs and extras.
    for (int i = 0; i < 4; ++i)
    {
        const auto& k = spec.knobs[i];
        auto& knob = knobs[(size_t) i];
        if (k.role == FxKnobRows::Role::delayTime)
            configureDelayTimeKnob();
        else if (k.role == FxKnobRows::Role::rate)
            configureRateKnob();
        else if (k.role == FxKnobRows::Role::plain && k.used())
            configureFromTable (knob, knobLabels[(size_t) i], k);
        else if (k.role != FxKnobRows::Role::beatSlot)
        {
            knob.setVisible (false);
            knobLabels[(size_t) i].setVisible (false);
        }
    }
    const bool ownMix = spec.mix.field != nullptr && juce::String (spec.mix.field) != "mix";
    if (ownMix)
        configureFromTable (mixKnob, mixLabel, spec.mix);

    if ((spec.extras & FxKnobRows::syncToggle) != 0)
        syncButton.setToggleState (params.delaySync.load(), juce::dontSendNotification);
    if ((spec.extras & FxKnobRows::toneStrip) != 0)
    {
        brancherRcStrip();
        stripKnobs[0].setValue (params.rcTone.load(), juce::dontSendNotification);
        stripKnobs[1].setValue (params.rcWidth.load(), juce::dontSendNotification);
        stripKnobs[2].setValue (params.rcOutDb.load(), juce::dontSendNotification);
        stripKnobs[3].setValue (params.rcFollowMs.load(), juce::dontSendNotification);
        setRcStripVisible (true);
        rcCutSlider.repaint();
        for (auto* b : { &rcLowModeButton, &rcHighModeButton, &rcToneModeButton })
            b->repaint();
    }
    if ((spec.extras & FxKnobRows::utilityToggles) != 0)
    {
        phaseLButton.setToggleState (params.utPhaseL.load(), juce::dontSendNotification);
        phaseRButton.setToggleState (params.utPhaseR.load(), juce::dontSendNotification);
        monoButton.setToggleState (params.utMono.load(), juce::dontSendNotification);
        muteButton.setToggleState (params.utMute.load(), juce::dontSendNotification);
        for (auto* b : { &phaseLButton, &phaseRButton, &monoButton, &muteButton })
            b->setVisible (true);
    }
    if ((spec.extras & FxKnobRows::ampStrip) != 0)
    {
        // The amp uses only the strip's four knobs and their captions.
        brancherAmpli();
        for (size_t i = 0; i < stripKnobs.size(); ++i)
        {
            stripKnobs[i].setVisible (true);
            stripLabels[i].setVisible (true);
        }
    }
    if (BeatSlotsFx::kindOfType (type) != BeatSlotsFx::None)
        setupBsRow();

    // 5. Impulse-response controls for Conv Reverb only.
    const bool ir = (spec.extras & FxKnobRows::irControls) != 0;
    loadIrButton.setVisible (ir);
    irNameLabel.setVisible (ir);
    irPresetCombo.setVisible (ir);

    // 6. EDIT for the beat-slot types and Zav AV.
    editButton.setVisible ((spec.extras & FxKnobRows::editButton) != 0);

    // 7. A beat-slot kind's own wet/dry parameter names and writes the MIX text.
    const int kind = BeatSlotsFx::kindOfType (type);
    const auto& info = BeatSlotsFx::info (kind);
    if (kind != BeatSlotsFx::None && info.mixParam >= 0)
    {
        const int p = info.mixParam;
        mixLabel.setText (info.params[p].name, juce::dontSendNotification);
        mixKnob.textFromValueFunction = [kind, p] (double v) { return FxKnobText::valueText (Text::beatSlot, v, kind, p); };
        mixKnob.valueFromTextFunction = nullptr;
        mixKnob.updateText();
    }

    // 8.
    resized();
}

void FxSlotRowEditor::setupBsRow()
{
    const int kind = BeatSlotsFx::kindOfType (params.type.load());
    const auto& info = BeatSlotsFx::info (kind);
    float values[16] = {};
    for (int i = 0; i < juce::jmin (info.paramCount, 16); ++i)
        values[i] = params.bs[(size_t) i].load();

    for (int i = 0; i < 4; ++i)
    {
        auto& knob = knobs[(size_t) i];
        auto& label = knobLabels[(size_t) i];
        const int p = BeatSlotsFx::knobParam (kind, i, values);
        if (p < 0 || p >= info.paramCount || p >= 16)
        {
            knob.setVisible (false);
            label.setVisible (false);
            continue;
        }
        const auto& ps = info.params[p];
        knob.onValueChange = nullptr;
        setupKnob (knob, label, ps.name, 0.0, 1.0, values[p], nullptr, i, -1.0f, 1.0f, "");
        knob.setRange (0.0, 1.0, ps.isContinuous() ? 0.001 : 1.0 / (ps.steps - 1));
        if (! ps.isContinuous())
            knob.target = nullptr;
        knob.textFromValueFunction = [kind, p] (double v) { return FxKnobText::valueText (Text::beatSlot, v, kind, p); };
        knob.onValueChange = [this, i, p] { params.bs[(size_t) p].store ((float) knobs[(size_t) i].getValue()); };
        knob.setValue (values[p], juce::dontSendNotification);
        knob.updateText();
    }
    mixKnob.setValue (params.mix.load(), juce::dontSendNotification);
}
