/*
 * Copies the layer's lists into an immutable play set, hands it over through the slot, then lets
 * go of what nothing else holds. Decoded audio is shared by counted reference rather than copied,
 * so a play set keeps its buffers alive after the layer has replaced them. Retired buffers wait in
 * a list until that list is their last holder.
 */
#include "engines/sampler/SamplerHandover.h"
#include "core/realtime/DeferredRelease.h"

void SamplerHandover::publish (const std::vector<SF2Zone>& zones, const std::vector<LoadedSample>& samples, const SF2Parser& bank)
{
    if (batchDepth > 0)
    {
        // Nothing is copied here: closeBatch returns this flag, and its caller has to publish
        // again with the lists as they then stand.
        publishDue = true;
        return;
    }
    auto set = std::make_unique<SamplerPlaySet>();
    set->zones = zones;
    for (auto& z : set->zones)
    {
        z.layerName.clear();
        z.layerName.shrink_to_fit();   // audio-side copies of a zone never allocate
        set->hasReleaseZones = set->hasReleaseZones || z.releaseMode;
    }
    set->samples.resize (samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const auto& s = samples[i];
        auto& d = set->samples[i];
        d.playback = s.playback;
        d.index = s.index;
        d.sampleRate = s.sampleRate;
        d.loopStart = s.loopStart; d.loopEnd = s.loopEnd; d.hasLoop = s.hasLoop;
        d.smpStart = s.smpStart; d.smpEnd = s.smpEnd;
    }
    set->headers.resize (bank.samples.size());
    for (size_t i = 0; i < bank.samples.size(); ++i)
    {
        const auto& h = bank.samples[i];
        set->headers[i] = { (int32_t) h.originalPitch, (int32_t) h.pitchCorrection, (int32_t) h.sampleType };
    }
    set->bankHasPreset = ! bank.presets.empty();
    // Read before the move below, which leaves `set` null.
    const bool inUse = set->inUse();
    playSlot.publish (std::move (set));
    soundSourcePresent.store (inUse, std::memory_order_release);
    collectGarbage();
}

void SamplerHandover::collectGarbage()
{
    // The slot goes first: a play set freed here drops its references, so buffers it alone still
    // shared can leave in the same pass.
    playSlot.collectGarbage();
    // A retired buffer held by nothing but this list: no play set and no voice can reach it. In a
    // preset switch it is freed later, on a worker.
    const auto unreachable = std::stable_partition (retainedBuffers.begin(), retainedBuffers.end(),
                                                    [] (const auto& b) { return b.use_count() != 1; });
    for (auto it = unreachable; it != retainedBuffers.end(); ++it)
        DeferredRelease::keep (std::const_pointer_cast<PlaybackBuffer> (std::move (*it)));
    retainedBuffers.erase (unreachable, retainedBuffers.end());
}

void SamplerHandover::clearWhenStopped()
{
    playSlot.clearWhenStopped();
    retainedBuffers.clear();
}
