#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>

class OndavellProcessor;

/** Offline previews: a preset's demo take played through the preset's sound, faster than real
    time, by a private processor of its own, and written as a stereo WAV file. */
namespace PresetPreviewRenderer
{
/** Renders midiFile through presetFile's whole-instrument document and writes outFile (24-bit
    stereo WAV at the sample rate) through a temporary file beside it moved into place. The take
    plays to its end, then `tailSeconds` more (ending on a whole block); the render stops at
    `maxSeconds`. The synth layers' noise and drift start from the same seed on every render, so
    a preview rendered again is the same. A peak above 1 is divided down to 1; the last
    `fadeSeconds` fall linearly.
    False, with outFile left as it was, when an input is missing or unreadable, the render is
    silent (peak below 0.0001), the file cannot be written, or `stop` (when given) became true;
    it is read between blocks.
    Thread: worker (blocks for the whole render; allocates; beside the live processor). */
bool renderPreview (const juce::File& presetFile, const juce::File& midiFile, const juce::File& outFile,
                    double sampleRate = 44100.0, int blockSize = 512, double tailSeconds = 2.5,
                    double maxSeconds = 30.0, double fadeSeconds = 0.3, const std::atomic<bool>* stop = nullptr);

/** Sets a private processor up to play `document` offline: the rate and block, the document
    applied, every engine prepared and every chain's effects built, so convolution, Cloud Seed and
    beat-slot effects sound from the first block (a private processor runs no hand-over timer).
    Thread: worker (allocates; the processor is not playing). */
void prepareOffline (OndavellProcessor& p, const juce::XmlElement& document, double sampleRate, int blockSize);

namespace detail
{
/** Peak below 0.0001: false, buffer untouched. Otherwise scales a peak above 1 down to 1, then
    multiplies the last min(length, fadeSamples) samples by a ramp from 1 falling by 1/m per
    sample (the last sample is multiplied by 1/m) and returns true. Thread: any. */
bool finishPreview (juce::AudioBuffer<float>& audio, int fadeSamples);
}
}
