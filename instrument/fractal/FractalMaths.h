#pragma once
#include <juce_graphics/juce_graphics.h>
#include <cmath>

/** The small conventions every fractal scene shares. */
namespace fractal
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;
constexpr float pi = juce::MathConstants<float>::pi;

/** The fractional part of x (in 0..1, also for negative x). */
inline float frac (float x) noexcept { return x - std::floor (x); }
/** Hue, saturation and brightness to an opaque colour; the hue wraps. */
inline juce::Colour hsb (float h, float s, float b) noexcept { return juce::Colour::fromHSV (frac (h), s, b, 1.0f); }
/** A key's place on the 88-key range: note 21 at 0, note 108 at 1 (not clamped). */
inline float keyX (int note) noexcept { return (float) (note - 21) / 87.0f; }
/** A radial gradient from `colour` at `centre` to transparent black at `radius`. */
inline void glow (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour)
{
    if (radius <= 0.0f)
        return;
    g.setGradientFill (juce::ColourGradient (colour, centre, juce::Colours::transparentBlack, centre.translated (radius, 0.0f), true));
    g.fillEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
}
} // namespace fractal
