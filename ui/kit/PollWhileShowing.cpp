#include "ui/kit/PollWhileShowing.h"

PollWhileShowing::PollWhileShowing (juce::Component& v, PollTicker::Client& c, int ms)
    : juce::ComponentMovementWatcher (&v), view (v), client (c), periodMs (ms)
{
}

PollWhileShowing::~PollWhileShowing() { PollTicker::leave (client); }

void PollWhileShowing::update()
{
    // Asked on a change only, never per tick: on Linux the framework's answer asks the X server
    // whether the window is minimised, and a kept answer could miss a restore just made.
    const bool showing = view.isShowing();
    const bool run = wants != nullptr ? wants (showing) : showing;
    const bool was = PollTicker::isJoined (client);
    PollTicker::follow (client, run, periodMs);
    if (run && ! was && onJoin != nullptr)
        onJoin();
}

void PollWhileShowing::setPeriod (int ms)
{
    periodMs = ms;
    if (PollTicker::isJoined (client))
        PollTicker::join (client, ms);
}

bool PollWhileShowing::isPolling() const { return PollTicker::isJoined (client); }
