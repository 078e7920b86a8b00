#pragma once
#include <juce_graphics/juce_graphics.h>
#include <functional>

/** A drawing kept as a picture at the device's pixels, so that painting it again while it has not
    changed is one copy instead of every fill, stroke and text of it. The picture is made with the
    context's scale and with the same fraction of a device pixel as the place it is copied to, and
    copied on whole device pixels, so the framework never resamples it: inside the area the pixels
    are those of drawing directly. Only the antialiased border pixels of an area that does not lie
    on whole device pixels may differ, by a step of rounding, since the picture is blended there
    once instead of layer by layer. Meant for drawings that start with an opaque fill of their
    area (a translucent one is composed apart from what lies under it, then blended); those are
    copied without a blend over all their whole device pixels.
    A context that is not a software renderer with a plain scale and offset gets the drawing
    itself. Thread: message. */
class DevicePicture
{
public:
    /** Draws what `paint` draws inside `area` (user units of `g`) from the kept picture, made
        again first when `changed` is true or when the device's scale, the area's place on the
        device's pixel grid or its size moved. */
    void draw (juce::Graphics& g, juce::Rectangle<int> area, bool changed, const std::function<void (juce::Graphics&)>& paint);

    /** The next draw makes the picture again. */
    void forget() noexcept { image = {}; }

    /** True when the last draw made the picture again (or drew directly). */
    bool wasRemade() const noexcept { return remade; }

private:
    /** Keeps in `inner` the picture's whole device pixels when they are all opaque. */
    void keepOpaqueInside();

    juce::Image image;
    juce::Image inner;                  // the opaque whole pixels of `image`, copied rather than blended
    juce::Rectangle<int> innerArea;     // where `inner` lies in `image` (empty when not kept)
    juce::Rectangle<int> madeArea;
    float madeScale = 0.0f, madeFx = -1.0f, madeFy = -1.0f;
    bool remade = false;
};
