#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

class PhysiqueParams;

namespace GuitareUI
{
/** The guitar seen from above, from the twelfth fret to the bridge, with the pluck point at
    `gtrPosition` (and the reach of SLIDE > POSITION), and under it the first sixteen harmonics
    that this point lets through. A press or a drag sets `gtrPosition` from the mouse's x (one
    store), then calls onChange. Thread: message. */
class VuePosition : public juce::Component, public juce::SettableTooltipClient
{
public:
    VuePosition();
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

    /** `gtrPosition` for a mouse at x in a view w wide: 0 at the bridge (0.82 w), 1 at 0.1 w,
        clamped to 0.04..1. */
    static float positionDepuis (float x, float w) noexcept;
    /** The harmonic the pluck point silences (it sits on its node): 1 / (p / 2), rounded. */
    static int harmoniqueManquante (float position) noexcept;
    /** The caption of the spectrum for missing harmonic k. */
    static juce::String legende (int k);
    /** The x of the pluck marker in a view w wide. */
    static float xPoint (float position, float w) noexcept;

    PhysiqueParams* params = nullptr;
    std::function<void()> onChange;

private:
    void placer (float x);
};
} // namespace GuitareUI
