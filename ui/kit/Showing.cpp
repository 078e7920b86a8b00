/*
 * Answers visibility polls by walking up the parents to the top component's peer; now() then also
 * asks a small cache whether that peer is minimised. The cache is static and has no lock, so calls
 * must stay on one thread.
 */
#include "ui/kit/Showing.h"
#include <array>

namespace Showing
{
namespace
{
struct WindowState
{
    const juce::ComponentPeer* peer = nullptr;
    juce::uint32 readMs = 0;
    bool minimised = false;
};

bool minimised (juce::ComponentPeer& peer)
{
    static std::array<WindowState, 8> states;
    static size_t next = 0;
    const auto nowMs = juce::Time::getMillisecondCounter();
    for (auto& s : states)
        if (s.peer == &peer)
        {
            // A state read at 1000 ms is reused up to 1249 and read again from 1250; the unsigned
            // subtraction stays right when the counter wraps.
            if (nowMs - s.readMs >= windowStateMs)
            {
                s.minimised = peer.isMinimised();
                s.readMs = nowMs;
            }
            return s.minimised;
        }
    // Slots are reused in turn, so a ninth window overwrites the first one's entry.
    auto& s = states[next];
    next = (next + 1) % states.size();
    s = { &peer, nowMs, peer.isMinimised() };
    return s.minimised;
}

/** The window of a component whose parents are all visible, else null. */
juce::ComponentPeer* shownPeer (const juce::Component& c)
{
    const juce::Component* top = &c;
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
    {
        if (! p->isVisible())
            return nullptr;
        top = p;
    }
    return top->getPeer();
}
} // namespace

bool now (const juce::Component& c)
{
    auto* peer = shownPeer (c);
    return peer != nullptr && ! minimised (*peer);
}

bool inWindow (const juce::Component& c)
{
    return shownPeer (c) != nullptr;
}
} // namespace Showing
