#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/effects/RcStripControls.h"
#include "ui/modulation/ModulatableSlider.h"
#include <array>

struct FxSlotParams;
class FxSlotKnobs;

/** The strip of an effect slot row beside its four knobs: the Retro Color tone strip (the cut
    slider, the three mode buttons, the TONE, WIDTH, GAIN and FOLLOW knobs and the "OUT" divider)
    and, with only its four knobs, the Guitar Amp VOICE, CAB, OUTPUT and SPRING strip. Its parts
    are children of the row; the row decides where the strip goes. Thread: message. */
class FxToneStrip
{
public:
    /** The "OUT" divider inside the Retro Color tone strip. */
    class RcOutSep : public juce::Component
    {
    public:
        void paint (juce::Graphics&) override;
    };

    /** `binder` binds the strip knobs from the knob table; both must outlive the strip. */
    FxToneStrip (FxSlotParams& slot, FxSlotKnobs& binder);

    /** Names the strip's parts, wires it as the tone strip and adds every part, hidden, to `row`. */
    void addTo (juce::Component& row);

    /** Wires the four strip knobs as the Retro Color TONE, WIDTH, GAIN and FOLLOW knobs. */
    void bindRcStrip();
    /** Wires the four strip knobs as the Guitar Amp VOICE, CAB, OUTPUT and SPRING knobs and shows
        only them (Guitar Amp). */
    void bindAmpStrip();
    /** Shows or hides the thirteen components of the tone strip at once. */
    void setRcStripVisible (bool visible);

    /** The tone strip wired, set from the slot and shown (Retro Color). */
    void showToneStrip();

    /** Lays the tone strip out in `area`, or hides it when the area is too narrow for it. */
    void layoutRcStrip (juce::Rectangle<int> area);

    RcCutSlider rcCutSlider;
    RcModeButton rcLowModeButton, rcHighModeButton, rcToneModeButton;
    std::array<ModulatableSlider, 4> stripKnobs;   ///< TONE, WIDTH, GAIN, FOLLOW
    std::array<juce::Label, 4> stripLabels;
    RcOutSep rcOutSep;

private:
    FxSlotParams& params;
    FxSlotKnobs& knobs;

    JUCE_DECLARE_NON_COPYABLE (FxToneStrip)
};
