#pragma once
#include "effects/FxSlotDsp.h"
#include "core/modulation/FxChainContext.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include "core/events/PollTicker.h"
#include <array>
#include <cstddef>
#include <atomic>
#include <functional>
#include <memory>

struct FxSlotParams;

/** One serial chain of eight effect slots. Owned by value by every sampler layer, synth layer,
    physical engine, the FM engine, and the processor's master chain.

    The editor writes `slots`; the audio thread runs each non-empty slot through its frame
    (`dsp`) in order, in place. Prepare builds, for each slot, the small effects on the slot's
    shared memory and, of the others, only the effect of the type the slot holds then. The effect
    of another type a slot is switched to later, and the objects too large to live in a
    slot (convolution, Cloud Seed, beat-slot effects), are built by the hand-over
    (`syncBuiltEffects`, run every 100 ms by the poll ticker on the message thread and callable at once) and
    handed to the audio thread by pointer; until then the slot passes audio through. Nothing is
    freed before the audio thread has let go of it.
    Thread: construction, destruction, prepare, reset, syncBuiltEffects and reloadConvIRs on the
    message thread; processBlock and latence on the audio thread. */
class FxSlotChain
{
public:
    static constexpr int numSlots = 8;

    /** The settings of the eight slots, indexed and walked like an array of FxSlotParams.
        The records live in one block of their own, so a file that holds a chain without reading
        a slot's fields needs no FxSlotParams.h.
        Thread: construction and destruction on the message thread; indexing from any thread. */
    class Slots
    {
    public:
        static constexpr size_t count = (size_t) numSlots;

        /** Eight slots at their defaults (allocates). Thread: message. */
        Slots();
        ~Slots();

        FxSlotParams& operator[] (size_t j) noexcept { return *items[j]; }
        const FxSlotParams& operator[] (size_t j) const noexcept { return *items[j]; }
        static constexpr size_t size() noexcept { return count; }

        /** Walks the slots in order. */
        template <typename Slot>
        struct Walk
        {
            FxSlotParams* const* at;
            Slot& operator*() const noexcept { return **at; }
            Walk& operator++() noexcept { ++at; return *this; }
            bool operator!= (const Walk& o) const noexcept { return at != o.at; }
            bool operator== (const Walk& o) const noexcept { return at == o.at; }
        };

        Walk<FxSlotParams> begin() noexcept { return { items.data() }; }
        Walk<FxSlotParams> end() noexcept { return { items.data() + count }; }
        Walk<const FxSlotParams> begin() const noexcept { return { items.data() }; }
        Walk<const FxSlotParams> end() const noexcept { return { items.data() + count }; }

        Slots (const Slots&) = delete;
        Slots& operator= (const Slots&) = delete;

    private:
        std::unique_ptr<FxSlotParams[]> storage;
        std::array<FxSlotParams*, count> items {};
    };

    /** Makes the message-thread object of a type for a slot's settings (null: not available). */
    using EffectBuilder = std::function<std::unique_ptr<FxEffect> (int type, const FxSlotParams&, double sampleRate, int maxBlock)>;

    /** Eight empty slots; joins the 100 ms hand-over poll. Thread: message. */
    FxSlotChain();
    /** Leaves the poll; every object is freed with the frames. Thread: message, audio stopped. */
    ~FxSlotChain();

    /** Stores the rate and prepares every slot for blocks of up to blockSize samples (longer
        blocks are split); rebuilds the message-thread objects for the rate. Thread: message. */
    void prepare (double sampleRate, int blockSize);

    /** Runs every non-empty slot in order, in place; a one-channel buffer has no right channel.
        All-empty leaves the buffer untouched. Never allocates. Thread: audio. */
    void processBlock (juce::AudioBuffer<float>& buffer);

    /** Latency of the chain in samples: the sum over enabled slots of their type's latency.
        Thread: any. */
    int latence() const noexcept;

    /** Asks every slot to clear its state at the top of the next block. Thread: any. */
    void reset() noexcept;

    /** Empties every slot: type 0, switched off, and the knob, beat-slot, extra, follow and mix
        modulation records neutral; the effect settings and the tone, width and gain records keep
        their values. Thread: message (atomic stores). */
    void viderSlots() noexcept;

    /** The hand-over: builds the slot-resident effect of each slot's type when missing, builds,
        publishes and retires the message-thread objects the slots' types and settings ask for,
        and frees what the audio thread has let go of. Run by the timer; callable directly (call
        it after changing a slot's type to hear the new type from the next block). Thread: message. */
    void syncBuiltEffects();
    /** Same as syncBuiltEffects (the editor calls it after choosing an impulse file). */
    void syncReverbs() { syncBuiltEffects(); }
    /** Same as syncBuiltEffects. */
    void syncBeatSlotsFx() { syncBuiltEffects(); }

    /** After a chain was read from a file: takes the rate when positive and builds every object
        the loaded chain needs before returning. Thread: message. */
    void reloadConvIRs (double sampleRate, int blockSize);

    /** True when every object the slots' types and settings call for is built, the message-thread ones taken by the
        audio thread and playing what the settings ask (an impulse file read and switched in).
        Otherwise `reason` says which slot waits, or why it never will (a file refused).
        Thread: message. */
    bool builtEffectsInUse (juce::String& reason) const;

    /** Replaces the maker of message-thread objects (the registry's by default). Thread: message. */
    void setEffectBuilder (EffectBuilder builder);

    /** The rate and block size of the last prepare. Thread: message. */
    double getSampleRate() const noexcept { return sampleRate; }
    int getBlockSize() const noexcept { return maxBlock.load(); }

    Slots slots;
    std::array<FxSlotDsp, numSlots> dsp;
    FxChainContext context;
    /** Smoothed processing time of each slot in ms (0.9 / 0.1 per block), for the performance panel. */
    std::array<std::atomic<float>, numSlots> slotCostMs {};

private:
    struct HandoverPoll final : PollTicker::Client
    {
        explicit HandoverPoll (FxSlotChain& c) : chain (c) {}
        bool frameTick() override
        {
            chain.syncBuiltEffects();
            return false;
        }
        FxSlotChain& chain;
    };

    std::unique_ptr<FxEffect> makeBuilt (int type, const FxSlotParams& params);
    /** Publishes slot j's built object and names its beat-slot effect in the slot's `bsEffect`. */
    void publishBuilt (size_t j, int type, std::unique_ptr<FxEffect> effect);

    double sampleRate = 44100.0;
    std::atomic<int> maxBlock { 0 };   // read by the audio thread to split long blocks
    EffectBuilder builder;
    HandoverPoll handoverPoll { *this };

    JUCE_DECLARE_NON_COPYABLE (FxSlotChain)
};
