#pragma once
#include <juce_events/juce_events.h>
#include <vector>

class ModulatableSlider;

/** One 30 Hz timer for every modulatable knob of the process: each tick visits only the knobs that
    have something to show (a watched live value or a modulation depth) and are showing, and runs
    their display step. Built with the first knob and gone with the last. Thread: message. */
class KnobTicker : private juce::Timer
{
public:
    static constexpr int intervalMs = 33;

    static void inscrire (ModulatableSlider&);
    static void retirer (ModulatableSlider&);
    /** The ticker while knobs exist, else null. */
    static KnobTicker* instance() noexcept;
    /** One tick now (what the timer runs); returns the number of knobs stepped. */
    int tick();
    int nombre() const noexcept { return (int) knobs.size(); }

private:
    KnobTicker() = default;
    void timerCallback() override { tick(); }
    std::vector<ModulatableSlider*> knobs;
};
