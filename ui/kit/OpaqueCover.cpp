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

namespace
{
/** True when `c` and each of its parents below the first one that also holds `owner` are visible. */
bool shownBeside (const juce::Component& c, const juce::Component& owner)
{
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
    {
        if (p == &owner || p->isParentOf (&owner))
            return true;
        if (! p->isVisible())
            return false;
    }
    return false;
}
} // namespace

void PaintAroundCover::paint (juce::Graphics& g)
{
    const juce::Graphics::ScopedSaveState keep (g);
    for (auto* cover : covers)
        if (cover != nullptr && shownBeside (*cover, owner))
            excludeOpaqueCover (g, owner, *cover);
    if (! g.isClipEmpty())
        owner.paintEntireComponent (g, false);
}

void excludeCardInside (juce::Graphics& g, juce::Rectangle<int> card, juce::Colour fill, int radius)
{
    // The fill's edge lies half a pixel inside `card`, its corners `radius` further in: one more
    // pixel of margin keeps every left-out pixel fully covered at any scale.
    if (fill.isOpaque())
        excludeRoundedInside (g, card.toFloat().reduced (2.0f), (float) juce::jmax (0, radius));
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
