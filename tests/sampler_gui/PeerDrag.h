#pragma once
#include "support/GuiTestSupport.h"
#include "ui/inspect/ComponentTree.h"

namespace samplertest
{
/** Presses at `from`, moves in four steps to `to` with the button held and releases there, all
    through the window's peer as a user's drag. */
inline void drag (juce::Component& c, juce::Point<int> from, juce::Point<int> to)
{
    guitest::press (c, from);
    if (auto* peer = c.getPeer())
        for (int step = 1; step <= 4; ++step)
        {
            const auto p = from + (to - from) * step / 4;
            ComponentTree::sendMouse (*peer, c.getTopLevelComponent()->getLocalPoint (&c, p).toFloat(),
                                   juce::ModifierKeys::leftButtonModifier);
            guitest::runFor (10);
        }
    guitest::release (c, to);
}
} // namespace samplertest
