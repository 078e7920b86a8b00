/*
 * Four drawing routines share one scheme: hash gives each element fixed traits from its index, v
 * scales size or opacity, and t moves phases. No state is kept between calls, so an element holds
 * its character from frame to frame without being stored. draw picks the routine from the index.
 */
#include "ui/routing/MacroIconArt.h"
#include <cmath>

namespace
{
// Subtracting the floor keeps negative input in range too: -0.25 gives 0.75.
float fr (float x) noexcept { return x - std::floor (x); }
constexpr float twoPi = juce::MathConstants<float>::twoPi;
}

float MacroIconArt::hash (float k) noexcept
{
    // The large factor makes nearby k give unrelated fractions. The result depends on k alone, and
    // hash (0) is 0.
    return fr (std::sin (k) * 10000.0f);
}

void MacroIconArt::scatter (juce::Graphics& g, juce::Rectangle<float> a, float v, float t)
{
    static const juce::Colour palette[] = { juce::Colour (0xffe8b34a), juce::Colour (0xff5fe0ff),
                                            juce::Colour (0xffe85f9e), juce::Colour (0xff9a7fe0) };
    const auto c = a.getCentre();
    const float R = juce::jmin (a.getWidth(), a.getHeight()) / 2.0f;
    const float spread = (0.2f * v + 0.8f) * R;
    const float a0 = 0.65f * v + 0.35f;
    for (int i = 0; i < 70; ++i)
    {
        const float fi = (float) i;
        // A fixed starting angle plus a drift of 0.045 to 0.18 radians per second, different for
        // each dot.
        const float angle = hash (3.1f * fi) * twoPi + (0.9f * hash (9.1f * fi) + 0.3f) * 0.15f * t;
        // For i = 0 every hash is 0, so that dot has no distance and merely wobbles around the
        // centre.
        const float d = hash (7.7f * fi) * spread;
        const float k = 2.3f * hash (17.9f * fi) + 0.7f;
        const float wx = 3.0f * std::sin (6.28f * hash (2.3f * fi) + k * t);
        const float wy = 3.0f * std::cos (6.28f * hash (4.1f * fi) + 1.3f * k * t);
        const float px = c.x + d * std::cos (angle) + wx;
        const float py = c.y + 0.7f * d * std::sin (angle) + wy;
        const float r = 2.5f * hash (13.3f * fi) + 1.0f;
        // The twinkle can outweigh the base opacity: with v = 0 the faintest dot has 0.0525 and
        // may lose 0.15, hence the clamp.
        const float alpha = juce::jlimit (0.0f, 1.0f, (0.55f * hash (5.5f * fi) + 0.15f) * a0
                                                          + 0.15f * std::sin (6.28f * hash (21.0f * fi) + 2.0f * t));
        g.setColour (palette[i % 4].withAlpha (alpha));
        g.fillEllipse (px - r, py - r, 2.0f * r, 2.0f * r);
    }
}

void MacroIconArt::bars (juce::Graphics& g, juce::Rectangle<float> a, float v, float t)
{
    const float b = 0.85f * v + 0.15f;
    const float yb = a.getY() + 0.95f * a.getHeight();
    for (int j = 0; j <= 10; ++j)
    {
        const float q = (float) j / 10.0f;
        const float x = a.getX() + 0.08f * a.getWidth() + 0.84f * q * a.getWidth();
        // At v = 1 in an area 100 high, the first bar is 80 tall and the last 20, before a ripple
        // of up to 3 pixels. The ripple is scaled by v, so the bars stand still at 0.
        const float top = yb - (0.6f * std::pow (1.0f - q, 1.4f) + 0.2f) * a.getHeight() * b
                          - 3.0f * std::sin (6.0f * q + 2.5f * t) * v;
        g.setColour (juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, (0.55f * (1.0f - q) + 0.25f) * b)));
        g.drawLine (x, top, x, yb, 2.0f);
    }
}

