#pragma once
#include <juce_graphics/juce_graphics.h>

/** A zone's root marker on the zone map, at the zone's bottom edge: a small triangle pointing up
    on the root's key or, for a root beyond the zone's keys, on the nearer edge key pointing
    sideways to where the root lies. A press in its grab area drags the root; the map tests that
    area before the zone's edges. Thread: message. */
struct ZoneRootMarker
{
    float centreX = 0.0f;   ///< the centre of the key the marker stands on
    int bottom = 0;         ///< the zone's bottom edge (its lowest velocity)
    int beyond = 0;         ///< -1 the root lies below the zone's keys, +1 above them, 0 within

    /** Where a press takes the marker: 14 px wide around its centre, the 10 px above the zone's
        bottom edge (a zone's side edge takes 6 px each side, so the marker wins where they meet). */
    juce::Rectangle<int> grabArea() const;
    /** The marker's outline (8 px wide, 6 px high, its base on the row above `bottom`). */
    juce::Path shape() const;
};
