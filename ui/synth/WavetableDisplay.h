#pragma once
#include "engines/synth/Wavetable.h"
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

/** The small view of the synth page that shows oscillator 1's table as a receding stack of
    single-cycle frames, the playing frame highlighted, and oscillator 2's playing frame over the
    front row when it plays a table. It knows nothing of the engine: the page fills the five
    callbacks, which are asked again at every paint (no table pointer is kept between paints, as
    the engine frees a replaced table once the audio thread lets go of it). Repaints itself every
    50 ms while showing. Thread: message. */
class WavetableDisplay : public juce::Component, private juce::Timer
{
public:
    WavetableDisplay();
    ~WavetableDisplay() override;

    std::function<const Wavetable*()> table1;
    std::function<float()> position1;
    std::function<const Wavetable*()> table2;
    std::function<float()> position2;
    std::function<bool()> showOsc2;

    /** The frame shown as playing for a table of `numFrames` at position p (clamped to 0..1). */
    static int currentFrame (int numFrames, float p) noexcept;
    /** The table frame drawn as the j-th of `drawn` stacked frames (drawn = min(N, 40)). */
    static int stackedFrame (int j, int drawn, int numFrames) noexcept;

    void paint (juce::Graphics&) override;

private:
    void timerCallback() override;
    void strokeFrame (juce::Graphics&, const float* frame, float x0, float width, float centre, float height,
                      juce::Colour, float thickness);

    juce::Path path;   ///< reused, so that steady painting allocates nothing
};
