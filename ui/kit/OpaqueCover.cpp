#include "ui/kit/OpaqueCover.h"
#include <array>
#include <cmath>

namespace
{
/** The whole pixels inside `area`. */
juce::Rectangle<int> wholePixels (juce::Rectangle<float> area)
{
    return juce::Rectangle<int>::leftTopRightBottom ((int) std::ceil (area.getX()), (int) std::ceil (area.getY()),
                                                     (int) std::floor (area.getRight()), (int) std::floor (area.getBottom()));
}

void excludeWhole (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto whole = wholePixels (area);
    if (! whole.isEmpty())
        g.excludeClipRegion (whole);
}

/** The two crossing bands between the corners of the rounded rectangle `area`: what an opaque
    fill of it covers whole. */
std::array<juce::Rectangle<float>, 2> roundedBands (juce::Rectangle<float> area, float cornerRadius)
{
    const float rad = juce::jmax (0.0f, cornerRadius);
    return { area.reduced (rad, 0.0f), area.reduced (0.0f, rad) };
}

/** True when `c` is drawn by its parent without a turn or a slant. */
bool onlyMovedOrScaled (const juce::Component& c)
{
    const auto t = c.getTransform();
    return t.mat01 == 0.0f && t.mat10 == 0.0f && t.mat00 > 0.0f && t.mat11 > 0.0f;
}

/** The whole pixels, in `owner`'s units and within `shown`, that the card of `c` covers (none
    when `c` is not an OpaqueCard). */
std::array<juce::Rectangle<int>, 2> cardInside (const juce::Component& owner, const juce::Component& c, juce::Rectangle<float> shown)
{
    std::array<juce::Rectangle<int>, 2> whole;
    if (auto* card = dynamic_cast<const OpaqueCard*> (&c))
    {
        const auto [area, radius] = card->opaqueCard();
        const auto bands = roundedBands (area, radius);
        for (size_t i = 0; i < bands.size(); ++i)
            if (! bands[i].isEmpty())
                whole[i] = wholePixels (shown.getIntersection (owner.getLocalArea (&c, bands[i])));
    }
    return whole;
}

/** Leaves out what `cover` and its children paint opaquely within `shown` (the area of the
    components holding `cover` that shows, in `owner`'s units). */
void excludeTree (juce::Graphics& g, const juce::Component& owner, const juce::Component& cover, juce::Rectangle<float> shown)
{
    if (! cover.isVisible() || cover.getAlpha() < 1.0f || ! onlyMovedOrScaled (cover))
        return;
    shown = shown.getIntersection (owner.getLocalArea (&cover, cover.getLocalBounds().toFloat()));
    if (shown.isEmpty())
        return;
    if (cover.isOpaque())
    {
        excludeWhole (g, shown);
        return;
    }
    for (const auto& band : cardInside (owner, cover, shown))
        if (! band.isEmpty())
            g.excludeClipRegion (band);
    for (auto* child : cover.getChildren())
        excludeTree (g, owner, *child, shown);
}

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

void excludeOpaqueCover (juce::Graphics& g, const juce::Component& owner, const juce::Component& cover)
{
    if (! cover.isVisible() || ! cover.isOpaque() || cover.getAlpha() < 1.0f || cover.getWidth() <= 0 || cover.getHeight() <= 0)
        return;
    excludeWhole (g, owner.getLocalArea (&cover, cover.getLocalBounds().toFloat()));
}

void excludeCoversInFront (juce::Graphics& g, const juce::Component& owner, const juce::Component& cover)
{
    const auto* parent = cover.getParentComponent();
    const auto all = parent != nullptr ? owner.getLocalArea (parent, parent->getLocalBounds().toFloat())
                                       : owner.getLocalArea (&cover, cover.getLocalBounds().toFloat());
    excludeTree (g, owner, cover, all);
}

void PaintAroundCover::paint (juce::Graphics& g)
{
    const juce::Graphics::ScopedSaveState keep (g);
    for (auto* cover : covers)
        if (cover != nullptr && shownBeside (*cover, owner))
            excludeOpaqueCover (g, owner, *cover);
    // Whatever comes after the owner or one of its parents among its siblings paints over it.
    for (const auto* c = &owner; c->getParentComponent() != nullptr; c = c->getParentComponent())
    {
        const auto& siblings = c->getParentComponent()->getChildren();
        for (int i = c->getParentComponent()->getIndexOfChildComponent (c) + 1; i > 0 && i < siblings.size(); ++i)
            excludeCoversInFront (g, owner, *siblings[i]);
    }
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
    for (const auto band : roundedBands (area, cornerRadius))
        excludeWhole (g, band);
}

CardBacking::CardBacking (juce::Component& c) : card (c)
{
    setOpaque (true);
    setInterceptsMouseClicks (false, false);
    card.addComponentListener (this);
    follow();
}

CardBacking::~CardBacking()
{
    card.removeComponentListener (this);
    if (watched != nullptr)
        watched->removeComponentListener (this);
}

void CardBacking::parentHierarchyChanged()
{
    if (watched != getParentComponent())
    {
        if (watched != nullptr)
            watched->removeComponentListener (this);
        watched = getParentComponent();
        if (watched != nullptr)
            watched->addComponentListener (this);
    }
    follow();
}

void CardBacking::follow()
{
    auto* opaque = dynamic_cast<const OpaqueCard*> (&card);
    auto* parent = getParentComponent();
    juce::Rectangle<int> inside;
    if (opaque != nullptr && parent != nullptr && card.getParentComponent() == parent && card.getTransform().isIdentity())
    {
        const auto [area, radius] = opaque->opaqueCard();
        for (const auto band : roundedBands (area, radius))
        {
            const auto whole = wholePixels (band + card.getPosition().toFloat());
            if (whole.getWidth() * whole.getHeight() > inside.getWidth() * inside.getHeight())
                inside = whole;
        }
    }
    setBounds (inside);
    setVisible (card.isVisible() && ! inside.isEmpty());
    if (! inside.isEmpty() && parent != nullptr && parent->getIndexOfChildComponent (this) != parent->getIndexOfChildComponent (&card) - 1)
        toBehind (&card);
}
