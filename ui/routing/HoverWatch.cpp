/*
 * Mouse entry starts a poll that refreshes the hover flag and ends itself once the flag is false.
 */
#include "ui/routing/HoverWatch.h"
#include "ui/routing/RoutingUi.h"

HoverWatch::HoverWatch (juce::Component& watched, bool& flag) : row (watched), hover (flag)
{
    row.addMouseListener (this, true);
}

HoverWatch::~HoverWatch()
{
    row.removeMouseListener (this);
    PollTicker::leave (*this);
}

void HoverWatch::mouseEnter (const juce::MouseEvent&)
{
    // Refreshes the flag first, since joining depends on its new value.
    frameTick();
    if (hover)
        PollTicker::join (*this, 100);
}

bool HoverWatch::frameTick()
{
    const bool was = hover;
    RoutingUi::followHover (row, hover);
    if (! hover)
        PollTicker::leave (*this);
    return hover != was;
}
