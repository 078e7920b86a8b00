#include "ui/kit/KeptLayer.h"
#include "ui/style/DeviceTransform.h"
#include <cstring>

namespace
{
/** The part of `image` to blend: the rows from the first to the last holding a pixel whose alpha
    is not zero, from the left edge to the last such column. Each row starts at the left edge, as
    the framework's layer does: the blit gives the first pixel of a run one more step of opacity
    than the others, so a row that started further in would differ there. */
juce::Rectangle<int> blendedPart (const juce::Image& image)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    int x1 = -1, y0 = data.height, y1 = -1;
    for (int y = 0; y < data.height; ++y)
    {
        const auto* row = reinterpret_cast<const juce::PixelARGB*> (data.getLinePointer (y));
        int last = data.width - 1;
        while (last >= 0 && row[last].getAlpha() == 0)
            --last;
        if (last < 0)
            continue;
        x1 = juce::jmax (x1, last);
        y0 = juce::jmin (y0, y);
        y1 = y;
    }
    return x1 < 0 ? juce::Rectangle<int>() : juce::Rectangle<int> (0, y0, x1 + 1, y1 - y0 + 1);
}
} // namespace

KeptLayer::KeptLayer (juce::Component& c) : owner (c) {}

void KeptLayer::keep (juce::Component& c)
{
    if (c.getCachedComponentImage() == nullptr)
        c.setCachedComponentImage (new KeptLayer (c));
}

void KeptLayer::paint (juce::Graphics& g)
{
    const float alpha = owner.getAlpha();
    juce::AffineTransform t;
    if (alpha >= 1.0f || owner.getComponentEffect() != nullptr || owner.isPaintingUnclipped() || ! deviceTransform (g, t)
        || t.mat01 != 0.0f || t.mat10 != 0.0f || t.mat00 <= 0.0f || t.mat11 <= 0.0f)
    {
        releaseResources();
        owner.paintEntireComponent (g, false);
        return;
    }
    if (alpha <= 0.0f)
        return;

    // The framework's layer: the clip's bounds, which the component's bounds set through the
    // transform (rounded to whole device pixels).
    const auto area = owner.getLocalBounds().transformedBy (t);
    if (area.isEmpty())
        return;
    if (! valid || area != deviceArea || t != drawnWith)
    {
        if (! picture.isValid() || picture.getWidth() != area.getWidth() || picture.getHeight() != area.getHeight())
            picture = juce::Image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        else
            picture.clear (picture.getBounds());
        {
            juce::Graphics layer (picture);
            layer.addTransform (t.translated ((float) -area.getX(), (float) -area.getY()));
            owner.paintEntireComponent (layer, true);
        }
        covered = blendedPart (picture);
        blended = false;
        shown = covered.isEmpty() || covered == picture.getBounds() ? picture : picture.getClippedImage (covered);
        deviceArea = area;
        drawnWith = t;
        valid = true;
        ++drawn;
    }
    if (covered.isEmpty())
        return;

    // Over the same pixels as at the last paint, the blend gives the same result: it is copied.
    // The blend is made again (the same blit, in a copy of what lies under the picture) when
    // they changed; where the clip does not hold the whole blit, it is made in place.
    const auto at = deviceArea.getPosition() + covered.getPosition();
    const juce::Rectangle<int> blit (at.x, at.y, covered.getWidth(), covered.getHeight());
    auto under = imageWholeUnder (g, blit);
    if (under.isValid())
    {
        const juce::Image::BitmapData dest (under, blit.getX(), blit.getY(), blit.getWidth(), blit.getHeight(),
                                            juce::Image::BitmapData::readWrite);
        if (! blended || blendedAlpha != alpha || backdrop.getFormat() != under.getFormat() || ! samePixels (dest, backdrop))
        {
            if (! backdrop.isValid() || backdrop.getFormat() != under.getFormat() || backdrop.getBounds() != covered.withZeroOrigin())
            {
                backdrop = juce::Image (under.getFormat(), blit.getWidth(), blit.getHeight(), false);
                result = juce::Image (under.getFormat(), blit.getWidth(), blit.getHeight(), false);
            }
            copyPixels (dest, juce::Image::BitmapData (backdrop, juce::Image::BitmapData::writeOnly));
            copyPixels (dest, juce::Image::BitmapData (result, juce::Image::BitmapData::writeOnly));
            {
                juce::Graphics over (result);
                over.setOpacity (alpha);
                over.drawImageAt (shown, 0, 0);
            }
            blended = true;
            blendedAlpha = alpha;
        }
        copyPixels (juce::Image::BitmapData (result, juce::Image::BitmapData::readOnly), dest);
        return;
    }

    // The layer's blend: a whole-pixel blit at the component's opacity.
    const juce::Graphics::ScopedSaveState keep (g);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.setOpacity (alpha);
    g.drawImageTransformed (shown, juce::AffineTransform::translation ((float) at.x, (float) at.y).followedBy (t.inverted()));
}

bool KeptLayer::invalidateAll()
{
    valid = false;
    return true;
}

bool KeptLayer::invalidate (const juce::Rectangle<int>&)
{
    valid = false;
    return true;
}

void KeptLayer::releaseResources()
{
    picture = {};
    shown = {};
    backdrop = {};
    result = {};
    valid = false;
    blended = false;
}

bool KeptOverdraw::copyBack (juce::Graphics& g, bool changed)
{
    copied = false;
    drawnInto = {};
    juce::AffineTransform t;
    const auto clip = deviceClipBounds (g);
    auto under = deviceTransform (g, t) && ! clip.isEmpty() ? imageWholeUnder (g, clip) : juce::Image();
    if (! under.isValid())
    {
        valid = false;
        return false;
    }
    const juce::Image::BitmapData dest (under, clip.getX(), clip.getY(), clip.getWidth(), clip.getHeight(),
                                        juce::Image::BitmapData::readWrite);
    if (valid && ! changed && clip == area && t == drawnWith && before.getFormat() == under.getFormat()
        && samePixels (dest, before))
    {
        copyPixels (juce::Image::BitmapData (after, juce::Image::BitmapData::readOnly), dest);
        copied = true;
        return true;
    }
    if (! before.isValid() || before.getFormat() != under.getFormat() || before.getBounds() != clip.withZeroOrigin())
    {
        before = juce::Image (under.getFormat(), clip.getWidth(), clip.getHeight(), false);
        after = juce::Image (under.getFormat(), clip.getWidth(), clip.getHeight(), false);
    }
    copyPixels (dest, juce::Image::BitmapData (before, juce::Image::BitmapData::writeOnly));
    area = clip;
    drawnWith = t;
    valid = false;
    drawnInto = under;
    return false;
}

void KeptOverdraw::keepAfter()
{
    if (! drawnInto.isValid())
        return;
    const juce::Image::BitmapData dest (drawnInto, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                        juce::Image::BitmapData::readOnly);
    copyPixels (dest, juce::Image::BitmapData (after, juce::Image::BitmapData::writeOnly));
    drawnInto = {};
    valid = true;
}
