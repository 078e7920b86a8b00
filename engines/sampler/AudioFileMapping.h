#pragma once
#include "engines/sampler/SampleAudioFile.h"
#include <juce_core/juce_core.h>
#include <vector>

class SamplerEngine;

/** Audio files laid out on a sampler layer as the page's drop and import do it: each file becomes
    a sample of the layer's pool; one file gets a full-range zone rooted from its name, else from
    its audio, else at 60; several are spread by SampleMapping::autoMapZones (roots from names, else
    audio). A file that cannot be read adds nothing and is named in `failed` with the reason. A
    recording without a note in its name that holds two notes is rooted at the stronger one and
    named in `twoNotes` with both, so the user can say which note it is.
    The slow part (decoding, pitch detection) is `decode`, which a worker may run; `addDecoded`
    puts the results into the layer on the message thread. Allocates. */
namespace AudioFileMapping
{
/** A recording that holds two notes: the question to ask, its sample and both notes (the first
    is the one its zone was rooted at). */
struct TwoNotes
{
    juce::String question;
    int sampleIndex = -1;
    std::vector<int> notes;
};

struct Result
{
    int zonesAdded = 0;
    juce::StringArray failed;   ///< "name: reason" per unreadable file
    std::vector<TwoNotes> twoNotes;
};

/** One file read and its root found (-1: none from its name or its pitch). */
struct Decoded
{
    juce::File file;
    SampleAudioFile audio;
    bool ok = false;
    int root = -1;
    std::vector<int> notes;   ///< both notes of a recording that holds two (the first is `root`), else empty
};

/** Reads `file` (mixed to one channel) and finds its root. Thread: worker or message. */
Decoded decode (juce::AudioFormatManager& formats, const juce::File& file);

/** Adds the decoded files to the layer's pool and lays their zones out (the audio is moved out
    of `files`). Thread: message. */
Result addDecoded (SamplerEngine& layer, std::vector<Decoded>& files);

/** Roots every zone that plays `sampleIndex` at `note`: the user's answer to a TwoNotes question.
    Thread: message. */
void setRoot (SamplerEngine& layer, int sampleIndex, int note);

/** decode then addDecoded, in one go. Thread: message. */
Result importAudioFiles (SamplerEngine& layer, const juce::StringArray& paths);

/** The .sfz instruments of `paths` through the layer's SFZ importer; the other paths are left in
    `audio` for the audio import. Thread: message. */
Result importInstruments (SamplerEngine& layer, const juce::StringArray& paths, juce::StringArray& audio);
} // namespace AudioFileMapping
