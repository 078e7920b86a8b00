/*
 * Copies part of the root window through a display connection opened and closed within each call,
 * converting each X pixel to RGB by the image's colour masks.
 */
#include "ui/kit/ScreenCapture.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
/** The 8-bit value of a channel given its mask. */
juce::uint8 canal (unsigned long pixel, unsigned long masque)
{
    // An empty mask has no set bit, so the loop below would find nothing to stop at.
    if (masque == 0)
        return 0;
    int decalage = 0;
    while (((masque >> decalage) & 1) == 0)
        ++decalage;
    // With mask 0xF800 the shift is 11 and max is 31, so a channel value of 16 gives 16 * 255 / 31
    // = 131.
    const auto max = masque >> decalage;
    return (juce::uint8) (((pixel & masque) >> decalage) * 255 / max);
}
} // namespace

namespace ScreenCapture
{
juce::Image take (juce::Rectangle<int> zone)
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return {};
    const int screen = DefaultScreen (display);
    // Clipped before the read: X answers an area that leaves the screen with a BadMatch error.
    zone = zone.getIntersection ({ DisplayWidth (display, screen), DisplayHeight (display, screen) });
    juce::Image image;
    if (! zone.isEmpty())
    {
        if (auto* x = XGetImage (display, RootWindow (display, screen), zone.getX(), zone.getY(),
                                 (unsigned) zone.getWidth(), (unsigned) zone.getHeight(), AllPlanes, ZPixmap))
        {
            if (x->red_mask != 0 && x->green_mask != 0 && x->blue_mask != 0)
            {
                image = juce::Image (juce::Image::RGB, zone.getWidth(), zone.getHeight(), false);
                juce::Image::BitmapData donnees (image, juce::Image::BitmapData::writeOnly);
                for (int y = 0; y < zone.getHeight(); ++y)
                    for (int col = 0; col < zone.getWidth(); ++col)
                    {
                        const auto p = XGetPixel (x, col, y);
                        donnees.setPixelColour (col, y, juce::Colour (canal (p, x->red_mask), canal (p, x->green_mask),
                                                                      canal (p, x->blue_mask)));
                    }
            }
            XDestroyImage (x);
        }
    }
    XCloseDisplay (display);
    return image;
}
} // namespace ScreenCapture
