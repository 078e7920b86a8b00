/*
 * Lays overlapping clips out in stacked rows so that clips in the same row never overlap. The
 * clips are walked in order of start and cut into groups linked by overlaps; each group is stacked
 * by itself in two passes, kept rows first and free rows second. The rows given are then
 * remembered by clip id, and the next call reads them back as preferences.
 */
#include "sequencing/LaneRows.h"

namespace Seq
{
int LaneRows::rowBefore (int clipId) const noexcept
{
    if (clipId == 0)
        return -1;
    for (size_t i = 0; i < lastIds.size(); ++i)
        if (lastIds[i] == clipId)
            return lastRows[i];
    return -1;
}

bool LaneRows::fits (int row, const Clip& c) const noexcept
{
    // Touching ends do not count as an overlap: a clip over beats 0 to 4 and one starting at 4 can
    // share a row.
    for (const auto& p : placed)
        if (p.row == row && p.start < c.end() && c.start < p.end)
            return false;
    return true;
}

void LaneRows::stack (const std::vector<Clip>& clips, size_t begin, size_t end)
{
    placed.clear();
    const int size = (int) (end - begin);
    // First the clips that can keep the row they had: a moved clip stays in its row while that
    // row is free where it now lies; then the others, each in the first row free for it.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t k = begin; k < end; ++k)
        {
            const size_t i = order[k];
            const auto& c = clips[i];
            if (pass == 1 && rows[i].row >= 0)
                continue;
            int row = -1;
            if (pass == 0)
            {
                // A group of n clips needs at most n rows, so a remembered row of n or more is
                // given up; a clip alone in its group goes to row 0.
                const int before = size > 1 ? rowBefore (c.id) : -1;
                if (before < 0 || before >= size || ! fits (before, c))
                    continue;
                row = before;
            }
            else
                for (row = 0; ! fits (row, c); ++row) {}
            rows[i].row = row;
            placed.push_back ({ row, c.start, c.end() });
        }
    int count = 1;
    for (const auto& p : placed)
        count = std::max (count, p.row + 1);
    for (size_t k = begin; k < end; ++k)
        rows[order[k]].rows = count;
}

const std::vector<LaneRows::Row>& LaneRows::of (const std::vector<Clip>& clips)
{
    rows.assign (clips.size(), { -1, 1 });
    order.resize (clips.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort (order.begin(), order.end(), [&] (size_t a, size_t b) { return clips[a].start < clips[b].start; });
    size_t groupBegin = 0;
    double groupEnd = 0.0;
    for (size_t k = 0; k < order.size(); ++k)
    {
        const auto& c = clips[order[k]];
        // Clips over 0-4, 2-6 and 6-8 make two groups, since 6 is not below the running end 6. The
        // furthest end counts, not that of the previous clip.
        if (k > groupBegin && c.start >= groupEnd)
        {
            stack (clips, groupBegin, k);
            groupBegin = k;
        }
        groupEnd = k == groupBegin ? c.end() : std::max (groupEnd, c.end());
    }
    if (groupBegin < order.size())
        stack (clips, groupBegin, order.size());
    // Written only after every group is stacked, because rowBefore reads the previous call's rows
    // during stacking.
    lastIds.resize (clips.size());
    lastRows.resize (clips.size());
    for (size_t i = 0; i < clips.size(); ++i)
    {
        lastIds[i] = clips[i].id;
        lastRows[i] = rows[i].row;
    }
    return rows;
}
} // namespace Seq
