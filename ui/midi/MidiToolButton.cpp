/*
 * Paints a tool button from vector shapes, with no images. Each paint picks the face colour from
 * the toggle, press and hover states, then the icon colour from the same states, and hands that
 * colour to drawIcon with the square that iconSquare works out. The caption, when there is one,
 * goes into captionArea, which starts where the icon's area ends. One factor, 0.4 for a disabled
 * button and 1 otherwise, fades every colour, so a colour added here has to go through faded as
 * well.
 */
#include "ui/midi/MidiToolButton.h"
#include "ui/style/SynthUI.h"
#include <cmath>

namespace
{
constexpr juce::uint32 red = 0xffe5484d;

// Divides each channel's distance to 255 by 1 + a and keeps the alpha. With a = 0.22 a channel of
// 100 is 155 away from white, which becomes about 127, so the result is 127 after the cast drops
// the fraction. For a of zero or more no channel can pass 255.
juce::Colour brightened (juce::Colour c, float a)
{
    auto ch = [a] (juce::uint8 v) { return (juce::uint8) (int) (255.0f - (255.0f - v) / (1.0f + a)); };
    return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
}

juce::Colour faded (juce::Colour c, float k)
{
    // Scales the alpha the colour already has: an opaque 255 at k = 0.4 becomes 102. The limit of
    // 255 keeps a k above 1 from wrapping round in the 8-bit cast.
    return c.withAlpha ((juce::uint8) std::min (255, juce::roundToInt (c.getAlpha() * k)));
}

// Climbs from the component itself to the top of the tree, so a button inside a disabled panel is
// drawn faded too.
bool disabledHere (const juce::Component& c)
{
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        if (! p->isEnabled())
            return true;
    return false;
}

/** The point at angle a (0 at twelve o'clock, clockwise) on a circle of radius r about c. */
juce::Point<float> onCircle (juce::Point<float> c, float r, float a) { return { c.x + r * std::sin (a), c.y - r * std::cos (a) }; }

// Angles are in radians, clockwise from twelve o'clock, the same as in onCircle, so an arrowhead
// placed with onCircle at one of the arc's angles sits exactly on its end.
juce::Path arc (juce::Point<float> c, float r, float from, float to)
{
    juce::Path p;
    p.addCentredArc (c.x, c.y, r, r, 0.0f, from, to, true);
    return p;
}

juce::Path triangle (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c)
{
    juce::Path p;
    p.addTriangle (a, b, c);
    return p;
}

// Joins the points in the order given and closes the shape back to the first, so the callers don't
// repeat that point.
juce::Path outline (std::initializer_list<juce::Point<float>> points)
{
    juce::Path p;
    bool first = true;
    for (auto pt : points)
    {
        if (first) p.startNewSubPath (pt); else p.lineTo (pt);
        first = false;
    }
    p.closeSubPath();
    return p;
}
} // namespace

MidiToolButton::MidiToolButton (const juce::String& name, int iconKind, const juce::String& captionText)
    : juce::Button (name), icon (iconKind), caption (captionText)
{
}

// The icon gets what is left after 5 pixels at each side, 6 above and below and up to 12 for the
// caption, but never more than 20, and is centred there. A 40 by 40 button with a caption leaves
// 30 by 16, so the square is 16 wide at (12, 6); without one it is 20 wide at (10, 10). A button
// smaller than the margins gives a side of 0, not a negative one.
juce::Rectangle<float> MidiToolButton::iconSquare (int w, int h, bool withCaption)
{
    const int aw = std::max (w - 10, 0), ah = std::max (h - 12, 0);
    const int areaH = withCaption ? ah - std::min (ah, 12) : ah;
    const float s = (float) std::min ({ aw, areaH, 20 });
    return { 5.0f + (aw - s) / 2.0f, 6.0f + (areaH - s) / 2.0f, s, s };
}

// Uses the same margins and the same 12-pixel row as iconSquare; change them together or icon and
// caption overlap. At 40 by 40 this is (2, 22, 36, 12), right below the icon's 16-pixel area that
// starts at 6. It is wider than the icon's area to give the text more room.
juce::Rectangle<int> MidiToolButton::captionArea (int w, int h)
{
    const int aw = std::max (w - 10, 0), ah = std::max (h - 12, 0), ch = std::min (ah, 12);
    return { 2, 6 + ah - ch, aw + 6, ch };
}

void MidiToolButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const int w = getWidth(), h = getHeight();
    const float k = disabledHere (*this) ? 0.4f : 1.0f;
    const bool on = getToggleState();
    // Only a button that is on has a coloured face. A press wins over hovering, and a lit face
    // brightens less on hover (0.08) than an unlit one (0.22).
    auto face = on ? (redWhenOn ? juce::Colour (red) : SynthUI::ACCENT) : SynthUI::INSET;
    if (down)
        face = brightened (face, 0.18f);
    else if (highlighted)
        face = brightened (face, on ? 0.08f : 0.22f);
    const juce::Rectangle<float> r (1.0f, 1.0f, (float) std::max (w - 2, 0), (float) std::max (h - 2, 0));
    g.setColour (faded (face, k));
    g.fillRoundedRectangle (r, 6.0f);
    if (! on)
    {
        g.setColour (faded (highlighted ? SynthUI::HANDLE : SynthUI::BORDER, k));
        g.drawRoundedRectangle (r, 6.0f, 1.0f);
    }
    // The order of the tests matters: a lit button comes first, so a record icon on a red face
    // turns dark instead of vanishing as red on red. The record icon that is off stays red even
    // under the mouse.
    auto colour = on ? SynthUI::INSET : icon == record ? juce::Colour (red) : highlighted ? SynthUI::TEXT_HI : SynthUI::TEXT_MID;
    colour = faded (colour, k);
    drawIcon (g, iconSquare (w, h, caption.isNotEmpty()), colour, k);
    if (caption.isNotEmpty())
    {
        g.setColour (colour);
        g.setFont (SynthUI::captionFont());
        // One line only; a caption that is too wide may be squeezed to three quarters of its
        // width.
        g.drawFittedText (caption, captionArea (w, h), juce::Justification::centred, 1, 0.75f);
    }
}

