/*
 * Holds the material tables and turns a position in the hardness / brightness plane into a name,
 * and a look number into a painted swatch. Naming goes from the type to its family, then to the
 * nearest point within a threshold. Swatches go through vignette, which keeps painted images in a
 * cache and calls peindre when the wanted one is absent. The small helpers before peindre are the
 * layers it stacks, base first and pattern after.
 */
#include "ui/bricks/Matieres.h"
#include "ui/style/Palette.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace Matieres
{
// Each row gives the name, hardness, brightness, ring time, swatch look and the label-below flag,
// in the order of Point's fields. The row order matters, because nearestPoint keeps the earlier of
// two equally near points.
const Point cordes[4] = { { "NYLON", 0.133f, -0.933f, 4.5f, 0, false }, { "GUT", 0.172f, -0.159f, 0.66f, 1, false },
                          { "WOUND", 0.45f, -0.35f, 3.0f, 2, false }, { "STEEL", 0.8f, 0.2f, 7.0f, 3, false } };
const Point peaux[4] = { { "CALF", 0.18f, -0.3f, 0.5f, 4, false }, { "GOAT", 0.3f, 0.2f, 0.6f, 5, false },
                         { "SYNTHETIC", 0.4f, -0.1f, 0.9f, 6, true }, { "MYLAR", 0.55f, 0.1f, 1.2f, 7, false } };
const Point barres[4] = { { "BAMBOO", 0.2f, -0.2f, 0.4f, 8, false }, { "ROSEWOOD", 0.35f, -0.1f, 1.2f, 9, true },
                          { "ALUMINIUM", 0.85f, 0.0f, 6.0f, 10, false }, { "GLASS", 1.0f, 0.5f, 2.0f, 11, false } };
const Point plaques[4] = { { "WOOD", 0.15f, -0.3f, 0.3f, 12, false }, { "STEEL PAN", 0.47f, 0.59f, 3.9f, 13, false },
                           { "IRON", 0.7f, -0.2f, 3.0f, 14, false }, { "BRONZE", 0.95f, 0.3f, 8.0f, 15, false } };

// The count is written by hand and bounds the loop in nearestPoint, so it must follow the length
// of its table.
const Famille fCordes { "STRING", cordes, 4 }, fPeaux { "SKIN", peaux, 4 }, fBarres { "BAR", barres, 4 },
    fPlaques { "PLATE", plaques, 4 };

const int ordreTypes[7] = { 0, 4, 1, 2, 3, 5, 7 };

// Types 5, 6 and 7 have no family and fall to the default with unknown numbers, so callers must
// test for null.
const Famille* familyOf (int type) noexcept
{
    switch (type)
    {
        case 0: return &fCordes;
        case 1: case 2: return &fBarres;
        case 3: return &fPlaques;
        case 4: return &fPeaux;
        default: return nullptr;
    }
}

float distance (const Point& p, float hard, float bright) noexcept
{
    // Halving the brightness difference makes a step of 0.4 in brightness weigh as much as 0.2 in
    // hardness.
    return std::hypot (p.durete - hard, (p.brillance - bright) * 0.5f);
}

void namedPoint (juce::Graphics& g, juce::Point<float> c, bool choisi)
{
    const float r = choisi ? 6.0f : 5.0f;
    g.setColour (SynthUI::INSET);
    g.fillEllipse (c.x - r, c.y - r, 2.0f * r, 2.0f * r);
    g.setColour (choisi ? SynthUI::ACCENT : SynthUI::TEXT_MID);
    g.drawEllipse (c.x - r, c.y - r, 2.0f * r, 2.0f * r, 1.5f);
}

int nearestPoint (const Famille& f, float hard, float bright, float seuil) noexcept
{
    // Starting from the threshold with a strict comparison does two jobs: a point exactly at
    // `seuil` is refused, and a tie keeps the earlier index. For strings at hardness 0.8,
    // brightness 0.5 lies 0.15 from STEEL and selects it, while brightness 0.7 lies 0.25 away and
    // gives -1.
    float best = seuil;
    int choisi = -1;
    for (int i = 0; i < f.nombre; ++i)
    {
        const float d = distance (f.points[i], hard, bright);
        if (d < best)
        {
            best = d;
            choisi = i;
        }
    }
    return choisi;
}

juce::String nomObjet (int type, float hard, float bright)
{
    // The types without a family are named here, so the null test below is left with numbers
    // outside 0..7, which give an empty text.
    switch (type)
    {
        case 5: return "PIPE";
        case 6: return "TINE";
        case 7: return "CAPTURE";
        default: break;
    }
    const auto* f = familyOf (type);
    if (f == nullptr)
        return {};
    const int i = nearestPoint (*f, hard, bright);
    if (i >= 0)
        return juce::String (f->points[i].nom) + " " + f->nom;
    return juce::String (f->nom) + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 CUSTOM"));
}

namespace
{
using C = juce::Colour;

void fill (juce::Graphics& g, juce::Rectangle<float> r, juce::uint32 c)
{
    g.setColour (C (c));
    g.fillRect (r);
}

// Three-colour gradient with c1 at the middle. It runs top to bottom when `vertical`, else left to
// right.
void grad (juce::Graphics& g, juce::Rectangle<float> r, juce::uint32 c0, juce::uint32 c1, juce::uint32 c2, bool vertical)
{
    juce::ColourGradient dg (C (c0), r.getX(), r.getY(), C (c2), vertical ? r.getX() : r.getRight(),
                             vertical ? r.getBottom() : r.getY(), false);
    dg.addColour (0.5, C (c1));
    g.setGradientFill (dg);
    g.fillRect (r);
}

// Parallel lines `pas` apart, their angle measured from the vertical: 0 gives upright lines and 88
// nearly flat ones. `pas` must be above zero or the loop never ends.
void lines (juce::Graphics& g, juce::Rectangle<float> r, juce::uint32 c, float degres, float thickness, float pas)
{
    g.setColour (C (c));
    // Sideways travel of a line from the top edge to the bottom one. At 45 degrees and 20 px high
    // it is 20 px, at 88 degrees about 573 px.
    const float dx = std::tan (juce::degreesToRadians (degres)) * r.getHeight();
    const float margin = thickness + 1.0f;
    // The range is widened by the travel on both sides, since a slanted line can start outside the
    // swatch and still cross it.
    for (float t = -std::abs (dx) - pas; t < r.getWidth() + std::abs (dx) + pas; t += pas)
    {
        // Only the part of the line over the swatch is drawn (the rest is clipped away anyway):
        // near-horizontal lines would otherwise be rasterised hundreds of pixels wide.
        const float xa = r.getX() + t;
        float s0 = 0.0f, s1 = 1.0f;
        if (dx != 0.0f)
        {
            // u and v are the fractions of the line's length at which it crosses the left and
            // right margins. A negative dx swaps them, hence the min and max. With dx 20, a swatch
            // from 0 to 40, margin 2 and t = -12, u is 0.5 and v 2.7, so the line is drawn from
            // 0.5 to 1 and starts at x = -2.
            const float u = (r.getX() - margin - xa) / dx, v = (r.getRight() + margin - xa) / dx;
            s0 = std::max (0.0f, std::min (u, v));
            s1 = std::min (1.0f, std::max (u, v));
        }
        else if (xa < r.getX() - margin || xa > r.getRight() + margin)
            continue;
        // An empty interval means the line passes beside the swatch over its whole height.
        if (s0 >= s1)
            continue;
        g.drawLine (xa + s0 * dx, r.getY() + s0 * r.getHeight(), xa + s1 * dx, r.getY() + s1 * r.getHeight(), thickness);
    }
}

void dots (juce::Graphics& g, juce::Rectangle<float> r, juce::uint32 c, float radius, float pas)
{
    g.setColour (C (c));
    // The first dot sits half a step in from the top left corner; `pas` must be above zero here
    // too.
    for (float y = r.getY() + pas / 2.0f; y < r.getBottom(); y += pas)
        for (float x = r.getX() + pas / 2.0f; x < r.getRight(); x += pas)
            g.fillEllipse (x - radius, y - radius, 2.0f * radius, 2.0f * radius);
}

// fx and fy are fractions of the swatch's width and height, while the radius is in pixels.
void spot (juce::Graphics& g, juce::Rectangle<float> r, juce::uint32 c, float fx, float fy, float radius)
{
    g.setColour (C (c));
    g.fillEllipse (r.getX() + fx * r.getWidth() - radius, r.getY() + fy * r.getHeight() - radius, 2.0f * radius, 2.0f * radius);
}

void rules (juce::Graphics& g, juce::Rectangle<float> r, juce::uint8 alpha, float pas)
{
    // The 8-bit type of `alpha` selects the 0..255 overload of withAlpha: 0x1a is 26 of 255, about
    // 10 % white.
    g.setColour (juce::Colours::white.withAlpha (alpha));
    for (float y = r.getY() + 1.0f; y < r.getBottom(); y += pas)
        g.fillRect (r.getX(), y, r.getWidth(), 1.0f);
}

// Paints the look over the whole rectangle, square corners included; the rounding comes from the
// clip vignette sets. Number 22 has no case and is drawn by the default.
void peindre (juce::Graphics& g, juce::Rectangle<float> r, int look)
{
    switch (look)
    {
        case 0: grad (g, r, 0xffefeadf, 0xffcfc8b6, 0xffebe6da, true); break;
        case 1: fill (g, r, 0xffb8966a); lines (g, r, 0xffa9875a, 28.0f, 3.0f, 6.0f); break;
        case 2: fill (g, r, 0xffa3a09a); lines (g, r, 0xff5c5954, 0.0f, 1.0f, 3.0f); break;
        case 3: grad (g, r, 0xff8d949b, 0xffdfe3e7, 0xff7a8189, true); rules (g, r, 0x1a, 3.0f); break;
        case 4:
            fill (g, r, 0xffe2d2b1);
            spot (g, r, 0xffe9dcc0, 0.3f, 0.5f, 0.6f * r.getHeight());
            lines (g, r, 0x268c6e46, 80.0f, 1.0f, 10.0f);
            break;
        case 5:
            fill (g, r, 0xffd9c196);
            spot (g, r, 0xffb9925d, 0.18f, 0.35f, 5.0f);
            spot (g, r, 0xffc29d69, 0.62f, 0.7f, 6.0f);
            spot (g, r, 0xffb48c58, 0.85f, 0.25f, 4.0f);
            break;
        case 6:
            fill (g, r, 0xffe4dfd3);
            lines (g, r, 0x0f000000, 45.0f, 1.0f, 4.0f);
            lines (g, r, 0x0d000000, -45.0f, 1.0f, 5.0f);
            break;
        case 7: grad (g, r, 0xffe9ebec, 0xffffffff, 0xffc9ced3, false); break;
        case 8:
            grad (g, r, 0xffd8c27a, 0xffcdb56b, 0xffc2a95c, true);
            g.setColour (C (0xff9c8540));
            g.fillRect (r.getX() + 0.3f * r.getWidth(), r.getY(), 3.0f, r.getHeight());
            g.fillRect (r.getX() + 0.66f * r.getWidth(), r.getY(), 3.0f, r.getHeight());
            break;
        case 9: fill (g, r, 0xff603024); lines (g, r, 0xff74402e, 2.0f, 3.0f, 9.0f); break;
        case 10: grad (g, r, 0xffb9bec3, 0xffe6e9ec, 0xffaeb3b8, true); rules (g, r, 0x1f, 2.0f); break;
        case 11:
        {
            fill (g, r, 0xff5d7480);
            // These colours are partly transparent, so the fill painted just before shows through
            // and must come first.
            juce::ColourGradient glass (C (0x8cbedceb), r.getX(), r.getY(), C (0x668cb4c8), r.getRight(), r.getBottom(), false);
            glass.addColour (0.52, C (0xbfffffff));
            g.setGradientFill (glass);
            g.fillRect (r);
            break;
        }
        case 12: fill (g, r, 0xffd6b685); lines (g, r, 0xffcfae7c, 3.0f, 4.0f, 9.0f); break;
        case 13: grad (g, r, 0xff8a939b, 0xffd9dee2, 0xff9aa3ab, true); break;
        case 14: grad (g, r, 0xff4a4c50, 0xff424448, 0xff3a3c40, true); dots (g, r, 0xff5d5f62, 0.8f, 5.0f); break;
        case 15: grad (g, r, 0xff7f5a3e, 0xffa77b55, 0xff6e4b33, true); break;
        case 16: fill (g, r, 0xff8a5a36); lines (g, r, 0xff9b6a43, 4.0f, 4.0f, 11.0f); break;
        case 17: grad (g, r, 0xff7e858c, 0xffc7ccd1, 0xff737a81, true); break;
        case 18: fill (g, r, 0xff5f6066); dots (g, r, 0x0fffffff, 0.7f, 4.0f); break;
        case 19: fill (g, r, 0xff6e645b); lines (g, r, 0xff8b7f74, 30.0f, 2.0f, 4.0f); break;
        case 20: grad (g, r, 0xff3a3a3a, 0xff303030, 0xff262626, true); break;
        case 21: fill (g, r, 0xff6b4e2a); dots (g, r, 0x40ffdc96, 0.8f, 5.0f); break;
        case 23: grad (g, r, 0xffaab1b8, 0xffeef1f3, 0xff9ea5ac, true); rules (g, r, 0x1a, 2.0f); break;
        case 24: grad (g, r, 0xffb08d3c, 0xffe6cd7e, 0xffa1802f, true); break;
        case 25: fill (g, r, 0xffa8613e); dots (g, r, 0x30000000, 0.8f, 4.0f); break;
        case 26: grad (g, r, 0xffcbb98a, 0xffdcce9f, 0xffb9a676, false); lines (g, r, 0x30705a2a, 88.0f, 1.0f, 7.0f); break;
        case 27: grad (g, r, 0xff8f4a2c, 0xffc9774b, 0xff7d3f25, true); break;
        case 28: grad (g, r, 0xffa88a3e, 0xffdcc072, 0xff977a33, true); rules (g, r, 0x14, 3.0f); break;
        default: grad (g, r, 0xff2a2d36, 0xff3b4150, 0xff2a2d36, false); break;
    }
}
} // namespace

void vignette (juce::Graphics& g, juce::Rectangle<float> r, int look, float opacity)
{
    // An image cannot be made with a zero or negative side, so such a rectangle ends here.
    if (r.getWidth() <= 0.0f || r.getHeight() <= 0.0f)
        return;
    // Each look is painted once per size into a small image with its rounded corners, then drawn
    // at 86 % of the opacity: clipping a large target to a rounded path costs milliseconds.
    struct CachedThumbnail
    {
        int look, w, h;
        juce::Image image;
    };
    // One cache serves all callers for the life of the program and has no lock, which is why calls
    // must stay on the message thread.
    static std::vector<CachedThumbnail> cache;
    // Sizes are rounded up so that a fractional edge still has a pixel: 40.5 px wide needs a 41 px
    // image.
    const int w = (int) std::ceil (r.getWidth()), h = (int) std::ceil (r.getHeight());
    // Unknown looks are folded into 22 before the search, so they share one entry per size instead
    // of filling the cache with copies.
    const int cle = look >= 0 && look < thumbnailCount ? look : 22;
    auto found = std::find_if (cache.begin(), cache.end(), [&] (const CachedThumbnail& c) { return c.look == cle && c.w == w && c.h == h; });
    if (found == cache.end())
    {
        // At 128 entries the oldest one inserted is dropped, however recently it was drawn.
        if (cache.size() >= 128)
            cache.erase (cache.begin());
        juce::Image image (juce::Image::ARGB, w, h, true);
        {
            // The inner block ends the drawing context before the image is stored and drawn.
            juce::Graphics gi (image);
            const juce::Rectangle<float> local (0.0f, 0.0f, r.getWidth(), r.getHeight());
            juce::Path corners;
            corners.addRoundedRectangle (local, 3.0f);
            gi.reduceClipRegion (corners);
            peindre (gi, local, cle);
        }
        cache.push_back ({ cle, w, h, image });
        // erase and push_back can invalidate iterators, so `found` is taken again from the end,
        // where the new entry sits.
        found = cache.end() - 1;
    }
    // Restores the caller's graphics state on return, so the opacity set next does not leak into
    // later drawing.
    juce::Graphics::ScopedSaveState etat (g);
    // The result is limited to 0..1 after the scaling: an opacity of 0.5 draws at 0.43.
    g.setOpacity (juce::jlimit (0.0f, 1.0f, opacity * 0.86f));
    g.drawImageTransformed (found->image, juce::AffineTransform::translation (r.getX(), r.getY()));
}
} // namespace Matieres
