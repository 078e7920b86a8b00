#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class NavigateurPresets;

/** The compact explorer's header (the side panel's): back, the title with its menu mark, the
    count, favourites only, the full-explorer button, the search capsule with Reset, and the
    Type / Tags / Pack toggles of the chip panels. It paints from the explorer it belongs to and
    tells which target lies under a point (9400 back, 9401 title, 9402 favourites, 9403 full
    explorer, 9001 Reset, 9100-9102 the toggles); the explorer acts on it. Thread: message. */
class CompactHeader
{
public:
    explicit CompactHeader (const NavigateurPresets& owner) : owner (owner) {}

    void paint (juce::Graphics&) const;
    /** The target under a point, or -1. */
    int targetAt (juce::Point<float>) const;
    /** The title: "Favorites", the chosen pack or "All sounds". */
    juce::String title() const;

private:
    void paintToggles (juce::Graphics&) const;

    const NavigateurPresets& owner;

    JUCE_DECLARE_NON_COPYABLE (CompactHeader)
};
