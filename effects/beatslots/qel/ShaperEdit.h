#pragma once
#include "app/core/Handover.h"
#include "effects/beatslots/qel/ShaperSettings.h"
#include <atomic>
#include <functional>

namespace qel
{
/** The editing side of one Shaper: the message thread's settings record and its hand-over to the
    audio thread. An edit changes `settings()` and then calls publish(), which hands a whole copy
    over; the engine takes the newest copy at the top of each block, so it never sees half an
    edit. Editors and state readers hold this object by shared pointer, so a replaced Shaper never
    leaves them with freed memory. The engine reports each stage's phase back through relaxed
    atomics.
    Thread: settings / edit / publish / collectGarbage on the message thread (publish allocates);
    acquire and the phase writes on the audio thread; phase reads any. */
class ShaperEdit
{
public:
    ShaperEdit();

    /** The message thread's record (the truth for saving and editing). */
    ShaperSettings& settings() noexcept { return record; }
    const ShaperSettings& settings() const noexcept { return record; }

    /** Hands a copy of the record to the audio thread. */
    void publish();

    /** Applies a change to the record and publishes it. */
    void edit (const std::function<void (ShaperSettings&)>& change);

    /** Audio thread, top of block: the newest published record (never null once built). */
    const ShaperSettings* acquire() noexcept { return slot.acquire(); }

    /** Frees records the audio thread has let go of. Thread: message. */
    void collectGarbage() { slot.collectGarbage(); }

    /** Each stage's position in its cycle after the last block. */
    float stagePhase (int stage) const noexcept { return phases[stage].load (std::memory_order_relaxed); }
    void setStagePhase (int stage, float p) noexcept { phases[stage].store (p, std::memory_order_relaxed); }

private:
    ShaperSettings record;
    PublishedSlot<ShaperSettings> slot;
    std::atomic<float> phases[kShaperStages];
};
} // namespace qel
