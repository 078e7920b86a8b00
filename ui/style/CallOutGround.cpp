/*
 * Lays an opaque backing over a desktop call-out's full bounds when window transparency is
 * unavailable.
 */
#include "ui/style/CallOutGround.h"

void CallOutGround::fill (const juce::CallOutBox& box, juce::Graphics& g, juce::Colour page)
{
    if (box.isOnDesktop() && ! juce::Desktop::canUseSemiTransparentWindows())
    {
        g.setColour (page.withAlpha (1.0f));
        g.fillRect (box.getLocalBounds());
    }
}
