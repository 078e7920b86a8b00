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

/** True when `g` draws through the software renderer and its clip is made of whole device pixels
    (a list of rectangles, or nothing): no pixel is drawn at a partial opacity by the clip itself.
    Thread: message. */
bool clipOfWholePixels (juce::Graphics& g);

/** Whether the pixels of `data` equal those of `image` (of the same size and format). */
bool samePixels (const juce::Image::BitmapData& data, const juce::Image& image);

/** Copies the pixels of `from` to `to` (of the same size and format). */
void copyPixels (const juce::Image::BitmapData& from, const juce::Image::BitmapData& to);

/** Fills the whole clip of `g` with `colour`, as g.fillAll (colour) does and to the same pixels,
    four pixels at a time when `g` draws straight into an ARGB image through a clip of plain
    rectangles (a veil over a whole window, the ground of a large page); through g.fillAll
    otherwise. Thread: message. */
void fillAllBlended (juce::Graphics& g, juce::Colour colour);

/** Copies `part` of `from` (ARGB, every pixel of it opaque) onto the device pixels at `at`, inside
    the clip of `g`, a row at a time: the pixels g.drawImageAt gives there. Done only when `g` draws
    straight into an ARGB image through a clip of plain rectangles; false (nothing drawn) otherwise.
    Thread: message. */
bool copyOpaquePixels (juce::Graphics& g, const juce::Image& from, juce::Rectangle<int> part, juce::Point<int> at);

/** g.fillPath (path, transform) with the context's fill, to the same pixels: a plain colour, or a
    linear gradient that runs straight up or down on the device, is blended four pixels at a time
    when `g` draws straight into an ARGB image; anything else through g.fillPath. For the large
    translucent shapes of an animated scene. Thread: message. */
void fillPathBlended (juce::Graphics& g, const juce::Path& path, const juce::AffineTransform& transform = {});

/** g.fillEllipse (area) in the same way as fillPathBlended. Thread: message. */
void fillEllipseBlended (juce::Graphics& g, juce::Rectangle<float> area);

/** g.fillRect (area) in the same way as fillPathBlended. Thread: message. */
void fillRectBlended (juce::Graphics& g, juce::Rectangle<int> area);

/** g.drawImageTransformed (image, transform) for an ARGB image that lands on whole device pixels at
    full opacity, to the same pixels, blended four pixels at a time when `g` draws straight into an
    ARGB image; through the framework otherwise. Thread: message. */
void drawImageBlended (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& transform);

/** The bounds of `g`'s clip on the device's pixels, when `g` draws through the software renderer;
    else an empty rectangle. Thread: message. */
juce::Rectangle<int> deviceClipBounds (juce::Graphics& g);
