/*
 * Paints icon-only buttons whose shapes scale with the button. The base class supplies the state's
 * colour and an inset rectangle, and each paintButton override fits its shape into that rectangle,
 * replacing the text button's own background and caption.
 */
#include "ui/routing/PillButtons.h"
#include "ui/kit/HeartShape.h"

juce::Colour PillButton::iconColour (bool highlighted, bool down) const
{
    const auto id = getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
    // withAlpha replaces the alpha of the colour that was set, so a translucent text colour does
    // not stay translucent here.
    return findColour (id).withAlpha ((juce::uint8) (highlighted || down ? 255 : 217));
}

juce::Rectangle<float> PillButton::inset (float fx, float fy) const
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const float dx = fx * w, dy = fy * h;
    // A 40 x 20 button inset by 0.3 and 0.22 gives x 12, y 4.4, width 16 and height 11.2;
    // fractions above one half give an empty size, not a negative one.
    return { dx, dy, juce::jmax (0.0f, w - 2.0f * dx), juce::jmax (0.0f, h - 2.0f * dy) };
}

void PillTriangleButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto r = inset (0.3f, 0.22f);
    juce::Path p;
    if (pointsRight)
        p.addTriangle (r.getX(), r.getY(), r.getX(), r.getBottom(), r.getRight(), r.getCentreY());
    else
        p.addTriangle (r.getRight(), r.getY(), r.getRight(), r.getBottom(), r.getX(), r.getCentreY());
    g.setColour (iconColour (highlighted, down));
    g.fillPath (p);
}

juce::Path PillHeartButton::heartPath (juce::Rectangle<float> r)
{
    return HeartShape::path (r);
}

void PillHeartButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto heart = heartPath (inset (0.24f, 0.26f));
    g.setColour (iconColour (highlighted, down));
    if (getToggleState())
        g.fillPath (heart);
    else
        g.strokePath (heart, juce::PathStrokeType (1.4f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void PillGridButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto r = inset (0.28f, 0.28f);
    // 0.42 and 0.58 add up to 1, so the second square ends on the rectangle's right edge: at width
    // 20 the squares are 8.4 wide and 3.2 apart. Both come from the width, which keeps them square
    // in a button that is not.
    const float s = 0.42f * r.getWidth(), stepSize = 0.58f * r.getWidth();
    g.setColour (iconColour (highlighted, down));
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            g.fillRoundedRectangle (r.getX() + (float) a * stepSize, r.getY() + (float) b * stepSize, s, s, 1.5f);
}

void PillHamburgerButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto r = inset (0.26f, 0.3f);
    const float t = barThickness (r.getHeight());
    g.setColour (iconColour (highlighted, down));
    // The step is half of the height less one bar, so the last bar ends on the bottom edge: at
    // height 10 the bars are 1.5 thick and start at 0, 4.25 and 8.5.
    for (int k = 0; k < 3; ++k)
        g.fillRoundedRectangle (r.getX(), r.getY() + (float) k * (r.getHeight() - t) / 2.0f, r.getWidth(), t, t / 2.0f);
}
