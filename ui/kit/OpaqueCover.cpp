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
