/*
 * Turns the catalogue of modulation records into a filtered list of rows with aligned columns.
 * refresh() drops the rows, collects the entries again and makes one hidden row per source that
 * holds a depth; appliquerFiltre() then decides which rows show, and placer() gives them columns
 * and bounds below the painted header. An edit in a row goes straight into the processor's record
 * and reaches this component only as a callback, while frameTick() lets the visible rows pick up
 * changes made elsewhere.
 */
#include "ui/routing/MpeKnobBrowser.h"
#include "ui/routing/RoutingUi.h"
#include "ui/style/Palette.h"

MpeKnobBrowser::MpeKnobBrowser (OndavellProcessor& p) : processor (p)
{
    setName ("mpeBrowser");
}

MpeKnobBrowser::~MpeKnobBrowser()
{
    // Cleared before the members go, so a rebuild still queued in the message loop finds a null
    // reference and does nothing.
    masterReference.clear();
}

juce::String MpeKnobBrowser::layerOf (const MpeKnobRow& row)
{
    if (row.group.startsWith ("LFO") || row.group == "ARP")
        return RoutingUi::lfoArpLayer();
    return row.group;
}

void MpeKnobBrowser::refresh()
{
    for (auto& row : rows)
        removeChildComponent (row.get());
    rows.clear();
    entries.clear();
    collectMpeKnobEntries (processor, entries);
    for (const auto& entry : entries)
    {
        const int count = mpeActiveSources (*entry.amounts);
        for (int s = 0; s < MpeSources::count; ++s)
        {
            if (std::abs (mpeDepth (*entry.amounts, s)) <= MpeSources::threshold)
                continue;
            auto row = std::make_unique<MpeKnobRow> (entry, s);
            // Rise and Fall belong to the record, not to the source: a record with depths on PRESS
            // and LFO 1 gives two rows that edit the same two times.
            row->shared = count > 1;
            const auto tip = count >= 2 ? "Rise/Fall shared by " + juce::String (count) + " routings on " + row->group + " " + row->name
                                        : juce::String();
            row->riseSlider.setTooltip (tip.isNotEmpty() ? tip : juce::String ("Rise: the time the modulation takes to go up"));
            row->fallSlider.setTooltip (tip.isNotEmpty() ? tip : juce::String ("Fall: the time the modulation takes to go down"));
            // The browser's onEdit is looked up at call time, so a listener set after refresh() is
            // still reached.
            row->onEdit = [this] { if (onEdit) onEdit(); };
            row->onRebuild = [this] { reconstruireBientot(); };
            // Added hidden; the filter pass at the end of refresh() decides whether the row shows.
            addChildComponent (*row);
            rows.push_back (std::move (row));
        }
    }
    appliquerFiltre();
}

void MpeKnobBrowser::reconstruireBientot()
{
    // A row asks for this from its own delete button, and refresh() destroys that row, so the work
    // must wait until the button's callback has returned.
    juce::WeakReference<MpeKnobBrowser> self (this);
    juce::MessageManager::callAsync ([self]
    {
        if (auto* b = self.get())
            b->refresh();
    });
}

void MpeKnobBrowser::appliquerFiltre()
{
    const auto& f = RoutingUi::Filtre::session();
    visibleCount = 0;
    for (auto& row : rows)
    {
        const auto src = mpeSrcLabel (row->source);
        // The third argument is the searchable text, for example "LFO 1 S2 TUNE".
        const bool ok = f.accepte (src, { layerOf (*row) }, src + " " + row->group + " " + row->name);
        row->setVisible (ok);
        visibleCount += ok ? 1 : 0;
    }
    // The count is complete before the layout and the callback, so a listener can read
    // getVisibleCount() at once.
    placer();
    repaint();
    if (onLayoutChange)
        onLayoutChange();
}

void MpeKnobBrowser::placer()
{
    // One layer and one parameter column for every row, as wide as the widest of them, so that
    // the columns line up under their titles and no name ends early.
    int groupWidth = 40, nameWidth = 0;
    bool curve = false;
    for (auto& row : rows)
    {
        groupWidth = juce::jmax (groupWidth, row->groupWidthNeeded());
        nameWidth = juce::jmax (nameWidth, row->nameWidthNeeded());
        curve = curve || row->miniCurve != nullptr;
    }
    // 28 for the title bar plus 22 for the column titles, as in paint(); three visible rows land
    // at 50, 82 and 114.
    int y = 50;
    for (auto& row : rows)
    {
        row->setColumns (groupWidth, nameWidth, curve);
        if (row->isVisible())
        {
            row->setBounds (0, y, getWidth(), 32);
            y += 32;
        }
    }
}

void MpeKnobBrowser::resized()
{
    placer();
}

bool MpeKnobBrowser::occupe() const
{
    for (auto& row : rows)
        if (row->occupe())
            return true;
    return false;
}

bool MpeKnobBrowser::frameTick()
{
    bool changed = false;
    // No early exit: each visible row must tick to stay current, even once a change is known.
    for (auto& row : rows)
        if (row->isVisible() && row->tick())
            changed = true;
    return changed;
}

void MpeKnobBrowser::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.setColour (DS::BG1);
    g.fillRect (0, 0, w, juce::jmin (h, 28));
    g.setColour (DS::ACCENT);
    g.fillRect (0, 0, 3, 28);
    g.setColour (DS::TEXT_HI);
    g.setFont (RoutingUi::police (12.0f, true));
    g.drawText (juce::String (juce::CharPointer_UTF8 ("MPE \xc2\xb7 LFO \xc2\xb7 ENV")), 14, 0, 300, 28, juce::Justification::centredLeft, false);
    g.setColour (DS::TEXT_MID);
    g.setFont (RoutingUi::mono (12.0f));
    g.drawText (juce::String (visibleCount) + " / " + juce::String ((int) rows.size()), 0, 0, w - 12, 28,
                juce::Justification::centredRight, false);

    // A low component shrinks the band instead of giving it a negative height: at height 40 it
    // gets 12, at 20 it gets 0.
    const int bandY = juce::jmin (h, 28), bandH = juce::jmin (h - bandY, 22);
    g.setColour (DS::BG2);
    g.fillRect (0, bandY, w, bandH);
    if (! rows.empty())
    {
        g.setColour (DS::TEXT_MID);
        g.setFont (RoutingUi::police (11.0f, true));
        const auto& first = *rows.front();
        const int barX = first.bar.getX(), groupX = first.getGroupArea().getX(), nameX = first.getNameArea().getX();
        // RISE and FALL repeat the arithmetic of MpeKnobRow::resized(): margin 12, button 24, gap
        // 8 and slider 64 put Fall at w - 108, and another 72 puts Rise at w - 180. Change both
        // together.
        const std::tuple<const char*, int, int> titles[] = { { "SOURCE", 12, 64 }, { "LAYER", groupX, 60 }, { "PARAMETER", nameX, 120 },
                                                             { "AMOUNT", barX + 4, 80 }, { "RISE", w - 180, 64 }, { "FALL", w - 108, 64 } };
        for (const auto& [text, x, tw] : titles)
            g.drawText (text, x, bandY, tw, 22, juce::Justification::centredLeft, false);
    }
    if (visibleCount == 0)
    {
        const int y = bandY + bandH;
        g.setColour (DS::TEXT_MID);
        g.setFont (RoutingUi::police (13.0f, false));
        g.drawText (rows.empty() ? "Aucun routage MPE, LFO ou ENV dans ce preset." : "Aucun routage ne correspond au filtre.",
                    14, y, juce::jmax (w - 28, 0), juce::jmin (h - y, 32), juce::Justification::centredLeft, false);
    }
}
