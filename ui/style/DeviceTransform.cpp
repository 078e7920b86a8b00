#include "ui/style/DeviceTransform.h"
#include <cmath>
#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
/** The software renderer keeps the transform in its state stack, reached here from a derived scope. */
struct RendererState : juce::LowLevelGraphicsSoftwareRenderer
{
    using Saved = juce::RenderingHelpers::SoftwareRendererSavedState;
    using Regions = juce::RenderingHelpers::ClipRegions<Saved>;

    /** The renderer's current state, or null when `g` does not draw through the software renderer. */
    static Saved* current (juce::Graphics& g)
    {
        auto* r = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext());
        return r == nullptr ? nullptr : &*(r->*(&RendererState::stack));
    }

    /** The clip's rectangles (device pixels) when the clip is made of them, else null. */
    static const juce::RectangleList<int>* rectangles (const Saved& state)
    {
        auto* list = dynamic_cast<const Regions::RectangleListRegion*> (state.clip.get());
        return list == nullptr ? nullptr : &list->clip;
    }

    static bool read (juce::Graphics& g, juce::AffineTransform& out)
    {
        auto* state = current (g);
        if (state == nullptr)
            return false;
        out = state->transform.getTransform();
        return true;
    }

    static juce::Image imageUnder (juce::Graphics& g, juce::Rectangle<int> area)
    {
        auto* state = current (g);
        auto* clip = state == nullptr ? nullptr : rectangles (*state);
        if (clip == nullptr || ! clip->containsRectangle (area) || ! state->image.getBounds().contains (area))
            return {};
        return state->image;
    }

    static bool wholePixels (juce::Graphics& g)
    {
        auto* state = current (g);
        return state != nullptr && (state->clip == nullptr || rectangles (*state) != nullptr);
    }

    /** The target image and the clip's rectangles (in its pixels), when the clip is made of them. */
    static const juce::RectangleList<int>* plainClip (juce::Graphics& g, juce::Image& image)
    {
        auto* state = current (g);
        auto* clip = state == nullptr ? nullptr : rectangles (*state);
        if (clip != nullptr)
            image = state->image;
        return clip;
    }

    static juce::Rectangle<int> clipBounds (juce::Graphics& g)
    {
        auto* state = current (g);
        return state != nullptr && state->clip != nullptr ? state->clip->getClipBounds() : juce::Rectangle<int>();
    }
};

/** Blends the premultiplied `colour` over `count` pixels as PixelARGB::blend does. */
void blendRow (juce::PixelARGB* p, int count, juce::PixelARGB colour)
{
    if (colour.getAlpha() == 0xff)
    {
        // An opaque colour's blend is the colour itself.
        std::fill_n (p, count, colour);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    // Each channel becomes c * (256 - alpha) / 256 (rounded down) plus the colour's, held at 255.
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep = _mm_set1_epi16 ((short) (256 - colour.getAlpha()));
    const __m128i add = _mm_set1_epi32 ((int) colour.getNativeARGB());
    for (; i + 4 <= count; i += 4)
    {
        auto* at = reinterpret_cast<__m128i*> (p + i);
        const __m128i d = _mm_loadu_si128 (at);
        const __m128i lo = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (d, zero), keep), 8);
        const __m128i hi = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpackhi_epi8 (d, zero), keep), 8);
        _mm_storeu_si128 (at, _mm_adds_epu8 (_mm_packus_epi16 (lo, hi), add));
    }
#endif
    for (; i < count; ++i)
        p[i].blend (colour);
}
/** PixelARGB::blend (source) for each of `count` pixels of `p` from the matching ones of `from`. */
void blendRowFrom (juce::PixelARGB* p, const juce::PixelARGB* from, int count)
{
    int i = 0;
#if defined(__SSE2__)
    // Each channel becomes c * (256 - the source's alpha) / 256 (rounded down) plus the source's, held at 255.
    const __m128i zero = _mm_setzero_si128();
    const __m128i whole = _mm_set1_epi16 (256);
    for (; i + 4 <= count; i += 4)
    {
        auto* at = reinterpret_cast<__m128i*> (p + i);
        const __m128i s = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (from + i));
        const __m128i d = _mm_loadu_si128 (at);
        // Each pixel's alpha in the four 16-bit lanes of its channels.
        __m128i a = _mm_srli_epi32 (s, 24);
        a = _mm_or_si128 (a, _mm_slli_epi32 (a, 16));
        const __m128i keepLo = _mm_sub_epi16 (whole, _mm_unpacklo_epi32 (a, a));
        const __m128i keepHi = _mm_sub_epi16 (whole, _mm_unpackhi_epi32 (a, a));
        const __m128i lo = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (d, zero), keepLo), 8);
        const __m128i hi = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpackhi_epi8 (d, zero), keepHi), 8);
        _mm_storeu_si128 (at, _mm_adds_epu8 (_mm_packus_epi16 (lo, hi), s));
    }
