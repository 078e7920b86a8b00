// The frame's drawing and the first six scenes (Julia Set, Hyper Space, Star Field, Comet, Indian
// Reflect, Plasma Wave); the other six are in FractalPainterSecond.cpp.
#include "ui/fractal/FractalPainter.h"
#include "instrument/fractal/FractalMaths.h"
#include "ui/style/DeviceTransform.h"

using namespace fractal;

// The cast drops the fraction, so hue 0.37 gives 6 + 3 = 9 segments; hue 0 gives 6, and 1 or more
// gives 16.
int FractalPainter::reflectSegments (float hue) noexcept { return juce::jlimit (6, 16, 6 + (int) (10.0f * hue)); }

// Draws the scene chosen by s.scene; an unknown number draws nothing. The scene methods below take
// only the size from area and place their content from x = 0 and y = 30, so moving the area's
// corner would shift the stretched images but not them.
void FractalPainter::drawScene (juce::Graphics& g, FractalState& s, juce::Rectangle<int> area, SmoothStretch& stretch)
{
    switch (s.scene)
    {
        // Both scenes are a rendered image under the note discs. Until there is an image, the
        // discs are drawn alone.
        case 0:
        case 5:
            if (s.renderImage.isValid())
                stretch.draw (g, s.renderImage, area, 1.0f);
            drawNoteOrbits (g, s, area);
            break;
        case 1: drawHyperSpace (g, s, area); break;
        case 2: drawStarField (g, s, area); break;
        case 3: drawComet (g, s, area); break;
        case 4: drawIndianReflect (g, s, area); break;
        case 6: drawAurora (g, s, area); break;
        case 7: drawLissajous (g, s, area); break;
        case 8: drawParticleStorm (g, s, area); break;
        case 9: drawNebula (g, s, area, stretch); break;
        case 10: drawZoomDive (g, s, area, stretch); break;
        case 11:
            // The canvas is made on first use, which is why the state is not const here.
            // coversArea relies on this when it answers true for scene 11 without looking at the
            // canvas.
            if (! s.painting.canvas.isValid())
                s.painting.resetCanvas();
            stretch.draw (g, s.painting.canvas, area, 1.0f);
            break;
        default: break;
    }
}

void FractalPainter::drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                                  juce::Justification justification, juce::Colour colour)
{
    g.setColour (colour);
    // The last argument shortens text that is too wide with an ellipsis.
    g.drawText (text, area, justification, true);
}

// Tells whether the scene's image fills the whole area. renderScene must match as well, because
// after a scene change renderImage can still hold the picture of the scene before. Scenes drawn
// from separate shapes answer false.
bool FractalPainter::coversArea (const FractalState& s) noexcept
{
    if (s.scene == 11)
        return true;
    return (s.scene == 0 || s.scene == 5 || s.scene == 10) && s.renderScene == s.scene && s.renderImage.isValid();
}

void FractalPainter::drawNoteOrbits (juce::Graphics& g, const FractalState& s, juce::Rectangle<int> area)
{
    const float w = (float) area.getWidth(), h = (float) area.getHeight();
    for (const auto& n : s.activeNotes)
    {
        // Pressure sets height, size and opacity together: at 0.5 with no bend and h = 400, the
        // centre is at 0.5 * 400 + 30 = 230, the radius is 23 and the alpha 0.75.
        const float p = n.pressure;
        const juce::Point<float> c (juce::jlimit (0.0f, 1.0f, keyX (n.note)) * w,
                                    (0.85f - 0.7f * p) * h + 30.0f + 0.06f * n.pitchBend * h);
        const auto k = hsb (n.timbre, 0.85f, 1.0f);
        const float radius = 34.0f * p + 6.0f;
        // A radial gradient that reaches alpha 0 exactly at the radius, so the disc has no visible
        // rim.
        g.setGradientFill (juce::ColourGradient (k.withAlpha (0.55f + 0.4f * p), c, k.withAlpha (0.0f),
                                                 c.translated (radius, 0.0f), true));
        g.fillEllipse (c.x - radius, c.y - radius, 2.0f * radius, 2.0f * radius);
        g.setColour (k.withAlpha ((juce::uint8) 0xe6));
        g.fillEllipse (c.x - 2.5f, c.y - 2.5f, 5.0f, 5.0f);
    }
}

