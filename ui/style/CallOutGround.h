#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The ground of a call-out box that is a window of its own. Where the desktop cannot show a
    window's transparent pixels (X without a compositing manager), what a box leaves transparent
    around its rounded outline and its arrow shows black: such a box first fills its whole area
    with the page colour of the style. Thread: message. */
namespace CallOutGround
{
/** Fills the box's area with `page` when it is on the desktop and the desktop shows no
    transparent windows; nothing otherwise. */
void fill (const juce::CallOutBox& box, juce::Graphics& g, juce::Colour page);
} // namespace CallOutGround
