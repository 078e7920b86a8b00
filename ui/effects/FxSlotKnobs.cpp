/*
 * Turns a slot's effect type into four working knobs and a MIX knob. bindForType looks the type up
 * in the FxKnobRows table, detaches the old bindings, then hands each position to a table entry,
 * to the tempo knob or, through setupBsRow, to a beat-slot parameter. The tempo knob and
 * setupBsRow read the sync flag, the type and the parameter values when they run, so they have to
 * be called again after those change.
 */
#include "ui/effects/FxSlotKnobs.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include "ui/effects/FxKnobText.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/style/SynthUI.h"
#include "effects/FxSlotParams.h"

namespace
{
using FxKnobRows::Row;
using FxKnobRows::Text;

/** What a table entry asks of its binding beyond its row: a special value text and the tooltip. */
KnobOptions optionsFromTable (const Row& k)
{
    KnobOptions options;
    options.noReset = ! k.hasDoubleClick;
    // The table's value text followed by its suffix (" Hz", ":1", or none).
    if (k.text != Text::beatSlot)
    {
        // The text function outlives this call, so it holds its own copies of the format and
        // suffix. A beat-slot text depends on the kind and parameter, which bindForType and
        // setupBsRow supply.
        const Text text = k.text;
        const juce::String suffix (k.suffix != nullptr ? k.suffix : "");
        options.text = [text, suffix] (double v) { return FxKnobText::valueText (text, v) + suffix; };
    }
    if (k.tooltip != nullptr)
        options.tooltip = juce::String (juce::CharPointer_UTF8 (k.tooltip));
    return options;
}

/** The typed text read back where the table's text has a reading of its own. */
void finishFromTable (ModulatableSlider& knob, const Row& k)
{
    // Smart, beat-slot and whole texts keep the reader that bindKnob left. For the others it is
    // cleared first, so an entry without its own parser falls back to the slider's built-in number
    // reading.
    if (k.text != Text::smart && k.text != Text::beatSlot && k.text != Text::whole)
    {
        const Text text = k.text;
        knob.valueFromTextFunction = nullptr;
        if (k.parsesText && FxKnobText::hasOwnTextToValue (text))
            knob.valueFromTextFunction = [text] (const juce::String& s) { return FxKnobText::valueFromText (text, s); };
    }
}
} // namespace

void FxSlotKnobs::configureTempoKnob (const TempoKnobFree& free)
{
    auto& knob = knobs[0];
    unbindSlider (knob);
    KnobOptions options;
    options.noReset = true;
    // The sync flag is read once, while binding. A later change takes effect only when this runs
    // again, which is why the row's sync button rebinds right after storing the flag.
    if (params.delaySync.load())
    {
        static constexpr ParamDesc syncRow { "delaySyncDiv", "Sync", "", 0.0, 0.0, 8.0, false, 1.0 };
        options.text = [] (double v) { return FxKnobText::valueText (Text::syncDivs, v); };
        // A stored division outside 0 to 8 is clamped for display, so 11 shows as 8, and the
        // knob's value is rounded to a whole index on the way back. This mode passes no modulation
        // record; the free mode passes knobMod0.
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
        options.text = [suffix = " " + juce::String (free.modUnit)] (double v) { return FxKnobText::smartText (v) + suffix; };
        bindKnob (knob, ParamRef::of (freeRow, free.field, &params.knobMod0), {}, {}, std::move (options));
        knobLabels[0].setText (free.caption, juce::dontSendNotification);
    }
    // A slider rewrites its text box when its value changes. If both modes land on the same number
    // the old wording could stay, so it is refreshed by hand.
    knob.updateText();
    knob.setVisible (true);
    knobLabels[0].setVisible (true);
}

void FxSlotKnobs::configureDelayTimeKnob()
{
    configureTempoKnob ({ "TIME ms", 10.0, 2000.0, 200.0, params.delayMs, "Delay Time", "ms", 2000.0f });
}

void FxSlotKnobs::configureRateKnob()
{
    // RATE shares delaySync and delaySyncDiv with the TIME knob, so a slot holds one sync state
    // and one division whichever of the two it shows.
    configureTempoKnob ({ "RATE", 0.02, 10.0, 1.0, params.modRate, "Rate", "Hz", 10.0f });
}

void FxSlotKnobs::configureFromTable (ModulatableSlider& knob, juce::Label& label, const FxKnobRows::Row& k)
{
    unbindSlider (knob);
    bindKnob (knob, FxKnobRows::ref (params, k), {}, {}, optionsFromTable (k));
    label.setText (k.caption, juce::dontSendNotification);
    finishFromTable (knob, k);
    knob.setVisible (true);
    label.setVisible (true);
}

