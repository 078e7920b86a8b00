/*
 * Joins one SoundFont bank to another in two steps. prepare reads the source and packs its audio,
 * headers and presets into a Plan without touching the target; install then appends the plan to
 * the target's pool and preset list. Zones keep the source's sample numbers until install, because
 * the target's first free index is not known before its pool has taken the samples.
 */
#include "engines/sampler/SF2Merge.h"
#include <cstring>
#include <utility>

namespace SF2Merge
{
bool prepare (const SF2Parser& source, Plan& plan, juce::String& error, const std::function<bool (int, int)>& progress)
{
    plan = {};
    if (source.presets.empty())
    {
        error = "SF2 contains no presets";
        return false;
    }
    // One pass to size the block, one to fill it: the pool grows by a single append.
    size_t bytes = 0;
    // Samples without audio get no header in the plan, so later ones move up; this table records
    // where each one went.
    plan.placeOf.assign (source.samples.size(), -1);
    for (size_t k = 0; k < source.samples.size(); ++k)
    {
        int frames = 0;
        // The fill pass must accept exactly the same samples, or the block would be too small for
        // the copies.
        if (source.sampleBytes ((int) k, frames) != nullptr && frames > 0)
            bytes += (size_t) (frames + SF2Parser::poolGapFrames) * 2;
    }
    // Zeroed on allocation, which makes the gaps between samples silent without writing them.
    plan.pcm.setSize (bytes, true);
    auto* dst = static_cast<uint8_t*> (plan.pcm.getData());
    uint32_t at = 0;
    const int total = (int) source.samples.size();
    for (size_t k = 0; k < source.samples.size(); ++k)
    {
        if (progress && (k % 64) == 0 && ! progress ((int) k, total))
        {
            // The plan is emptied so that a stopped merge leaves nothing half copied to install.
            plan = {};
            error = "Stopped";
            return false;
        }
        int frames = 0;
        const auto* src = source.sampleBytes ((int) k, frames);
        if (src == nullptr || frames <= 0)
            continue;
        std::memcpy (dst + (size_t) at * 2, src, (size_t) frames * 2);
        const auto& from = source.samples[k];
        SF2Sample h = from;
        h.start = at;
        h.end = at + (uint32_t) frames;
        // The loop keeps its place in the sample's own audio; one outside it plays the whole.
        const bool hasLoop = from.loopStart >= from.start && from.loopStart < from.loopEnd && from.loopEnd <= from.end;
        // Rebased from the source's pool to the block: a sample starting at 1000 with its loop at
        // 1200, placed at 500, loops from 700.
        h.loopStart = hasLoop ? at + (from.loopStart - from.start) : h.start;
        h.loopEnd = hasLoop ? at + (from.loopEnd - from.start) : h.end;
        plan.placeOf[k] = (int) plan.samples.size();
        plan.samples.push_back (std::move (h));
        at += (uint32_t) (frames + SF2Parser::poolGapFrames);
    }
    plan.presets = source.presets;
    if (progress)
        progress (total, total);
    return true;
}

int install (SF2Parser& target, Plan&& plan, int bank, int program)
{
    // Must precede any change to the presets: a refusal then leaves the target as it was, and the
    // returned base is needed to renumber the zones.
    const int base = target.addSamplesToPool (plan.pcm, std::move (plan.samples));
    if (base < 0)
        return -1;
    bank = juce::jlimit (0, 127, bank);
    program = juce::jlimit (0, 127, program);
    target.presets.reserve (target.presets.size() + plan.presets.size());
    for (size_t i = 0; i < plan.presets.size(); ++i)
    {
        auto& p = plan.presets[i];
        p.bank = bank;
        p.program = programFor (program, (int) i);
        for (auto& z : p.zones)
            z.sampleIndex = mapSampleIndex (z.sampleIndex, plan.placeOf, base);
        target.presets.push_back (std::move (p));
    }
    return (int) target.presets.size() - 1;
}

// Presets past the end share the last program: three presets from 126 get 126, 127 and 127.
int programFor (int program, int i) noexcept
{
    return juce::jlimit (0, 127, program + i);
}

// With placeOf {0, -1, 1} and base 10, index 2 becomes 11 and index 1 becomes -1.
int mapSampleIndex (int index, const std::vector<int>& placeOf, int base) noexcept
{
    if (index < 0)
        return index;
    if ((size_t) index >= placeOf.size() || placeOf[(size_t) index] < 0)
        return -1;
    return base + placeOf[(size_t) index];
}
} // namespace SF2Merge
