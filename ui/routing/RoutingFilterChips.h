#pragma once
#include "ui/routing/PastilleFiltre.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

/** The SOURCE and LAYER chip rows of the routing page's filter band: the chips (children of the
    page), their groups, their wrapping at the band's right edge, their counts, and the keywords
    a click chooses in RoutingUi::Filtre::session(). Thread: message. */
class RoutingFilterChips
{
public:
    RoutingFilterChips();

    /** After a click changed the session's filter. */
    std::function<void()> onChange;

    /** Makes every chip a child of the page, source row first. */
    void addTo (juce::Component& page);
    /** A chip click: a plain click toggles its keywords, solo keeps only them. */
    void clicPastille (PastilleFiltre&, bool solo, bool sourceRow);
    PastilleFiltre* chipNamed (const juce::String& label);
    /** Each chip's count (the rows carrying one of its keywords) and whether all its keywords are chosen. */
    void update (const std::map<juce::String, int>& sourceCounts, const std::map<juce::String, int>& layerCounts);
    /** Places both rows from `y`, the chips wrapping inside 16 .. 16 + `width`; returns the y under them. */
    int place (int y, int width);
    /** The rows' names and the group separators. */
    void paint (juce::Graphics&) const;

private:
    std::vector<std::unique_ptr<PastilleFiltre>> sourceChips, layerChips;
    std::array<int, 3> sourceGroups {}, layerGroups {};
    juce::Rectangle<int> sourceRow, layerRow;
    std::vector<juce::Rectangle<int>> separators;

    JUCE_DECLARE_NON_COPYABLE (RoutingFilterChips)
};