void FxSlotKnobs::addTo (juce::Component& row)
{
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        knobs[i].setName ("knob" + juce::String (i + 1));
        knobLabels[i].setName ("knobLabel" + juce::String (i + 1));
        setupRotary (row, knobs[i], knobLabels[i], {});
    }

    mixKnob.setName ("mixKnob");
    mixLabel.setName ("mixLabel");
    setupRotary (row, mixKnob, mixLabel, "MIX");   // bound with the type's knobs (bindForType)
}

void FxSlotKnobs::setupRotary (juce::Component& row, ModulatableSlider& knob, juce::Label& caption, const juce::String& text)
{
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 52, 15);
    knob.setColour (juce::Slider::rotarySliderFillColourId, SynthUI::ACCENT);
    knob.setColour (juce::Slider::thumbColourId, SynthUI::ACCENT);
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, SynthUI::CARD);
    knob.setColour (juce::Slider::textBoxBackgroundColourId, SynthUI::CARD);
    knob.setColour (juce::Slider::textBoxTextColourId, SynthUI::TEXT_MID);
    knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    row.addChildComponent (knob);

    caption.setFont (SynthUI::labelFont());
    caption.setJustificationType (juce::Justification::centred);
    caption.setColour (juce::Label::textColourId, SynthUI::TEXT_MID);
    caption.setText (text, juce::dontSendNotification);
    row.addChildComponent (caption);
}

void FxSlotKnobs::bindForType (int type)
{
    const auto& spec = FxKnobRows::type (type);

    // The four knobs and the MIX knob's action back to a blank state.
    for (auto& knob : knobs)
        unbindSlider (knob);
    mixKnob.onValueChange = nullptr;

    // The MIX knob as most types show it.
    configureFromTable (mixKnob, mixLabel, FxKnobRows::defaultMix());
    // configureFromTable has just made the knob and caption visible, so hiding them for the empty
    // type 0 has to follow it.
    mixKnob.setVisible (type != 0);
    mixLabel.setVisible (type != 0);

    // The type's knobs.
    for (int i = 0; i < 4; ++i)
    {
        // Both tempo functions act on knobs[0] whatever i is, so a delayTime or rate entry belongs
        // at index 0. A plain entry that is not used falls through to the hiding branch, while a
        // beatSlot entry is left for setupBsRow to show or hide.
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
    // An entry with no field, or one naming the ordinary mix field, keeps the default binding made
    // above.
    const bool ownMix = spec.mix.field.isSet() && spec.mix.field != FxSlotField (&FxSlotParams::mix);
    if (ownMix)
        configureFromTable (mixKnob, mixLabel, spec.mix);

    const int kind = BeatSlotsFx::kindOfType (type);
    if (kind == BeatSlotsFx::None)
        return;
    // setupBsRow takes the type from params and not from the argument, so the caller must have
    // stored the new type first.
    setupBsRow();

    // A beat-slot kind's own wet/dry parameter names and writes the MIX text.
    const auto& info = BeatSlotsFx::info (kind);
    if (info.mixParam >= 0)
    {
        const int p = info.mixParam;
        mixLabel.setText (info.params[p].name, juce::dontSendNotification);
        const auto& mixRow = ownMix ? spec.mix : FxKnobRows::defaultMix();
        auto options = optionsFromTable (mixRow);
        options.text = [kind, p] (double v) { return FxKnobText::valueText (Text::beatSlot, v, kind, p); };
        bindKnob (mixKnob, FxKnobRows::ref (params, mixRow), {}, {}, std::move (options));
        mixKnob.valueFromTextFunction = nullptr;
    }
}

void FxSlotKnobs::setupBsRow()
{
    const int kind = BeatSlotsFx::kindOfType (params.type.load());
    const auto& info = BeatSlotsFx::info (kind);
    // knobParam picks the parameter of each knob with the current values at hand, so one setting
    // may decide which others are shown. At most 16 values are passed.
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
        // Modulation amounts belong to the knob position, not the parameter: knob 2 uses knobMod1
        // whichever p it shows. A parameter that is not continuous gets no record.
        ModAmounts* const records[4] = { &params.knobMod0, &params.knobMod1, &params.knobMod2, &params.knobMod3 };
        const ParamDesc row = FxKnobRows::beatSlotDesc (kind, p);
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
