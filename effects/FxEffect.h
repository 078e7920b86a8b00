#pragma once
#include "effects/FxBlockContext.h"

/** The one contract of every effect type of a slot: prepare / reset / process.
    An effect keeps only its runtime state; the user's settings come in through the block context.
    Thread: constructed, prepared and destroyed on the message thread (prepare may allocate);
    reset, process and typeChanged on the audio thread (none allocates, frees or locks). */
class FxEffect
{
public:
    virtual ~FxEffect() = default;

    /** Sizes buffers and coefficient caches for the rate. Thread: message. */
    virtual void prepare (double sampleRate, int maxBlock) { juce::ignoreUnused (sampleRate, maxBlock); }

    /** Clears the runtime state (buffers to zero, filters and envelopes to rest). Thread: audio. */
    virtual void reset() noexcept = 0;

    /** Processes one block in place. Thread: audio. */
    virtual void process (FxBlockContext& block) noexcept = 0;

    /** Called on the effect of the old and of the new type when a slot's type changes.
        Thread: audio. */
    virtual void typeChanged (int fromType, int toType) noexcept { juce::ignoreUnused (fromType, toType); }

    /** For objects built on the message thread: true while the object still fits the slot's
        settings (a mode or file it was built for). Thread: message. */
    virtual bool matches (const FxSlotParams& params) const { juce::ignoreUnused (params); return true; }
};
