/*
 * Draws a mouse stroke as gesture points onto notes fixed at its first hit. Each drawTo replaces
 * the stretch between the previous mouse point and the new one, which then starts the next
 * stretch.
 */
#include "sequencing/SeqGestureStroke.h"

namespace Seq
{
bool GestureStroke::drawTo (Song& song, std::vector<Note>& notes, double b, int e, int kind)
{
    if (targets.empty())
    {
        const bool anySelected = std::any_of (notes.begin(), notes.end(), [] (const Note& n) { return n.selected; });
        for (size_t i = 0; i < notes.size(); ++i)
            if (anySelected ? notes[i].selected : (b >= notes[i].start && b < notes[i].start + notes[i].length))
                targets.push_back (i);
        if (targets.empty())
            return false;
        // Under a new id, a note already sounding is no longer found by the engine's gesture pass,
        // so the drawn points are heard from its next start.
        for (auto i : targets)
            notes[i].id = song.nextNoteId++;
        song.reindex();
    }
    const double g = started ? previousBeat : b;
    const int h0 = started ? previousValue : e;
    const double lo = std::min (b, g), hi = std::max (b, g);
    // A move of 0.1 beat gives ceil (6.4) = 7 steps; a click without movement still gives one.
    const int n = std::max (1, (int) std::ceil (pointsPerBeat * (hi - lo)));
    for (auto i : targets)
    {
        if (i >= notes.size())
            continue;
        auto& note = notes[i];
        const double s = note.start;
        if (hi - s < -0.1 || lo - s > note.length + 8.0)
            continue;
        auto& pts = note.gestures;
        pts.erase (std::remove_if (pts.begin(), pts.end(), [&] (const Expr& p)
                   { return p.kind == kind && p.time >= lo - s - 1e-6 && p.time <= hi - s + 1e-6; }),
                   pts.end());
        for (int j = 0; j <= n; ++j)
        {
            // f follows the drawing direction: drawn leftwards, lo is the new end, so f falls from
            // 1 to 0.
            const double f = b >= g ? (double) j / n : 1.0 - (double) j / n;
            pts.push_back ({ std::max (earliest, lo + (hi - lo) * j / n - s), kind, (int) std::round (h0 + (e - h0) * f) });
        }
        // Stable, so that points clamped to the same earliest time keep their order.
        std::stable_sort (pts.begin(), pts.end(), [] (const Expr& x, const Expr& y) { return x.time < y.time; });
    }
    previousBeat = b;
    previousValue = e;
    started = true;
    return true;
}
} // namespace Seq
