#pragma once
#include "engines/sampler/SF2Parser.h"
#include <juce_core/juce_core.h>
#include <functional>
#include <vector>

/** Merging another SoundFont bank into a sampler layer's bank: every sample of the other bank
    goes to the end of the layer's pool and every preset to the end of its preset list,
    renumbered into a chosen bank and a run of programs. The heavy part (copying the other bank's
    audio into one block) is `prepare`, which may run on a worker; `install` puts the result in
    place on the message thread (SamplerEngine::installMerge, under the layer's lock). Thread: see
    each function. */
namespace SF2Merge
{
/** What a merge adds, ready to be installed. */
struct Plan
{
    /** The 16-bit frames of every sample that has audio, each followed by the pool's gap. */
    juce::MemoryBlock pcm;
    /** Their headers, positions counted from the start of `pcm`. */
    std::vector<SF2Sample> samples;
    /** For each header of the merged bank, its place in `samples`; -1 when it gave no audio. */
    std::vector<int> placeOf;
    /** The merged bank's presets, zones still indexed by the merged bank's headers. */
    std::vector<SF2Preset> presets;
};

/** Copies what `source` adds into `plan`. False with "SF2 contains no presets" when it has none.
    `progress`, when given, hears (samples copied, samples in all) as the copy goes and may answer
    false to stop it (prepare then fails with "Stopped"). Thread: message/worker. Allocates. */
bool prepare (const SF2Parser& source, Plan& plan, juce::String& error,
              const std::function<bool (int, int)>& progress = {});

/** Appends the plan's samples to `target`'s pool and its presets to `target`'s list, renumbered
    into `bank` and programs from `program` (both limited to 0..127). Returns the index of the
    last merged preset, or -1 when the pool refused the samples (nothing added). Thread: message. */
int install (SF2Parser& target, Plan&& plan, int bank, int program);

/** Program of the i-th merged preset when the first gets `program`: limited to 0..127. */
int programFor (int program, int i) noexcept;

/** The zone's sample index after the merge: through `placeOf`, offset by `base` (the index the
    first merged sample received); a negative index stays, one with no audio becomes -1. */
int mapSampleIndex (int index, const std::vector<int>& placeOf, int base) noexcept;
} // namespace SF2Merge
