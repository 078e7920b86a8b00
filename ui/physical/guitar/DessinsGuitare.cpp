/*
 * Draws the choice-card pictures as plain vector shapes whose sizes are fractions of the box
 * passed in, so no state is kept between calls. cordes stretches with its box, attaque works in a
 * centred square, and caisse samples profilCaisse down one side and back up the other to build a
 * symmetrical outline.
 */
#include "ui/physical/guitar/DessinsGuitare.h"
#include <algorithm>
#include <cmath>

namespace GuitareUI
{
namespace
{
const juce::PathStrokeType trait (float e) { return juce::PathStrokeType (e, juce::PathStrokeType::mitered, juce::PathStrokeType::butt); }

// Half-widths of the upper bulge, the waist and the lower bulge as fractions of the half-width,
// then the relative length, all indexed by body. Keep the widths at or below 1 so the outline
// stays in its box; caisse divides the length by 1.04, the largest entry, so a longer body needs
// that divisor raised too.
constexpr float haut[4] = { 0.60f, 0.78f, 0.50f, 0.70f };
constexpr float taille[4] = { 0.46f, 0.68f, 0.40f, 0.42f };
constexpr float bas[4] = { 0.78f, 0.88f, 0.64f, 0.98f };
constexpr float longueur[4] = { 1.00f, 1.00f, 0.84f, 1.04f };
} // namespace

void cordes (juce::Graphics& g, int set, juce::Rectangle<float> b, juce::Colour colour)
{
    const float x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight(), cy = y + h / 2.0f;
    juce::Path contour;
    contour.addEllipse (x, y + 0.08f * h, 0.34f * w, 0.84f * h);
    contour.addEllipse (x + 0.27f * w, y + 0.2f * h, 0.24f * w, 0.6f * h);
    contour.addEllipse (x + 0.33f * w, cy - 0.12f * h, 0.1f * w, 0.24f * h);
    contour.addRectangle (x + 0.51f * w, cy - 0.05f * h, 0.33f * w, 0.1f * h);
    contour.addRoundedRectangle (x + 0.84f * w, cy - 0.14f * h, 0.15f * w, 0.28f * h, 0.02f * w);
    g.setColour (colour);
    g.strokePath (contour, trait (1.2f));
    g.fillRect (x + 0.12f * w, cy - 0.08f * h, 0.03f * w, 0.16f * h);
    if (set == 1)
    {
        // Three columns by two rows of pegs, each row 0.02 h clear of the head, which spans 0.14 h
        // either side of the axis.
        for (float px : { 0.87f, 0.91f, 0.95f })
            for (float py : { -0.24f, 0.16f })
                g.fillEllipse (x + px * w, cy + py * h, 0.025f * w, 0.08f * h);
    }
    else
    {
        g.fillRect (x + 0.86f * w, cy - 0.07f * h, 0.11f * w, 0.035f * h);
        g.fillRect (x + 0.86f * w, cy + 0.035f * h, 0.11f * w, 0.035f * h);
    }
}

void attaque (juce::Graphics& g, int kind, juce::Rectangle<float> b, juce::Colour colour)
{
    const float s = std::min (b.getWidth(), b.getHeight());
    const float x0 = b.getX() + (b.getWidth() - s) / 2.0f, y0 = b.getY() + (b.getHeight() - s) / 2.0f;
    juce::Path p;
    g.setColour (colour);
    if (kind == 2)
    {
        p.startNewSubPath (x0 + 0.2f * s, y0 + 0.25f * s);
        p.quadraticTo (x0 + 0.5f * s, y0 + 0.08f * s, x0 + 0.8f * s, y0 + 0.25f * s);
        p.quadraticTo (x0 + 0.72f * s, y0 + 0.62f * s, x0 + 0.5f * s, y0 + 0.88f * s);
        p.quadraticTo (x0 + 0.28f * s, y0 + 0.62f * s, x0 + 0.2f * s, y0 + 0.25f * s);
        g.strokePath (p, trait (1.2f));
        return;
    }
    // The thumb's radius is 0.29 s against 0.17 s for the other fingertips; the outline stays open
    // at the bottom, where the finger goes on.
    const float r = 0.5f * (kind == 3 ? 0.58f : 0.34f) * s, cx = x0 + s / 2.0f, yA = y0 + 0.42f * s;
    const float pi = juce::MathConstants<float>::pi;
    p.startNewSubPath (cx - r, y0 + 0.92f * s);
    p.lineTo (cx - r, yA);
    for (float phi = -pi / 2.0f; phi < pi / 2.0f; phi += 0.05f)
        p.lineTo (cx + r * std::sin (phi), yA - r * std::cos (phi));
    // The float steps stop just short of a quarter turn, so this point completes the arc before
    // the straight side.
    p.lineTo (cx + r, yA);
    p.lineTo (cx + r, y0 + 0.92f * s);
    g.strokePath (p, trait (1.2f));
    if (kind == 1)
        g.fillEllipse (cx - 0.13f * s, y0 + 0.28f * s, 0.26f * s, 0.1f * s);
}

float profilCaisse (int body, float u) noexcept
{
    const int t = std::clamp (body, 0, 3);
    const float us[5] = { 0.0f, 0.22f, 0.44f, 0.72f, 1.0f };
    const float ps[5] = { 0.55f * haut[t], haut[t], taille[t], bas[t], 0.0f };
    u = std::clamp (u, 0.0f, 1.0f);
    int i = 0;
    // Stopping at i = 3 keeps i + 1 inside the five nodes, even at u = 1.
    while (i < 3 && u > us[i + 1])
        ++i;
    // Half-cosine easing makes the curve flat at each node, so the bulges join without corners.
    // For body 0 at u = 0.33, f is 0.5 and the result is halfway from 0.60 to 0.46, that is 0.53.
    const float f = (u - us[i]) / (us[i + 1] - us[i]);
    return ps[i] + (ps[i + 1] - ps[i]) * (1.0f - std::cos (juce::MathConstants<float>::pi * f)) / 2.0f;
}

void caisse (juce::Graphics& g, int body, juce::Rectangle<float> b, juce::Colour colour, float epaisseur)
{
    const int t = std::clamp (body, 0, 3);
    const float x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
    const float a = std::min (w, 0.8f * h) / 2.0f, cx = x + w / 2.0f;
    // The longest body takes 0.9 h, which leaves at least a tenth of the box above it for the
    // neck.
    const float L = 0.9f * h * longueur[t] / 1.04f, yT = y + h - L;
    juce::Path contour;
    contour.startNewSubPath (cx + a * profilCaisse (t, 0.0f), yT);
    for (int i = 1; i <= 30; ++i)
    {
        const float u = (float) i / 30.0f;
        contour.lineTo (cx + a * profilCaisse (t, u), yT + u * L);
    }
    for (int i = 30; i >= 0; --i)
    {
        const float u = (float) i / 30.0f;
        contour.lineTo (cx - a * profilCaisse (t, u), yT + u * L);
    }
    contour.closeSubPath();
    contour.addEllipse (cx - 0.12f * a, yT + 0.30f * L, 0.24f * a, 0.24f * a);
    g.setColour (colour);
    g.strokePath (contour, trait (epaisseur));
    // The extra pixel makes the neck overlap the body's top edge, so no gap shows between them.
    g.fillRect (cx - 0.08f * a, y, 0.16f * a, yT - y + 1.0f);
    g.fillRect (cx - 0.25f * a, yT + 0.74f * L, 0.5f * a, 1.6f);
}
} // namespace GuitareUI
