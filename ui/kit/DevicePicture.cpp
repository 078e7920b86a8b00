#include "ui/kit/DevicePicture.h"
#include "ui/kit/DeviceTransform.h"
#include <cmath>

void DevicePicture::draw (juce::Graphics& g, juce::Rectangle<int> area, bool changed,
                          const std::function<void (juce::Graphics&)>& paint)
{
    remade = true;
    if (area.isEmpty())
        return;
    juce::AffineTransform t;
    if (! uniformDeviceTransform (g, t))
    {
        juce::Graphics::ScopedSaveState keep (g);
        g.reduceClipRegion (area);
        paint (g);
        return;
    }
    // The area's corner on the device: a whole pixel and the fraction the picture is drawn with.
    const float s = t.mat00;
    const float ox = t.mat02 + s * (float) area.getX(), oy = t.mat12 + s * (float) area.getY();
    const float ix = std::floor (ox), iy = std::floor (oy);
    const float fx = ox - ix, fy = oy - iy;
    const int w = (int) std::ceil (fx + s * (float) area.getWidth()), h = (int) std::ceil (fy + s * (float) area.getHeight());
    remade = changed || ! image.isValid() || image.getWidth() != w || image.getHeight() != h || madeArea != area
             || madeScale != s || madeFx != fx || madeFy != fy;
    if (remade)
    {
        if (! image.isValid() || image.getWidth() != w || image.getHeight() != h)
            image = juce::Image (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);
        else
            image.clear (image.getBounds());
        madeArea = area;
        madeScale = s;
        madeFx = fx;
        madeFy = fy;
        juce::Graphics pg (image);
        // The context's own transform less the whole pixels of the copy, so that every coordinate
        // is rounded as it would have been on the device.
        pg.addTransform (juce::AffineTransform::scale (s).translated (t.mat02 - ix, t.mat12 - iy));
        pg.reduceClipRegion (area);
        paint (pg);
        keepOpaqueInside();
    }
    const juce::Graphics::ScopedSaveState keep (g);
    g.setColour (juce::Colours::black);   // a plain colour at full alpha: the copy's opacity
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    // From here on, user units are the device's pixels.
    g.addTransform (t.inverted());
    if (innerArea.isEmpty())
    {
        g.drawImageAt (image, (int) ix, (int) iy);
        return;
    }
    const auto inside = innerArea.translated ((int) ix, (int) iy);
    g.drawImageAt (inner, inside.getX(), inside.getY());
    if (innerArea != image.getBounds())
    {
        g.excludeClipRegion (inside);
        g.drawImageAt (image, (int) ix, (int) iy);
    }
}

void DevicePicture::keepOpaqueInside()
{
    // The whole device pixels of the area: those past the fraction it starts with, up to its end.
    const int x0 = madeFx > 0.0f ? 1 : 0, y0 = madeFy > 0.0f ? 1 : 0;
    const int x1 = (int) std::floor (madeFx + madeScale * (float) madeArea.getWidth());
    const int y1 = (int) std::floor (madeFy + madeScale * (float) madeArea.getHeight());
    innerArea = {};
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
}
