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
    if (! fill.isOpaque())
        return;
    // The fill's edge lies half a pixel inside `card`, its corners `radius` further in: one more
    // pixel of margin keeps every left-out pixel fully covered at any scale.
    const int corner = juce::jmax (0, radius) + 2;
    for (const auto inside : { card.reduced (2, corner), card.reduced (corner, 2) })
        if (! inside.isEmpty())
            g.excludeClipRegion (inside);
}
