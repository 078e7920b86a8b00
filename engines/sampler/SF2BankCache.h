#pragma once
#include "engines/sampler/SF2Parser.h"
#include <memory>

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

/** Loads `file` into `layer` as SamplerEngine::loadSF2 does, with preset `presetIndex` (preset 0
    when the bank has no such preset) built straight away, so a layer restored on a later preset
    never builds preset 0's samples first. On failure the layer keeps what it had and `error` says
    why. Allocates; may read the file. */
bool load (SamplerEngine& layer, const juce::File& file, int presetIndex, juce::String& error);

/** Parses kept by this thread's scope (0 outside one). */
int sharedCount();
} // namespace SF2BankCache
