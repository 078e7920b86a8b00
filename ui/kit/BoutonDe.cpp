/*
 * Draws a five-pip die face over an ordinary text button, in a square that faceSquare fits to the
 * button's size.
 */
#include "ui/kit/BoutonDe.h"

namespace PlimTrap
{
// The margin comes from the height alone: 100 by 30 gives a margin of 6.6 and a square of 16.8. A
// button narrower than 0.44 of its height gets a side of zero, not a negative one.
juce::Rectangle<float> BoutonDe::faceSquare (float w, float h)
{
    const float pad = 0.22f * h;
    const float s = std::max (0.0f, std::min (w - 2.0f * pad, h - 2.0f * pad));
    const auto inner = juce::Rectangle<float> (w, h).reduced (pad);
    return juce::Rectangle<float> (s, s).withCentre (inner.getCentre());
}

void BoutonDe::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    juce::TextButton::paintButton (g, highlighted, down);
    const auto square = faceSquare ((float) getWidth(), (float) getHeight());
    const float s = square.getWidth();
    const auto colour = findColour (juce::TextButton::textColourOffId);
    // At rest an alpha of 255 becomes 204; highlighting restores it.
    const auto alpha = std::min (255, juce::roundToInt (colour.getAlpha() * (highlighted ? 1.0f : 0.8f)));
    g.setColour (colour.withAlpha ((juce::uint8) alpha));
    g.drawRoundedRectangle (square, 0.2f * s, 1.4f);
    const float d = 0.13f * s;
    for (const auto& p : { juce::Point<float> (0.28f, 0.28f), { 0.72f, 0.28f }, { 0.5f, 0.5f }, { 0.28f, 0.72f }, { 0.72f, 0.72f } })
        g.fillEllipse (square.getX() + p.x * s - d / 2, square.getY() + p.y * s - d / 2, d, d);
}
} // namespace PlimTrap
