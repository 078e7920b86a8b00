#pragma once
#include "effects/FxSlotChain.h"
#include "support/TestSupport.h"
#include <cmath>
#include <random>
#include "effects/FxSlotParams.h"

namespace fxtest
{
/** A chain prepared at a rate, with helpers to fill a slot and render a signal through it. */
struct Rig
{
    explicit Rig (double rate = 48000.0, int block = 256) : sampleRate (rate), blockSize (block)
    {
        chain.prepare (rate, block);
    }

    FxSlotParams& slot (int type, float mix = 1.0f, int index = 0)
    {
        auto& s = chain.slots[(size_t) index];
        s.type = type;
        s.enabled = true;
        s.mix = mix;
        // The slot-resident effect of the new type, as the chain's hand-over builds it.
        chain.dsp[(size_t) index].buildSlotEffect (type);
        return s;
    }

    /** Processes the buffer in blocks of blockSize. */
    void run (juce::AudioBuffer<float>& b)
    {
        for (int pos = 0; pos < b.getNumSamples(); pos += blockSize)
        {
            const int len = std::min (blockSize, b.getNumSamples() - pos);
            juce::AudioBuffer<float> view (b.getArrayOfWritePointers(), b.getNumChannels(), pos, len);
            chain.processBlock (view);
        }
    }

    double sampleRate;
    int blockSize;
    FxSlotChain chain;
};

inline juce::AudioBuffer<float> impulse (int channels, int length, int at = 0, float value = 1.0f)
{
    juce::AudioBuffer<float> b (channels, length);
    b.clear();
    for (int c = 0; c < channels; ++c)
        b.setSample (c, at, value);
    return b;
}

inline juce::AudioBuffer<float> sine (int channels, int length, double freq, double rate, float amp = 1.0f)
{
    juce::AudioBuffer<float> b (channels, length);
    for (int i = 0; i < length; ++i)
    {
        const float v = amp * (float) std::sin (2.0 * juce::MathConstants<double>::pi * freq * i / rate);
        for (int c = 0; c < channels; ++c)
            b.setSample (c, i, v);
    }
    return b;
}

inline juce::AudioBuffer<float> noise (int channels, int length, float amp, unsigned seed = 1)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> u (-amp, amp);
    juce::AudioBuffer<float> b (channels, length);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < length; ++i)
            b.setSample (c, i, u (rng));
    return b;
}

/** Index of the largest absolute sample of a channel at or after `from`. */
inline int argMaxAbs (const juce::AudioBuffer<float>& b, int channel, int from = 0)
{
    int best = from;
    for (int i = from; i < b.getNumSamples(); ++i)
        if (std::abs (b.getSample (channel, i)) > std::abs (b.getSample (channel, best))) best = i;
    return best;
}

inline float peakOf (const juce::AudioBuffer<float>& b, int channel, int from, int to)
{
    float m = 0.0f;
    for (int i = from; i < to; ++i) m = std::max (m, std::abs (b.getSample (channel, i)));
    return m;
}

inline double rmsOf (const juce::AudioBuffer<float>& b, int channel, int from, int to)
{
    return testsupport::rms (b.getReadPointer (channel) + from, to - from);
}

inline double toDb (double v) { return 20.0 * std::log10 (std::max (v, 1.0e-12)); }
} // namespace fxtest

namespace fxtest
{
inline float peakAbsAll (const juce::AudioBuffer<float>& b) { return testsupport::peakAbs (b); }
} // namespace fxtest

namespace fxtest
{
/** Share of a signal's spectral power that lies between lo and hi Hz (Hann window). */
inline double bandPowerShare (const float* data, int numSamples, double rate, double lo, double hi)
{
    int order = 1;
    while ((2 << order) <= numSamples) ++order;
    const int size = 1 << order;
    juce::dsp::FFT fft (order);
    std::vector<float> work ((size_t) size * 2, 0.0f);
    for (int i = 0; i < size; ++i)
        work[(size_t) i] = data[i] * (0.5f - 0.5f * std::cos (juce::MathConstants<float>::twoPi * (float) i / (float) size));
    fft.performFrequencyOnlyForwardTransform (work.data());
    double inBand = 0.0, total = 0.0;
    for (int k = 1; k < size / 2; ++k)
    {
        const double p = (double) work[(size_t) k] * work[(size_t) k];
        const double f = k * rate / size;
        total += p;
        if (f >= lo && f <= hi) inBand += p;
    }
    return total > 0.0 ? inBand / total : 0.0;
}
} // namespace fxtest

#include <gtest/gtest.h>
#include <thread>

namespace fxtest
{
/** Runs a prepared chain's processBlock on a thread of its own, as the audio thread does, on a
    stereo noise block: one warm-up block, then every allocation on that thread is counted and
    every output sample checked to be finite, until stop(). */
class AudioThreadRun
{
public:
    explicit AudioThreadRun (FxSlotChain& c, int blockSize = 128) : chain (c), block (blockSize)
    {
        thread = std::thread ([this] { run(); });
    }
    ~AudioThreadRun() { stop(); }

    /** Waits until n more blocks were processed; a thread that stalls fails the test (after a
        bound far above a busy machine's pace) instead of hanging it. */
    void waitBlocks (int n = 2) const
    {
        const int seen = blocks.load();
        EXPECT_TRUE (testsupport::waitFor ("audio blocks after the change",
                                           [&] { return blocks.load() >= seen + n || stopping.load(); }));
    }

    /** Stops the thread; returns the allocations it made after its warm-up block. */
    long stop()
    {
        stopping = true;
        if (thread.joinable())
            thread.join();
        return allocations.load();
    }

    bool allFinite() const noexcept { return finite.load(); }

private:
    void run()
    {
        const auto in = noise (2, block, 0.3f, 5);
        juce::AudioBuffer<float> b;
        b.makeCopyOf (in);
        chain.processBlock (b);
        testsupport::ScopedAllocationCount count;
        while (! stopping.load())
        {
            for (int c = 0; c < 2; ++c)
                b.copyFrom (c, 0, in, c, 0, block);
            chain.processBlock (b);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < block; ++i)
                    if (! std::isfinite (b.getSample (c, i)))
                        finite = false;
            ++blocks;
        }
        allocations = count.count();
    }

    FxSlotChain& chain;
    const int block;
    std::atomic<bool> stopping { false }, finite { true };
    std::atomic<int> blocks { 0 };
    std::atomic<long> allocations { -1 };
    std::thread thread;
};
} // namespace fxtest