#endif
    for (; i < count; ++i)
        p[i].blend (from[i]);
}

/** The colour whose plain blend is PixelARGB::blend (colour, extraAlpha): each channel times extraAlpha / 256. */
juce::PixelARGB timesLevel (juce::PixelARGB colour, juce::uint32 extraAlpha)
{
    const juce::uint32 rb = ((colour.getEvenBytes() * extraAlpha) >> 8) & 0x00ff00ffu;
    const juce::uint32 ag = ((colour.getOddBytes() * extraAlpha) >> 8) & 0x00ff00ffu;
    juce::PixelARGB p;
    p.set (juce::PixelARGB ((juce::uint8) (ag >> 16), (juce::uint8) (rb >> 16), (juce::uint8) ag, (juce::uint8) rb));
    return p;
}

using Linear = juce::RenderingHelpers::GradientPixelIterators::Linear;

/** An edge-table callback that blends one colour a row (a plain colour, or a gradient that runs
    straight up or down) as the framework's solid and gradient fillers do, a row at a time. */
struct RowBlender
{
    const juce::Image::BitmapData& data;
    juce::PixelARGB colour;
    Linear* gradient = nullptr;
    juce::PixelARGB* line = nullptr;

    void setEdgeTableYPos (int y) noexcept
    {
        line = reinterpret_cast<juce::PixelARGB*> (data.getLinePointer (y));
        if (gradient != nullptr)
        {
            gradient->setY (y);
            colour = gradient->getPixel (0);
        }
    }
    void handleEdgeTablePixel (int x, int level) const noexcept { line[x].blend (colour, (juce::uint32) level); }
    void handleEdgeTablePixelFull (int x) const noexcept { line[x].blend (colour); }
    void handleEdgeTableLine (int x, int width, int level) const noexcept
    {
        // The plain filler multiplies its colour's alpha by the level (setting the pixels when that
        // is opaque, which a blend of an opaque colour also does); the gradient's blends at the level.
        auto p = colour;
        if (gradient == nullptr)
            p.multiplyAlpha (level);
        else if (level < 0xff)
            p = timesLevel (colour, (juce::uint32) level);
        blendRow (line + x, width, p);
    }
    void handleEdgeTableLineFull (int x, int width) const noexcept { blendRow (line + x, width, colour); }
};

/** An edge-table callback that blends an ARGB image drawn at a whole pixel (tx, ty), at full
    opacity, as the framework's image filler does. */
struct ImageBlender
{
    const juce::Image::BitmapData& data;
    const juce::Image::BitmapData& source;
    int tx, ty;
    juce::PixelARGB* line = nullptr;
    const juce::PixelARGB* from = nullptr;

    void setEdgeTableYPos (int y) noexcept
    {
        line = reinterpret_cast<juce::PixelARGB*> (data.getLinePointer (y));
        from = reinterpret_cast<const juce::PixelARGB*> (source.getLinePointer (y - ty)) - tx;
    }
    void handleEdgeTablePixel (int x, int level) const noexcept { line[x].blend (from[x], (juce::uint32) level); }
    void handleEdgeTablePixelFull (int x) const noexcept { line[x].blend (from[x]); }
    void handleEdgeTableLine (int x, int width, int level) const noexcept
    {
        if (level < 0xfe)
            for (int i = x; i < x + width; ++i)
                line[i].blend (from[i], (juce::uint32) level);
        else
            blendRowFrom (line + x, from + x, width);
    }
    void handleEdgeTableLineFull (int x, int width) const noexcept { blendRowFrom (line + x, from + x, width); }
};

/** Runs `callback` over the pixels of `shape` (an edge table, or the rectangles of a list). */
template <class Callback>
void iterateShape (const RendererState::Regions::Base& shape, Callback& callback)
{
    if (auto* table = dynamic_cast<const RendererState::Regions::EdgeTableRegion*> (&shape))
    {
        table->edgeTable.iterate (callback);
        return;
    }
    if (auto* list = dynamic_cast<const RendererState::Regions::RectangleListRegion*> (&shape))
        for (const auto& r : list->clip)
            for (int y = r.getY(); y < r.getBottom(); ++y)
            {
                callback.setEdgeTableYPos (y);
                callback.handleEdgeTableLineFull (r.getX(), r.getWidth());
            }
}

