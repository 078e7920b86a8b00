#pragma once
#include "effects/FxEffect.h"
#include <juce_core/juce_core.h>
#include <memory>
#include <vector>

struct FxSlotParams;

/** Effect objects built ahead of time for a document that will be read into effect chains later
    (a preset switch builds them while the old sound still plays, so that the silent part of the
    switch only hands them over).

    The constructor reads every `Slot` element under a document (at any depth: the master chain,
    the layers' and engines' chains alike) into scratch settings and builds, for the rate and
    block size given, what a chain holding those settings would build: the message-thread object
    of its type (told the settings at once, so an impulse file starts reading now; not a beat-slot
    effect with a state, which the slot builds from the effect it replaces) or the slot-resident
    effect of a type that does not work on the slot's shared memory.

    While a `Use` lives, chains on the same thread take from it (FxSlotChain's hand-over, a slot
    state's build) before building anything themselves: an object is taken only for the same type,
    rate, block size and impulse file, by a slot whose settings it matches, so a chain plays the
    same as with an object built on the spot. What no chain takes is freed with the pool.
    Thread: construction on the message thread or a worker (allocates); Use and the takers on
    one thread at a time (the message thread while a document is applied). */
class FxPrebuilt
{
public:
    FxPrebuilt (const juce::XmlElement& document, double sampleRate, int maxBlock);
    ~FxPrebuilt();

    /** Objects built and not taken yet. */
    int waiting() const noexcept { return (int) entries.size(); }

    /** Makes `pool` the one the takers below use on this thread while alive (null: none); nests. */
    class Use
    {
    public:
        explicit Use (FxPrebuilt* pool) noexcept;
        ~Use();
        Use (const Use&) = delete;
        Use& operator= (const Use&) = delete;

    private:
        FxPrebuilt* previous;
    };

    /** The message-thread object of `type` for a slot with `params`, or null when the pool in use
        has none that fits (the caller builds it). */
    static std::unique_ptr<FxEffect> takeBuilt (int type, const FxSlotParams& params, double sampleRate, int maxBlock);

    /** A slot-resident effect of `type` made and prepared for this rate and block size, or null.
        Only for types that keep no memory in the slot's shared state. */
    static std::unique_ptr<FxEffect> takeInSlot (int type, double sampleRate, int maxBlock);

private:
    struct Entry
    {
        int type = 0;
        bool inSlot = false;
        juce::String file;   ///< the impulse file of the settings it was made for
        std::unique_ptr<FxEffect> effect;
    };

    void addSlot (const juce::XmlElement& slot);

    const double sampleRate;
    const int maxBlock;
    std::vector<Entry> entries;

    JUCE_DECLARE_NON_COPYABLE (FxPrebuilt)
};
