#include "ui/midi/MidiPageLayout.h"
#include <algorithm>
#include <tuple>

namespace
{
/** Cuts widths off a span of the tool row, each no wider than what is left. */
struct Span
{
    int left, right, y, h;
    int room() const { return std::max (0, right - left); }
    juce::Rectangle<int> fromLeft (int w) { w = std::min (w, room()); juce::Rectangle<int> r (left, y, w, h); left += w; return r; }
    juce::Rectangle<int> fromRight (int w) { w = std::min (w, room()); right -= w; return { right, y, w, h }; }
    void gapLeft (int w) { left += std::min (w, room()); }
    void gapRight (int w) { right -= std::min (w, room()); }
};
} // namespace

MidiPageLayout MidiPageLayout::compute (int w, int h, bool folded, bool pianoRollShown)
{
    MidiPageLayout l;
    const int top = std::min (h, rowHeight);
    const int rowH = std::max (0, top - 16);
    Span row { 10, 10 + std::max (0, w - 20), 8, rowH };

    // Each child's width, then the gap after it.
    for (auto [box, width, gap] : { std::tuple { &l.save, 64, 6 }, { &l.file, 52, 14 }, { &l.redo, 50, 4 }, { &l.undo, 50, 16 } })
    {
        *box = row.fromRight (width);
        row.gapRight (gap);
    }

    const int left = row.room();
    const int titleWidth = left < 772 ? 0 : std::min (left, 972) - 772;
    l.title = row.fromLeft (titleWidth);
    l.titleShown = titleWidth >= 31;
    row.gapLeft (10);
    for (auto [box, width, gap] : { std::tuple { &l.toStart, 36, 4 }, { &l.play, 36, 4 }, { &l.stop, 36, 4 }, { &l.record, 36, 8 },
                                     { &l.capture, 76, 12 }, { &l.position, 100, 8 }, { &l.tempo, 92, 12 }, { &l.click, 52, 4 },
                                     { &l.countIn, 124, 12 } })
    {
        *box = row.fromLeft (width);
        row.gapLeft (gap);
    }
    // LOOP and SYNC keep their 56 x 40 face, centred on slots that may be narrower.
    const int squareY = 8 + (rowH - 40) / 2;
    auto square = [&] (juce::Rectangle<int> slot) { return juce::Rectangle<int> (slot.getX() - (56 - slot.getWidth()) / 2, squareY, 56, 40); };
    l.loop = square (row.fromLeft (56));
    row.gapLeft (4);
    l.sync = square (row.fromLeft (56));

    const int hh = std::min (h - top, statusHeight);
    l.status = { 14, h - hh, std::max (0, w - 28), std::max (0, hh) };

    const int cx = 4, cy = top + 4, cw = std::max (0, w - 8), ch = std::max (0, h - top - hh - 8);
    const int col = std::min (cw, folded ? railWidth : columnWidth);
    if (folded)
        l.rail = { 4, cy, col, ch };
    else
    {
        l.takes = { 4, cy, col, std::min (ch, 248) };
        const int rest = ch - l.takes.getHeight();
        const int gap = std::min (6, rest);
        l.library = { 4, l.takes.getBottom() + gap, col, rest - gap };
    }
    const int gap = std::min (4, cw - col);
    juce::Rectangle<int> main (cx + col + gap, cy, cw - col - gap, ch);
    if (pianoRollShown)
    {
        // The piano roll takes the larger share: its key rows need the height (four octaves
        // at the default window), the one track of the arrangement does not.
        const int prH = std::min (ch, std::max (300, ch * pianoRollPercent / 100));
        l.pianoRoll = main.removeFromBottom (prH);
    }
    l.arrangement = main;
    return l;
}
