/*
 * Draws the small line pictures of the instrument kinds and of the mutes. Shapes are written in
 * fractions of a box, which Boite turns into pixels, so one description fits every size.
 * silhouettePaths() only builds geometry, one path to stroke and one to fill, and silhouette()
 * paints it; sourdine() builds and strokes its own paths directly. No state is kept between calls.
 */
#include "ui/physical/wind/Silhouettes.h"

namespace Vents
{
namespace
{
/** Relative coordinates in a box. */
struct Boite
{
    juce::Rectangle<float> b;
    // u runs across and v down, 0 to 1 inside the box. Nothing is clamped: a u of 1.05 lands past
    // the right edge.
    juce::Point<float> p (float u, float v) const { return { b.getX() + u * b.getWidth(), b.getY() + v * b.getHeight() }; }
    juce::Rectangle<float> r (float u, float v, float du, float dv) const
    {
        return { b.getX() + u * b.getWidth(), b.getY() + v * b.getHeight(), du * b.getWidth(), dv * b.getHeight() };
    }
    // These scale a single length, such as a corner radius, by the width or the height.
    float w (float f) const { return f * b.getWidth(); }
    float h (float f) const { return f * b.getHeight(); }
};

// Opens a new sub-path, so the line is not joined to what the path already holds.
void ligne (juce::Path& p, juce::Point<float> a, juce::Point<float> b)
{
    p.startNewSubPath (a);
    p.lineTo (b);
}

/** The brass bell: two quadratic edges to the rim at x 1 and the rim between their ends. */
void pavillon (juce::Path& p, const Boite& k, float x0, float haut, float bas)
{
    // Both edges leave a tube 0.12 high, at 0.44 and 0.56, and end at the rim heights haut and
    // bas, given as fractions from the top.
    p.startNewSubPath (k.p (x0, 0.44f));
    p.quadraticTo (k.p (0.9f, 0.42f), k.p (1.0f, haut));
    p.startNewSubPath (k.p (x0, 0.56f));
    p.quadraticTo (k.p (0.9f, 0.58f), k.p (1.0f, bas));
    ligne (p, k.p (1.0f, haut), k.p (1.0f, bas));
}

void embouchure (juce::Path& fill, const Boite& k) { fill.addEllipse (k.r (0.08f, 0.45f, 0.05f, 0.1f)); }

// Joins the points in the given order and closes the shape. The number of corners is free:
// sourdine() passes three for a cone.
void closedRectangle (juce::Path& p, std::initializer_list<juce::Point<float>> coins)
{
    bool premier = true;
    for (auto c : coins)
    {
        if (premier)
            p.startNewSubPath (c);
        else
            p.lineTo (c);
        premier = false;
    }
    p.closeSubPath();
}
} // namespace

// Both paths are emptied first, so a caller may reuse them.
void silhouettePaths (bool brass, int kind, juce::Rectangle<float> box, juce::Path& outline, juce::Path& fill)
{
    const Boite k { box };
    outline.clear();
    fill.clear();
    // Any unknown kind is drawn as 0. After this line the default branch of each switch stands for
    // kind 4 alone.
    if (kind < 1 || kind > 4)
        kind = 0;
    if (brass)
    {
        switch (kind)
        {
            case 0:
            case 1:
            {
                // Kinds 0 and 1 share one drawing: three valves 0.08 apart (0.25, 0.33, 0.41 for
                // kind 0) and a rim that is taller for kind 1, 0.84 of the box against 0.64.
                const float x0 = kind == 0 ? 0.25f : 0.22f;
                for (int i = 0; i < 3; ++i)
                    outline.addRoundedRectangle (k.r (x0 + 0.08f * (float) i, 0.18f, 0.05f, 0.32f), k.w (0.02f));
                if (kind == 0)
                    pavillon (outline, k, 0.05f, 0.18f, 0.82f);
                else
                    pavillon (outline, k, 0.05f, 0.08f, 0.92f);
                // The filled mouthpiece ends at 0.05 with the heights 0.44 and 0.56, where the
                // bell's edges begin, so the two parts meet.
                closedRectangle (fill, { k.p (0.0f, 0.56f), k.p (0.0f, 0.44f), k.p (0.05f, 0.44f), k.p (0.05f, 0.56f) });
                break;
            }
            case 2:
                outline.addRoundedRectangle (k.r (0.0f, 0.3f, 0.62f, 0.4f), k.h (0.05f));
                // The bell starts at 0.6, just inside the tube that ends at 0.62, so no gap shows.
                pavillon (outline, k, 0.6f, 0.12f, 0.88f);
                break;
            case 3:
                outline.addEllipse (k.r (0.1f, 0.1f, 0.5f, 0.8f));
                outline.addEllipse (k.r (0.22f, 0.3f, 0.26f, 0.4f));
                pavillon (outline, k, 0.55f, 0.1f, 0.9f);
                break;
            default:
                outline.addRoundedRectangle (k.r (0.2f, 0.35f, 0.3f, 0.6f), k.w (0.1f));
                ligne (outline, k.p (0.35f, 0.35f), k.p (0.1f, 0.0f));
                // This line and the next end at the same point, which closes the cone against the
                // body's side.
                ligne (outline, k.p (0.5f, 0.4f), k.p (0.95f, 0.02f));
                ligne (outline, k.p (0.5f, 0.8f), k.p (0.95f, 0.02f));
                break;
        }
        return;
    }
    switch (kind)
    {
        case 0:
            outline.addRoundedRectangle (k.r (0.0f, 0.4f, 1.0f, 0.2f), k.h (0.1f));
            for (int i = 0; i < 5; ++i)
                outline.addEllipse (k.r (0.4f + 0.1f * (float) i, 0.43f, 0.05f, 0.14f));
            embouchure (fill, k);
            break;
        case 1:
            outline.addRoundedRectangle (k.r (0.0f, 0.36f, 1.0f, 0.28f), k.h (0.06f));
            ligne (outline, k.p (0.3f, 0.36f), k.p (0.3f, 0.64f));
            ligne (outline, k.p (0.62f, 0.36f), k.p (0.62f, 0.64f));
            ligne (outline, k.p (0.0f, 0.36f), k.p (0.06f, 0.5f));
            break;
        case 2:
            outline.addRoundedRectangle (k.r (0.0f, 0.42f, 1.0f, 0.16f), k.h (0.08f));
            for (int i = 0; i < 4; ++i)
                fill.addEllipse (k.r (0.5f + 0.1f * (float) i, 0.46f, 0.03f, 0.08f));
            break;
        case 3:
            // Six pipes hang from one top line and shorten to the right: heights go from 0.85 down
            // to 0.35 in steps of 0.1.
            for (int i = 0; i < 6; ++i)
                outline.addRoundedRectangle (k.r (0.12f + 0.13f * (float) i, 0.1f, 0.11f, 0.85f - 0.1f * (float) i), k.w (0.03f));
            break;
        default:
            outline.addRoundedRectangle (k.r (0.0f, 0.38f, 1.0f, 0.24f), k.h (0.1f));
            // The bands run from 0.34 to 0.66 and stick out 0.04 above and below the body.
            for (float x : { 0.25f, 0.5f, 0.75f })
                closedRectangle (outline, { k.p (x, 0.66f), k.p (x, 0.34f), k.p (x + 0.04f, 0.34f), k.p (x + 0.04f, 0.66f) });
            embouchure (fill, k);
            break;
    }
}

// The paths are rebuilt at each call. Several kinds have no filled part, hence the test before
// fillPath().
void silhouette (juce::Graphics& g, bool brass, int kind, juce::Rectangle<float> box, juce::Colour colour, float thickness)
{
    juce::Path outline, fill;
    silhouettePaths (brass, kind, box, outline, fill);
    g.setColour (colour);
    g.strokePath (outline, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    if (! fill.isEmpty())
        g.fillPath (fill);
}

// The bell mouth is drawn for every value, then the mute over it.
void sourdine (juce::Graphics& g, int mute, juce::Rectangle<float> box, juce::Colour colour)
{
    const Boite k { box };
    const juce::PathStrokeType trait (1.2f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    g.setColour (colour);
    juce::Path bord;
    bord.startNewSubPath (k.p (0.0f, 0.45f));
    bord.quadraticTo (k.p (0.6f, 0.42f), k.p (1.0f, 0.08f));
    bord.startNewSubPath (k.p (0.0f, 0.55f));
    bord.quadraticTo (k.p (0.6f, 0.58f), k.p (1.0f, 0.92f));
    g.strokePath (bord, trait);

    juce::Path second;
    switch (mute)
    {
        case 1:
        case 2:
            // A cone with its tip towards the tube; mute 2 is the same cone with a plate across
            // its wide end.
            closedRectangle (second, { k.p (0.55f, 0.5f), k.p (0.95f, 0.2f), k.p (0.95f, 0.8f) });
            if (mute == 2)
                closedRectangle (second, { k.p (0.95f, 0.86f), k.p (0.95f, 0.14f), k.p (1.0f, 0.14f), k.p (1.0f, 0.86f) });
            break;
        case 3:
            closedRectangle (second, { k.p (0.6f, 0.72f), k.p (0.6f, 0.28f), k.p (0.9f, 0.28f), k.p (0.9f, 0.72f) });
            // The stem leaves the box by 5 % of its width, 2 px for a box 40 wide, so the caller
            // needs a little room at the right.
            ligne (second, k.p (0.9f, 0.5f), k.p (1.05f, 0.5f));
            break;
        case 4:
            second.addEllipse (k.r (0.82f, 0.08f, 0.12f, 0.84f));
            break;
        // Mute 0 and unknown values stop here, which leaves the open bell.
        default:
            return;
    }
    g.strokePath (second, trait);
}
} // namespace Vents
