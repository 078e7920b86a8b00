#pragma once
#include "engines/sampler/SF2Zone.h"
#include "engines/sampler/SfzParser.h"
#include <juce_core/juce_core.h>
#include <map>

class SamplerEngine;

/** Imports an SFZ instrument into a sampler layer: every sample the regions name is imported
    into the layer's pool and one zone is made per playable region. The sound is built aside and
    handed to the layer only when at least one zone results, so a failed import leaves the layer
    as it was. Samples not found at their path are looked up by their exact file name (ignoring
    case) in a bounded index of the SFZ folder, built at most once per import.
    Thread: message. Allocates, reads files. */
class SfzImporter
{
public:
    /** Largest SFZ text read, bytes. */
    static constexpr juce::int64 maxFileBytes = 8 * 1024 * 1024;
    /** Bounds of the look-up by name below the SFZ folder. */
    static constexpr int maxSearchDepth = 4;
    static constexpr int maxSearchEntries = 20000;

    /** Replaces the layer's sound by the instrument's; true when at least one zone was added.
        False with the layer untouched for an empty path, a missing file, a folder, a file without
        regions or regions of which none yields a zone. Thread: message. */
    static bool importSFZ (SamplerEngine& layer, const juce::File& sfz, juce::String* error = nullptr);

    /** The zone a region describes (sample index and loop mode left to the caller). Thread: any. */
    static SF2Zone zoneFromRegion (const SfzParser::Opcodes& region);

    /** The zone sample mode and whether the sample's loop is set, from `loop_mode` and the
        presence of loop points. Thread: any. */
    static int loopModeOf (const SfzParser::Opcodes& region, bool& sampleLoopSet);

    /** Finds files below a folder by exact name (ignoring case unless asked not to), within the
        depth and entry bounds, without following links. Of several files of that name the
        shallowest wins, then the first full path in sorted order. Thread: message/worker. */
    class NameIndex
    {
    public:
        explicit NameIndex (juce::File root, bool ignoreCase = true) : root (std::move (root)), ignoreCase (ignoreCase) {}
        /** The first file named `fileName`, or an empty File. Builds the index on first use.
            Thread: message/worker. */
        juce::File find (const juce::String& fileName);
    private:
        void build();
        juce::String keyOf (const juce::String& name) const { return ignoreCase ? name.toLowerCase() : name; }
        juce::File root;
        bool ignoreCase = true;
        bool built = false;
        std::map<juce::String, std::pair<int, juce::File>> byName;   // depth, file
    };
};
