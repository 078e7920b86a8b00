#include "ui/kit/DevicePicture.h"
#include "ui/style/DeviceTransform.h"
#include <cmath>

namespace
{
/** The pixels of `pixels` seen at `origin` of a device as large as needed to hold them there: a
    renderer on it draws with the device's own coordinates (and never outside those pixels, its
    clip being theirs), so no transform has to be shifted to bring the drawing onto them. */
class PlacedPixels : public juce::ImagePixelData
{
public:
    PlacedPixels (const juce::Image& target, juce::Point<int> at)
        : ImagePixelData (target.getFormat(), at.x + target.getWidth(), at.y + target.getHeight()), pixels (target), origin (at)
    {
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (juce::Image (*this), juce::Point<int>(),
                                                                           juce::RectangleList<int> (pixels.getBounds() + origin));
    }

    Ptr clone() override { return pixels.createCopy().getPixelData(); }
    std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<juce::SoftwareImageType>(); }

    void initialiseBitmapData (juce::Image::BitmapData& b, int x, int y, juce::Image::BitmapData::ReadWriteMode mode) override
    {
        const juce::Image::BitmapData whole (pixels, mode);
        b.pixelFormat = whole.pixelFormat;
        b.lineStride = whole.lineStride;
        b.pixelStride = whole.pixelStride;
        // Only the rows and columns of `pixels` are ever reached through this pointer.
        b.data = whole.data + (std::ptrdiff_t) (y - origin.y) * whole.lineStride + (std::ptrdiff_t) (x - origin.x) * whole.pixelStride;
        b.size = (size_t) (whole.data + (std::ptrdiff_t) whole.size - b.data);
    }

private:
    juce::Image pixels;
    const juce::Point<int> origin;
};
} // namespace

bool DevicePicture::madeFor (juce::Rectangle<int> area, const juce::AffineTransform& t, juce::Rectangle<int> device) const noexcept
{
    return image.isValid() && image.getBounds() == device.withZeroOrigin() && madeArea == area && madeDevice == device
           && madeTransform == t;
}

void DevicePicture::paintInto (const juce::AffineTransform& t, juce::Rectangle<int> area, juce::Rectangle<int> device,
                               const std::function<void (juce::Graphics&)>& paint)
{
    madeArea = area;
    madeDevice = device;
    madeTransform = t;
    juce::Graphics pg (juce::Image (new PlacedPixels (image, device.getPosition())));
    pg.addTransform (t);
    pg.reduceClipRegion (area);
    paint (pg);
}

void DevicePicture::draw (juce::Graphics& g, juce::Rectangle<int> area, bool changed,
                          const std::function<void (juce::Graphics&)>& paint)
{
    remade = true;
    if (area.isEmpty())
        return;
    juce::AffineTransform t;
    // A clip of partial pixels would blend the copy once where the drawing blends each layer.
    if (! uniformDeviceTransform (g, t) || ! clipOfWholePixels (g))
    {
        juce::Graphics::ScopedSaveState keep (g);
        g.reduceClipRegion (area);
        paint (g);
        return;
    }
    // The area's corner on the device: a whole pixel and the fraction past it.
    const float s = t.mat00;
    const float ox = t.mat02 + s * (float) area.getX(), oy = t.mat12 + s * (float) area.getY();
    const float ix = std::floor (ox), iy = std::floor (oy);
    const float fx = ox - ix, fy = oy - iy;
    const int w = (int) std::ceil (fx + s * (float) area.getWidth()), h = (int) std::ceil (fy + s * (float) area.getHeight());
    const juce::Rectangle<int> device ((int) ix, (int) iy, juce::jmax (1, w), juce::jmax (1, h));
    remade = changed || image.getFormat() != juce::Image::ARGB || ! madeFor (area, t, device);
    if (remade)
    {
        if (! image.isValid() || image.getFormat() != juce::Image::ARGB || image.getBounds() != device.withZeroOrigin())
            image = juce::Image (juce::Image::ARGB, device.getWidth(), device.getHeight(), true, juce::SoftwareImageType());
        else
            image.clear (image.getBounds());
        paintInto (t, area, device, paint);
        keepOpaqueInside (fx, fy, s);
    }
    const juce::Graphics::ScopedSaveState keep (g);
    g.setColour (juce::Colours::black);   // a plain colour at full alpha: the copy's opacity
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    // From here on, user units are the device's pixels.
    g.addTransform (t.inverted());
    if (innerArea.isEmpty())
    {
        g.drawImageAt (image, device.getX(), device.getY());
        return;
    }
    const auto inside = innerArea + device.getPosition();
    if (! copyOpaquePixels (g, image, innerArea, inside.getPosition()))
        g.drawImageAt (inner, inside.getX(), inside.getY());
    // The rim around the inside, band by band: a drawn image is first laid over its whole
    // bounds and cut by the clip, so the whole picture with its inside left out would cost the
    // clip's rectangles on every row of the area.
    for (const auto& band : rim)
        g.drawImageAt (band.pixels, device.getX() + band.at.x, device.getY() + band.at.y);
}

void DevicePicture::keepOpaqueInside (float fx, float fy, float s)
{
    // The whole device pixels of the area: those past the fraction it starts with, up to its end.
    const int x0 = fx > 0.0f ? 1 : 0, y0 = fy > 0.0f ? 1 : 0;
    const int x1 = (int) std::floor (fx + s * (float) madeArea.getWidth());
    const int y1 = (int) std::floor (fy + s * (float) madeArea.getHeight());
    innerArea = {};
    rim.clear();
    if (x1 <= x0 || y1 <= y0)
        return;
    const juce::Rectangle<int> area (x0, y0, x1 - x0, y1 - y0);
    if (! inner.isValid() || inner.getWidth() != area.getWidth() || inner.getHeight() != area.getHeight())
        inner = juce::Image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    const juce::Image::BitmapData from (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                        juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to (inner, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < area.getHeight(); ++y)
    {
        auto* src = reinterpret_cast<const juce::PixelARGB*> (from.getLinePointer (y));
        auto* dst = reinterpret_cast<juce::PixelRGB*> (to.getLinePointer (y));
        for (int x = 0; x < area.getWidth(); ++x)
        {
            if (src[x].getAlpha() != 255)
                return;   // a drawing that leaves something through is blended whole
            dst[x].set (src[x]);
        }
    }
    innerArea = area;
    const auto whole = image.getBounds();
    const auto rows = whole.withTop (area.getY()).withBottom (area.getBottom());
    for (const auto band : { whole.withBottom (area.getY()), whole.withTop (area.getBottom()),
                             rows.withRight (area.getX()), rows.withLeft (area.getRight()) })
        if (! band.isEmpty())
            rim.push_back ({ image.getClippedImage (band), band.getPosition() });
}
