/*
 * Builds a heart outline scaled to a rectangle and fills or strokes it.
 */
#include "ui/kit/HeartShape.h"

juce::Path HeartShape::path (juce::Rectangle<float> r)
{
    const float ix = r.getX(), iy = r.getY(), iw = r.getWidth(), ih = r.getHeight();
    const float cx = ix + iw / 2.0f;
    juce::Path p;
    p.startNewSubPath (cx, iy + ih);
    // Left half, from the bottom tip to the notch at 30% of the height; the next curve mirrors it
    // (-0.1 against 1.1, 0.12 against 0.88), so change both together.
    p.cubicTo (ix - 0.1f * iw, iy + 0.55f * ih, ix + 0.12f * iw, iy, cx, iy + 0.3f * ih);
    p.cubicTo (ix + 0.88f * iw, iy, ix + 1.1f * iw, iy + 0.55f * ih, cx, iy + ih);
    p.closeSubPath();
    return p;
}

void HeartShape::draw (juce::Graphics& g, juce::Rectangle<float> box, bool filled, juce::Colour colour, float thickness)
{
    const auto p = path (box);
    g.setColour (colour);
    if (filled)
        g.fillPath (p);
    else
        g.strokePath (p, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
