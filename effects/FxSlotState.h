#pragma once
#include "effects/FxBlockContext.h"
#include "effects/FxEffect.h"
#include "effects/FxSharedState.h"
#include "effects/FxSlotType.h"
#include <array>
#include <atomic>
#include <memory>

/** The runtime state of one slot for one rate: the frame's smoothing state, the shared memory and
    the slot-resident effect objects. Built (allocating) on the message thread by the slot's prepare
    and handed to the audio thread whole, so preparing never touches state the audio thread is
    using. Prepare builds the effects that work on the shared memory (small objects) and, of the
    others, only the effect of the slot's type at that moment. The effect of a type the slot
    switches to later is built on the message thread by `build` and handed over by pointer: an
    effect, once handed over, stays until the state is freed, so the audio thread only ever takes
    new pointers and nothing is freed under it.
    Thread: construct, build, holds, latestEffect and destroy on the message thread; the rest on audio. */
class FxSlotState
{
public:
    /** Allocates the shared memory, the effects on it and the slot-resident effect of
        `initialType` (none when that type has no slot-resident effect). Thread: message. */
    FxSlotState (double sampleRate, int maxBlock, int initialType = 0);

    /** True when the type's slot-resident effect is built, or the type has none to build.
        Thread: message. */
    bool holds (int type) const noexcept;

    /** Builds, prepares, clears and hands over the slot-resident effect of a type when it is
        missing. Allocates. Thread: message. */
    void build (int type);

    /** Clears every effect the audio thread has taken, the shared memory and the smoothing.
        Thread: audio (no allocation). */
    void reset() noexcept;

    /** The slot-resident effect of a type, or null while it is not built; takes an effect newly
        handed over. Thread: audio. */
    FxEffect* effectFor (int type) noexcept;

    /** The effect of a type built so far, or null (for the renderer and tests that drive an
        effect's own API). Thread: message. */
    FxEffect* latestEffect (int type) const noexcept
    {
        return (type > 0 && type < kFxSlotTypeCount) ? owned[(size_t) type].get() : nullptr;
    }

    const double sampleRate;
    const int maxBlock;
    FxFrameState frame;
    FxSharedState shared;

private:
    std::unique_ptr<FxEffect> make (int type);

    std::array<std::unique_ptr<FxEffect>, kFxSlotTypeCount> owned;     // message side
    std::array<std::atomic<FxEffect*>, kFxSlotTypeCount> handed {};    // message writes once, audio reads
    std::array<FxEffect*, kFxSlotTypeCount> taken {};                  // audio side
    JUCE_DECLARE_NON_COPYABLE (FxSlotState)
};
