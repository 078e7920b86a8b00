#pragma once
#include <juce_core/juce_core.h>
#include <utility>
#include <vector>

class SamplerEngine;

/** Writes every sample of a sampler layer as a 24-bit WAV file into a bundle folder, for the
    layer bundle writer and the pack exporter. Each file is written under a temporary name beside
    its target and moved into place, so a failed write leaves an older file whole.
    Thread: message. Allocates, does file I/O. */
class SampleBundleExport
{
public:
    struct Result
    {
        /** Every sample taken for export (also when its file could not be written): its index and
            the file it came from before the export (an empty File for SoundFont data). */
        std::vector<std::pair<int, juce::File>> previousFiles;
        /** Indices of the samples whose file could not be written; their `file` is unchanged. */
        std::vector<int> failed;
        /** True when every sample taken for export was written. Thread: any. */
        bool complete() const noexcept { return failed.empty(); }
    };

    /** Writes sample j (whose slot is filled and whose audio has frames) as
        "<prefix>_<j>_<name>.wav" in `folder` (created when missing); on success the sample's
        `file` names the written file. A replaced sample's flag is cleared and its index noted in
        the layer's `exportClearedIndices` for the caller to restore. Thread: message. */
    static Result exportSamplesForBundle (SamplerEngine& layer, const juce::File& folder, const juce::String& prefix);

    /** Puts the layer back as it was before exportSamplesForBundle: each exported sample whose
        index still names the same slot gets its previous file back, every flag cleared by the
        export is set again, and the layer's `exportClearedIndices` is emptied. Thread: message. */
    static void restore (SamplerEngine& layer, const Result& exported);

    /** The file name part taken from a sample name: only letters, digits, blank, "_" and "-",
        trimmed; "sample" when nothing remains. Thread: any. */
    static juce::String baseName (const std::string& sampleName);
};
