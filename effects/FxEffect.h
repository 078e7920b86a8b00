#pragma once
#include "effects/FxBlockContext.h"
#include <juce_core/juce_core.h>

namespace BeatSlotsFx { class Effect; }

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

    /** For objects built on the message thread: called by the hand-over on every tick while the
        object is published, to follow settings that need message-thread work (a newly chosen
        file). Thread: message. */
    virtual void follow (const FxSlotParams& params) { juce::ignoreUnused (params); }

    /** For objects built on the message thread: true once the object plays what the slot's
        settings ask for (a file read and switched in). Thread: message. */
    virtual bool isInUse() const { return true; }

    /** For objects built on the message thread: why the object cannot play what the settings ask
        for (a file refused or unreadable), or empty. Thread: message. */
    virtual juce::String failure() const { return {}; }

    /** For the beat-slot types: the effect object the slot drives (published in the slot's
        `bsEffect`), else null. Thread: message. */
    virtual BeatSlotsFx::Effect* beatSlotEffect() noexcept { return nullptr; }
};
