#pragma once
#include "core/realtime/Handover.h"
#include "engines/sampler/LoadedSample.h"
#include "engines/sampler/SF2Parser.h"
#include "engines/sampler/SamplerPlaySet.h"
#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>
#include <vector>

/** A sampler layer's hand-over to the audio thread: the immutable play set published after every
    change and taken at the top of each block, the replaced buffers kept until no play set or voice
    holds them, and the run of edits (a batch) whose publications and loop bakes are held back until
    it ends. The layer holds its lock around a publication and a batch's end.
    Thread: publish, retire, collectGarbage and the batch on the message thread; acquire and
    current on the audio thread; isInUse on any. */
class SamplerHandover
{
public:
    /** Publishes a play set made of these lists (in a batch: only notes that one is due) and frees
        what the audio thread let go of. Thread: message. Allocates. */
    void publish (const std::vector<SF2Zone>& zones, const std::vector<LoadedSample>& samples, const SF2Parser& bank);
    /** Frees play sets and buffers that the audio thread and the voices have let go of. Thread: message. */
    void collectGarbage();
    /** Keeps a buffer that left the layer's lists until no play set or voice holds it (null ignored). */
    void retire (const std::shared_ptr<const PlaybackBuffer>& b)
    {
        if (b != nullptr) retainedBuffers.push_back (b);
    }
    /** Retires the buffer of every sample of the list (before the list is replaced). */
    void retireAll (const std::vector<LoadedSample>& samples)
    {
        for (const auto& s : samples) retire (s.playback);
    }
    /** Buffers retired but still held by a voice or a play set. */
    size_t numRetainedBuffers() const noexcept { return retainedBuffers.size(); }
    /** Drops every play set and retained buffer. Thread: message, with the audio thread stopped. */
    void clearWhenStopped();

    /** Takes the latest play set for the block. Thread: audio. */
    const SamplerPlaySet* acquire() noexcept { return audioSet = playSlot.acquire(); }
    /** The play set the last acquire took. Thread: audio. */
    const SamplerPlaySet* current() const noexcept { return audioSet; }
    /** How many play sets have been published so far. Thread: message. */
    uint64_t numPublished() const noexcept { return playSlot.numPublished(); }
    /** True when the last published lists give the layer something to play. Thread: any. */
    bool isInUse() const noexcept { return soundSourcePresent.load (std::memory_order_acquire); }

    /** Opens a batch (batches nest). */
    void openBatch() noexcept { ++batchDepth; }
    bool inBatch() const noexcept { return batchDepth > 0; }
    /** Marks the sample at `position` of the layer's list for one bake when the batch ends. */
    void markBake (int position)
    {
        bakesDue.push_back (position);
        publishDue = true;
    }
    /** Closes a batch. When the outermost one ends, hands every marked position once, in order,
        to `bake`, and returns whether a publication is due (false otherwise). */
    template <typename Bake>
    bool closeBatch (Bake&& bake)
    {
        if (--batchDepth > 0)
            return false;
        std::sort (bakesDue.begin(), bakesDue.end());
        bakesDue.erase (std::unique (bakesDue.begin(), bakesDue.end()), bakesDue.end());
        for (const int i : bakesDue)
            bake (i);
        bakesDue.clear();
        return std::exchange (publishDue, false);
    }

private:
    PublishedSlot<SamplerPlaySet> playSlot;
    const SamplerPlaySet* audioSet = nullptr;
    std::atomic<bool> soundSourcePresent { false };
    std::vector<std::shared_ptr<const PlaybackBuffer>> retainedBuffers;
    int batchDepth = 0;               ///< open batches
    bool publishDue = false;
    std::vector<int> bakesDue;        ///< positions in the layer's sample list marked in a batch
};
