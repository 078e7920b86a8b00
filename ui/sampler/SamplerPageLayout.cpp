/*
 * Computes a rectangle for each named part of the page from the page size alone, then paints the
 * background those rectangles imply. compute works from top to bottom: header, toolbar, card band,
 * then panels, each taking its height from what the parts above leave. Inside a card, a Row cursor
 * moves from left to right and cuts whatever no longer fits. compute also fills `cardAreas`, which
 * paintBackdrop reads by index, so the order of that array ties the two together.
 */
#include "ui/sampler/SamplerPageLayout.h"
#include "ui/kit/OpaqueCover.h"
#include "ui/style/SynthUI.h"

namespace
{
/** Lays items left to right from `x` up to `right`, each width and gap cut to what is left. */
struct Row
{
    // `x` moves only forward and stops at `right`. With { 6, 100 }, an 88 wide item goes at 6, a
    // gap of 6 then reaches 100, and the next item gets width 0.
    int x, right;
    int width (int w) const { return juce::jlimit (0, juce::jmax (0, right - x), w); }
    /** The x of an item `w` wide, moving past it. */
    int take (int w)
    {
        const int at = x;
        x += width (w);
        return at;
    }
    void gap (int g) { x += juce::jlimit (0, juce::jmax (0, right - x), g); }
};

/** Knob columns of a card: caption (16 high) at top + 26, control (80 high) at top + 42; the gap
    between columns is 6 plus `spread`, what a card wider than its design gives each column. */
void columns (SamplerPageLayout& l, Row& row, int top, std::initializer_list<const char*> names, int spread = 0)
{
    // The gap goes before each column but the first, so the row ends at the edge of the last
    // control and the caller chooses the gap that follows.
    bool first = true;
    for (const char* name : names)
    {
        if (! first)
            row.gap (6 + spread);
        first = false;
        // The width must be read before take, which moves `x` and so shrinks what is left.
        const int w = row.width (88);
        const int x = row.take (88);
        l.places[juce::String (name) + "Caption"] = { x, top + 26, w, 16 };
        l.places[name] = { x, top + 42, w, 80 };
    }
}
} // namespace

juce::Rectangle<int> SamplerPageLayout::operator[] (const juce::String& name) const
{
    // Uses find because operator[] of a map would insert an empty entry, which a const method
    // cannot do.
    const auto it = places.find (name);
    return it == places.end() ? juce::Rectangle<int>() : it->second;
}

