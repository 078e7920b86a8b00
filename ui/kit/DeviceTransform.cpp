/*
 * Reaches into the software renderer's current state to read its transform, clip and target image,
 * and uses them to blend or copy pixels directly. Queries go through RendererState, which answers
 * null, false or empty when the context is of another kind. The two drawing functions need a clip
 * made of rectangles and an ARGB target; otherwise fillAllBlended falls back to the ordinary fill,
 * while copyOpaquePixels returns false and leaves the drawing to its caller.
 */
#include "ui/kit/DeviceTransform.h"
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
        // The stack is a protected member: naming it through the derived struct gives access, and
        // the member pointer is then applied to the real renderer. No RendererState object is ever
        // made. Dereferencing the stack gives the state on top, so the pointer should not be kept
        // across a save or restore of g.
        return r == nullptr ? nullptr : &*(r->*(&RendererState::stack));
    }

    /** The clip's rectangles (device pixels) when the clip is made of them, else null. */
    static const juce::RectangleList<int>* rectangles (const Saved& state)
    {
        // A clip can also be held as an edge table, with partly covered pixels; the cast then
        // gives null.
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
        // The area must lie wholly inside both the clip and the image, so a caller never gets
        // pixels that are partly out of reach.
        if (clip == nullptr || ! clip->containsRectangle (area) || ! state->image.getBounds().contains (area))
            return {};
        // An Image is a shared handle: the caller sees the live target pixels, not a copy.
        return state->image;
    }

    static bool wholePixels (juce::Graphics& g)
    {
        auto* state = current (g);
        // A null clip means nothing is left to draw on, so no pixel can be partly covered and the
        // answer is true.
        return state != nullptr && (state->clip == nullptr || rectangles (*state) != nullptr);
    }

    /** The target image and the clip's rectangles (in its pixels), when the clip is made of them. */
    static const juce::RectangleList<int>* plainClip (juce::Graphics& g, juce::Image& image)
    {
        auto* state = current (g);
        auto* clip = state == nullptr ? nullptr : rectangles (*state);
        // The image is set only along with a non-null result; otherwise the caller's stays as it
        // was.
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
    // Shared by both loops: the plain one finishes the pixels left after the groups of four, or
    // does them all without SSE2.
    int i = 0;
#if defined(__SSE2__)
    // Each channel becomes c * (256 - alpha) / 256 (rounded down) plus the colour's, held at 255.
    const __m128i zero = _mm_setzero_si128();
    // The factor stays within 1 to 256, so the largest product, 255 * 256 = 65280, still fits an
    // unsigned 16-bit lane. With alpha 128 the factor is 128, and a channel of 200 becomes 200 *
    // 128 / 256 = 100 before the colour is added.
    const __m128i keep = _mm_set1_epi16 ((short) (256 - colour.getAlpha()));
    const __m128i add = _mm_set1_epi32 ((int) colour.getNativeARGB());
    for (; i + 4 <= count; i += 4)
    {
        auto* at = reinterpret_cast<__m128i*> (p + i);
        // The unaligned load and store let a row start at any pixel.
        const __m128i d = _mm_loadu_si128 (at);
        const __m128i lo = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (d, zero), keep), 8);
        const __m128i hi = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpackhi_epi8 (d, zero), keep), 8);
        _mm_storeu_si128 (at, _mm_adds_epu8 (_mm_packus_epi16 (lo, hi), add));
    }
#endif
    for (; i < count; ++i)
        p[i].blend (colour);
}
} // namespace

bool deviceTransform (juce::Graphics& g, juce::AffineTransform& out) { return RendererState::read (g, out); }

bool uniformDeviceTransform (juce::Graphics& g, juce::AffineTransform& out)
{
    // The comparisons are exact: any rotation, shear, flip or unequal scale is refused. The
    // transform may have been written to out even when the answer is false.
    return deviceTransform (g, out) && out.mat01 == 0.0f && out.mat10 == 0.0f && out.mat00 == out.mat11 && out.mat00 > 0.0f;
}

juce::Image imageWholeUnder (juce::Graphics& g, juce::Rectangle<int> area) { return RendererState::imageUnder (g, area); }

bool clipOfWholePixels (juce::Graphics& g) { return RendererState::wholePixels (g); }

bool samePixels (const juce::Image::BitmapData& data, const juce::Image& image)
{
    const juce::Image::BitmapData other (image, juce::Image::BitmapData::readOnly);
    // Only the pixels of a row are compared, not the padding up to the line stride. The image must
    // have the same pixel format and be at least as large as data, since neither is checked here.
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
    // Transparent and opaque colours need no blend of their own and take the ordinary fill.
    const auto* clip = colour.isTransparent() || colour.isOpaque() ? nullptr : RendererState::plainClip (g, image);
    if (clip == nullptr || ! image.isValid() || image.getFormat() != juce::Image::ARGB)
    {
        g.fillAll (colour);
        return;
    }
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    // blendRow steps through a row as packed PixelARGB values, so another stride cannot use it.
    if (data.pixelStride != (int) sizeof (juce::PixelARGB))
    {
        g.fillAll (colour);
        return;
    }
    const auto pixel = colour.getPixelARGB();
    for (const auto& r : *clip)
    {
        // The clip may reach past the image; an empty intersection gives no rows. Blending twice
        // would darken or tint a pixel further, so this relies on the clip's rectangles not
        // overlapping.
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
    // Where the part lands, in target pixels. The copy goes straight into the image, so neither
    // the transform nor the opacity of g applies to it.
    const auto placed = part.withPosition (at);
    for (const auto& r : *clip)
    {
        const auto area = r.getIntersection (image.getBounds()).getIntersection (placed);
        if (area.isEmpty())
            continue;
        const juce::Image::BitmapData to (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                          juce::Image::BitmapData::readWrite);
        // Maps the clipped target area back into the source. With part starting at x = 1 and
        // placed at x = 11, a clip that begins at x = 15 reads from 15 - 11 + 1 = 5.
        const juce::Image::BitmapData source (from, area.getX() - at.x + part.getX(), area.getY() - at.y + part.getY(),
                                              area.getWidth(), area.getHeight());
        if (to.pixelStride != source.pixelStride)
            return false;   // a property of the two images: settled at the first rectangle, before any copy
        copyPixels (source, to);
    }
    // Also true when the clip misses the part entirely: there was nothing to copy, and the caller
    // need not draw it.
    return true;
}

juce::Rectangle<int> deviceClipBounds (juce::Graphics& g) { return RendererState::clipBounds (g); }
