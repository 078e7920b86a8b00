#pragma once
#include "effects/FxBlockContext.h"
#include "effects/FxEffect.h"
#include "effects/FxSharedState.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>
#include <vector>
#include "effects/FxSlotParams.h"

namespace fxtest
{
/** One effect object driven directly through the frame's block context: its own settings, frame
    state and shared memory, with the wet share taken from `params.mix` as it stands (no glide),
    so a test sees the effect's own arithmetic sample by sample. */
struct Direct
{
    explicit Direct (double rate = 48000.0) : sampleRate (rate)
    {
        shared.allocate();
        params.enabled = true;
    }

    /** Runs a buffer (one or two channels) through the effect in blocks of `block`. */
    void run (FxEffect& e, juce::AudioBuffer<float>& b, int block = 256)
    {
        const bool stereo = b.getNumChannels() > 1;
        for (int pos = 0; pos < b.getNumSamples(); pos += block)
        {
            const int n = std::min (block, b.getNumSamples() - pos);
            FxBlockContext ctx (params, frame, sources, sampleRate, bpm, b.getWritePointer (0) + pos,
                                stereo ? b.getWritePointer (1) + pos : nullptr, n, stereo);
            ctx.wet = params.mix.load();
            ctx.dry = 1.0f - ctx.wet;
            ctx.noteOnCount = noteOnCount;
            e.process (ctx);
        }
    }

    double sampleRate;
    float bpm = 120.0f;
    int noteOnCount = 0;
    FxSharedState shared;
    FxFrameState frame;
    FxSlotParams params;
    ModSources sources;
};

/** A two-channel buffer from two functions of the sample index. */
template <typename L, typename R>
juce::AudioBuffer<float> stereoOf (int length, L&& left, R&& right)
{
    juce::AudioBuffer<float> b (2, length);
    for (int i = 0; i < length; ++i)
    {
        b.setSample (0, i, left (i));
        b.setSample (1, i, right (i));
    }
    return b;
}

/** The magnitude spectrum of a recorded impulse response by FFT (zero-padded to 2^order). */
struct Spectrum
{
    Spectrum (const float* ir, int length, double rate, int order = 15) : sampleRate (rate), size (1 << order)
    {
        juce::dsp::FFT fft (order);
        bins.assign ((size_t) size * 2, 0.0f);
        std::copy (ir, ir + std::min (length, size), bins.begin());
        fft.performFrequencyOnlyForwardTransform (bins.data());
    }
    /** Magnitude in dB at the bin nearest f. */
    double db (double f) const
    {
        const auto k = (size_t) std::lround (f * size / sampleRate);
        return 20.0 * std::log10 (std::max ((double) bins[k], 1.0e-12));
    }
    double sampleRate;
    int size;
    std::vector<float> bins;
};
} // namespace fxtest