void MacroIconArt::stars (juce::Graphics& g, juce::Rectangle<float> a, float v, float t)
{
    const float b = 0.85f * v + 0.15f;
    // The cell side comes from the width alone, so the seven rows also span one width.
    const float e = a.getWidth() / 7.0f;
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j)
        {
            const float s = hash (31.0f * (float) i + 17.0f * (float) j);
            // The same hash sorts the cells: below 0.35 empty, up to 0.75 outlined, above that
            // filled. The top left cell has hash 0 and stays empty.
            if (s < 0.35f)
                continue;
            const float z = (0.5f * hash (7.0f * (float) i + 3.0f * (float) j) + 0.35f) * e;
            const juce::Rectangle<float> sq (a.getX() + (float) j * e + (e - z) / 2.0f,
                                             a.getY() + (float) i * e + (e - z) / 2.0f, z, z);
            const float w = 0.75f + 0.25f * std::sin (1.5f * t + 0.7f * (float) (3 * i + j));
            if (s > 0.75f)
            {
                g.setColour (juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, 0.55f * b * w)));
                g.fillRect (sq);
            }
            else
            {
                g.setColour (juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, 0.5f * b * w)));
                g.drawRect (sq, 1.2f);
            }
        }
}

void MacroIconArt::curve (juce::Graphics& g, juce::Rectangle<float> a, float v, float t)
{
    const float b = 0.85f * v + 0.15f;
    const float ix = a.getX(), iy = a.getY(), iw = a.getWidth(), ih = a.getHeight();
    const juce::Point<float> p0 (ix + 0.08f * iw, iy + 0.7f * ih);
    const juce::Point<float> p1 (ix + 0.5f * iw, iy + (0.7f - 0.5f * b) * ih);
    const juce::Point<float> p2 (ix + 0.92f * iw, iy + (0.7f + 0.1f * b) * ih);
    juce::Path path;
    path.startNewSubPath (p0);
    // Both control points beside p1 share its height, so the two halves meet with a level tangent
    // and no kink. The peak rises from 0.625 of the height at v = 0 to 0.2 at v = 1.
    path.cubicTo ({ ix + 0.3f * iw, p0.y }, { ix + 0.32f * iw, p1.y }, p1);
    path.cubicTo ({ ix + 0.68f * iw, p1.y }, { ix + 0.66f * iw, p2.y }, p2);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xd9));
    g.strokePath (path, juce::PathStrokeType (2.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    float length = 0.0f;
    for (juce::PathFlatteningIterator it (path); it.next();)
        length += juce::Point<float> (it.x1, it.y1).getDistanceFrom ({ it.x2, it.y2 });

    // The dot covers 0.35 of the path per second, so t = 2 puts it at 0.7 of the length.
    float left = std::fmod (0.35f * t, 1.0f) * length;
    juce::Point<float> dot = p0;
    for (juce::PathFlatteningIterator it (path); it.next();)
    {
        const juce::Point<float> s (it.x1, it.y1), e (it.x2, it.y2);
        const float seg = s.getDistanceFrom (e);
        // If rounding leaves a remainder after the last segment, the dot rests at the path's end.
        dot = e;
        if (left <= seg)
        {
            dot = seg > 0.0f ? s + (e - s) * (left / seg) : s;
            break;
        }
        left -= seg;
    }
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xe6));
    g.fillEllipse (dot.x - 2.5f, dot.y - 2.5f, 5.0f, 5.0f);
}

void MacroIconArt::draw (int index, juce::Graphics& g, juce::Rectangle<float> area, float v, float t)
{
    // The second modulo handles negative indices: -1 % 4 is -1 in C++, which becomes 3 and draws
    // the curve.
    switch (((index % 4) + 4) % 4)
    {
        case 0: scatter (g, area, v, t); break;
        case 1: bars (g, area, v, t); break;
        case 2: stars (g, area, v, t); break;
        default: curve (g, area, v, t); break;
    }
}