void MidiToolButton::drawIcon (juce::Graphics& g, juce::Rectangle<float> sq, juce::Colour colour, float k)
{
    // The default kind of -1 ends here, which leaves a button with just its face and caption.
    if (icon < 0 || icon > 19)
        return;
    const float s = sq.getWidth(), ox = sq.getX(), oy = sq.getY();
    const juce::Point<float> c = sq.getCentre();
    // Maps 0 to 1 across the square to pixels, with y downwards. Shapes given through P scale with
    // the button, while line widths and small offsets stay in fixed pixels.
    auto P = [&] (float x, float y) { return juce::Point<float> (ox + x * s, oy + y * s); };
    const juce::PathStrokeType stroke (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    auto line = [&] (juce::Point<float> a, juce::Point<float> b, float t) { g.drawLine ({ a, b }, t); };
    g.setColour (colour);
    switch (icon)
    {
        case toStart:
            g.fillRect (ox + 0.14f * s, oy + 0.18f * s, 2.2f, 0.64f * s);
            g.fillPath (triangle (P (0.86f, 0.18f), P (0.86f, 0.82f), P (0.28f, 0.5f)));
            break;
        case play: g.fillPath (triangle (P (0.22f, 0.12f), P (0.22f, 0.88f), P (0.88f, 0.5f))); break;
        case stop: g.fillRoundedRectangle (ox + 0.18f * s, oy + 0.18f * s, 0.64f * s, 0.64f * s, 2.0f); break;
        case toEnd:
            // The mirror image of toStart: the fixed 2.2-pixel bar is placed by its right edge, so
            // it ends at 0.86 of the square at any size.
            g.fillRect (ox + 0.86f * s - 2.2f, oy + 0.18f * s, 2.2f, 0.64f * s);
            g.fillPath (triangle (P (0.14f, 0.18f), P (0.14f, 0.82f), P (0.72f, 0.5f)));
            break;
        case loop:
        {
            // The arc stops 0.2 radians short of the full turn and starts at 0.5, which leaves a
            // gap of 0.7 radians at the top. The arrowhead sits at the arc's end, so it points
            // clockwise.
            g.strokePath (arc (c, 0.36f * s, 0.5f, 6.0831857f), stroke);
            const auto e = onCircle (c, 0.36f * s, 6.0831857f);
            g.fillPath (triangle (e - juce::Point<float> (4.0f, 3.5f), e + juce::Point<float> (3.5f, -1.0f), e + juce::Point<float> (-1.0f, 4.0f)));
            break;
        }
        case record: g.fillEllipse (ox + 0.16f * s, oy + 0.16f * s, 0.68f * s, 0.68f * s); break;
        case metronome:
            g.strokePath (outline ({ P (0.16f, 1), P (0.84f, 1), P (0.64f, 0), P (0.36f, 0) }), stroke);
            line ({ ox + 0.5f * s, oy + s - 2.0f }, P (0.8f, 0.18f), 1.6f);
            g.fillEllipse (ox + 0.58f * s - 2.0f, oy + 0.5f * s - 2.0f, 4.0f, 4.0f);
            break;
        case selection:
        {
            juce::Path box, dashed;
            box.addRectangle (ox + 1.0f, oy + 1.0f, 0.7f * s, 0.62f * s);
            const float dashes[] = { 2.5f, 2.0f };
            // createDashedStroke returns the outline of the dashes as a shape of its own, so the
            // result is filled, not stroked.
            juce::PathStrokeType (1.4f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createDashedStroke (dashed, box, dashes, 2);
            g.fillPath (dashed);
            g.fillPath (outline ({ P (0.52f, 0.42f), P (0.52f, 0.94f), P (0.66f, 0.80f), P (0.92f, 0.80f) }));
            break;
        }
        case eraser:
        {
            // The eraser is built around the origin because the rotation turns about that point;
            // the translation then moves it into place. The ground line below is drawn without the
            // transform and stays level.
            const auto t = juce::AffineTransform::rotation (-0.75f).translated (P (0.5f, 0.44f));
            juce::Path body, tip;
            body.addRoundedRectangle (-0.4f * s, -0.17f * s, 0.8f * s, 0.34f * s, 2.0f);
            tip.addRectangle (-0.4f * s, -0.17f * s, 0.3f * s, 0.34f * s);
            g.strokePath (body, stroke, t);
            g.fillPath (tip, t);
            line ({ ox + 0.1f * s, oy + s - 0.8f }, { ox + 0.9f * s, oy + s - 0.8f }, 1.4f);
            break;
        }
        case scissors:
            g.drawEllipse (ox + 1.0f, oy + 0.1f * s, 0.3f * s, 0.3f * s, 1.5f);
            g.drawEllipse (ox + 1.0f, oy + 0.6f * s, 0.3f * s, 0.3f * s, 1.5f);
            line (P (0.3f, 0.34f), P (1.0f, 0.72f), 1.6f);
            line (P (0.3f, 0.66f), P (1.0f, 0.28f), 1.6f);
            break;
        case duplicate:
        {
            g.drawRoundedRectangle (ox + 1.0f, oy + 1.0f, 0.58f * s, 0.58f * s, 2.0f, 1.5f);
            const juce::Rectangle<float> front (ox + 0.36f * s, oy + 0.36f * s, 0.6f * s, 0.6f * s);
            g.fillRoundedRectangle (front, 2.0f);
            // The plus takes the plain face colour, ACCENT when on and INSET when off, so it looks
            // cut out of the filled square. The fade is applied again here because this replaces
            // the icon colour, which also means that anything drawn later in this case would get
            // the new colour.
            g.setColour (faded (getToggleState() ? SynthUI::ACCENT : SynthUI::INSET, k));
            const auto m = front.getCentre();
            line ({ front.getX() + 3.0f, m.y }, { front.getRight() - 3.0f, m.y }, 1.6f);
            line ({ m.x, front.getY() + 3.0f }, { m.x, front.getBottom() - 3.0f }, 1.6f);
            break;
        }
        case newDocument:
            g.strokePath (outline ({ P (0.18f, 0), P (0.62f, 0), P (0.86f, 0.24f), P (0.86f, 1), P (0.18f, 1) }), stroke);
            line (P (0.52f, 0.42f), P (0.52f, 0.82f), 1.6f);
            line (P (0.32f, 0.62f), P (0.72f, 0.62f), 1.6f);
            break;
        case save: case saveAs:
        {
            // Both kinds share one disk. For save it fills the square less a pixel at each side,
            // for saveAs it shrinks to 0.82 and sits at the top left, leaving room for the
            // diagonal stroke: with s = 20 the sides are 18 and 16.4.
            const float d = icon == save ? std::max (s - 2.0f, 0.0f) : 0.82f * s;
            const float dx = icon == save ? ox + 1.0f : ox, dy = icon == save ? oy + 1.0f : oy;
            auto D = [&] (float x, float y) { return juce::Point<float> (dx + x * d, dy + y * d); };
            g.strokePath (outline ({ D (0, 0), D (0.76f, 0), D (1, 0.24f), D (1, 1), D (0, 1) }), stroke);
            g.fillRect (dx + 0.24f * d, dy + 1.0f, 0.44f * d, 0.28f * d);
            g.drawRect (juce::Rectangle<float> (dx + 0.22f * d, dy + 0.56f * d, 0.56f * d, 0.44f * d - 1.0f), 1.2f);
            if (icon == saveAs)
                line ({ ox + 0.58f * s - 1.0f, oy + 0.58f * s - 1.0f }, { ox + s - 2.0f, oy + s - 2.0f }, 3.0f);
            break;
        }
        case link:
        {
            // The two pills run from -0.36 to 0.16 and from -0.16 to 0.36 of the side, so they
            // overlap in the middle and the pair is centred on the origin it is rotated about.
            const auto t = juce::AffineTransform::rotation (-0.6f).translated (P (0.5f, 0.5f));
            juce::Path pills;
            pills.addRoundedRectangle (-0.36f * s, -0.15f * s, 0.52f * s, 0.3f * s, 0.15f * s);
            pills.addRoundedRectangle (-0.16f * s, -0.15f * s, 0.52f * s, 0.3f * s, 0.15f * s);
            g.strokePath (pills, stroke, t);
            break;
        }
        case waveOverBar:
        {
            juce::Path wave;
            for (int i = 0; i <= 16; ++i)
            {
                // Seventeen points make one full sine period. The sine is subtracted because y
                // grows downwards: the crest at i = 4 lies at 0.12 and the trough at i = 12 at
                // 0.48, clear of the bar that starts at 0.62.
                const auto pt = P (i / 16.0f, 0.3f - 0.18f * std::sin (juce::MathConstants<float>::twoPi * i / 16.0f));
                if (i == 0) wave.startNewSubPath (pt); else wave.lineTo (pt);
            }
            g.strokePath (wave, stroke);
            g.fillRoundedRectangle (ox + 0.12f * s, oy + 0.62f * s, 0.76f * s, 0.3f * s, 2.0f);
            break;
        }
        case minus: line (P (0.2f, 0.5f), P (0.8f, 0.5f), 2.0f); break;
        case plus:
            line (P (0.2f, 0.5f), P (0.8f, 0.5f), 2.0f);
            line (P (0.5f, 0.2f), P (0.5f, 0.8f), 2.0f);
            break;
        case folder:
            g.strokePath (outline ({ P (0, 0.2f), P (0.38f, 0.2f), P (0.48f, 0.32f), P (1, 0.32f), P (1, 0.84f), P (0, 0.84f) }), stroke);
            break;
        case refresh:
        {
            // Here the arrowhead sits at the arc's start instead of its end, and the gap is wider
            // than in the loop icon, which tells the two apart.
            g.strokePath (arc (c, 0.34f * s, 0.9f, 5.9831853f), stroke);
            const auto st = onCircle (c, 0.34f * s, 0.9f);
            g.fillPath (triangle (st + juce::Point<float> (-1.0f, -4.5f), st + juce::Point<float> (4.0f, 1.0f), st + juce::Point<float> (-3.5f, 2.0f)));
            break;
        }
        default: break;
    }
}
