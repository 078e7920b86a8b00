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

/** Paints `owner` and its children leaving out the whole pixels that each of `covers` paints
    opaquely, as excludeOpaqueCover does for an own paint. Installed as the owner's cached image,
    for covers that are not inside the owner (overlays over the whole window lying over a scaled
    page), which neither the framework nor the owner's own paint can leave out. The covers outlive
    the owner's painting. Nothing is kept: every paint draws the owner as usual. Thread: message. */
class PaintAroundCover : public juce::CachedComponentImage
{
public:
    PaintAroundCover (juce::Component& owner, std::initializer_list<const juce::Component*> covers)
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
