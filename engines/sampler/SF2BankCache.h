#pragma once
#include "engines/sampler/LoadedSample.h"
#include "engines/sampler/SF2Parser.h"
#include <memory>
#include <vector>

class SamplerEngine;

/** Sampler layers loading the same bank file while one piece of work restores them (a whole
    document's layers) parse it once: inside a Scope, a bank whose path, size and modification time
    match one already parsed on this thread is copied from that parse (the tables only: the copy's
    sample data shares the file mapping) instead of being read and parsed again. The outermost
    Scope frees the parses it kept; each layer keeps its own copy, and the mapped file is let go
    with the last layer that uses it. Outside a Scope every load parses the file.
    Thread: message or worker, each thread with its own scopes; never the audio thread. */
namespace SF2BankCache
{
/** Shares bank parses on this thread while it lives; scopes nest. */
class Scope
{
public:
    Scope();
    ~Scope();
    Scope (const Scope&) = delete;
    Scope& operator= (const Scope&) = delete;
};

/** Loads `file` into `layer` as SamplerEngine::loadSF2 does, with preset `presetIndex` (preset 0,
    the bank's first in file order, when the bank has no such preset) built straight away, so a
    layer restored on a later preset never builds preset 0's samples first. On failure the layer
    keeps what it had and `error` says why. Allocates; may read the file. */
bool load (SamplerEngine& layer, const juce::File& file, int presetIndex, juce::String& error);

/** Gets a later `load (layer, file, presetIndex)` in this thread's scope ready ahead of time:
    parses the bank into the scope when it is not there yet and builds, on a copy of the parse,
    the samples of the preset that load will choose. That load then takes the copy and the samples
    instead of building them (each preparation serves one load). Outside a scope, or when the bank
    cannot be read, nothing happens (the load reports the problem). Allocates; reads the file. */
void prepare (const juce::File& file, int presetIndex);

/** Preset `presetIndex`'s samples as a layer plays them: decoded from `bank`, at the positions of
    their sample indices (positions no zone uses stay empty), with the loop each first zone gives
    and the loop baked. An index out of range gives an empty list. Allocates. */
std::vector<LoadedSample> buildPresetSamples (const SF2Parser& bank, int presetIndex);

/** For SamplerEngine::selectPreset during a load: moves the samples prepared for `layer` and
    `presetIndex` into `samples` and answers true; false when none are waiting. */
bool takePrepared (const SamplerEngine& layer, int presetIndex, std::vector<LoadedSample>& samples);

/** A bank read with its first preset's samples built, away from the message thread. */
struct ReadBank
{
    SF2Parser parse;
    std::vector<LoadedSample> samples;
    juce::String path;
};

/** Reads `file` and builds its first preset's samples into `out`, as `load` would. False with
    `error` set when the bank does not read or has no preset. Thread: worker (or message).
    Allocates; reads the file. */
bool read (const juce::File& file, ReadBank& out, juce::String& error);

/** Makes a bank that `read` returned the layer's, its first preset chosen: under the layer's
    lock, published once. Thread: message. */
void install (SamplerEngine& layer, ReadBank&& bank);

/** Parses kept by this thread's scope (0 outside one). */
int sharedCount();
} // namespace SF2BankCache
