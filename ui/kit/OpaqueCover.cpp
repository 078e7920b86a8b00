#include "ui/kit/OpaqueCover.h"
#include <cmath>

void excludeOpaqueCover (juce::Graphics& g, const juce::Component& owner, const juce::Component& cover)
{
    if (! cover.isVisible() || ! cover.isOpaque() || cover.getAlpha() < 1.0f || cover.getWidth() <= 0 || cover.getHeight() <= 0)
        return;
    const auto area = owner.getLocalArea (&cover, cover.getLocalBounds().toFloat());
    const auto whole = juce::Rectangle<int>::leftTopRightBottom ((int) std::ceil (area.getX()), (int) std::ceil (area.getY()),
                                                                 (int) std::floor (area.getRight()),
                                                                 (int) std::floor (area.getBottom()));
    if (! whole.isEmpty())
        g.excludeClipRegion (whole);
}

void excludeRoundedInside (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius)
{
    const auto whole = [] (float l, float t, float r, float b)
    {
        return juce::Rectangle<int>::leftTopRightBottom ((int) std::ceil (l), (int) std::ceil (t), (int) std::floor (r),
                                                         (int) std::floor (b));
    };
    const float rad = juce::jmax (0.0f, cornerRadius);
    for (const auto band : { whole (area.getX() + rad, area.getY(), area.getRight() - rad, area.getBottom()),
                             whole (area.getX(), area.getY() + rad, area.getRight(), area.getBottom() - rad) })
        if (! band.isEmpty())
            g.excludeClipRegion (band);
}
