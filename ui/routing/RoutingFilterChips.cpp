/*
 * Builds two rows of filter chips, turns a click into a change of the session filter's keyword
 * lists, and lays the rows out with wrapping. A click edits the shared lists and calls onChange;
 * the chips themselves change later, when the owner calls update with fresh counts. update should
 * run before place, since place asks the chips for their widths, and paint draws from the
 * rectangles the last place left behind.
 */
#include "ui/routing/RoutingFilterChips.h"
#include "ui/routing/RoutingUi.h"
#include "ui/style/Palette.h"

namespace
{
// A keyword missing from the map counts as 0. With LFO 1 = 3 and LFO 3 = 2 in the map, the LFO
// chip's four keywords give 5.
int somme (const std::map<juce::String, int>& counts, const juce::StringArray& keys)
{
    int n = 0;
    for (const auto& k : keys)
        if (auto it = counts.find (k); it != counts.end())
            n += it->second;
    return n;
}

// Other keywords may be chosen too. With LFO 1 and LFO 2 chosen, the LFO 1 chip is lit but the LFO
// chip, which needs LFO 1 to LFO 4, is not.
bool allChosen (const juce::StringArray& keys, const juce::StringArray& chosen)
{
    if (chosen.isEmpty())
        return false;
    for (const auto& k : keys)
        if (! chosen.contains (k))
            return false;
    return true;
}
} // namespace

RoutingFilterChips::RoutingFilterChips()
{
    struct Ligne { const char* label; juce::StringArray keys; juce::Colour colour; };
    // The keys are compared as strings with a row's source keyword, so they must match it exactly;
    // the label is what the user sees. LFO and ENV are group chips with four keys each. The order
    // matters, because sourceGroups holds positions in this table.
    const std::vector<Ligne> sourceTable {
        { "VEL", { "VEL" }, juce::Colour (0xffd7c96a) }, { "CC74", { "CC74" }, juce::Colour (0xffe74c3c) },
        { "PRESS", { "PRESS" }, juce::Colour (0xff8fcf9f) }, { "BEND", { "BEND" }, juce::Colour (0xff4c9ef0) },
        { "WHEEL", { "WHEEL" }, juce::Colour (0xff9aa4b0) }, { "NOTE", { "NOTE" }, juce::Colour (0xff00cfff) },
        { "KEY F", { "KEY F" }, juce::Colour (0xffc084fc) },
        { "LFO", { "LFO 1", "LFO 2", "LFO 3", "LFO 4" }, DS::TEXT_MID },
        { "LFO 1", { "LFO 1" }, juce::Colour (0xff4cc9f0) }, { "LFO 2", { "LFO 2" }, juce::Colour (0xffaa88ff) },
        { "LFO 3", { "LFO 3" }, juce::Colour (0xff4ade80) }, { "LFO 4", { "LFO 4" }, juce::Colour (0xffffcc44) },
        { "ENV", { "ENV 1", "ENV 2", "ENV 3", "ENV 4" }, DS::TEXT_MID },
        { "ENV 1", { "ENV 1" }, juce::Colour (0xffe8a840) }, { "ENV 2", { "ENV 2" }, juce::Colour (0xffff6b9d) },
        { "ENV 3", { "ENV 3" }, juce::Colour (0xff2dd4bf) }, { "ENV 4", { "ENV 4" }, juce::Colour (0xffc4b5fd) },
        { "MACRO", { "MACRO" }, DS::ACCENT }, { "CC", { "CC" }, DS::TEXT_MID },
    };
    for (const auto& l : sourceTable)
    {
        auto chip = std::make_unique<PastilleFiltre> (l.label, l.keys, l.colour);
        chip->setName ("source " + juce::String (l.label));
        chip->setTooltip ("Show the rows from " + juce::String (l.label) + " (click again: no longer); alt-click: from " + l.label + " alone");
        chip->onClic = [this] (PastilleFiltre& c, bool solo) { clicPastille (c, solo, true); };
        sourceChips.push_back (std::move (chip));
    }
    // Positions, from 0, of the chips that open a group: 7 is LFO, 12 is ENV, 17 is MACRO. An
    // entry inserted earlier in the table shifts them.
    sourceGroups = { 7, 12, 17 };
    for (const juce::String label : { "S1", "S2", "S3", "S4", "SY1", "SY2", "SY3", "SY4", "PHYS", "MASTER" })
        layerChips.push_back (std::make_unique<PastilleFiltre> (label, juce::StringArray { label }, DS::TEXT_MID));
    const auto& lfoArp = RoutingUi::lfoArpLayer();
    layerChips.push_back (std::make_unique<PastilleFiltre> (lfoArp, juce::StringArray { lfoArp }, DS::TEXT_MID));
    for (auto& chip : layerChips)
    {
        chip->setName ("layer " + chip->libelle);
        chip->setTooltip ("Show the rows on " + chip->libelle + " (click again: no longer); alt-click: on " + chip->libelle + " alone");
        chip->onClic = [this] (PastilleFiltre& c, bool solo) { clicPastille (c, solo, false); };
    }
    // 4 is SY1, 8 is PHYS and 9 is MASTER; the chip appended last, at 10, stays in MASTER's group.
    layerGroups = { 4, 8, 9 };
}

