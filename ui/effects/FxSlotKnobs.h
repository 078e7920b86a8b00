#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "effects/FxKnobRows.h"
#include "ui/modulation/ModulatableSlider.h"
#include <array>

struct FxSlotParams;

/** The knobs of one effect slot row: the four type knobs with their captions and the MIX knob.
    It binds them to the slot's `FxSlotParams` for the slot's type from the FxKnobRows table, turns
    knob 1 into the TIME or RATE knob (a free value or a tempo division) and binds the beat-slot
    types' knobs. The knobs are children of the row, which places them. Thread: message. */
class FxSlotKnobs
{
public:
    explicit FxSlotKnobs (FxSlotParams& slot) : params (slot) {}

    /** Names the knobs and captions and adds them, hidden, to `row`. */
    void addTo (juce::Component& row);

    /** The rotary look shared by every knob of the row, and its caption; adds both hidden to `row`. */
    static void setupRotary (juce::Component& row, ModulatableSlider& knob, juce::Label& caption, const juce::String& text);

    /** Binds the four knobs and MIX for `type`: table knobs, TIME/RATE, the beat-slot knobs and a
        beat-slot kind's own wet/dry parameter on MIX. Hides the knobs the type leaves unused. */
    void bindForType (int type);

    /** Knob 1 as the delay TIME knob: free milliseconds or a tempo division after `delaySync`. */
    void configureDelayTimeKnob();
    /** Knob 1 as the RATE knob of Phaser, Wah Wah and Notch: free Hz or a tempo division. */
    void configureRateKnob();

    /** Chooses the beat-slot parameters of the four knobs and binds them to `bs`. */
    void setupBsRow();

    /** Binds a knob to an entry of FxKnobRows through bindKnob (range, value, text, default,
        taper, modulation and the action that writes the entry's field), then sets its caption,
        special text and tooltip. */
    void configureFromTable (ModulatableSlider& knob, juce::Label& caption, const FxKnobRows::Row& entry);

    std::array<ModulatableSlider, 4> knobs;
    std::array<juce::Label, 4> knobLabels;
    ModulatableSlider mixKnob;
    juce::Label mixLabel;

private:
    /** The free mode of knob 1 when it is the TIME or the RATE knob. */
    struct TempoKnobFree
    {
        const char* caption;
        double min, max, mid;
        std::atomic<float>& field;
        const char* modName;
        const char* modUnit;
        float modRange;
    };
    void configureTempoKnob (const TempoKnobFree&);

    FxSlotParams& params;

    JUCE_DECLARE_NON_COPYABLE (FxSlotKnobs)
};
