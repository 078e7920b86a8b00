#include "ui/style/DeviceTransform.h"
#include "ui/style/Palette.h"
#include "ui/style/SynthLAF.h"
#include <array>
#include <cmath>

using lookutil::alphaTimes;

namespace
{
/** A knob's measures around its centre. */
struct Measures
{
    float cx, cy, k, f, glow, ra, t;
};

Measures measure (float cx, float cy, float R, bool enabled)
{
    const float k = R / 34.0f;
    // The ring's glow is the widest stroke: the ring's radius leaves room for half of it, so the
    // ring is never cut flat by the knob's bounds.
    const float glow = juce::jmax (2.5f, 5.4f * k);
    return { cx, cy, k, enabled ? 1.0f : 0.35f, glow, juce::jmin (32.3f * k, R - glow / 2.0f - 1.0f),
             juce::jmax (1.5f, 3.4f * k) };
}

/** Strokes `centre` with round ends through paths kept between calls (no allocation of ours once
    they have grown). */
void strokeRounded (juce::Graphics& g, const juce::Path& centre, float thickness, juce::Colour c)
{
    static juce::Path outline;
    juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (outline, centre, {}, g.getInternalContext().getPhysicalPixelScaleFactor());
    g.setColour (c);
    g.fillPath (outline);
}

const juce::Path& arcPath (const Measures& m, float from, float to)
{
    static juce::Path p;
    p.clear();
    p.addCentredArc (m.cx, m.cy, m.ra, m.ra, 0.0f, from, to, true);
    return p;
}

void drawTrack (juce::Graphics& g, const Measures& m, float a0, float a1)
{
    strokeRounded (g, arcPath (m, a0, a1), m.t, alphaTimes (PotardMorlix::Couleur::piste, m.f));
}

void drawValue (juce::Graphics& g, const Measures& m, float a0, float av, float pos)
{
    if (pos <= 0.001f)
        return;
    const auto& arc = arcPath (m, a0, av);
    strokeRounded (g, arc, m.glow, alphaTimes (PotardMorlix::Couleur::vif.withAlpha ((juce::uint8) 0x1A), m.f));
    strokeRounded (g, arc, m.t, alphaTimes (PotardMorlix::Couleur::vif, m.f));
}

/** The shadow, the shaded face and its rim. */
void drawFace (juce::Graphics& g, const Measures& m)
{
    const float cx = m.cx, cy = m.cy, k = m.k;
    const float shadowAlpha = 0.251f * m.f;
    const juce::uint8 sa = shadowAlpha <= 0.0f ? 0 : shadowAlpha >= 1.0f ? 255 : (juce::uint8) juce::roundToInt (shadowAlpha * 255.0f);
    g.setColour (juce::Colours::black.withAlpha (sa));
    g.fillEllipse (cx - 28.0f * k, cy - 28.0f * k, 56.0f * k, 56.0f * k);

    g.setGradientFill (juce::ColourGradient (alphaTimes (PotardMorlix::Couleur::degradeHaut, m.f), cx, cy - 24.0f * k,
                                             alphaTimes (PotardMorlix::Couleur::degradeBas, m.f), cx + 26.0f * k, cy, false));
    g.fillEllipse (cx - 26.0f * k, cy - 26.0f * k, 52.0f * k, 52.0f * k);

    g.setColour (alphaTimes (PotardMorlix::Couleur::trait, m.f));
    g.drawEllipse (cx - 25.5f * k, cy - 25.5f * k, 51.0f * k, 51.0f * k, 1.0f);
}

void drawPointer (juce::Graphics& g, const Measures& m, float av)
{
    static juce::Path pointer;
    const float s = std::sin (av), c = std::cos (av), k = m.k;
    pointer.clear();
    pointer.startNewSubPath (m.cx + 1.77f * k * s, m.cy - 1.77f * k * c);
    pointer.lineTo (m.cx + 22.79f * k * s, m.cy - 22.79f * k * c);
    strokeRounded (g, pointer, juce::jmax (1.5f, 2.5f * k), alphaTimes (PotardMorlix::Couleur::vif, m.f));
}

/** A picture whose centre lies `margin` device pixels (plus the placement's fraction) from its
    top left corner. */
struct Centred
{
    juce::Image image;
    int margin = 0;
};

/** The pictures of one knob size at one device scale and sub-pixel placement: the track ring
    (under the value arc) and the shadow, face and rim (over it). Each is only as large as what it
    shows, since every pixel of it is blended at every paint. */
struct Layers
{
    float radius = 0.0f, scale = 0.0f, a0 = 0.0f, a1 = 0.0f;
    int fx = 0, fy = 0;   // the centre's fraction of a device pixel, in 64ths
    bool enabled = false;
    std::array<juce::uint32, 4> colours {};
    Centred under, over;
    juce::uint64 lastUse = 0;
};

/** The whole knob of one place on the device at one value: repainting an unchanged knob (a page
    drawn again, an area over it animating) is a single copy. Its place and geometry are its
    identity; a new value, state or style redraws the same picture in place. */
struct Whole
{
    int ix = 0, iy = 0, fx = 0, fy = 0;   // the centre: device pixel, and its fraction in 64ths
    float radius = 0.0f, scale = 0.0f, a0 = 0.0f, a1 = 0.0f;
    float pos = 0.0f;
    bool enabled = false;
    std::array<juce::uint32, 5> colours {};
    Centred picture;
    juce::uint64 lastUse = 0;
};

/** The kept pictures, deleted with the framework's other objects at shutdown, so that no image
    outlives it. */
struct KeptPictures : juce::DeletedAtShutdown
{
    std::array<Layers, 256> layers;
    std::array<Whole, 512> wholes;
    juce::uint64 clock = 0;

