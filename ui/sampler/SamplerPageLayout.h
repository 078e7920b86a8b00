#pragma once
#include <juce_graphics/juce_graphics.h>
#include <array>
#include <map>

/** The geometry of the SAMPLER page for a page size: where each control, caption, card and panel
    goes, by the name of the page member it places (captions as "<member>Caption", cards as
    "zoneCard", "layerCard", "filterCard", "outputCard", panels as "tablePanel", "waveformPanel",
    "mapPanel"). From 1190 px wide the cards stand in one band; narrower, in two. Every size and
    gap shrinks toward 0 when the page runs out of room, never below. Thread: any. */
struct SamplerPageLayout
{
    std::map<juce::String, juce::Rectangle<int>> places;
    int headerHeight = 0;
    bool wide = false;
    bool mapFullscreen = false;
    /** The four cards then the three panels, as in `places` (kept apart so painting looks up no name). */
    std::array<juce::Rectangle<int>, 7> cardAreas {};

    static SamplerPageLayout compute (int width, int height, bool mapFullscreen);
    /** Paints what lies behind the controls: the page, the header band with its dot and `title`,
        and (unless the map covers the page) the four cards and the three panels. */
    void paintBackdrop (juce::Graphics&, int width, int height, const juce::String& title) const;
    /** The place of `name`, empty when it has none. */
    juce::Rectangle<int> operator[] (const juce::String& name) const;
};
