#pragma once
#include <juce_graphics/juce_graphics.h>
#include "instrument/fractal/EscapeTime.h"
#include <array>
#include <vector>

/** Fills an image with an escape-time scene (Julia Set, Zoom Dive), eight orbits at a time (four
    where the processor cannot), and keeps between frames what that needs: the frame's ramp of
    escaped colours and each column's start point. Thread: message. */
class EscapeTimeRenderer
{
public:
    /** An escape-time scene: the start point of (u, v) and the constant of its orbits. */
    struct Scene
    {
        float spanX, spanY, offsetX, offsetY, cx, cy;
        int maxIter;
        /** The orbit of the image point (u, v). */
        EscapeTime at (float u, float v) const noexcept;
    };

    /** Fills `image` (when valid) with scene `e`: the ramp is made from `rootShade` (the escaped
        pixel at sqrt (s)), and `shade` (the colour of an escape, as the scene's colour function
        gives it) colours the inside and what falls off the ramp. */
    template <typename RootShade, typename Shade>
    void render (juce::Image& image, const Scene& e, RootShade rootShade, Shade shade);

private:
    /** The escaped colours of the current scene for this frame, by the square root of the escape
        fraction s (smooth count / maxIter) from 0 to 1 in `rampSteps` steps: Julia's brightness
        goes with that root and Zoom Dive's with its 0.9th power, so the steps are fine enough in
        brightness and hue to stay within one level per channel of the scene's shade worked out
        at each pixel. */
    static constexpr int rampSteps = 4096;
    std::array<juce::PixelARGB, rampSteps + 1> ramp;
    /** Each column's start (as Scene::at) for the frame, the same on every row. */
    std::vector<float> columns;

    /** Sets `columns` for an image w wide, the last one repeated to fill the last group of eight. */
    void startColumns (const Scene&, int w);
};

template <typename RootShade, typename Shade>
void EscapeTimeRenderer::render (juce::Image& image, const Scene& e, RootShade rootShade, Shade shade)
{
    if (! image.isValid())
        return;
    for (int k = 0; k <= rampSteps; ++k)
        ramp[(size_t) k] = rootShade ((float) k / (float) rampSteps);
    const auto inside = shade (EscapeTime {}, e.maxIter).getPixelARGB();
    const auto pixel = [&] (const EscapeTime& escape)
    {
        if (escape.iterations < 0 || e.maxIter <= 0)
            return inside;
        const float s = escape.smooth / (float) e.maxIter;
        const int step = s >= 0.0f ? (int) (std::sqrt (s) * (float) rampSteps + 0.5f) : -1;
        return step >= 0 && step <= rampSteps ? ramp[(size_t) step] : shade (escape, e.maxIter).getPixelARGB();
    };
    const bool eight = hasEscapeTime8();
    const int w = image.getWidth(), h = image.getHeight();
    startColumns (e, w);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    for (int j = 0; j < h; ++j)
    {
        const float v = h > 1 ? (float) j / (float) (h - 1) : 0.0f;
        auto* row = reinterpret_cast<juce::PixelARGB*> (data.getLinePointer (j));
        const float zy = (2.0f * v - 1.0f) * e.spanY + e.offsetY;   // as Scene::at
        for (int i = 0; i < w; i += 8)
        {
            const int lanes = juce::jmin (8, w - i);
            const float* zx = columns.data() + i;
            const float zys[8] = { zy, zy, zy, zy, zy, zy, zy, zy };
            EscapeTime escapes[8];
            if (e.maxIter > 0 && eight)
                escapeTime8 (zx, zys, e.cx, e.cy, e.maxIter, escapes);
            else if (e.maxIter > 0)
                for (int k = 0; k < lanes; k += 4)
                    escapeTime4 (zx + k, zys + k, e.cx, e.cy, e.maxIter, escapes + k);
            for (int k = 0; k < lanes; ++k)
                row[i + k] = pixel (escapes[k]);
        }
    }
}