    ~KeptPictures() override { instance() = nullptr; }

    static KeptPictures*& instance()
    {
        static KeptPictures* p = nullptr;
        return p;
    }

    static KeptPictures& get()
    {
        auto*& p = instance();
        if (p == nullptr)
            p = new KeptPictures();
        return *p;
    }
};

/** The transform from user units around the centre to the pixels of `c`. */
juce::AffineTransform placement (const Centred& c, float scale, int fx, int fy)
{
    return juce::AffineTransform::scale (scale).translated ((float) c.margin + (float) fx / 64.0f,
                                                            (float) c.margin + (float) fy / 64.0f);
}

/** A clear picture for what reaches `reach` user units from the centre. */
Centred blank (float scale, float reach)
{
    Centred c;
    c.margin = (int) std::ceil (scale * reach) + 1;   // and one pixel for the antialiased edge
    const int side = 2 * c.margin + 2;
    c.image = juce::Image (juce::Image::ARGB, side, side, true);
    return c;
}

/** A picture of what `draw` draws around (0, 0), reaching `reach` user units from there. */
template <typename Draw>
Centred picture (float scale, int fx, int fy, float reach, Draw&& draw)
{
    auto c = blank (scale, reach);
    juce::Graphics g (c.image);
    g.addTransform (placement (c, scale, fx, fy));
    draw (g);
    return c;
}

std::array<juce::uint32, 4> currentColours()
{
    using C = PotardMorlix::Couleur;
    return { C::piste.getARGB(), C::degradeHaut.getARGB(), C::degradeBas.getARGB(), C::trait.getARGB() };
}

/** The layers of a knob, made on the first call for its key; at most 256 are kept, the longest
    unused one giving way. */
const Layers& layersFor (float radius, float scale, int fx, int fy, float a0, float a1, bool enabled)
{
    auto& kept = KeptPictures::get();
    auto& cache = kept.layers;
    const auto clock = ++kept.clock;
    const auto colours = currentColours();
    Layers* oldest = &cache[0];
    for (auto& l : cache)
    {
        if (l.under.image.isValid() && l.radius == radius && l.scale == scale && l.fx == fx && l.fy == fy && l.a0 == a0
            && l.a1 == a1 && l.enabled == enabled && l.colours == colours)
        {
            l.lastUse = clock;
            return l;
        }
        if (l.lastUse < oldest->lastUse)
            oldest = &l;
    }
    auto& l = *oldest;
    l.radius = radius;
    l.scale = scale;
    l.fx = fx;
    l.fy = fy;
    l.a0 = a0;
    l.a1 = a1;
    l.enabled = enabled;
    l.colours = colours;
    l.lastUse = clock;
    const auto m = measure (0.0f, 0.0f, radius, enabled);
    l.under = picture (scale, fx, fy, m.ra + m.t / 2.0f, [&] (juce::Graphics& g) { drawTrack (g, m, a0, a1); });
    l.over = picture (scale, fx, fy, 28.0f * m.k, [&] (juce::Graphics& g) { drawFace (g, m); });
    return l;
}

/** Copies `picture` with its centre on device pixel (x, y) (plus the fraction it was drawn with). */
void copyCentred (juce::Graphics& g, const juce::AffineTransform& toDevice, const Centred& picture, int x, int y)
{
    const juce::Graphics::ScopedSaveState keep (g);
    g.setColour (juce::Colours::black);   // a plain colour at full alpha: the copy's opacity
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (picture.image, juce::AffineTransform::translation ((float) (x - picture.margin),
                                                                               (float) (y - picture.margin))
                                               .followedBy (toDevice.inverted()));
}

/** The picture of the knob centred on device pixel (ix, iy) plus (fx, fy) 64ths, made or redrawn
    when its value, state or colours changed; at most 512 places are kept, the longest unused one
    giving way. */
const Whole& wholeFor (int ix, int iy, int fx, int fy, float radius, float scale, float a0, float a1, float pos,
                       bool enabled)
{
    auto& kept = KeptPictures::get();
    auto& cache = kept.wholes;
    const auto clock = ++kept.clock;
    const auto base = currentColours();
    const std::array<juce::uint32, 5> colours { base[0], base[1], base[2], base[3], PotardMorlix::Couleur::vif.getARGB() };
    Whole* slot = nullptr;
    Whole* oldest = &cache[0];
    for (auto& w : cache)
    {
        if (w.picture.image.isValid() && w.ix == ix && w.iy == iy && w.fx == fx && w.fy == fy && w.radius == radius
            && w.scale == scale && w.a0 == a0 && w.a1 == a1)
        {
            slot = &w;
            break;
        }
        if (w.lastUse < oldest->lastUse)
            oldest = &w;
    }
    if (slot == nullptr)
    {
        slot = oldest;
        slot->ix = ix;
        slot->iy = iy;
        slot->fx = fx;
        slot->fy = fy;
        slot->radius = radius;
        slot->scale = scale;
        slot->a0 = a0;
        slot->a1 = a1;
        slot->picture = {};
    }
    auto& w = *slot;
    w.lastUse = clock;
    if (w.picture.image.isValid() && w.pos == pos && w.enabled == enabled && w.colours == colours)
        return w;
    w.pos = pos;
    w.enabled = enabled;
    w.colours = colours;
    const auto m = measure (0.0f, 0.0f, radius, enabled);
    if (w.picture.image.isValid())
        w.picture.image.clear (w.picture.image.getBounds());
    else
        w.picture = blank (scale, m.ra + m.glow / 2.0f);
    const auto& layers = layersFor (radius, scale, fx, fy, a0, a1, enabled);
    const float av = a0 + pos * (a1 - a0);
    const auto place = placement (w.picture, scale, fx, fy);
    juce::Graphics g (w.picture.image);
    g.addTransform (place);
    copyCentred (g, place, layers.under, w.picture.margin, w.picture.margin);
    drawValue (g, m, a0, av, pos);
    copyCentred (g, place, layers.over, w.picture.margin, w.picture.margin);
    drawPointer (g, m, av);
    return w;
}

/** v split into a whole part and a fraction rounded to 64ths. */
void splitSixtyFourths (float v, int& whole, int& fraction)
{
    const int n = juce::roundToInt (v * 64.0f);
    whole = (int) std::floor ((double) n / 64.0);
    fraction = n - whole * 64;
}
} // namespace

