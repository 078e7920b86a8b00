#pragma once
#include "engines/sampler/SfzImporter.h"
#include <juce_core/juce_core.h>
#include <memory>

namespace SamplerLayerXml
{
/** Finds sample files below a folder by exact name: shallowest first, then the first full path
    in sorted order; depth 4, 20,000 entries, no symbolic links. The index is built at most once,
    on the first look-up, so one finder serves a whole document or bundle load.
    Thread: message/worker (one thread at a time). */
class SampleFinder
{
public:
    /** Searches below `Produits::sousDossier ("Samples")`. */
    SampleFinder();
    explicit SampleFinder (const juce::File& root);
    ~SampleFinder();

    /** Where `file` is now: itself when it names a regular file, else the file of the same name
        below the root, else `file` unchanged. */
    juce::File locate (const juce::File& file);

    /** The regular file named `name` below the root, or an empty File. */
    juce::File locateName (const juce::String& name);

    /** Where a stored sample path is now: the path itself when it names a regular file, else the
        file of the same name below the root; an empty File when neither. A relative path is never
        resolved against the working folder. */
    juce::File locateStored (const juce::String& stored);

    /** True when `path` is absolute and names a regular file. Thread: any. */
    static bool isRegularFile (const juce::String& path);

private:
    juce::File root;
    std::unique_ptr<SfzImporter::NameIndex> index;
};
} // namespace SamplerLayerXml
