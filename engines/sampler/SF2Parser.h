#pragma once
#include "engines/sampler/SF2SampleData.h"
#include "engines/sampler/SF2Records.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>
#include <cstdint>
#include <string>
#include <vector>

/** Reads a SoundFont 2 bank into memory and keeps it: the raw tables, the 16-bit sample data,
    the sample headers, the instruments with their zones and the presets with their zones already
    cut to the preset zones' ranges. Every size and count is bounded by the bytes present; a
    damaged bank fails whole and leaves the previously loaded bank in place.
    Thread: message or worker (one thread at a time); never the audio thread. */
class SF2Parser
{
public:
    struct PresetHeader { char name[20] {}; uint16_t preset = 0, bank = 0, bagIndex = 0; uint32_t library = 0, genre = 0, morphology = 0; };
    struct BagRecord { uint16_t genIndex = 0, modIndex = 0; };
    struct GenRecord { uint16_t op = 0; uint16_t amount = 0; int16_t sAmount() const noexcept { return (int16_t) amount; } };
    struct InstHeader { char name[20] {}; uint16_t bagIndex = 0; };
    struct SampleHeader { char name[20] {}; uint32_t start = 0, end = 0, loopStart = 0, loopEnd = 0, sampleRate = 0;
                          uint8_t originalPitch = 0; int8_t pitchCorrection = 0; uint16_t sampleLink = 0, sampleType = 0; };

    /** Error texts. */
    static constexpr const char* errCannotOpen = "Cannot open file";
    static constexpr const char* errNotRiff = "Not a RIFF file";
    static constexpr const char* errNotSf2 = "Not an SF2 file";
    static constexpr const char* errCompressed = "Compressed SF3 banks are not supported";

    /** Most preset zones (instrument zones copied into presets) a bank of `fileBytes` bytes may
        expand to: the reader refuses more, so the writer never writes more. Thread: any. */
    static constexpr size_t maxPresetZones (size_t fileBytes) noexcept { return fileBytes / 4 + 4096; }

    /** Longest sample that getSampleAudio cuts out, frames. */
    static constexpr uint32_t maxSampleFrames = 10000000;

    std::vector<PresetHeader> presetHeaders;
    std::vector<BagRecord> presetBags;
    std::vector<BagRecord> instrumentBags;
    std::vector<GenRecord> presetGens;
    std::vector<GenRecord> instrumentGens;
    std::vector<InstHeader> instrumentHeaders;
    std::vector<SampleHeader> sampleHeaders;
    std::vector<SF2Sample> samples;
    std::vector<SF2Instrument> instruments;
    std::vector<SF2Preset> presets;
    SF2SampleData sampleData;   ///< the sample chunk (mapped from the file when possible)
    int64_t sampleDataOffset = 0;
    juce::String path;
    juce::String error;

    /** Loads a bank. On failure returns false with `error` set and keeps the previous bank
        (tables, samples, presets and path) untouched. Thread: message/worker. */
    bool load (const juce::File& file);

    /** One sample as a one-channel float buffer (empty when its range is not in the data).
        Thread: message/worker. Allocates. */
    juce::AudioBuffer<float> getSampleAudio (int index) const;

    /** Appends audio to the sample data and a header to `samples`; returns its index or -1.
        Thread: message/worker. */
    int addSampleToPool (const std::string& name, unsigned sampleRate, const juce::AudioBuffer<float>& audio,
                         int rootKey, bool hasLoop, unsigned loopStart, unsigned loopEnd);

    /** Appends a run of samples at once: `pcm` holds their 16-bit little-endian frames (each
        sample followed by its gap), `headers` their records with positions counted from the start
        of `pcm`. The headers go in front of a terminal record at the end of the list, when there
        is one. Returns the index the first one received (the pool count when `headers` is empty),
        or -1 when the data could not be appended (nothing changes then).
        Thread: message/worker. Allocates. */
    int addSamplesToPool (const juce::MemoryBlock& pcm, std::vector<SF2Sample> headers);

    /** Sample headers in the list, not counting a terminal record at its end (a last header whose
        end is not after its start): the index the next added sample receives. Thread: any. */
    int poolCount() const noexcept;

    /** Sample `index`'s 16-bit little-endian frames in the data and their count, or null (and 0)
        when its range is not in the data (as getSampleAudio answers an empty buffer). */
    const uint8_t* sampleBytes (int index, int& frames) const;

    /** Zero frames written after each sample's audio in the pool. */
    static constexpr int poolGapFrames = 46;

    /** Frames in the sample data. */
    size_t numDataFrames() const noexcept { return sampleData.size() / 2; }

private:
    size_t sampleDataBytes = 0;   ///< size of the sample chunk found by parse()

    bool parse (const uint8_t* data, size_t size);
    void buildInstruments();
    bool buildPresets (size_t maxZones);
};
