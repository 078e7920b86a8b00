/*
 * Paints vector icons over the normal text-button painting. The geometry functions take only the
 * button's size and return shapes in its own units, centred on it; each paintButton runs the base
 * painting first, so that the icon lies on top, then asks for its shape and fills or strokes it.
 */
#include "ui/style/IconButtons.h"
#include "ui/style/Palette.h"

namespace
{
juce::Colour iconColour (const juce::TextButton& b, bool highlighted, bool down)
{
    // The icon follows the button's off-state text colour, whether or not the button is toggled
    // on, and is slightly translucent at rest.
    return b.findColour (juce::TextButton::textColourOffId).withAlpha (highlighted || down ? 1.0f : 0.85f);
}
} // namespace

namespace IconGeometry
{
std::array<juce::Rectangle<float>, 3> barres (float w, float h)
{
    const float s = juce::jmin (w, h);
    // A 9-unit margin on each side of the centred square; below 18 units the side stops at 0
    // rather than going negative.
    const float side = juce::jmax (0.0f, s - 18.0f);
    const float left = (w - s) / 2.0f + 9.0f, top = (h - s) / 2.0f + 9.0f;
    std::array<juce::Rectangle<float>, 3> r;
    // The three bars are centred on the top, middle and bottom of the square, hence the 0.75, half
    // their thickness. In a 40 x 30 button, side is 12, left 14 and top 9, so the bars start at y
    // = 8.25, 14.25 and 20.25.
    for (int k = 0; k < 3; ++k)
        r[(size_t) k] = { left, top + (float) k * side / 2.0f - 0.75f, side, 1.5f };
    return r;
}

juce::Rectangle<float> saveIconSquare (float w, float h)
{
    const float s = juce::jmin (w, h);
    return { (w - s) / 2.0f + 2.0f, (h - s) / 2.0f + 2.0f, juce::jmax (0.0f, s - 4.0f), juce::jmax (0.0f, s - 4.0f) };
}

std::array<juce::Point<float>, 3> chevron (float w, float h, bool right)
{
    // The sign of d alone turns the chevron round: the outer points move by -d and the tip by +d.
    // In a 24 x 24 button pointing right, the points are (9.5, 7.5), (14.5, 12) and (9.5, 16.5).
    const float cx = w / 2.0f, cy = h / 2.0f, d = right ? 2.5f : -2.5f;
    return { juce::Point<float> (cx - d, cy - 4.5f), juce::Point<float> (cx + d, cy), juce::Point<float> (cx - d, cy + 4.5f) };
}
} // namespace IconGeometry

MenuIconButton::~MenuIconButton() = default;

void MenuIconButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    juce::TextButton::paintButton (g, highlighted, down);
    g.setColour (iconColour (*this, highlighted, down));
    for (const auto& r : IconGeometry::barres ((float) getWidth(), (float) getHeight()))
        g.fillRoundedRectangle (r, 0.75f);
}

SaveIconButton::~SaveIconButton() = default;

void SaveIconButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    juce::TextButton::paintButton (g, highlighted, down);
    const auto sq = IconGeometry::saveIconSquare ((float) getWidth(), (float) getHeight());
    // c is the length cut off the top right corner; every other measure is also a share of side,
    // so the disk scales as a whole.
    const float left = sq.getX(), top = sq.getY(), side = sq.getWidth(), c = 0.28f * side;
    g.setColour (iconColour (*this, highlighted, down));
    juce::Path body;
    body.startNewSubPath (left, top);
    body.lineTo (left + side - c, top);
    body.lineTo (left + side, top + c);
    body.lineTo (left + side, top + side);
    body.lineTo (left, top + side);
    body.closeSubPath();
    g.strokePath (body, juce::PathStrokeType (1.4f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    g.fillRect (left + 0.18f * side, top + 0.14f * side, 0.5f * side, 0.26f * side);
    // The lower line is one unit high, and its y is rounded to a whole unit so that it isn't
    // spread over two rows at scale 1: in a 24 x 24 button, 2 + 20 - 4.8 = 17.2 becomes 17.
    const float x0 = left + 0.12f * side, x1 = left + side - 0.12f * side;
    if (x1 > x0)
        g.fillRect (x0, (float) juce::roundToInt (top + side - 0.24f * side), x1 - x0, 1.0f);
}

SynthChevronButton::SynthChevronButton (bool right, const juce::String& name)
    : juce::TextButton (name), pointsRight (right)
{
}

SynthChevronButton::~SynthChevronButton() = default;

void SynthChevronButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    juce::TextButton::paintButton (g, highlighted, down);
    const auto p = IconGeometry::chevron ((float) getWidth(), (float) getHeight(), pointsRight);
    juce::Path path;
    path.startNewSubPath (p[0]);
    path.lineTo (p[1]);
    path.lineTo (p[2]);
    g.setColour (highlighted || down ? SynthUI::TEXT_HI : SynthUI::TEXT_MID);
    g.strokePath (path, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
