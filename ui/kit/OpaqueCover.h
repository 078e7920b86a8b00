#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <initializer_list>
#include <vector>

/** Leaves out of `g`, which draws `owner`, the whole pixels that `cover` paints opaquely: `cover`
    is a visible opaque component inside `owner`, reached through a transform (the framework
    leaves out only the opaque children it reaches without one). The pixels of `owner` that
    `cover` only partly covers stay in, so what `owner` paints there still shows through.
    Does nothing when `cover` is hidden or not opaque. Thread: message. */
void excludeOpaqueCover (juce::Graphics& g, const juce::Component& owner, const juce::Component& cover);

/** A component that is not opaque as a whole (a veil around a card, rounded corners) but fills a
    rounded rectangle of itself opaquely: what lies under that card can be left out of a paint. */
class OpaqueCard
{
public:
    virtual ~OpaqueCard() = default;
    /** The rounded rectangle the component fills with an opaque colour, in its own coordinates. */
    struct Card
    {
        juce::Rectangle<float> area;
        float cornerRadius = 0.0f;
    };
    virtual Card opaqueCard() const = 0;
};

/** Paints `owner` and its children leaving out the whole pixels that something in front of it
    paints opaquely: each of `covers`, and whatever the window shows in front of the owner (the
    siblings after it and after each of its parents: call-outs, overlays over the whole window),
    found on every paint: the opaque components among
    them and their children, and the cards of those that are an OpaqueCard. Installed as the
    owner's cached image, for covers that are not inside the owner (overlays lying over a scaled
    page), which neither the framework nor the owner's own paint can leave out. The covers outlive
    the owner's painting. Nothing is kept: every paint draws the owner as usual. Thread: message. */
class PaintAroundCover : public juce::CachedComponentImage
{
public:
    PaintAroundCover (juce::Component& owner, std::initializer_list<const juce::Component*> covers = {})
        : owner (owner), covers (covers)
    {
    }

    void paint (juce::Graphics&) override;
    bool invalidateAll() override { return true; }
    bool invalidate (const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

private:
    juce::Component& owner;
    std::vector<const juce::Component*> covers;
};

/** Leaves out of `g`, which draws `owner`, what `cover` and its children paint opaquely over it:
    `cover` when it is opaque, else its card when it is an OpaqueCard and the opaque parts of its
    children, each kept within the components that hold it. `cover` lies in front of `owner` (it
    paints after it); the transforms between them only scale and move. Thread: message. */
void excludeCoversInFront (juce::Graphics& g, const juce::Component& owner, const juce::Component& cover);

/** Leaves out of `g` the inside of a card about to be painted over it: a rounded rectangle drawn
    at `card` inset by half a pixel, corners of `radius`, filled with `fill` (as the pages' cards
    and panels are). Only what that fill covers whole stays out (its corners and edges stay in), so
    a background filled before it ends up the same, without painting those pixels twice. Does
    nothing when `fill` is not opaque. Thread: message. */
void excludeCardInside (juce::Graphics& g, juce::Rectangle<int> card, juce::Colour fill, int radius = 8);

/** Leaves out of `g` the whole pixels inside the rounded rectangle `area` with corners of
    `cornerRadius` (the two crossing bands between its corners), in `g`'s units: what an opaque
    fill of that rounded rectangle drawn afterwards covers, so a veil under it is blended only
    where it still shows. Thread: message. */
void excludeRoundedInside (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius);

/** An opaque component that paints nothing, kept in the same parent as `card` (an OpaqueCard),
    just behind it, over the widest band its opaque fill covers whole. The framework leaves the
    bounds of an opaque sibling out of the siblings painted before it, so what lies under the
    card is not painted, while the card paints every pixel the backing reaches. It follows the
    card's bounds, visibility and place among its siblings. Add it to the card's parent.
    Thread: message. */
class CardBacking : public juce::Component, private juce::ComponentListener
{
public:
    explicit CardBacking (juce::Component& card);
    ~CardBacking() override;

private:
    void follow();
    void componentMovedOrResized (juce::Component&, bool, bool) override { follow(); }
    void componentVisibilityChanged (juce::Component&) override { follow(); }
    void componentChildrenChanged (juce::Component&) override { follow(); }
    void componentParentHierarchyChanged (juce::Component&) override { follow(); }
    void parentHierarchyChanged() override;

    juce::Component& card;
    /** The parent whose order of children is followed. */
    juce::Component::SafePointer<juce::Component> watched;
};
