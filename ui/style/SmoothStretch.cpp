#include "ui/style/SmoothStretch.h"
#include "ui/style/DeviceTransform.h"
#include <cmath>
#include <cstring>

namespace
{
/** a + (b - a) * w / 256 on each of the four 8-bit channels (w in 0..256). */
inline juce::uint32 blend (juce::uint32 a, juce::uint32 b, juce::uint32 w) noexcept
{
    const juce::uint32 v = 256 - w;
    const juce::uint32 rb = (((a & 0x00ff00ffu) * v + (b & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    const juce::uint32 ag = (((a >> 8) & 0x00ff00ffu) * v + ((b >> 8) & 0x00ff00ffu) * w) & 0xff00ff00u;
    return rb | ag;
}

/** The source position of the centre of destination pixel `i` of `n` over `m` source pixels:
    the lower neighbour and the weight (0..256) of the upper one. */
inline void sourceOf (int i, int n, int m, int& index, juce::uint32& weight) noexcept
{
    const double s = juce::jlimit (0.0, (double) (m - 1), ((double) i + 0.5) * (double) m / (double) n - 0.5);
    index = juce::jmin ((int) s, m - 2 < 0 ? 0 : m - 2);
    weight = (juce::uint32) juce::roundToInt ((s - (double) index) * 256.0);
}
} // namespace

const juce::Image& SmoothStretch::stretched (const juce::Image& picture, int width, int height)
{
    const int sw = picture.getWidth(), sh = picture.getHeight();
    if (width <= 0 || height <= 0 || sw <= 0 || sh <= 0)
    {
        ++scaledGeneration;
        scaled = {};
        return scaled;
    }
    const auto src = picture.convertedToFormat (juce::Image::ARGB);
    const juce::Image::BitmapData in (src, juce::Image::BitmapData::readOnly);
    const size_t rowBytes = (size_t) sw * sizeof (juce::uint32);
    bool same = scaled.isValid() && scaled.getWidth() == width && scaled.getHeight() == height
                && source.size() == (size_t) (sw * sh);
    for (int y = 0; same && y < sh; ++y)
        same = std::memcmp (source.data() + (size_t) (y * sw), in.getLinePointer (y), rowBytes) == 0;
    if (same)
        return scaled;
    ++scaledGeneration;
    source.resize ((size_t) (sw * sh));
    for (int y = 0; y < sh; ++y)
        std::memcpy (source.data() + (size_t) (y * sw), in.getLinePointer (y), rowBytes);

    // An opaque picture is stretched into an image without alpha: drawn, its pixels are set
    // where an image with alpha would be blended over what lies under it, to the same values.
    bool opaque = true;
    for (size_t i = 0; opaque && i < source.size(); ++i)
        opaque = reinterpret_cast<const juce::PixelARGB&> (source[i]).getAlpha() == 0xff;
    const auto format = opaque ? juce::Image::RGB : juce::Image::ARGB;
    if (! scaled.isValid() || scaled.getWidth() != width || scaled.getHeight() != height || scaled.getFormat() != format)
        scaled = juce::Image (format, width, height, false);
    columnIndex.resize ((size_t) width);
    columnWeight.resize ((size_t) width);
    for (int x = 0; x < width; ++x)
        sourceOf (x, width, sw, columnIndex[(size_t) x], columnWeight[(size_t) x]);
    row.resize ((size_t) sw + 1);

    const juce::Image::BitmapData out (scaled, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
    {
        int sy = 0;
        juce::uint32 wy = 0;
        sourceOf (y, height, sh, sy, wy);
        const auto* upper = source.data() + (size_t) (sy * sw);
        const auto* lower = sh > 1 ? upper + sw : upper;
        for (int x = 0; x < sw; ++x)
            row[(size_t) x] = blend (upper[x], lower[x], wy);
        row[(size_t) sw] = row[(size_t) sw - 1];
        auto* line = out.getLinePointer (y);
        for (int x = 0; x < width; ++x, line += out.pixelStride)
        {
            const int i = columnIndex[(size_t) x];
            const auto p = blend (row[(size_t) i], row[(size_t) i + 1], columnWeight[(size_t) x]);
            if (opaque)
                reinterpret_cast<juce::PixelRGB*> (line)->set (reinterpret_cast<const juce::PixelARGB&> (p));
            else
                *reinterpret_cast<juce::uint32*> (line) = p;
        }
    }
    return scaled;
}

void SmoothStretch::copyAtDevicePixels (juce::Graphics& g, const juce::Image& img, juce::Rectangle<int> area, float scale,
                                        float opacity)
{
    const juce::Graphics::ScopedSaveState keep (g);
    g.setOpacity (opacity);
    if (img.getWidth() == area.getWidth() && img.getHeight() == area.getHeight())
    {
        drawImageBlended (g, img, juce::AffineTransform::translation ((float) area.getX(), (float) area.getY()));
        return;
    }
    g.addTransform (juce::AffineTransform::scale (1.0f / scale));
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    drawImageBlended (g, img, juce::AffineTransform::translation ((float) area.getX() * scale, (float) area.getY() * scale));
}

void SmoothStretch::draw (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<int> area, float opacity)
{
    if (area.isEmpty())
        return;
    // Stretched to the device's pixels, so the copy below is a plain one. The editor draws its
    // pages through a scale of its own (its design size to the window's): the copy is made in
    // device units, on the nearest whole pixel, so the framework never resamples the picture.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const int w = juce::roundToInt ((float) area.getWidth() * scale), h = juce::roundToInt ((float) area.getHeight() * scale);
    const auto& img = stretched (picture, w, h);
    if (! img.isValid())
        return;
    copyAtDevicePixels (g, img, area, scale, opacity);
}

void SmoothStretch::drawOver (juce::Graphics& g, juce::Colour backdrop, const juce::Image& picture, juce::Rectangle<int> area,
                              float opacity)
{
    if (area.isEmpty())
        return;
    if (! backdrop.isOpaque())
    {
        g.setColour (backdrop);
        g.fillRect (area);
        draw (g, picture, area, opacity);
        return;
    }
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const int w = juce::roundToInt ((float) area.getWidth() * scale), h = juce::roundToInt ((float) area.getHeight() * scale);
    const auto& img = stretched (picture, w, h);
    // The context's alpha for this opacity, and the framework's blend of an image drawn at it:
    // inside a run of covered pixels its image fill blends at (255 * (alpha + 1)) >> 8 (the first
    // pixel of each run of the clip at alpha + 1, one step apart at most).
    const int alpha = juce::Colours::black.withAlpha (opacity).getAlpha();
    const int level = (255 * (alpha + 1)) >> 8;
    const auto under = backdrop.getPixelARGB();
    if (! img.isValid() || alpha == 0)
    {
        g.setColour (backdrop);
        g.fillRect (area);
        return;
    }
    if (! composed.isValid() || composed.getWidth() != w || composed.getHeight() != h || composedGeneration != scaledGeneration
        || composedBackdrop != under.getNativeARGB() || composedAlpha != alpha)
    {
        if (! composed.isValid() || composed.getWidth() != w || composed.getHeight() != h)
            composed = juce::Image (juce::Image::RGB, w, h, false);
        const juce::Image::BitmapData in (img, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData out (composed, juce::Image::BitmapData::writeOnly);
        const auto compose = [&] (auto pixelType)
        {
            using Pixel = decltype (pixelType);
            for (int y = 0; y < h; ++y)
            {
                const auto* s = in.getLinePointer (y);
                auto* d = out.getLinePointer (y);
                for (int x = 0; x < w; ++x, d += out.pixelStride, s += in.pixelStride)
                {
                    auto p = under;
                    if (level < 0xfe)
                        p.blend (*reinterpret_cast<const Pixel*> (s), (juce::uint32) level);
                    else
                        p.blend (*reinterpret_cast<const Pixel*> (s));
                    reinterpret_cast<juce::PixelRGB*> (d)->set (p);
                }
            }
        };
        if (img.getFormat() == juce::Image::RGB)
            compose (juce::PixelRGB());
        else
            compose (juce::PixelARGB());
        composedGeneration = scaledGeneration;
        composedBackdrop = under.getNativeARGB();
        composedAlpha = alpha;
    }
    copyAtDevicePixels (g, composed, area, scale, 1.0f);
}
