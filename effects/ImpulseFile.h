#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

/** Reads an impulse response for the convolution reverb from any audio file the framework's
    readers know (WAV, AIFF, FLAC, Ogg Vorbis, MP3).

    `irFile` comes from presets and packs and may name any path, so only a regular file (no
    folder, device or pipe) of at most `maxBytes` holding at most `maxSeconds` of audio is read;
    anything else is refused with a message naming the file. The first two channels are kept (a
    mono file is copied to both sides), leading and trailing silence below -80 dB is trimmed and
    the response is normalised so that its louder channel has an energy of 1/64 (a gain of
    0.125 / sqrt(energy)), as the framework's convolution does.
    Thread: any (allocates; does file I/O). */
namespace ImpulseFile
{
constexpr juce::int64 maxBytes = 64 * 1024 * 1024;
constexpr double maxSeconds = 60.0;

struct Result
{
    bool ok = false;
    juce::AudioBuffer<float> response;   ///< two channels, trimmed and normalised
    double sampleRate = 0.0;             ///< the file's own rate
    juce::String error;                  ///< the refusal or reading error when not ok
};

/** Checks everything that can be checked without decoding (exists, regular file, size).
    Returns an empty string when the file may be read. */
juce::String refusal (const juce::File& file);

/** Reads, trims and normalises the file. `cancelled`, when given, is polled between chunks so a
    caller that lost interest stops the read early (the result is then not ok). */
Result read (const juce::File& file, const std::atomic<bool>* cancelled = nullptr);

/** The response as played at `playRate`: resampled from `fileRate` by the framework's resampling
    source when the rates differ (to round (length * playRate / fileRate) samples), then scaled
    again so its louder channel has an energy of 1/64, summed in single precision as the
    framework's convolution does (for an already normalised response at the same rate the gain is
    within a rounding of one). */
juce::AudioBuffer<float> atRate (const juce::AudioBuffer<float>& response, double fileRate, double playRate);

/** Trims silence below -80 dB at both ends (all channels together; one silent sample remains of
    an all-silent buffer) and normalises in place. */
void trimAndNormalise (juce::AudioBuffer<float>& buffer);
} // namespace ImpulseFile
