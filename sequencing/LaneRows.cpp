#include "sequencing/LaneRows.h"

namespace Seq
{
const std::vector<LaneRows::Row>& LaneRows::of (const std::vector<Clip>& clips)
{
    rows.assign (clips.size(), {});
    order.resize (clips.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort (order.begin(), order.end(), [&] (size_t a, size_t b) { return clips[a].start < clips[b].start; });
    rowEnds.clear();
    size_t groupBegin = 0;
    double groupEnd = 0.0;
    auto closeGroup = [this, &groupBegin] (size_t next)
    {
        for (size_t k = groupBegin; k < next; ++k)
            rows[order[k]].rows = (int) rowEnds.size();
        rowEnds.clear();
        groupBegin = next;
    };
    for (size_t k = 0; k < order.size(); ++k)
    {
        const auto& c = clips[order[k]];
        if (k > groupBegin && c.start >= groupEnd)
            closeGroup (k);
        size_t row = 0;
        while (row < rowEnds.size() && rowEnds[row] > c.start)
            ++row;
        if (row == rowEnds.size())
            rowEnds.push_back (c.end());
        else
            rowEnds[row] = c.end();
        rows[order[k]].row = (int) row;
        groupEnd = k == groupBegin ? c.end() : std::max (groupEnd, c.end());
    }
    closeGroup (order.size());
    return rows;
}
} // namespace Seq