SamplerPageLayout SamplerPageLayout::compute (int W, int H, bool mapFullscreen)
{
    SamplerPageLayout l;
    const int hh = juce::jmin (H, 28);
    l.headerHeight = hh;
    l.mapFullscreen = mapFullscreen;
    // The page keeps a 6 px margin on each side, and the same above and below the content under
    // the header.
    const int cw = juce::jmax (W - 12, 0), ch = juce::jmax (H - hh - 12, 0);
    if (mapFullscreen)
    {
        // The button ends at the right margin and the map runs down to the bottom one: on a 1200 x
        // 800 page the button spans x 1166..1194 and the map y 60..794. `cardAreas` stays empty in
        // this mode.
        l.places["mapFullscreenButton"] = { cw - 22, hh + 6, 28, 22 };
        l.places["regionMap"] = { 6, hh + 32, cw, juce::jmax (ch - 26, 0) };
        return l;
    }
    l.wide = cw >= 1178;
    // Past its design width (a page of 1200) the wide layout grows to fill the page: the cards
    // share the extra width, their columns spread apart, and the panels below widen.
    // The two-band layout grows the same way past its design width (a page of 800): the ZONE and FILTER
    // cards share the extra width of the upper band, and the OUTPUT card takes what the LAYER card
    // leaves of the lower.
    const int extra = juce::jmax (0, cw - (l.wide ? 1188 : 788));
    // The filter takes the remainder, so integer division loses no pixel. At a width of 1400
    // `extra` is 200, shared as 100, 60 and 40; in two bands at 1000 it is also 200, shared as 150
    // and 50 in the upper band.
    const int zoneExtra = l.wide ? extra / 2 : extra * 3 / 4;
    const int layerExtra = l.wide ? extra * 3 / 10 : extra / 2;
    const int filterExtra = l.wide ? extra - zoneExtra - layerExtra : extra - zoneExtra;
    // 1178 is the three card columns with their gaps, 574 + 6 + 394 + 6 + 198; 778 is ZONE and
    // FILTER alone, 574 + 6 + 198.
    const int A = juce::jmin (l.wide ? 1178 + extra : 778 + extra, cw);
    const int left = 6, right = 6 + A;

    // Toolbar.
    const int rh = juce::jmin (ch, 26), ty = hh + 6;
    Row bar { left, right };
    auto put = [&] (const char* name, int w, int gapAfter)
    {
        const int width = bar.width (w);
        l.places[name] = { bar.take (w), ty, width, rh };
        bar.gap (gapAfter);
    };
    put ("fileButton", 88, 14);
    put ("addZoneButton", 62, 4);
    put ("removeZoneButton", 62, 4);
    put ("duplicateZoneButton", 42, 14);
    put ("renameButton", 86, 0);
    {
        // These two are placed from the right edge inwards, apart from the `bar` cursor, so they
        // stay in the corner as the page widens.
        const int mw = juce::jmin (26, A), mx = right - mw;
        l.places["mapFullscreenButton"] = { mx, ty + 1, mw, juce::jmax (rh - 2, 0) };
        const int g = juce::jmin (4, mx - left), tw = juce::jmin (26, juce::jmax (0, mx - g - left));
        l.places["tunerButton"] = { mx - g - tw, ty + 1, tw, juce::jmax (rh - 2, 0) };
    }

    // Card band.
    const int y = ty + rh + juce::jmin (4, ch - rh);
    const int rest = juce::jmax (0, ch - rh - 4);
    // 266 is two cards of 130 with a gap of 6, LAYER over OUTPUT. 394 is an upper band of 258, a
    // gap of 6 and a lower band of 130.
    const int G = juce::jmin (rest, l.wide ? 266 : 394);
    juce::Rectangle<int> zone, layer, output, filter;
    auto clipW = [right] (int x, int w) { return juce::jlimit (0, juce::jmax (0, right - x), w); };
    if (l.wide)
    {
        zone = { 6, y, clipW (6, 574 + zoneExtra), G };
        const int lh = juce::jmin (G, 130), lx = 586 + zoneExtra, fx = lx + 400 + layerExtra;
        layer = { lx, y, clipW (lx, 394 + layerExtra), lh };
        const int og = juce::jmin (G - lh, 6);
        // OUTPUT gives up height before LAYER does: with G at 200, LAYER keeps 130 and OUTPUT gets
        // 64.
        output = { lx, y + lh + og, clipW (lx, 394 + layerExtra), juce::jlimit (0, 130, G - lh - 6) };
        filter = { fx, y, clipW (fx, 198 + filterExtra), G };
    }
    else
    {
        // The upper band takes its 258 first and the lower one gets the rest: with G at 300, that
        // is 36 after the gap.
        const int zh = juce::jmin (G, 258), zw = juce::jmin (A, 574 + zoneExtra);
        zone = { 6, y, zw, zh };
        const int fg = juce::jmin (A - zw, 6);
        filter = { 6 + zw + fg, y, juce::jmin (A - zw - fg, 198 + filterExtra), zh };
        const int lg = juce::jmin (G - zh, 6), lw = juce::jmin (A, 394 + layerExtra);
        layer = { 6, y + zh + lg, lw, G - zh - lg };
        const int og = juce::jmin (A - lw, 6);
        output = { 6 + lw + og, layer.getY(), juce::jmax (0, A - lw - og), layer.getHeight() };
    }
    l.places["zoneCard"] = zone;
    l.places["layerCard"] = layer;
    l.places["outputCard"] = output;
    l.places["filterCard"] = filter;
    // Centres a block in the card's height less 34 px for the title. The result does not include
    // the title: the offsets of 26 and more added by its users clear it. A ZONE card 266 high with
    // a block of 196 gives 18 below the card's top.
    auto blockTop = [] (juce::Rectangle<int> card, int block) { return card.getY() + (card.getHeight() - 34 - block) / 2; };

    // ZONE card.
    {
        // 196 is two rows of columns, 96 each, with 4 between them.
        const int bh = juce::jlimit (0, 196, zone.getHeight() - 34), top = blockTop (zone, bh);
        Row row { zone.getX() + 8, zone.getX() + 8 + juce::jmax (0, zone.getWidth() - 16) };
        columns (l, row, top, { "volumeKnob", "rootSlider", "noteMinSlider", "noteMaxSlider" }, zoneExtra / 6);
        row.gap (6);
        row.gap (2);
        // The Row is taken by value, so each line of buttons starts at the same x and `row` itself
        // does not move. The 4 px cut from each cell are the gap to the next button.
        auto cells = [&] (Row r, int ry, int rhh, std::initializer_list<std::pair<const char*, int>> items)
        {
            for (auto [name, w] : items)
            {
                const int cellW = r.width (w);
                const int x = r.take (w);
                l.places[name] = { x, ry, juce::jmax (0, cellW - 4), rhh };
            }
        };
        row.gap (zoneExtra / 6);
        // Three lines of buttons beside the knobs, from the captions' level, 23 apart; a line the
        // card's band has no room for is left out whole rather than cut.
        const int band = juce::jmin (bh, 112);
        auto line = [&] (int k) { return top + 29 + 23 * k; };
        // A line shows from a `band` of 49, 72 and 95 px respectively. At 80 the third has only 5
        // px left and gets height 0.
        auto lineH = [&] (int k) { return top + band - line (k) >= 20 ? 20 : 0; };
        cells (row, line (0), lineH (0), { { "loopButton", 56 }, { "findButton", 46 }, { "layerModeButton", 54 } });
        cells (row, line (1), lineH (1), { { "noteOffButton", 72 }, { "velButton", 40 }, { "previewButton", 64 } });
        cells (row, line (2), lineH (2), { { "followButton", 78 }, { "fixedPitchButton", 84 } });
        const int b = juce::jmin (bh, 96);
        Row row2 { zone.getX() + 8, zone.getX() + 8 + juce::jmax (0, zone.getWidth() - 16) };
        // Six columns of 88 with five gaps of 6 fill the 558 px inside a ZONE card of design width
        // exactly, so there is no room for a wider column.
        columns (l, row2, top + b + juce::jmin (bh - b, 4), { "velMinSlider", "velMaxSlider", "zoneCoarseKnob",
                                                             "zoneFineKnob", "zonePanKnob", "xfadeSlider" }, zoneExtra / 6);
    }
    // LAYER card.
    {
        const int bh = juce::jlimit (0, 96, layer.getHeight() - 34), top = blockTop (layer, bh);
        Row row { layer.getX() + 8, layer.getX() + 8 + juce::jmax (0, layer.getWidth() - 16) };
        columns (l, row, top, { "glideKnob", "tuneKnob", "fineKnob" }, layerExtra / 4);
        row.gap (6 + layerExtra / 4);
        // The buttons take the width the knobs leave: 92 px at the design width, and 107 when
        // `layerExtra` is 60, as three of its quarters go into gaps.
        const int x = row.x + juce::jmin (2, row.right - row.x), w = juce::jmax (0, row.right - row.x - 4);
        // 62 is both buttons and the 6 px between them, centred on the height of the knob columns.
        l.places["monoButton"] = { x, top + (bh - 62) / 2 + 26, w, 28 };
        l.places["legatoButton"] = { x, top + (bh - 62) / 2 + 60, w, 28 };
    }
    // OUTPUT card.
    {
        const int top = output.getY() + juce::jmax (output.getHeight() - 34 - 96, 0) / 2;
        Row row { output.getX() + 8, output.getX() + 8 + juce::jmax (0, output.getWidth() - 16) };
        // In the wide layout the spread equals the LAYER card's, so the knobs of the two stacked
        // cards line up. In two bands it is a quarter of the width beyond 292, which is three
        // columns, two gaps and the side insets.
        columns (l, row, top, { "gainKnob", "panKnob", "outputKnob" }, (l.wide ? layerExtra : juce::jmax (0, output.getWidth() - 292)) / 4);
    }
    // FILTER card.
    {
        // 224 is the button row of 24 and two knob rows of 96, with 4 between them. With the
        // title's 34 it makes the 258 of the upper band.
        const int bh = juce::jlimit (0, 224, filter.getHeight() - 34), top = blockTop (filter, bh);
        Row row { filter.getX() + 8, filter.getX() + 8 + juce::jmax (0, filter.getWidth() - 16) };
        const int bhh = juce::jmin (bh, 24) - 4;
        const int fw = row.width (52);
        l.places["filterButton"] = { row.take (52), top + 28, fw, bhh };
        row.gap (4);
        for (const char* name : { "lpButton", "hpButton", "bpButton" })
        {
            const int cellW = row.width (32);
            const int x = row.take (32);
            l.places[name] = { x + juce::jmin (1, cellW), top + 28, juce::jmin (30, juce::jmax (0, cellW - 1)), bhh };
        }
        const int rowTop = top + juce::jmin (bh, 24) + 4;
        Row r1 { filter.getX() + 8, filter.getX() + 8 + juce::jmax (0, filter.getWidth() - 16) };
        // Two columns have a single gap, so it takes the whole of `filterExtra`.
        columns (l, r1, rowTop, { "cutoffKnob", "resoKnob" }, filterExtra);
        const int rest2 = bh - juce::jmin (bh, 24) - 4, b = juce::jmin (rest2, 96);
        Row r2 { filter.getX() + 8, filter.getX() + 8 + juce::jmax (0, filter.getWidth() - 16) };
        columns (l, r2, rowTop + b + juce::jmin (rest2 - b, 4), { "filterKeyKnob", "gainKeyKnob" }, filterExtra);
    }

    // Panels.
    const int py = y + G + juce::jmin (juce::jmax (rest - G, 0), 6);
    const int r = juce::jmax (0, hh + 6 + ch - py);
    const int t = juce::jmin (A / 2, 340 + extra / 4);
    const int g = juce::jmin (A - t, 6), c = juce::jmax (0, A - t - g);
    // The map gets two fifths of the panel height but at least 158, or all of it when there is
    // less. On a 1200 x 800 page `r` is 458: the map gets 183 and the waveform 269 after the gap.
    const int m = juce::jlimit (juce::jmin (158, r), r, 2 * r / 5);
    l.places["tablePanel"] = { 6, py, t, r };
    l.places["mapPanel"] = { 6 + t + g, py + r - m, c, m };
    l.places["waveformPanel"] = { 6 + t + g, py, c, r - m - juce::jmin (r - m, 6) };
    for (auto [panel, view] : { std::pair { "tablePanel", "sampleTable" }, { "waveformPanel", "waveform" }, { "mapPanel", "regionMap" } })
    {
        const auto p = l.places[panel];
        l.places[view] = { p.getX() + 4, p.getY() + 4, juce::jmax (0, p.getWidth() - 8), juce::jmax (0, p.getHeight() - 8) };
    }
    // paintBackdrop gives titles to the first four by index and draws the others as plain panels,
    // so keep this order.
    l.cardAreas = { zone, layer, filter, output, l.places["tablePanel"], l.places["waveformPanel"], l.places["mapPanel"] };
    return l;
}

