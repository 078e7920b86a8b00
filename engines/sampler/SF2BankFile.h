#pragma once
#include "engines/sampler/SF2Parser.h"
#include "engines/sampler/SF2Writer.h"
#include <juce_core/juce_core.h>
#include <vector>

class SamplerEngine;

/** A whole SoundFont 2 file as the instrument writes it: RIFF `sfbk` with an INFO list (version
    2.01, "EMU8000", the bank name), the 16-bit sample data and the `pdta` list from SF2Writer.
    The file is written under a temporary name beside the destination and moved into place, so a
    refused or failed write leaves an existing bank whole. Thread: message or worker. Allocates,
    does file I/O. */
class SF2BankFile
{
public:
    /** Bank name the sampler page writes. */
    static constexpr const char* defaultBankName = "Kestruma";

    /** Writes the bank. False with `error` set ("Cannot create: <path>", "Cannot write: <path>",
        or the reason the bank does not fit the format's 16-bit indexes or 32-bit sizes).
        `sources`: the instruments the bank was read with, if any (see SF2Writer::buildPDTAMulti).
        The bytes go to the hidden name `.<file name>.<hex>.writing` beside the destination first;
        a write killed on the way leaves only that, and the next write to the destination removes
        what earlier ones left.
        Thread: message/worker. */
    static bool write (const juce::File& destination, const juce::String& bankName,
                       const std::vector<SF2WritePreset>& presets, const std::vector<SF2WriteSample>& samples,
                       juce::String& error, const std::vector<SF2Instrument>& sources = {});

    /** Saves a sampler layer as a bank: every sample of its pool (edited audio where the layer
        holds it) and every preset, the current one with the layer's edited zones (one "New Preset"
        when the bank has none). On success the layer's bank path becomes the destination and its
        samples' file paths are cleared; on failure the layer is not changed. Thread: message. */
    static bool saveLayer (SamplerEngine& layer, const juce::File& destination, juce::String& error);

    /** What saveLayer writes, copied from a layer so that a worker can write it while the layer
        goes on: the pool (its tables; the sample data is shared while mapped), the sample records,
        the audio the layer holds edited, and the presets. */
    struct LayerCopy
    {
        SF2Parser pool;
        std::vector<SF2WriteSample> samples;
        std::vector<std::pair<size_t, juce::AudioBuffer<float>>> edited;
        std::vector<SF2WritePreset> presets;
    };
    /** Thread: message. Allocates. */
    static LayerCopy copyLayer (const SamplerEngine& layer);
    /** Writes a copy as saveLayer does (the copy's audio is used up). Thread: worker or message. */
    static bool writeCopy (LayerCopy& copy, const juce::File& destination, juce::String& error);
    /** After a successful write: the layer's bank path becomes the destination and its samples'
        file paths are cleared. Thread: message. */
    static void markSaved (SamplerEngine& layer, const juce::File& destination);
};
