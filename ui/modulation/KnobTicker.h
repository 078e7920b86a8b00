#pragma once
#include "core/events/PollTicker.h"
#include <vector>

class ModulatableSlider;

/** One poll for every modulatable knob of the process, run by the editor's poll ticker: each
    tick visits only the knobs that have something to show (a watched live value or a modulation
    depth) and are showing, and runs their display step. Built with the first knob and gone with
    the last. Thread: message. */
class KnobTicker : private PollTicker::Client
{
public:
    static constexpr int intervalMs = PollTicker::liveMs;

    static void enrol (ModulatableSlider&);
    static void retirer (ModulatableSlider&);
    /** The ticker while knobs exist, else null. */
    static KnobTicker* instance() noexcept;
    /** One tick now (what the poll ticker runs); returns the number of knobs stepped. */
    int tick();
    /** Whether the last tick repainted a knob. */
    bool lastTickChanged() const noexcept { return changed; }
    int nombre() const noexcept { return (int) knobs.size(); }

private:
    KnobTicker() = default;
    bool frameTick() override
    {
        tick();
        return changed;
    }
    std::vector<ModulatableSlider*> knobs;
    bool changed = false;
};
