#pragma once
#include "effects/FxEffect.h"
#include "effects/FxSharedState.h"
#include "effects/FxSlotType.h"
#include <memory>

/** Where the effect object of a type lives. */
enum class FxEffectHome
{
    none,            ///< type 0: nothing runs
    slot,            ///< built with the slot's runtime state (on prepare), sharing its memory
    messageThread    ///< large objects built by the chain's hand-over on the message thread
};

/** One row of the registry: how a type's effect is made and what latency it adds. */
struct FxEffectDescriptor
{
    FxEffectHome home;
    /** Makes a slot-resident effect; null while the type is not available (it passes through). */
    std::unique_ptr<FxEffect> (*createInSlot) (FxSharedState&);
    /** Builds a message-thread effect for these settings; null while not available. */
    std::unique_ptr<FxEffect> (*build) (const FxSlotParams&, double sampleRate, int maxBlock);
    /** Latency in samples at these settings; null means none. Must be cheap and lock-free. */
    int (*latency) (const FxSlotParams&);
    /** A slot-resident effect that works on the slot's shared memory (delay lines, rings, grains,
        tone states): a small object, built with every slot state so that a slot switched between
        such types carries on from that memory at once. */
    bool sharesSlotMemory = false;
    /** Writes the starting values the type brings over the slot's fields; null: the fields'
        own defaults serve. */
    void (*startingValues) (FxSlotParams&) = nullptr;
};

/** The table of every effect type keyed by `FxSlotType`. A type without a maker is recognised
    and its slot passes audio through unchanged. Thread: any (the table is constant). */
class FxEffectRegistry
{
public:
    /** The row of a type; ids outside 0..43 give the row of type 0. */
    static const FxEffectDescriptor& get (int type) noexcept;

    /** True when the type has code that runs (slot-resident or buildable). */
    static bool isAvailable (int type) noexcept;

    /** Makes the slot-resident effect of a type, or null. Thread: message (allocates). */
    static std::unique_ptr<FxEffect> createInSlot (int type, FxSharedState& shared);

    /** Builds the message-thread effect of a type, or null. Thread: message (allocates). */
    static std::unique_ptr<FxEffect> build (int type, const FxSlotParams& params, double sampleRate, int maxBlock);

    /** Objects made by createInSlot and build so far in this process (tests use it to see when
        building happens). Thread: any. */
    static int objectsMade() noexcept;

    /** Gives a slot the starting values of its `type`, as a player gets them on choosing the
        type and the renderer on filling a slot: a beat-slot kind's defaults, the Zav AV's bands
        back to theirs, and the values the type's row writes. Fields the type does not bring keep
        their values. Thread: message. */
    static void applyStartingValues (FxSlotParams& slot);

    /** Latency the type adds at these settings. Thread: any. */
    static int latencySamples (int type, const FxSlotParams& params) noexcept;
};
