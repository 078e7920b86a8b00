#pragma once
#include <juce_core/juce_core.h>
#include <map>

/** The take previews asked for and not yet seen on disk, with the time each was asked for. A
    rendering that never produces its file (it failed, or its worker was lost) is given up after
    `limitMs`, so its take stops reading "rendering…". Thread: message. */
class PreviewRenderWatch
{
public:
    static constexpr juce::uint32 limitMs = 120000;

    /** The slot's preview was asked for at `nowMs` (asking again starts the wait anew). */
    void begin (int slot, juce::uint32 nowMs) { started[slot] = nowMs; }
    /** The slot's preview appeared, or is no longer awaited. */
    void end (int slot) { started.erase (slot); }
    void clear() { started.clear(); }
    bool waiting (int slot) const { return started.count (slot) != 0; }
    /** Gives up every wait older than the limit at `nowMs` (counter wrap-around included);
        true when one was given up. */
    bool expire (juce::uint32 nowMs);

private:
    std::map<int, juce::uint32> started;
};
