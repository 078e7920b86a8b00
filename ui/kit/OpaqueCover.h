#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** Leaves out of `g`, which draws `owner`, the whole pixels that `cover` paints opaquely: `cover`
    is a visible opaque component inside `owner`, reached through a transform (the framework
    leaves out only the opaque children it reaches without one). The pixels of `owner` that
    `cover` only partly covers stay in, so what `owner` paints there still shows through.
    Does nothing when `cover` is hidden or not opaque. Thread: message. */
void excludeOpaqueCover (juce::Graphics& g, const juce::Component& owner, const juce::Component& cover);

/** Leaves out of `g` the whole pixels inside the rounded rectangle `area` with corners of
    `cornerRadius` (the two crossing bands between its corners), in `g`'s units: what an opaque
    fill of that rounded rectangle drawn afterwards covers, so a veil under it is blended only
    where it still shows. Thread: message. */
void excludeRoundedInside (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius);
