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
        tooltips = std::make_unique<ControlTooltips::Window> (nullptr, delay, source);
        // Component's own call: a separate window (a DocumentWindow) takes other children only
        // through its content, yet the tooltip window must lie over all of it.
        owner.juce::Component::addChildComponent (tooltips.get());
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
