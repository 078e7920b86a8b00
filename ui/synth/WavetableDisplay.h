#pragma once
#include "core/events/PollTicker.h"
#include "ui/kit/PollWhileShowing.h"
#include "engines/synth/Wavetable.h"
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

/** The small view of the synth page that shows oscillator 1's table as a receding stack of
    single-cycle frames, the playing frame highlighted, and oscillator 2's playing frame over the
    front row when it plays a table. It knows nothing of the engine: the page fills the five
    callbacks, which are asked again at every paint (no table pointer is kept between paints, as
    the engine frees a replaced table once the audio thread lets go of it). While showing, it looks
    every 50 ms (on the poll ticker) and repaints when what it would draw has changed: another
    table, another playing frame, oscillator 2 shown or not. Thread: message. */
class WavetableDisplay : public juce::Component, private PollTicker::Client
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

    /** True when what the view would draw now differs from what it last painted, so its next poll
        repaints. Thread: message. */
    bool changedSinceShown() const { return ! (look() == shown); }

    void paint (juce::Graphics&) override;

private:
    /** What a paint would show: the tables, their frame counts and playing frames, osc 2 shown. */
    struct Look
    {
        const void* table1 = nullptr;
        const void* table2 = nullptr;
        int frames1 = 0, frames2 = 0, current1 = -1, current2 = -1;
        /** The tables' paths and names: a new table may take a freed one's address. */
        juce::int64 names = 0;
        bool operator== (const Look& o) const noexcept
        {
            return table1 == o.table1 && table2 == o.table2 && frames1 == o.frames1 && frames2 == o.frames2
                   && current1 == o.current1 && current2 == o.current2 && names == o.names;
        }
    };
    Look look() const;
    bool frameTick() override;
    void strokeFrame (juce::Graphics&, const float* frame, float x0, float width, float centre, float height,
                      juce::Colour, float thickness);

    juce::Path path;   ///< reused, so that steady painting allocates nothing
    Look shown;
    /** In the ticker while the view shows; declared last, so it leaves before the rest goes. */
    PollWhileShowing showingPoll { *this, *this, 50 };
};
