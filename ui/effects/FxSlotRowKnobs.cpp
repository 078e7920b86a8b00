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

/** What a table entry asks of its binding beyond its row: a special value text and the tooltip. */
KnobOptions optionsFromTable (const Knob& k)
{
    KnobOptions options;
    options.noReset = ! k.hasDoubleClick;
    // With smart, beatSlot or whole no text function is set here, so the wording is left to
    // bindKnob(). finishFromTable() tests the same three texts, and the two lists must stay alike.
    if (k.text != Text::smart && k.text != Text::beatSlot && k.text != Text::whole)
    {
        // A copy, because the function lives on in the knob after this call, while `k` is only a
        // reference.
        const Text text = k.text;
        options.text = [text] (double v) { return FxKnobText::valueText (text, v); };
    }
    if (k.tooltip != nullptr)
        options.tooltip = juce::String (juce::CharPointer_UTF8 (k.tooltip));
    return options;
}

/** The typed text read back where the table's text has a reading of its own. */
void finishFromTable (ModulatableSlider& knob, const Knob& k)
{
    if (k.text != Text::smart && k.text != Text::beatSlot && k.text != Text::whole)
    {
        const Text text = k.text;
        // Cleared before the test, so an entry without a reader of its own ends with none, and a
        // typed text is then read as JUCE reads a plain number.
        knob.valueFromTextFunction = nullptr;
        if (k.parsesText && FxKnobText::hasOwnTextToValue (text))
            knob.valueFromTextFunction = [text] (const juce::String& s) { return FxKnobText::valueFromText (text, s); };
    }
}
} // namespace

// Binds knob 0 whatever column asked for it, so the delayTime and rate roles belong in column 0 of
// the table. The binding is chosen from delaySync at the time of the call; after delaySync
// changes, this has to run again.
void FxSlotRowEditor::configureTempoKnob (const TempoKnobFree& free)
{
    auto& knob = knobs[0];
    unbindSlider (knob);
    KnobOptions options;
    options.noReset = true;
    if (params.delaySync.load())
    {
        static constexpr ParamDesc syncRow { "delaySyncDiv", "Sync", "", 0.0, 0.0, 8.0, false, 1.0 };
        options.text = [] (double v) { return FxKnobText::valueText (Text::syncDivs, v); };
        // The stored division is clamped when read, so 12 shows as 8, and rounded when written, so
        // 3.6 is stored as 4. The nullptr stands where the free value passes knobMod0: a division
        // has no modulation record.
        bindKnob (knob, { syncRow, [this] { return (float) juce::jlimit (0, 8, params.delaySyncDiv.load()); },
                          [this] (float v) { params.delaySyncDiv.store (juce::roundToInt (v)); }, nullptr },
                  {}, {}, std::move (options));
        knobLabels[0].setText ("SYNC", juce::dontSendNotification);
    }
    else
    {
        const ParamDesc freeRow { free.modName, free.modName, free.modUnit, free.min, free.min, free.max, true, 0.0, 1.0,
                                  free.modUnit, free.modRange };
        options.midPoint = free.mid;
        bindKnob (knob, ParamRef::of (freeRow, free.field, &params.knobMod0), {}, {}, std::move (options));
        knobLabels[0].setText (free.caption, juce::dontSendNotification);
    }
    // Replacing a text function does not refresh the text a JUCE slider already shows, so it is
    // rebuilt even when the number stayed the same.
    knob.updateText();
    knob.setVisible (true);
    knobLabels[0].setVisible (true);
}

void FxSlotRowEditor::configureDelayTimeKnob()
{
    configureTempoKnob ({ "TIME ms", 10.0, 2000.0, 200.0, params.delayMs, "Delay Time", "ms", 2000.0f });
}

void FxSlotRowEditor::configureRateKnob()
{
    configureTempoKnob ({ "RATE", 0.02, 10.0, 1.0, params.modRate, "Rate", "Hz", 10.0f });
}

