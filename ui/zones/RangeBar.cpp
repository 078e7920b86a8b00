/*
 * Turns pointer positions into bounds and bounds into pixels. `mouseDown` picks a handle,
 * `applyMouse` writes through the setters, and `paint` reads back through the getters, so the bar
 * shows what its source holds. `positionOf` and `valueAt` undo each other on the same width, apart
 * from rounding and clamping.
 */
#include "ui/zones/RangeBar.h"
#include "ui/style/Palette.h"
#include <cmath>

RangeBar::RangeBar() : colour (DS::ACCENT) {}

RangeBar::~RangeBar() = default;

juce::String RangeBar::getText() const
{
    return juce::String (low()) + " - " + juce::String (high());
}

float RangeBar::positionOf (int v, float width) noexcept
{
    return (float) juce::jlimit (0, 127, v) / 127.0f * width;
}

int RangeBar::valueAt (float x, float width) noexcept
{
    // A bar not yet laid out has width 0, and the quotient would not be a number that can be cast
    // to int.
    if (width <= 0.0f)
        return 0;
    // std::nearbyint rounds halves to even under the default rounding mode.
    const auto v = (int) std::nearbyint (x / width * 127.0f);
    return juce::jlimit (0, 127, v);
}

void RangeBar::mouseDown (const juce::MouseEvent& e)
{
    const auto w = (float) getWidth();
    const auto x = e.position.x;
    const auto dLow = std::abs (x - positionOf (low(), w));
    const auto dHigh = std::abs (x - positionOf (high(), w));
    // Decided once per press and kept for the whole drag. With bounds 20 and 100 on a bar 127
    // wide, a press at 50 is 30 from the low handle and 50 from the high one, so the low one
    // moves.
    dragHigh = dHigh < dLow;
    applyMouse (e);
}

void RangeBar::mouseDrag (const juce::MouseEvent& e)
{
    applyMouse (e);
}

void RangeBar::applyMouse (const juce::MouseEvent& e)
{
    const int v = valueAt (e.position.x, (float) getWidth());
    // The other bound is read afresh and acts as the stop: with low at 40, dragging high to 30
    // stores 40.
    if (dragHigh)
    {
        if (setHigh)
            setHigh (juce::jmax (v, low()));
    }
    else if (setLow)
        setLow (juce::jmin (v, high()));
    repaint();
    if (onChange)
        onChange();
}

void RangeBar::paint (juce::Graphics& g)
{
    const auto b = getLocalBounds().toFloat();
    const float w = b.getWidth(), h = b.getHeight();
    g.setColour (DS::BG0);
    g.fillRoundedRectangle (b, 3.0f);
    const float xLo = positionOf (low(), w), xHi = positionOf (high(), w);
    const auto fill = colour.withAlpha ((juce::uint8) 0x4c);
    g.setColour (fill);
    // If the source holds a low above its high, the width stops at 0 and only the two handles
    // show.
    g.fillRect (juce::Rectangle<float> (xLo, 1.0f, juce::jmax (0.0f, xHi - xLo), juce::jmax (0.0f, h - 2.0f)));
    g.setColour (colour);
    for (auto x : { xLo, xHi })
        g.fillRoundedRectangle (x - 2.5f, 0.0f, 5.0f, h, 2.0f);
    g.setColour (DS::BORDER);
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), 3.0f, 1.0f);
    g.setColour (DS::TEXT_MID);
    g.setFont (10.0f);
    g.drawText (getText(), getLocalBounds(), juce::Justification::centred, false);
}