// Draws each star as a streak from its previous place to its present one. Dividing by z spreads
// stars outwards as z falls from 1 towards 0, so z must not be 0. px and py are used without a
// division and must already be projected.
void FractalPainter::drawHyperSpace (juce::Graphics& g, const FractalState& s, juce::Rectangle<int> area)
{
    const float w = (float) area.getWidth(), h = (float) area.getHeight();
    const juce::Point<float> c ((float) (area.getWidth() / 2), (float) (area.getHeight() / 2 + 30));
    // Most stars near the eye have flown out of the picture: those are not drawn at all.
    const auto clip = g.getClipBounds().toFloat();
    for (const auto& star : s.hyperStars)
    {
        // Nearness: at z = 0.5 the streak is 1.65 px thick with alpha 0.45, while at z = 1 the
        // star is fully transparent.
        const float d = 1.0f - star.z;
        const float size = 2.5f * d + 0.4f;
        const juce::Point<float> now (star.x / star.z * w / 2.0f + c.x, star.y / star.z * h / 2.0f + c.y);
        const juce::Point<float> before (star.px * w / 2.0f + c.x, star.py * h / 2.0f + c.y);
        // The margin covers the line's thickness and the end disc. It also gives a level or
        // upright streak, whose box has no height or width, an area to test.
        const auto reach = juce::Rectangle<float> (before, now).expanded (size + 1.0f);
        if (! reach.intersects (clip))
            continue;
        g.setColour (juce::Colour (star.colour).withAlpha (0.9f * d));
        g.drawLine ({ before, now }, size);
        g.fillEllipse (now.x - size, now.y - size, 2.0f * size, 2.0f * size);
    }
    if (s.energy > 0.05f)
        glow (g, c, 80.0f, hsb (s.hue, 0.7f, 1.0f).withAlpha (0.5f * s.energy));
}

void FractalPainter::drawStarField (juce::Graphics& g, const FractalState& s, juce::Rectangle<int> area)
{
    const float w = (float) area.getWidth(), h = (float) area.getHeight();
    for (const auto& star : s.starField)
    {
        // Brings the sine into 0..1, so a twinkling star varies between 80 % and 100 % of its size
        // and between alpha 0.4 and 1.
        const float tw = 0.5f * std::sin (star.phase) + 0.5f;
        const float d = (0.8f + 0.2f * tw) * star.size;
        g.setColour (juce::Colour (star.colour).withAlpha (0.4f + 0.6f * tw));
        g.fillEllipse (star.x * w - d / 2.0f, star.y * h + 30.0f - d / 2.0f, d, d);
    }
    // Drawn after the stars and so over them; at pressure 0 the glow's colour is fully
    // transparent.
    for (const auto& n : s.activeNotes)
        glow (g, { keyX (n.note) * w, h / 2.0f + 30.0f + 0.2f * n.pitchBend * h }, 80.0f * n.pressure + 20.0f,
              hsb (n.timbre, 0.9f, 1.0f).withAlpha (0.35f * n.pressure));
    for (const auto& sh : s.shooters)
    {
        const juce::Point<float> head (sh.x * w, sh.y * h + 30.0f);
        g.setColour (juce::Colours::white.withAlpha (0.9f * sh.life));
        // The tail points against the motion and is 20 times the velocity long: vx = 0.002 at w =
        // 800 gives 32 px.
        g.drawLine ({ head, head - juce::Point<float> (20.0f * sh.vx * w, 20.0f * sh.vy * h) }, 1.5f);
    }
}

// Points run from oldest to newest, since the head is drawn at the last one. Positions are
// fractions of the area, turned into pixels by the lambda.
void FractalPainter::drawComet (juce::Graphics& g, const FractalState& s, juce::Rectangle<int> area)
{
    const float w = (float) area.getWidth(), h = (float) area.getHeight();
    const auto at = [w, h] (juce::Point<float> p) { return juce::Point<float> (p.x * w, p.y * h + 30.0f); };
    for (const auto& t : s.comet.comets)
    {
        const auto k = (int) t.points.size();
        const juce::Colour colour (t.colour);
        for (int i = 1; i < k; ++i)
        {
            // The tail thins in proportion to f but fades with its square: with 10 points, the
            // middle segment (i = 5) has alpha 0.24 and the last (i = 9) 0.77.
            const float f = (float) i / (float) k;
            g.setColour (colour.withAlpha (0.95f * f * f));
            g.drawLine ({ at (t.points[(size_t) i - 1]), at (t.points[(size_t) i]) }, 6.0f * f * (s.energy + 1.0f));
        }
        // An empty trail has no last point to read; a single point draws a head without a tail.
        if (k >= 1)
        {
            const auto head = at (t.points.back());
            glow (g, head, 20.0f * s.energy + 12.0f, colour.withAlpha ((juce::uint8) 0xe6));
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xf2));
            g.fillEllipse (head.x - 3.0f, head.y - 3.0f, 6.0f, 6.0f);
        }
    }
}

