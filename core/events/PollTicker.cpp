#include "core/events/PollTicker.h"
#include <algorithm>
#include <memory>

namespace
{
std::unique_ptr<PollTicker>& theTicker()
{
    static std::unique_ptr<PollTicker> t;
    return t;
}
} // namespace

PollTicker::Client::~Client()
{
    PollTicker::leave (*this);
}

PollTicker* PollTicker::instance() noexcept
{
    return theTicker().get();
}

void PollTicker::join (Client& client, int periodMs)
{
    auto& t = theTicker();
    if (t == nullptr)
        t.reset (new PollTicker());
    const auto now = juce::Time::getMillisecondCounter();
    for (auto& e : t->clients)
        if (e.client == &client)
        {
            e.periodMs = periodMs;
            return;
        }
    t->clients.push_back ({ &client, periodMs, now });
    // A view that just appeared may have something to catch up on: look closely for a while.
    t->lastChangeMs = now;
    t->everChanged = true;
    t->setPeriod (liveMs);
}

void PollTicker::leave (Client& client)
{
    auto& t = theTicker();
    if (t == nullptr)
        return;
    auto& v = t->clients;
    const auto it = std::find_if (v.begin(), v.end(), [&] (const Entry& e) { return e.client == &client; });
    if (it == v.end())
        return;
    v.erase (it);
    if (v.empty())
        t.reset();
}

bool PollTicker::isJoined (const Client& client)
{
    auto* t = instance();
    return t != nullptr
           && std::any_of (t->clients.begin(), t->clients.end(), [&] (const Entry& e) { return e.client == &client; });
}

void PollTicker::follow (Client& client, bool shouldRun, int periodMs)
{
    if (shouldRun)
    {
        if (! isJoined (client))
            join (client, periodMs);
    }
    else
        leave (client);
}

void PollTicker::hurry()
{
    if (auto* t = instance())
    {
        t->lastHurryMs = juce::Time::getMillisecondCounter();
        t->hurried = true;
        if (t->period > hurryMs)
            t->setPeriod (hurryMs);
    }
}

void PollTicker::setPeriod (int ms)
{
    if (ms != period || ! isTimerRunning())
    {
        period = ms;
        startTimer (ms);
    }
}

void PollTicker::timerCallback()
{
    tick (juce::Time::getMillisecondCounter());
}

int PollTicker::tick (juce::uint32 nowMs)
{
    // The ticker may go (the last client leaving) inside a client's tick: keep it alive to the end.
    auto keep = theTicker().get();
    int polled = 0;
    bool changed = false;
    // Indexed over a copy of the list's size: a tick may make or remove clients.
    for (size_t i = 0; i < clients.size(); ++i)
    {
        auto& e = clients[i];
        // A little early counts as due: the timer's own period is rounded to the clock's steps.
        if ((juce::int32) (nowMs - e.lastMs) + hurryMs / 2 < e.periodMs)
            continue;
        e.lastMs = nowMs;
        auto* c = e.client;
        ++polled;
        if (c->frameTick())
            changed = true;
        if (theTicker().get() != keep)
            return polled;   // the last client left
    }
    if (changed)
    {
        lastChangeMs = nowMs;
        everChanged = true;
    }
    const bool settled = ! everChanged || (juce::int32) (nowMs - lastChangeMs) >= settleMs;
    const bool working = hurried && (juce::int32) (nowMs - lastHurryMs) < settleMs;
    setPeriod (working ? hurryMs : settled ? restMs : liveMs);
    return polled;
}