void SamplerPageLayout::paintBackdrop (juce::Graphics& g, int W, int H, const juce::String& title) const
{
    {
        // The cards and panels below cover most of the page: the page colour goes only around them.
        juce::Graphics::ScopedSaveState around (g);
        // The clip is restored at the end of this block; otherwise the cards drawn below would be
        // cut too.
        if (! mapFullscreen)
            for (const auto& card : cardAreas)
                excludeCardInside (g, card, SynthUI::CARD);
        g.fillAll (SynthUI::PAGE);
    }
    const int hh = headerHeight;
    g.setColour (SynthUI::INSET);
    g.fillRect (0, 0, W, hh);
    if (H > 0)
    {
        g.setColour (SynthUI::BORDER);
        g.fillRect (0, hh - 1, W, 1);
    }
    g.setColour (SynthUI::ACCENT);
    g.fillEllipse (10.0f, (float) ((hh - 1) / 2 - 3), 6.0f, 6.0f);
    g.setColour (SynthUI::TEXT_HI);
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.drawText (title, 24, 0, juce::jmax (W - 24, 0), hh - 1, juce::Justification::centredLeft, true);
    if (mapFullscreen)
        return;
    // In the order of `cardAreas`, where FILTER comes before OUTPUT.
    static const juce::String cardTitles[] = { "ZONE", "LAYER", "FILTER", "OUTPUT" };
    for (size_t i = 0; i < 4; ++i)
        if (const auto r = cardAreas[i]; r.getWidth() > 0 && r.getHeight() > 0)
            SynthUI::drawCard (g, r, cardTitles[i], 24, {});
    for (size_t i = 4; i < cardAreas.size(); ++i)
        if (const auto r = cardAreas[i].toFloat(); r.getWidth() > 0 && r.getHeight() > 0)
        {
            // The half pixel inset puts the 1 px outline on whole pixels instead of blurring it
            // across two.
            const juce::Rectangle<float> box (r.getX() + 0.5f, r.getY() + 0.5f, juce::jmax (r.getWidth() - 1.0f, 0.0f),
                                              juce::jmax (r.getHeight() - 1.0f, 0.0f));
            g.setColour (SynthUI::CARD);
            g.fillRoundedRectangle (box, 8.0f);
            g.setColour (SynthUI::BORDER);
            g.drawRoundedRectangle (box, 8.0f, 1.0f);
        }
}