void RoutingFilterChips::addTo (juce::Component& page)
{
    for (auto* list : { &sourceChips, &layerChips })
        for (auto& chip : *list)
            page.addAndMakeVisible (*chip);
}

PastilleFiltre* RoutingFilterChips::chipNamed (const juce::String& label)
{
    for (auto* list : { &sourceChips, &layerChips })
        for (auto& c : *list)
            if (c->libelle == label)
                return c.get();
    return nullptr;
}

// The choice is kept per keyword, not per chip. With LFO 1 chosen, a click on LFO adds LFO 2 to
// LFO 4, and another click removes the four. A click on LFO 1 while the group is lit leaves the
// other three chosen.
void RoutingFilterChips::clicPastille (PastilleFiltre& chip, bool solo, bool sourceRow)
{
    auto& f = RoutingUi::Filtre::session();
    auto& list = sourceRow ? f.sources : f.couches;
    if (solo)
    {
        list.clear();
        list.addArray (chip.motsCles);
    }
    else if (allChosen (chip.motsCles, list))
    {
        for (const auto& k : chip.motsCles)
            list.removeString (k);
    }
    else
    {
        for (const auto& k : chip.motsCles)
            list.addIfNotAlreadyThere (k);
    }
    // The chips still show their old state here; the page's handler reapplies the filter, which
    // calls update.
    if (onChange)
        onChange();
}

void RoutingFilterChips::update (const std::map<juce::String, int>& sourceCounts, const std::map<juce::String, int>& layerCounts)
{
    const auto& f = RoutingUi::Filtre::session();
    for (auto* list : { &sourceChips, &layerChips })
        for (auto& chip : *list)
        {
            const bool source = list == &sourceChips;
            chip->nombre = somme (source ? sourceCounts : layerCounts, chip->motsCles);
            chip->actif = allChosen (chip->motsCles, source ? f.sources : f.couches);
            chip->repaint();
        }
}

int RoutingFilterChips::place (int y, int o)
{
    // The chips of each row wrap at the window's right edge; a group starting a line has no
    // separator before it.
    separators.clear();
    const int droite = 16 + o;
    auto placer = [this, &y, droite, o] (std::vector<std::unique_ptr<PastilleFiltre>>& chips, const std::array<int, 3>& groups)
    {
        const int haut = y;
        int x = 80;
        for (size_t i = 0; i < chips.size(); ++i)
        {
            bool separated = std::find (groups.begin(), groups.end(), (int) i) != groups.end();
            const int cw = chips[i]->largeurVoulue();
            // The separator's 10 pixels count in the fit. For a width of 600 the edge is 616: a 60
            // pixel chip at x 560 would end at 620, so it moves to x 80 on the next line. The x >
            // 80 test keeps a chip too wide for a whole line from leaving a blank line above it.
            if (x > 80 && x + (separated ? 10 : 0) + cw > droite)
            {
                x = 80;
                y += 28;
                separated = false;
            }
            if (separated)
            {
                separators.push_back ({ x + 3, y + 4, 1, 16 });
                x += 10;
            }
            chips[i]->setBounds (x, y + 1, cw, 22);
            x += cw + 6;
        }
        // y is captured by reference, so the layer row starts below the last source line. Two
        // unwrapped rows take 24 + 6 + 24 = 54 pixels, and each extra line adds 28.
        y += 24;
        return juce::Rectangle<int> (16, haut, o, 24);
    };
    sourceRow = placer (sourceChips, sourceGroups);
    y += 6;
    layerRow = placer (layerChips, layerGroups);
    return y;
}

void RoutingFilterChips::paint (juce::Graphics& g) const
{
    g.setColour (DS::TEXT_LO);
    g.setFont (RoutingUi::police (11.0f, true));
    g.drawText ("SOURCE", 16, sourceRow.getY(), 60, sourceRow.getHeight(), juce::Justification::centredLeft, false);
    g.drawText ("LAYER", 16, layerRow.getY(), 60, layerRow.getHeight(), juce::Justification::centredLeft, false);
    g.setColour (DS::BORDER2);
    for (const auto& s : separators)
        g.fillRect (s);
}