/** The state of `g` when it draws straight into an ARGB image of 4-byte pixels, else null. */
RendererState::Saved* argbState (juce::Graphics& g)
{
    auto* state = RendererState::current (g);
    if (state == nullptr || state->clip == nullptr || ! state->image.isValid() || state->image.getFormat() != juce::Image::ARGB)
        return nullptr;
    return state;
}

/** Fills `shape` (device pixels, not yet clipped) with the state's fill as the framework's
    fillShape does; false, with nothing drawn, for a fill it leaves to the framework. */
bool fillShapeBlended (RendererState::Saved& state, RendererState::Regions::Base::Ptr shape)
{
    const auto& fill = state.fillType;
    if (! fill.isColour() && ! (fill.isGradient() && ! fill.gradient->isRadial))
        return false;
    const juce::Image::BitmapData data (state.image, juce::Image::BitmapData::readWrite);
    if (data.pixelStride != (int) sizeof (juce::PixelARGB))
        return false;
    if (fill.isColour())
    {
        shape = state.clip->applyClipTo (shape);
        if (shape != nullptr)
        {
            RowBlender blender { data, fill.colour.getPixelARGB() };
            iterateShape (*shape, blender);
        }
        return true;
    }
    auto gradient = *fill.gradient;
    gradient.multiplyOpacity (fill.getOpacity());
    auto t = state.transform.getTransformWith (fill.transform).translated (-0.5f, -0.5f);
    if (t.isOnlyTranslation())
    {
        gradient.point1.applyTransform (t);
        gradient.point2.applyTransform (t);
        t = {};
    }
    juce::HeapBlock<juce::PixelARGB> lookup;
    const int entries = gradient.createLookupTable (t, lookup);
    Linear linear (gradient, t, lookup, entries - 1);
    if (! linear.vertical)
        return false;
    shape = state.clip->applyClipTo (shape);
    if (shape != nullptr)
    {
        RowBlender blender { data, {}, &linear };
        iterateShape (*shape, blender);
    }
    return true;
}
} // namespace

void fillPathBlended (juce::Graphics& g, const juce::Path& path, const juce::AffineTransform& transform)
{
    auto* state = argbState (g);
    if (state == nullptr || path.isEmpty())
    {
        g.fillPath (path, transform);
        return;
    }
    const auto trans = state->transform.getTransformWith (transform);
    const auto clipRect = state->clip->getClipBounds();
    if (! path.getBoundsTransformed (trans).getSmallestIntegerContainer().intersects (clipRect))
        return;
    if (! fillShapeBlended (*state, *new RendererState::Regions::EdgeTableRegion (clipRect, path, trans)))
        g.fillPath (path, transform);
}

void fillEllipseBlended (juce::Graphics& g, juce::Rectangle<float> area)
{
    juce::Path p;
    p.addEllipse (area);
    fillPathBlended (g, p);
}

void fillRectBlended (juce::Graphics& g, juce::Rectangle<int> area)
{
    auto* state = argbState (g);
    if (state == nullptr || state->transform.isRotated)
    {
        g.fillRect (area);
        return;
    }
    const auto r = state->transform.isOnlyTranslated ? state->transform.translated (area) : state->transform.transformed (area);
    if (state->fillType.isColour())
    {
        // The framework's own plain rectangle fill.
        g.fillRect (area);
        return;
    }
    const auto clipped = state->clip->getClipBounds().getIntersection (r);
    if (clipped.isEmpty())
        return;
    if (! fillShapeBlended (*state, *new RendererState::Regions::RectangleListRegion (clipped)))
        g.fillRect (area);
}

