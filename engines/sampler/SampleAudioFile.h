#pragma once
#include <juce_audio_formats/juce_audio_formats.h>
#include <string>

/** Decodes an audio file for a sampler layer: every channel (or a mix to one channel), its rate
    and the first loop of its sample chunk. The frame count a file's header announces is never
    trusted: uncompressed data is bounded by the bytes the file holds, compressed data by the
    longest sample a layer keeps, and channels beyond `maxChannels` are refused.
    Thread: message or worker. Allocates. */
class SampleAudioFile
{
public:
    /** Longest audio read, frames (the SoundFont pool's own limit). */
    static constexpr juce::int64 maxFrames = 10000000;
    /** Most channels accepted. */
    static constexpr int maxChannels = 8;
    /** Bytes kept of a name taken from a file (SoundFont names hold 20 with the terminator). */
    static constexpr int maxNameBytes = 19;

    juce::AudioBuffer<float> audio;
    double sampleRate = 44100.0;
    /** Channels the file holds (before any mix to one channel). */
    int fileChannels = 0;
    /** The file's first loop, when it carries a usable one (0 <= start < end <= frames). */
    bool hasLoop = false;
    int loopStart = 0, loopEnd = 0;
    /** Why the last read failed (empty after a read that succeeded). */
    juce::String error;

    /** Reads `file` through `formats`. With `mixToMono` several channels become one: channel 0
        plus every further channel, times 1 / channels. False when no reader accepts the file,
        it holds fewer than `minFrames` frames or more channels than allowed (`error` says which).
        Thread: message/worker. */
    bool read (juce::AudioFormatManager& formats, const juce::File& file, bool mixToMono, int minFrames = 1);

    /** A file's name without extension, cut to 19 bytes of UTF-8 without splitting a character.
        Thread: any. */
    static std::string nameFromFile (const juce::File& file);

    /** Mixes every channel of `in` to one channel (silence when `in` is marked silent). Thread: any. */
    static juce::AudioBuffer<float> mixToOneChannel (const juce::AudioBuffer<float>& in);
};
