#pragma once
#include <juce_graphics/juce_graphics.h>
#include <vector>

/** A small picture stretched smoothly (bilinear) over a large area, kept between paints. The
    framework's general transformed drawing of an enlarged image costs about 20 ns a pixel (20 ms
    for the editor's 1200 x 880); here the stretch is one pass of about 1.5 ns a pixel, made only
    when the picture or the size changed, and the paint itself is a plain copy at the device's
    pixels. Used for the macro panel's membrane and the fractal scenes' render images.
    Thread: message. */
class SmoothStretch
{
public:
    /** Draws `picture` stretched over `area` of `g` at `opacity` (the context's state is kept). */
    void draw (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<int> area, float opacity);

    /** The same pixels as filling `area` with the opaque `backdrop` and then draw() at `opacity`
        (to one step of one channel on the first pixel of each run of the clip), but the blend over the backdrop is made once (while the picture, size, colour and opacity
        stay) into an opaque image, and the paint is a plain copy. A faint layer over a plain
        background (the macro panel's membrane at 1 %) costs a copy instead of a blend of every
        device pixel. A backdrop that is not opaque falls back to the fill and draw(). */
    void drawOver (juce::Graphics& g, juce::Colour backdrop, const juce::Image& picture, juce::Rectangle<int> area,
                   float opacity);

    /** `picture` stretched to `width` x `height` pixels (cached: the same picture and size give the
        same image without work); an image without alpha when every pixel of `picture` is opaque. */
    const juce::Image& stretched (const juce::Image& picture, int width, int height);

    /** `img`, made at the device's pixels (`scale` of them to a unit of `g`), copied over `area`
        on the nearest whole device pixels at `opacity` (the context's state is kept). */
    static void copyAtDevicePixels (juce::Graphics& g, const juce::Image& img, juce::Rectangle<int> area, float scale,
                                    float opacity);

private:

    juce::Image scaled;
    juce::uint64 scaledGeneration = 0;  // counts the times `scaled` was made again
    juce::Image composed;               // `scaled` blended over a backdrop (drawOver)
    juce::uint64 composedGeneration = 0;
    juce::uint32 composedBackdrop = 0;
    int composedAlpha = -1;
    std::vector<juce::uint32> source;   // the pixels the cached image was made from
    std::vector<juce::uint32> row;      // one source row blended between two, reused
    std::vector<int> columnIndex;
    std::vector<juce::uint32> columnWeight;
};
