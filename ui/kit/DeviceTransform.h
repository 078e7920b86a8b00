#pragma once
#include <juce_graphics/juce_graphics.h>

/** The transform from the user space of `g` to the pixels of the image it draws into, when `g`
    draws through the software renderer; false (and `out` untouched) for any other context.
    Thread: message. */
bool deviceTransform (juce::Graphics& g, juce::AffineTransform& out);

/** As deviceTransform, and true only when that transform is a plain scale, the same on both axes
    and positive, and an offset: what a picture kept at the device's pixels can be copied through. */
bool uniformDeviceTransform (juce::Graphics& g, juce::AffineTransform& out);

/** The image `g` draws into, when `g` draws through the software renderer and its clip holds the
    whole of `area` (device pixels) as plain rectangles; else an invalid image. Thread: message. */
juce::Image imageWholeUnder (juce::Graphics& g, juce::Rectangle<int> area);

/** The bounds of `g`'s clip on the device's pixels, when `g` draws through the software renderer;
    else an empty rectangle. Thread: message. */
juce::Rectangle<int> deviceClipBounds (juce::Graphics& g);
