#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/events/PollTicker.h"
#include "instrument/LiveReadings.h"
#include "ui/kit/PollWhileShowing.h"
#include <functional>

/** The top bar's CPU meter: "CPU LOAD" over the audio callback's share of its real-time budget
    ("37.5 %"), read from the processor's load measurer every 250 ms while showing; green up to
    0.6, the accent colour up to 0.85, red above. A click released inside it calls `onClick`. Its
    tree property `load` is the shown share 0..1. Thread: message. */
class CpuLoadMeter : public juce::Component, public juce::SettableTooltipClient, private PollTicker::Client
{
public:
    explicit CpuLoadMeter (LiveReadings);
    ~CpuLoadMeter() override;

    std::function<void()> onClick;

    /** One 250 ms tick: reads the load and repaints when its text changes; true when it did. */
    bool tick();
    /** Shows a load (clamped to 0..1), as a tick that read it would; true when it repainted. */
    bool show (float proportion);
    float load() const noexcept { return shownLoad; }
    /** The load's colour: red above 0.85, the accent above 0.6, green otherwise. */
    static juce::Colour colourFor (float load);
    /** "37.5 %": the load (clamped to 0..1) in percent with one decimal. */
    static juce::String textFor (float load);

    void paint (juce::Graphics&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    bool frameTick() override { return tick(); }

    LiveReadings readings;
    float shownLoad = 0.0f;
    /** In the ticker while the meter shows; declared last, so it leaves before the rest goes. */
    PollWhileShowing showingPoll { *this, *this, 250 };
};