void drawImageBlended (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& transform)
{
    auto* state = argbState (g);
    const auto t = state == nullptr ? juce::AffineTransform() : state->transform.getTransformWith (transform);
    const auto near = [] (float a, float b) { return std::abs (a - b) < 0.002f; };
    if (state == nullptr || ! image.isValid() || image.getFormat() != juce::Image::ARGB || state->fillType.colour.getAlpha() != 0xff
        || ! (near (t.mat01, 0.0f) && near (t.mat10, 0.0f) && near (t.mat00, 1.0f) && near (t.mat11, 1.0f)))
    {
        g.drawImageTransformed (image, transform);
        return;
    }
    // Where the framework puts an image drawn through a translation: the nearest whole pixel.
    int tx = (int) (t.getTranslationX() * 256.0f), ty = (int) (t.getTranslationY() * 256.0f);
    if (state->interpolationQuality != juce::Graphics::lowResamplingQuality && ((tx | ty) & 224) != 0)
    {
        g.drawImageTransformed (image, transform);
        return;
    }
    tx = (tx + 128) >> 8;
    ty = (ty + 128) >> 8;
    const juce::Image::BitmapData data (state->image, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData source (image, juce::Image::BitmapData::readOnly);
    if (data.pixelStride != (int) sizeof (juce::PixelARGB) || source.pixelStride != (int) sizeof (juce::PixelARGB))
    {
        g.drawImageTransformed (image, transform);
        return;
    }
    const auto area = juce::Rectangle<int> (tx, ty, image.getWidth(), image.getHeight()).getIntersection (state->image.getBounds());
    if (area.isEmpty())
        return;
    if (auto shape = state->clip->applyClipTo (*new RendererState::Regions::EdgeTableRegion (area)))
    {
        ImageBlender blender { data, source, tx, ty };
        iterateShape (*shape, blender);
    }
}

bool deviceTransform (juce::Graphics& g, juce::AffineTransform& out) { return RendererState::read (g, out); }

bool uniformDeviceTransform (juce::Graphics& g, juce::AffineTransform& out)
{
    return deviceTransform (g, out) && out.mat01 == 0.0f && out.mat10 == 0.0f && out.mat00 == out.mat11 && out.mat00 > 0.0f;
}

juce::Image imageWholeUnder (juce::Graphics& g, juce::Rectangle<int> area) { return RendererState::imageUnder (g, area); }

bool clipOfWholePixels (juce::Graphics& g) { return RendererState::wholePixels (g); }

bool samePixels (const juce::Image::BitmapData& data, const juce::Image& image)
{
    const juce::Image::BitmapData other (image, juce::Image::BitmapData::readOnly);
    const auto bytes = (size_t) (data.width * data.pixelStride);
    for (int y = 0; y < data.height; ++y)
        if (std::memcmp (data.getLinePointer (y), other.getLinePointer (y), bytes) != 0)
            return false;
    return true;
}

void copyPixels (const juce::Image::BitmapData& from, const juce::Image::BitmapData& to)
{
    const auto bytes = (size_t) (from.width * from.pixelStride);
    for (int y = 0; y < from.height; ++y)
        std::memcpy (to.getLinePointer (y), from.getLinePointer (y), bytes);
}

void fillAllBlended (juce::Graphics& g, juce::Colour colour)
{
    juce::Image image;
    const auto* clip = colour.isTransparent() ? nullptr : RendererState::plainClip (g, image);
    if (clip == nullptr || ! image.isValid() || image.getFormat() != juce::Image::ARGB)
    {
        g.fillAll (colour);
        return;
    }
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    if (data.pixelStride != (int) sizeof (juce::PixelARGB))
    {
        g.fillAll (colour);
        return;
    }
    const auto pixel = colour.getPixelARGB();
    for (const auto& r : *clip)
    {
        const auto area = r.getIntersection (image.getBounds());
        for (int y = area.getY(); y < area.getBottom(); ++y)
            blendRow (reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (area.getX(), y)), area.getWidth(), pixel);
    }
}

bool copyOpaquePixels (juce::Graphics& g, const juce::Image& from, juce::Rectangle<int> part, juce::Point<int> at)
{
    juce::Image image;
    const auto* clip = RendererState::plainClip (g, image);
    if (clip == nullptr || ! image.isValid() || image.getFormat() != juce::Image::ARGB || from.getFormat() != juce::Image::ARGB
        || ! from.getBounds().contains (part))
        return false;
    const auto placed = part.withPosition (at);
    for (const auto& r : *clip)
    {
        const auto area = r.getIntersection (image.getBounds()).getIntersection (placed);
        if (area.isEmpty())
            continue;
        const juce::Image::BitmapData to (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                          juce::Image::BitmapData::readWrite);
        const juce::Image::BitmapData source (from, area.getX() - at.x + part.getX(), area.getY() - at.y + part.getY(),
                                              area.getWidth(), area.getHeight());
        if (to.pixelStride != source.pixelStride)
            return false;   // a property of the two images: settled at the first rectangle, before any copy
        copyPixels (source, to);
    }
    return true;
}

juce::Rectangle<int> deviceClipBounds (juce::Graphics& g) { return RendererState::clipBounds (g); }
