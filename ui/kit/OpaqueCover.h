#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** Leaves out of `g`, which draws `owner`, the whole pixels that `cover` paints opaquely: `cover`
    is a visible opaque component inside `owner`, reached through a transform (the framework
    leaves out only the opaque children it reaches without one). The pixels of `owner` that
    `cover` only partly covers stay in, so what `owner` paints there still shows through.
    Does nothing when `cover` is hidden or not opaque. Thread: message. */
void excludeOpaqueCover (juce::Graphics& g, const juce::Component& owner, const juce::Component& cover);

/** Leaves out of `g` the inside of a card about to be painted over it: a rounded rectangle drawn
    at `card` inset by half a pixel, corners of `radius`, filled with `fill` (as the pages' cards
    and panels are). Only what that fill covers whole stays out (its corners and edges stay in), so
    a background filled before it ends up the same, without painting those pixels twice. Does
    nothing when `fill` is not opaque. Thread: message. */
void excludeCardInside (juce::Graphics& g, juce::Rectangle<int> card, juce::Colour fill, int radius = 8);
