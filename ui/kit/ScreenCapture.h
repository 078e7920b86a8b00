#pragma once
#include <juce_graphics/juce_graphics.h>

/** A picture of an area of the screen as the X server shows it, native child windows (the
    web view's) included, which a component snapshot cannot draw.
    Thread: message. */
namespace ScreenCapture
{
/** The area (screen pixels, clipped to the screen); an invalid image when the display cannot be
    opened or does not show true colour. */
juce::Image take (juce::Rectangle<int> zone);
}
