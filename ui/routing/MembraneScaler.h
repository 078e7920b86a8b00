#pragma once
#include <juce_graphics/juce_graphics.h>
#include <vector>

/** The membrane's small picture stretched smoothly over the whole panel, kept between paints.
    The framework's general transformed drawing spent about 20 ms of each paint of the panel
    stretching the 64 x 38 picture to the panel's pixels (80 ms at scale 2); here the stretch is
    one bilinear pass made only when the picture or the size changed, and the paint itself is a
    plain copy at the device's pixels. Thread: message. */
class MembraneScaler
{
public:
    /** Draws `picture` stretched over `area` of `g` at `opacity`. */
    void draw (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<int> area, float opacity);

    /** `picture` stretched to `width` x `height` pixels (cached: the same picture and size give the
        same image without work). */
    const juce::Image& stretched (const juce::Image& picture, int width, int height);

private:
    juce::Image scaled;
    std::vector<juce::uint32> source;   // the pixels the cached image was made from
    std::vector<juce::uint32> row;      // one source row blended between two, reused
    std::vector<int> columnIndex;
    std::vector<juce::uint32> columnWeight;
};
