/*
 * Turns the edited record into snapshots for the audio thread. publish() frees released snapshots
 * before counting those held, then either builds a new one or sets the waiting flag, which
 * collectGarbage() retries. Edits made while waiting merge, since the record is copied only when
 * published.
 */
#include "effects/beatslots/qel/ShaperEdit.h"
#include <algorithm>

namespace qel
{
ShaperEdit::ShaperEdit()
{
    for (auto& p : phases) p.store (0.0f, std::memory_order_relaxed);
    publishNow();
}

void ShaperEdit::publish()
{
    slot.collectGarbage();
    if (slot.numHeld() >= kMaxHeld)
    {
        waiting = true;
        return;
    }
    publishNow();
}

void ShaperEdit::collectGarbage()
{
    slot.collectGarbage();
    if (waiting)
        publish();
}

void ShaperEdit::publishNow()
{
    waiting = false;
    auto next = std::make_unique<ShaperSnapshot> (record);
    const ShaperSnapshot* previous = slot.latestPublished();
    for (int st = 0; st < kShaperStages; ++st)
    {
        const int d = std::clamp (record.stageDivision[st], 0, kShaperDivisions - 1);
        const ShaperPt* points = record.stages[st].curves[d];
        const int count = record.stages[st].pointCount[d];
        // Copying a matching table skips refitting its cells, so dragging a point on one stage
        // rebuilds one table, not ten.
        if (previous != nullptr && previous->curves[st].builtFrom (points, count))
            next->curves[st] = previous->curves[st];
        else
            next->curves[st].build (points, count);
    }
    slot.publish (std::move (next));
}

void ShaperEdit::edit (const std::function<void (ShaperSettings&)>& change)
{
    change (record);
    publish();
}
} // namespace qel