void PotardMorlix::drawUncached (juce::Graphics& g, int x, int y, int width, int height, float pos, float a0, float a1,
                                 bool enabled)
{
    const float R = (float) juce::jmin (width, height) / 2.0f;
    if (R < 5.0f)
        return;
    const auto m = measure ((float) x + (float) width / 2.0f, (float) y + (float) height / 2.0f, R, enabled);
    const float av = a0 + pos * (a1 - a0);
    drawTrack (g, m, a0, a1);
    drawValue (g, m, a0, av, pos);
    drawFace (g, m);
    drawPointer (g, m, av);
}

void PotardMorlix::dessiner (juce::Graphics& g, int x, int y, int width, int height, float pos, float a0, float a1,
                             bool enabled)
{
    const float R = (float) juce::jmin (width, height) / 2.0f;
    if (R < 5.0f)
        return;
    juce::AffineTransform t;
    if (! uniformDeviceTransform (g, t))
    {
        drawUncached (g, x, y, width, height, pos, a0, a1, enabled);
        return;
    }
    const auto m = measure ((float) x + (float) width / 2.0f, (float) y + (float) height / 2.0f, R, enabled);
    int ix = 0, iy = 0, fx = 0, fy = 0;
    splitSixtyFourths (t.mat00 * m.cx + t.mat02, ix, fx);
    splitSixtyFourths (t.mat11 * m.cy + t.mat12, iy, fy);
    copyCentred (g, t, wholeFor (ix, iy, fx, fy, R, t.mat00, a0, a1, pos, enabled).picture, ix, iy);
}