void FxSlotRowEditor::configureFromTable (ModulatableSlider& knob, juce::Label& label, const FxKnobRows::Knob& k)
{
    // The former binding goes first, and finishFromTable() comes after bindKnob() because it
    // replaces the text reader the binding may have set. The knob is shown in every case, so a
    // caller that wants it hidden must hide it afterwards.
    unbindSlider (knob);
    bindKnob (knob, FxKnobRows::ref (params, k), {}, {}, optionsFromTable (k));
    label.setText (k.caption, juce::dontSendNotification);
    finishFromTable (knob, k);
    knob.setVisible (true);
    label.setVisible (true);
}

// Rebuilds the row in layers: the knobs are unbound, the common MIX knob is set up and the strip
// hidden, then the type's own entries go on top. Step 4 relies on this, since it only turns on the
// extras the type asks for.
void FxSlotRowEditor::updateKnobsForType (int type)
{
    const auto& spec = FxKnobRows::type (type);
    updateEnableLook (type);

    // 1. The four knobs and the MIX knob's action back to a blank state.
    for (auto& knob : knobs)
        unbindSlider (knob);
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
        // A beatSlot column matches no branch and is left as it is: setupBsRow(), further down,
        // binds or hides it. A plain entry that is not used() reaches the last branch and is
        // hidden.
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
    // A null field means no MIX row of its own, and "mix" was dealt with in step 2. Going through
    // juce::String compares the characters, not the pointers.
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
        const auto& mixRow = ownMix ? spec.mix : FxKnobRows::defaultMix();
        // The same row is bound a second time to swap in the beat-slot text. This and the caption
        // above must follow steps 2 and 4, which write the table's versions.
        auto options = optionsFromTable (mixRow);
        options.text = [kind, p] (double v) { return FxKnobText::valueText (Text::beatSlot, v, kind, p); };
        bindKnob (mixKnob, FxKnobRows::ref (params, mixRow), {}, {}, std::move (options));
        mixKnob.valueFromTextFunction = nullptr;
    }

    // 8.
    resized();
}

void FxSlotRowEditor::setupBsRow()
{
    // The kind comes from params.type and not from an argument, so the slot must already hold the
    // new type when updateKnobsForType() is called; otherwise the row would show the parameters of
    // the old one.
    const int kind = BeatSlotsFx::kindOfType (params.type.load());
    const auto& info = BeatSlotsFx::info (kind);
    float values[16] = {};
    for (int i = 0; i < juce::jmin (info.paramCount, 16); ++i)
        values[i] = params.bs[(size_t) i].load();

    for (int i = 0; i < 4; ++i)
    {
        auto& knob = knobs[(size_t) i];
        auto& label = knobLabels[(size_t) i];
        // The current values go in too, so the parameter behind a column may depend on them. An
        // index that is negative, beyond the kind's parameters or beyond the 16 values read above
        // leaves the column empty.
        const int p = BeatSlotsFx::knobParam (kind, i, values);
        if (p < 0 || p >= info.paramCount || p >= 16)
        {
            knob.setVisible (false);
            label.setVisible (false);
            continue;
        }
        const auto& ps = info.params[p];
        // Modulation records belong to the column, not to the parameter: whatever stands in column
        // 2, counted from 0, uses knobMod2, and only if it is continuous.
        ModAmounts* const records[4] = { &params.knobMod0, &params.knobMod1, &params.knobMod2, &params.knobMod3 };
        // A stepped parameter spreads its steps evenly over 0 to 1: with 5 steps the interval is 1
        // / 4 = 0.25, giving 0, 0.25, 0.5, 0.75 and 1.
        const ParamDesc row { ps.name, ps.name, "", ps.defaultValue, 0.0, 1.0, ps.isContinuous(),
                              ps.isContinuous() ? 0.001 : 1.0 / (ps.steps - 1) };
        KnobOptions options;
        options.text = [kind, p] (double v) { return FxKnobText::valueText (Text::beatSlot, v, kind, p); };
        bindKnob (knob, ParamRef::of (row, params.bs[(size_t) p], ps.isContinuous() ? records[i] : nullptr), {}, {},
                  std::move (options));
        knob.setVisible (true);
        label.setText (ps.name, juce::dontSendNotification);
        label.setVisible (true);
    }
    mixKnob.setValue (params.mix.load(), juce::dontSendNotification);
}
