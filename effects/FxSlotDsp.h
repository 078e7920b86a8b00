#pragma once
#include "core/realtime/Handover.h"
#include "core/modulation/ModAmounts.h"
#include "effects/FxEffect.h"
#include "effects/FxGrainState.h"
#include "effects/FxSlotState.h"
#include <memory>

struct FxSlotParams;

/** An effect object built on the message thread for one slot, with the type it was built for. */
struct FxBuiltEffect
{
    int type = 0;
    std::unique_ptr<FxEffect> effect;
};

/** The processing frame of one slot: decides whether the slot runs, evaluates and smooths its
    mix, and dispatches on the slot's type to the effect's code.

    Two hand-overs keep the audio thread away from anything the message thread builds or frees:
    the slot's runtime state (`FxSlotState`, rebuilt by prepare) and the large effect objects the
    chain builds on the message thread travel through `PublishedSlot` (the audio thread takes and
    acknowledges them at the top of each block; the old object is freed only after that
    acknowledgement). A reset asked for by the editor is an `AudioRequest` carried out by the audio
    thread at the top of its next block.
    Thread: prepare, publishBuilt, collectGarbage on the message thread; reset from any thread;
    processBlock and acknowledge on the audio thread. */
class FxSlotDsp
{
public:
    using GrainState = FxGrainState;

    /** Quick Dist's transfer curve (mode 0..11). Thread: any. */
    static float quickDistShape (int mode, float x, float gain, float driveDb) noexcept;

    /** An unprepared frame: passes audio through until prepare. Thread: message. */
    FxSlotDsp() = default;

    /** Builds a fresh runtime state for the rate with the effects on the slot's shared memory and
        the slot-resident effect of `type` (allocates), and publishes it; the state in use is freed
        later, once the audio thread has taken the new one. Thread: message. */
    void prepare (double sampleRate, int maxBlock, int type = 0);

    /** Builds the slot-resident effect of a type in the published state when it is missing and
        hands it to the audio thread (allocates; nothing when unprepared or already built).
        Until it is handed over, a slot of that type passes audio through. Thread: message. */
    void buildSlotEffect (int type);

    /** True when the published state holds the slot-resident effect of a type (or the type has
        none, or the frame is not prepared). Thread: message. */
    bool holdsSlotEffect (int type) const noexcept
    {
        const auto* st = state.latestPublished();
        return st == nullptr || st->holds (type);
    }

    /** Asks the audio thread to clear every effect's state, the built object's state and the
        smoothing at the top of its next block. Thread: any. */
    void reset() noexcept { resetRequest.request(); }

    /** One block in place; `right` null for a mono buffer. Returns at once (audio unchanged) when
        the slot is off or not prepared, or when its type has no code yet. Thread: audio. */
    void processBlock (float* left, float* right, int n, const FxSlotParams& params, bool stereo,
                       const ModSources& sources, float bpm) noexcept;

    /** Takes the newest published objects and any pending reset without processing (for slots
        that hold no effect this block). Thread: audio. */
    void acknowledge() noexcept;

    /** Publishes a message-thread effect (null to retire the current one). Thread: message. */
    void publishBuilt (int type, std::unique_ptr<FxEffect> effect);

    /** The built object most recently published, or null. Thread: message. */
    const FxBuiltEffect* latestBuilt() const noexcept { return built.latestPublished(); }

    /** The slot-resident effect of a type in the runtime state most recently published, or null
        while it is not built (for the renderer and tests that drive an effect's own API).
        Thread: message. */
    FxEffect* latestSlotEffect (int type) const noexcept
    {
        const auto* st = state.latestPublished();
        return st != nullptr ? st->latestEffect (type) : nullptr;
    }
    /** True once the audio thread has taken the built object most recently published.
        Thread: message. */
    bool builtAcknowledged() const noexcept { return built.acknowledgedGeneration() >= builtGeneration; }

    /** Frees runtime states and built objects the audio thread has let go of. Thread: message. */
    void collectGarbage();

    /** Objects held for the audio thread or waiting to be freed (for tests). Thread: message. */
    size_t heldObjects() const noexcept { return state.numHeld() + built.numHeld(); }

    /** True once prepare has published a state. Thread: message. */
    bool isPrepared() const noexcept { return state.latestPublished() != nullptr; }
    /** The rate of the last prepare. Thread: message. */
    double getSampleRate() const noexcept { return preparedRate; }

    /** Copied in by the chain before each block. Thread: audio. */
    int noteOnCount = 0;
    double ppqPosition = -1.0;
    bool isPlaying = false;

    /** Samples this frame has processed since it was built, and the note count of its previous
        block (for the beat-slot effects' position and note-ons). Thread: audio. */
    double runningPosition = 0.0;
    int lastNoteOnCount = 0;

private:
    static FxEffect* effectFor (FxSlotState& st, const FxBuiltEffect* be, int type) noexcept;

    PublishedSlot<FxSlotState> state;
    PublishedSlot<FxBuiltEffect> built;
    AudioRequest resetRequest;
    double preparedRate = 44100.0;
    uint64_t builtGeneration = 0;   // publications of `built` made so far (message thread)

    JUCE_DECLARE_NON_COPYABLE (FxSlotDsp)
};
