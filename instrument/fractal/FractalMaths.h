#pragma once
#include <juce_graphics/juce_graphics.h>
#include <algorithm>
#include <cmath>
#include <vector>

/** The small conventions every fractal scene shares. */
namespace fractal
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;
constexpr float pi = juce::MathConstants<float>::pi;

/** std::floor (x) to the bit, without the library's general path for the usual positive x below 2^23. */
inline float floorOf (float x) noexcept { return x > 0.0f && x < 8388608.0f ? (float) (int) x : std::floor (x); }
/** The fractional part of x (in 0..1, also for negative x). */
inline float frac (float x) noexcept { return x - floorOf (x); }
/** Hue, saturation and brightness to an opaque colour; the hue wraps. */
inline juce::Colour hsb (float h, float s, float b) noexcept { return juce::Colour::fromHSV (frac (h), s, b, 1.0f); }
/** `hsb (h, s, b).getPixelARGB()` to the bit, worked out as the framework's HSV conversion does
    it, without a Colour in between: Plasma Wave's colour of every pixel of every frame. */
inline juce::PixelARGB hsbPixel (float h, float s, float b) noexcept
{
    h = frac (h);
    const float v = juce::jlimit (0.0f, 255.0f, b * 255.0f);
    const auto whole = (juce::uint8) juce::roundToInt (v);
    if (s <= 0)
        return { 255, whole, whole, whole };
    s = juce::jmin (1.0f, s);
    h = (frac (h) * 360.0f) / 60.0f;
    const float f = frac (h);
    const auto low = (juce::uint8) juce::roundToInt (v * (1.0f - s));
    const auto rising = (juce::uint8) juce::roundToInt (v * (1.0f - (s * (1.0f - f))));
    const auto falling = (juce::uint8) juce::roundToInt (v * (1.0f - s * f));
    if (h < 1.0f) return { 255, whole, rising, low };
    if (h < 2.0f) return { 255, falling, whole, low };
    if (h < 3.0f) return { 255, low, whole, rising };
    if (h < 4.0f) return { 255, low, falling, whole };
    if (h < 5.0f) return { 255, rising, low, whole };
    return { 255, whole, low, falling };
}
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
/** Drops the items for which `dead` holds. */
template <typename T, typename Dead>
void removeDead (std::vector<T>& items, Dead dead)
{
    items.erase (std::remove_if (items.begin(), items.end(), dead), items.end());
}

/** Drops the oldest `drop` items once more than `cap` remain. */
template <typename T>
void trimOldest (std::vector<T>& items, size_t cap, size_t drop)
{
    if (items.size() > cap)
        items.erase (items.begin(), items.begin() + (std::ptrdiff_t) drop);
}
} // namespace fractal
