#pragma once
#include "sequencing/SeqSong.h"

namespace Seq
{
/** Where the clips sit in the track's lane. Clips that sound at the same time (the parts of an
    imported MIDI file) share the lane's height as stacked rows; a clip that overlaps no other has
    the whole lane. Each group of clips linked by overlaps is stacked on its own: a clip takes the
    first row free for it (earlier start first, then clip order), except that a clip keeps the
    row it had at the last call while that row is still free for it: a dragged clip stays in its
    row rather than jumping to another whenever it passes a neighbour's start. The buffers are
    kept from call to call, so a steady paint allocates nothing. Thread: message (the caller
    holds the song's lock while it reads the clips). */
class LaneRows
{
public:
    struct Row
    {
        int row = 0, rows = 1;
        bool operator== (const Row& o) const noexcept { return row == o.row && rows == o.rows; }
    };

    /** The row of every clip, in the order of `clips`; valid until the next call. */
    const std::vector<Row>& of (const std::vector<Clip>& clips);

    /** The band of a row inside a lane band starting at `top`, `height` high: rows are parted by
        a gap of 2 pixels. */
    static juce::Range<float> band (float top, float height, Row r) noexcept
    {
        const float each = height / (float) std::max (1, r.rows);
        return { top + each * (float) r.row, top + each * (float) (r.row + 1) - (r.rows > 1 ? 2.0f : 0.0f) };
    }

private:
    struct Placed
    {
        int row;
        double start, end;
    };
    /** The row clip `clipId` had at the last call; -1 when none (or id 0, which names no clip). */
    int rowBefore (int clipId) const noexcept;
    /** True when no clip placed in `row` of the group overlaps `c`. */
    bool fits (int row, const Clip& c) const noexcept;
    /** Gives rows to the clips order[begin..end), a group linked by overlaps. */
    void stack (const std::vector<Clip>& clips, size_t begin, size_t end);

    std::vector<Row> rows;
    std::vector<size_t> order;
    std::vector<Placed> placed;        // the clips of the group being stacked, with their rows
    std::vector<int> lastIds, lastRows; // the rows given at the last call, by clip id
};
} // namespace Seq
