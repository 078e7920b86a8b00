#include "ui/kit/TooltipsOnMove.h"

TooltipsOnMove::TooltipsOnMove (juce::Component& o, int delayMs, ControlTooltips::Source s)
    : owner (o), delay (delayMs), source (std::move (s))
{
    owner.addMouseListener (this, true);
}

TooltipsOnMove::~TooltipsOnMove()
{
    PollTicker::leave (*this);
    owner.removeMouseListener (this);
}

void TooltipsOnMove::activity()
{
    lastActivityMs = juce::Time::getMillisecondCounter();
    // Whatever the mouse changes is painted promptly while it works.
    PollTicker::hurry();
    if (tooltips == nullptr)
    {
        tooltips = std::make_unique<ControlTooltips::Window> (&owner, delay, source);
        PollTicker::join (*this, 1000);
    }
}

bool TooltipsOnMove::frameTick()
{
    if (tooltips == nullptr)
    {
        PollTicker::leave (*this);
        return false;
    }
    const auto still = juce::Time::getMillisecondCounter() - lastActivityMs;
    if (still >= (juce::uint32) idleMs && ! tooltips->isVisible()
        && ! juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
    {
        tooltips.reset();
        PollTicker::leave (*this);
    }
    return false;
}
