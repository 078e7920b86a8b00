/*
 * Draws one small icon per model from coordinates given as fractions of a box. dessinModele picks
 * a case, which adds shapes to two paths held by Trace, one for outlines and one for solid parts.
 * After the switch both are painted in the same colour, the outline stroked and the solid filled
 * over it. Because positions scale with the box but the stroke thickness does not, an icon can be
 * resized without its lines growing heavier.
 */
#include "ui/bricks/DessinModele.h"

namespace PhysiqueBriques
{
namespace
{
/** Builds paths in the box's proportions. */
struct Trace
{
    juce::Rectangle<float> b;
    juce::Path contour, solid;

    // Maps fractions to the box: in a box 143 wide and 46 high at the origin, p (0.5, 0.5) is
    // (71.5, 23). Width and height scale separately, so equal fractions are not equal lengths.
    juce::Point<float> p (float a, float c) const { return { b.getX() + a * b.getWidth(), b.getY() + c * b.getHeight() }; }
    juce::Rectangle<float> r (float a, float c, float w, float h) const
    {
        return { b.getX() + a * b.getWidth(), b.getY() + c * b.getHeight(), w * b.getWidth(), h * b.getHeight() };
    }
    float w (float f) const { return f * b.getWidth(); }
    float h (float f) const { return f * b.getHeight(); }
    static void ligne (juce::Path& path, juce::Point<float> a, juce::Point<float> c)
    {
        path.startNewSubPath (a);
        path.lineTo (c);
    }
    // Each call opens its own subpath at the first point, so successive polylines are not joined
    // to each other. The shape is left open, and an empty list adds nothing.
    void polyline (std::initializer_list<juce::Point<float>> points)
    {
        bool premier = true;
        for (auto q : points)
        {
            if (premier)
                contour.startNewSubPath (q);
            else
                contour.lineTo (q);
            premier = false;
        }
    }
};
} // namespace

const char* shortName (int model) noexcept
{
    static const char* const noms[] = { "OBJECTS", "E.PIANO", "SAX", "PIANO", "FLUTE", "BRASS", "GUITAR" };
    // The bounds are tested before the table is read, so 7 or -1 gives the first name.
    return model >= 0 && model <= 6 ? noms[model] : noms[0];
}

void dessinModele (juce::Graphics& g, int model, juce::Rectangle<float> box, juce::Colour colour, float thickness)
{
    Trace t { box, {}, {} };
    // These are references into t, so shapes added through c and through t.polyline end up in the
    // same outline.
    auto& c = t.contour;
    auto& s = t.solid;
    switch (model)
    {
        case 1:
            Trace::ligne (c, t.p (0.11f, 0.62f), t.p (0.84f, 0.62f));
            // The corner radius is half the bar's height (0.07 of 0.14), which makes both ends
            // full half circles.
            c.addRoundedRectangle (t.r (0.11f, 0.24f, 0.58f, 0.14f), t.h (0.07f));
            c.addRoundedRectangle (t.r (0.87f, 0.48f, 0.09f, 0.28f), t.w (0.03f));
            Trace::ligne (c, t.p (0.45f, 0.79f), t.p (0.45f, 0.96f));
            s.addRectangle (t.r (0.04f, 0.22f, 0.07f, 0.50f));
            s.addRoundedRectangle (t.r (0.40f, 0.70f, 0.10f, 0.09f), t.w (0.02f));
            break;
        case 2:
            // One continuous subpath runs down the tube, round the bend and up to (0.80, 0.30);
            // the separate line at that height then crosses its end.
            c.startNewSubPath (t.p (0.06f, 0.14f));
            c.lineTo (t.p (0.22f, 0.14f));
            c.quadraticTo (t.p (0.34f, 0.12f), t.p (0.36f, 0.26f));
            c.lineTo (t.p (0.44f, 0.78f));
            c.quadraticTo (t.p (0.48f, 0.98f), t.p (0.60f, 0.94f));
            c.quadraticTo (t.p (0.70f, 0.90f), t.p (0.72f, 0.70f));
            c.lineTo (t.p (0.80f, 0.30f));
            Trace::ligne (c, t.p (0.66f, 0.30f), t.p (0.92f, 0.30f));
            s.addRectangle (t.r (0.02f, 0.10f, 0.06f, 0.09f));
            break;
        case 3:
            // The lines run from 0.06 to 0.94, exactly between the two solid blocks added below
            // (0.02 + 0.04 = 0.06). Moving a block means moving the line ends too.
            Trace::ligne (c, t.p (0.06f, 0.26f), t.p (0.94f, 0.26f));
            Trace::ligne (c, t.p (0.06f, 0.42f), t.p (0.94f, 0.42f));
            c.addRoundedRectangle (t.r (0.36f, 0.56f, 0.28f, 0.20f), t.w (0.05f));
            Trace::ligne (c, t.p (0.50f, 0.76f), t.p (0.50f, 0.98f));
            s.addRectangle (t.r (0.02f, 0.18f, 0.04f, 0.32f));
            s.addRectangle (t.r (0.94f, 0.18f, 0.04f, 0.32f));
            break;
        case 4:
            c.addRoundedRectangle (t.r (0.02f, 0.40f, 0.96f, 0.20f), t.h (0.10f));
            for (float x : { 0.44f, 0.56f, 0.68f, 0.80f })
                c.addEllipse (t.r (x, 0.46f, 0.05f, 0.08f));
            s.addEllipse (t.r (0.12f, 0.45f, 0.07f, 0.10f));
            break;
        case 5:
            c.startNewSubPath (t.p (0.08f, 0.50f));
            c.lineTo (t.p (0.62f, 0.50f));
            c.quadraticTo (t.p (0.80f, 0.48f), t.p (0.96f, 0.22f));
            // A new subpath keeps the lower edge apart from the upper one; without it a stroke
            // would run back from (0.96, 0.22) across the shape. The line that follows joins the
            // two right-hand ends.
            c.startNewSubPath (t.p (0.62f, 0.56f));
            c.quadraticTo (t.p (0.80f, 0.58f), t.p (0.96f, 0.82f));
            Trace::ligne (c, t.p (0.96f, 0.22f), t.p (0.96f, 0.82f));
            // Each of the three boxes ends at 0.22 + 0.28 = 0.50, so it stands on the upper edge
            // of the tube.
            for (float x : { 0.26f, 0.36f, 0.46f })
                c.addRoundedRectangle (t.r (x, 0.22f, 0.06f, 0.28f), t.w (0.02f));
            s.addRectangle (t.r (0.02f, 0.44f, 0.06f, 0.12f));
            break;
        case 6:
            // The two ellipses overlap between 0.26 and 0.32, and both outlines stay visible there
            // because they are stroked and not filled.
            c.addEllipse (t.r (0.02f, 0.24f, 0.30f, 0.52f));
            c.addEllipse (t.r (0.26f, 0.32f, 0.24f, 0.36f));
            c.addRoundedRectangle (t.r (0.86f, 0.38f, 0.12f, 0.24f), t.w (0.02f));
            s.addEllipse (t.r (0.33f, 0.43f, 0.09f, 0.14f));
            s.addRectangle (t.r (0.50f, 0.45f, 0.36f, 0.10f));
            break;
        // Serves model 0 as well as values outside 1 to 6, so an icon is drawn for any number.
        default:
            c.addRoundedRectangle (t.r (0.02f, 0.30f, 0.46f, 0.17f), t.h (0.03f));
            t.polyline ({ t.p (0.06f, 0.66f), t.p (0.10f, 0.50f), t.p (0.14f, 0.66f) });
            t.polyline ({ t.p (0.36f, 0.66f), t.p (0.40f, 0.50f), t.p (0.44f, 0.66f) });
            // Both ellipses share the centre (0.77, 0.50): 0.56 + 0.21 and 0.68 + 0.09 across,
            // 0.26 + 0.24 and 0.40 + 0.10 down.
            c.addEllipse (t.r (0.56f, 0.26f, 0.42f, 0.48f));
            c.addEllipse (t.r (0.68f, 0.40f, 0.18f, 0.20f));
            break;
    }
    g.setColour (colour);
    // Butt ends stop each open line at its exact end point, so lines that touch a solid part do
    // not run into it.
    if (! c.isEmpty())
        g.strokePath (c, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    if (! s.isEmpty())
        g.fillPath (s);
}
} // namespace PhysiqueBriques
