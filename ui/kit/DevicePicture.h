#pragma once
#include <juce_graphics/juce_graphics.h>
#include <cstring>
#include <functional>
#include <vector>

/** A drawing kept as a picture at the device's pixels, so that painting it again while it has not
    changed is one copy instead of every fill, stroke and text of it. The picture is drawn with the
    very transform of the context it is copied to (the same floats, only its pixels lie elsewhere),
    so every coordinate rounds as it does when drawing directly and the framework never resamples
    it: inside the area the pixels are those of drawing directly.
    `draw` is meant for drawings that start with an opaque fill of their area: those are copied
    without a blend over all their whole device pixels; only the antialiased border pixels of an
    area that does not lie on whole device pixels may differ, by a step of rounding, since the
    picture is blended there once instead of layer by layer (a translucent drawing is composed
    apart from what lies under it, then blended).
    A drawing over what the context already shows is kept with `KeptOverdraw` (ui/kit/KeptLayer.h).
    A context that is not a software renderer with a plain scale and offset, or whose clip leaves
    pixels partly out, gets the drawing itself. Thread: message. */
class DevicePicture
{
public:
    /** Draws what `paint` draws inside `area` (user units of `g`) from the kept picture, made
        again first when `changed` is true or when the device transform or the area moved. */
    void draw (juce::Graphics& g, juce::Rectangle<int> area, bool changed, const std::function<void (juce::Graphics&)>& paint);

    /** The next draw makes the picture again. */
    void forget() noexcept
    {
        image = {};
        rim.clear();
    }

    /** True when the last draw made the picture again (or drew directly). */
    bool wasRemade() const noexcept { return remade; }

private:
    /** Whether the picture was made for this area, transform and device place. */
    bool madeFor (juce::Rectangle<int> area, const juce::AffineTransform& t, juce::Rectangle<int> device) const noexcept;
    /** Runs `paint` into `image`, whose pixels lie at `device` on the context's device. */
    void paintInto (const juce::AffineTransform& t, juce::Rectangle<int> area, juce::Rectangle<int> device,
                    const std::function<void (juce::Graphics&)>& paint);
    /** Keeps in `inner` the picture's whole device pixels when they are all opaque. */
    void keepOpaqueInside (float fx, float fy, float s);

    juce::Image image;
    juce::Image inner;                  // the opaque whole pixels of `image`, copied rather than blended
    juce::Rectangle<int> innerArea;     // where `inner` lies in `image` (empty when not kept)
    /** A band of `image` around `innerArea` and where it lies in `image`. */
    struct Band
    {
        juce::Image pixels;
        juce::Point<int> at;
    };
    std::vector<Band> rim;              // the bands that, with `inner`, make the whole picture
    juce::Rectangle<int> madeArea, madeDevice;
    juce::AffineTransform madeTransform;
    bool remade = false;
};
