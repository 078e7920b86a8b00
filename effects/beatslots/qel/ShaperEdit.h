#pragma once
#include "core/realtime/Handover.h"
#include "effects/beatslots/qel/ShaperCurveTable.h"
#include "effects/beatslots/qel/ShaperSettings.h"
#include <atomic>
#include <functional>

namespace qel
{
/** What the audio thread plays: a whole settings record and, built from it when it was
    published, the table of each stage's current curve (the curve of its division). */
struct ShaperSnapshot
{
    explicit ShaperSnapshot (const ShaperSettings& s) : settings (s) {}

    ShaperSettings settings;
    ShaperCurveTable curves[kShaperStages];
};

/** The editing side of one Shaper: the message thread's settings record and its hand-over to the
    audio thread. An edit changes `settings()` and then calls publish(), which hands a whole copy
    over; the engine takes the newest copy at the top of each block, so it never sees half an
    edit. Editors and state readers hold this object by shared pointer, so a replaced Shaper never
    leaves them with freed memory. The engine reports each stage's phase back through relaxed
    atomics.
    At most kMaxHeld records are held at once: while the audio thread takes none (no device, or
    the slot is not processed), further edits stay in the record and are published by the next
    publish() or collectGarbage() once the audio thread has caught up, so a long drag never piles
    up copies.
    Thread: settings / edit / publish / collectGarbage on the message thread (publish allocates);
    acquire and the phase writes on the audio thread; phase reads any. */
class ShaperEdit
{
public:
    /** Records held at most (the one playing, and edits the audio thread has not taken yet):
        about 115 kB each, so under 2 MB however long a drag runs without audio. */
    static constexpr size_t kMaxHeld = 16;

    ShaperEdit();

    /** The message thread's record (the truth for saving and editing). */
    ShaperSettings& settings() noexcept { return record; }
    const ShaperSettings& settings() const noexcept { return record; }

    /** Hands a copy of the record to the audio thread, with the table of each stage's current
        curve (a curve unchanged since the last publish keeps its table); when kMaxHeld records
        are held, the copy waits for collectGarbage() (pending() is then true). */
    void publish();

    /** Applies a change to the record and publishes it. */
    void edit (const std::function<void (ShaperSettings&)>& change);

    /** Audio thread, top of block: the newest published snapshot (never null once built). */
    const ShaperSnapshot* acquire() noexcept { return slot.acquire(); }

    /** Frees records the audio thread has let go of, then publishes a waiting edit. Thread: message. */
    void collectGarbage();

    /** True while an edit waits to be published. */
    bool pending() const noexcept { return waiting; }
    /** Records held now (published and not yet freed). */
    size_t numHeld() const noexcept { return slot.numHeld(); }

    /** Each stage's position in its cycle after the last block. */
    float stagePhase (int stage) const noexcept { return phases[stage].load (std::memory_order_relaxed); }
    void setStagePhase (int stage, float p) noexcept { phases[stage].store (p, std::memory_order_relaxed); }

private:
    ShaperSettings record;
    PublishedSlot<ShaperSnapshot> slot;
    std::atomic<float> phases[kShaperStages];
    bool waiting = false;

    void publishNow();
};
} // namespace qel
