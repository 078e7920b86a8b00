#pragma once
#include "effects/FxBlockContext.h"
#include "effects/FxEffect.h"
#include "effects/FxSharedState.h"
#include "effects/FxSlotType.h"
#include <array>
#include <memory>

/** The runtime state of one slot for one rate: the frame's smoothing state, the shared memory and
    one slot-resident effect object per type that has one. Built (allocating) on the message thread
    by the slot's prepare and handed to the audio thread whole, so preparing never touches state the
    audio thread is using. Thread: construct/destroy on the message thread; the rest on audio. */
class FxSlotState
{
public:
    FxSlotState (double sampleRate, int maxBlock);

    /** Clears every effect, the shared memory and the smoothing. Thread: audio (no allocation). */
    void reset() noexcept;

    /** The slot-resident effect of a type, or null. */
    FxEffect* effectFor (int type) const noexcept
    {
        return (type > 0 && type < kFxSlotTypeCount) ? effects[(size_t) type].get() : nullptr;
    }

    const double sampleRate;
    const int maxBlock;
    FxFrameState frame;
    FxSharedState shared;

private:
    std::array<std::unique_ptr<FxEffect>, kFxSlotTypeCount> effects;
    JUCE_DECLARE_NON_COPYABLE (FxSlotState)
};
