/*
 * Draws the explorer's small marks with plain paths and ellipses, each function setting the colour
 * it needs on the graphics context and leaving it set. The rating row is built from single stars,
 * and hearts and outlined stars share a stroke width of 1.1 so they look alike side by side.
 */
#include "ui/explorer/ExplorerMarks.h"
#include "ui/kit/HeartShape.h"

namespace ExplorerMarks
{
juce::Font police (float size, bool bold)
{
    return juce::Font (size, bold ? juce::Font::bold : juce::Font::plain);
}

void etoile (juce::Graphics& g, juce::Rectangle<float> zone, bool filled, juce::Colour colour)
{
    juce::Path p;
    const auto c = zone.getCentre();
    const float r = juce::jmin (zone.getWidth(), zone.getHeight()) / 2.0f;
    p.addStar (c, 5, r * 0.45f, r, 0.0f);
    g.setColour (colour);
    if (filled)
        g.fillPath (p);
    else
        g.strokePath (p, juce::PathStrokeType (1.1f, juce::PathStrokeType::mitered));
}

void heart (juce::Graphics& g, juce::Rectangle<float> zone, bool filled, juce::Colour colour)
{
    HeartShape::draw (g, zone, filled, colour, 1.1f);
}

void notes (juce::Graphics& g, juce::Rectangle<float> zone, int note, juce::Colour filledColour, juce::Colour vide)
{
    // A zone 60 wide and 14 high gives steps of 12 and stars of 11, centred at 6, 18, 30, 42 and
    // 54 from the left edge.
    const float pas = zone.getWidth() / 5.0f, s = juce::jmin (pas - 1.0f, zone.getHeight());
    for (int i = 0; i < 5; ++i)
        etoile (g, juce::Rectangle<float> (s, s).withCentre ({ zone.getX() + pas * ((float) i + 0.5f), zone.getCentreY() }),
                i < note, i < note ? filledColour : vide);
}

void points (juce::Graphics& g, float cx, float cy, juce::Colour c)
{
    g.setColour (c);
    // Dots 2.4 across with centres 4 apart, so the mark spans 5.2 to each side of `cx`.
    for (float dx : { -4.0f, 0.0f, 4.0f })
        g.fillEllipse (cx + dx - 1.2f, cy - 1.2f, 2.4f, 2.4f);
}
} // namespace ExplorerMarks