// Builds a turning rosette: one wedge pattern, drawn upright and repeated around the centre. phase
// and bend turn it, energy sets its opacity, and hue sets both its colours and its number of
// segments.
void FractalPainter::drawIndianReflect (juce::Graphics& g, const FractalState& s, juce::Rectangle<int> area)
{
    const float w = (float) area.getWidth(), h = (float) area.getHeight();
    const juce::Point<float> c ((float) (area.getWidth() / 2), (float) (area.getHeight() / 2 + 30));
    const float radius = 0.45f * juce::jmin (w, h);
    const float rot = 0.4f * s.phase + 0.5f * s.bend;
    const float intensity = 0.6f * s.energy + 0.4f;
    const int segments = reflectSegments (s.hue);
    // Half a wedge's angle. Each wedge spans -a to a, so the segments close the circle without gap
    // or overlap: 6 segments give 60 degrees each.
    const float a = pi / (float) segments;
    for (int i = 0; i < segments; ++i)
    {
        // Restores the transform after each segment; without it the rotations would add up.
        juce::Graphics::ScopedSaveState save (g);
        g.addTransform (juce::AffineTransform::rotation (twoPi * (float) i / (float) segments + rot, c.x, c.y));
        for (int k = 1; k <= 5; ++k)
        {
            const float rk = radius * (float) k / 5.0f, rPrev = radius * (float) (k - 1) / 5.0f;
            juce::Path wedge;
            wedge.startNewSubPath (c);
            // Angle 0 points up, and the last argument joins the arc to the centre instead of
            // starting a new sub-path.
            wedge.addCentredArc (c.x, c.y, rk, rk, 0.0f, -a, a, false);
            wedge.closeSubPath();
            // Each wedge starts at the centre, so the larger ones also cover the smaller. Alpha
            // falls outwards to balance this: at full intensity from 0.6 for k = 1 to 0.12 for k =
            // 5.
            const float ak = (1.0f - (float) (k - 1) / 5.0f) * intensity * 0.6f;
            const float hk = frac (0.4f * (float) i / (float) segments + 0.6f * (float) k / 5.0f + s.hue);
            g.setColour (hsb (hk, 0.8f, 0.9f).withAlpha (ak));
            fillPathBlended (g, wedge);
            g.setColour (hsb (hk, 0.6f, 1.0f).withAlpha (0.5f * ak));
            juce::Path outline;
            // The outline is turned into a path so that it can go through the same blended fill as
            // the wedge; the scale factor keeps its curves smooth on dense displays.
            juce::PathStrokeType (0.8f).createStrokedPath (outline, wedge, {}, g.getInternalContext().getPhysicalPixelScaleFactor());
            fillPathBlended (g, outline);
            const float dot = (rk - rPrev) * 0.25f;
            g.setColour (hsb (hk + 0.5f, 0.9f, 1.0f).withAlpha (0.7f * ak));
            // Sits halfway between the two radii on the wedge's centre line, with a diameter of
            // half the ring's width.
            fillEllipseBlended (g, { c.x - dot, c.y - (rPrev + rk) / 2.0f - dot, 2.0f * dot, 2.0f * dot });
        }
    }
    const float r1 = 0.12f * radius;
    // Listed from largest to smallest, so each disc lies on top of the one before and the overlap
    // grows denser towards the centre.
    const struct { float scale, hueOffset; int alpha; } discs[] = { { 3.0f, 0.45f, 42 }, { 2.0f, 0.3f, 64 }, { 1.0f, 0.15f, 128 } };
    for (const auto& d : discs)
    {
        g.setColour (hsb (frac (s.hue + d.hueOffset), 0.9f, 1.0f).withAlpha ((juce::uint8) d.alpha));
        const float rr = d.scale * r1;
        fillEllipseBlended (g, { c.x - rr, c.y - rr, 2.0f * rr, 2.0f * rr });
    }
}
