// The partitioned convolution: against a direct convolution over short and long responses and
// odd block lengths, against the framework's convolution that the reverb played before (same
// file, same rate conversion and normalisation), the segment plan following the response's
// length, and no allocation while it runs.
#include "FxTestRig.h"
#include "effects/ImpulseFile.h"
#include "effects/PartitionedConvolution.h"
#include "effects/types/FxConvReverb.h"
#include "effects/FxOfflineSettle.h"
#include <juce_dsp/juce_dsp.h>
#include <gtest/gtest.h>

using namespace fxtest;

namespace
{
const char* const greatHall = "/usr/share/gx_head/sounds/greathall.wav";
const char* const mediumHall44k = "/usr/lib/python3/dist-packages/pyo/lib/snds/IRMediumHallStereo.wav";

/** A decaying stereo noise response of `length` samples (the channels differ). */
juce::AudioBuffer<float> decayingNoise (int length, unsigned seed)
{
    auto r = noise (2, length, 0.5f, seed);
    for (int i = 0; i < length; ++i)
    {
        const float g = std::exp (-4.0f * (float) i / (float) length);
        r.setSample (0, i, r.getSample (0, i) * g);
        r.setSample (1, i, r.getSample (1, i) * g * 0.7f);
    }
    return r;
}

/** Runs `in` through the convolution in blocks that cycle through `blocks`. */
juce::AudioBuffer<float> convolve (PartitionedConvolution& conv, juce::AudioBuffer<float> in, const std::vector<int>& blocks)
{
    size_t k = 0;
    for (int pos = 0; pos < in.getNumSamples();)
    {
        const int n = std::min (blocks[k++ % blocks.size()], in.getNumSamples() - pos);
        float* ptrs[2] = { in.getWritePointer (0, pos), in.getWritePointer (1, pos) };
        conv.process (ptrs, in.getNumChannels(), n);
        pos += n;
    }
    return in;
}

/** Error energy of `out` (delayed by `lag`) against `ref`, in dB of the reference's energy. */
double errorDb (const juce::AudioBuffer<float>& out, const std::vector<double>& ref, int channel, int lag)
{
    double e = 0.0, r = 0.0;
    for (size_t i = 0; i < ref.size() && (int) i + lag < out.getNumSamples(); ++i)
    {
        const double d = out.getSample (channel, (int) i + lag) - ref[i];
        e += d * d;
        r += ref[i] * ref[i];
    }
    return 10.0 * std::log10 (std::max (e, 1.0e-30) / std::max (r, 1.0e-30));
}
} // namespace

TEST (PartitionedConvolution, MatchesADirectConvolutionForEveryLengthAndBlockPattern)
{
    // The reverb's layout (late by its block) and small blocks with the head summed directly
    // (nothing late), over short and long responses and odd block lengths.
    using Head = PartitionedConvolution::Head;
    struct Case { int length; std::vector<int> blocks; int block; Head head; };
    const Case cases[] = {
        { 1, { 512 }, 512, Head::delayed }, { 10, { 1, 37, 4096 }, 512, Head::delayed }, { 513, { 333 }, 512, Head::delayed },
        { 5760, { 512, 7 }, 512, Head::delayed }, { 112561, { 4096 }, 512, Head::delayed }, { 300000, { 256, 1000 }, 512, Head::delayed },
        { 1, { 64 }, 64, Head::direct }, { 40, { 1, 37 }, 64, Head::direct }, { 65, { 64 }, 64, Head::direct },
        { 2048, { 512, 7 }, 64, Head::direct }, { 8192, { 256, 1000, 3 }, 64, Head::direct }, { 20000, { 4096 }, 16, Head::direct },
        { 9000, { 100 }, 512, Head::direct },
    };
    for (const auto& k : cases)
    {
        const auto response = decayingNoise (k.length, (unsigned) k.length);
        PartitionedConvolution conv (response, 2, k.block, k.head);
        const int lag = conv.latency();
        EXPECT_EQ (lag, k.head == Head::direct ? 0 : k.block);
        const int burst = 64, total = lag + k.length + burst + 100;
        juce::AudioBuffer<float> in (2, total);
        in.clear();
        const auto src = noise (2, burst, 0.5f, 5);
        for (int c = 0; c < 2; ++c) in.copyFrom (c, 0, src, c, 0, burst);
        const auto out = convolve (conv, in, k.blocks);
        for (int c = 0; c < 2; ++c)
        {
            for (int i = 0; i < lag; ++i)
                ASSERT_EQ (out.getSample (c, i), 0.0f) << "length " << k.length;
            std::vector<double> ref ((size_t) (k.length + burst - 1), 0.0);
            const float* h = response.getReadPointer (c);
            for (int j = 0; j < burst; ++j)
                for (int t = 0; t < k.length; ++t)
                    ref[(size_t) (j + t)] += (double) src.getSample (c, j) * h[t];
            EXPECT_LT (errorDb (out, ref, c, lag), -100.0) << "length " << k.length << " block " << k.block << " channel " << c;
        }
    }
    EXPECT_THROW (PartitionedConvolution (decayingNoise (10, 1), 2, 100), std::invalid_argument);
}

TEST (PartitionedConvolution, OneInputSpreadOverBothResponsesIsTwoCopiesOfIt)
{
    // processSpread transforms its one input once for both responses: what comes out is what
    // process() gives with the input copied to both channels, to the bit, over every layout.
    using Head = PartitionedConvolution::Head;
    struct Case { int length, block; Head head; std::vector<int> blocks; };
    const Case cases[] = { { 1, 64, Head::delayed, { 64 } }, { 12000, 64, Head::delayed, { 512, 7, 1 } },
                           { 5000, 512, Head::delayed, { 333 } }, { 2048, 64, Head::direct, { 100, 3 } } };
    for (const auto& k : cases)
    {
        const auto response = decayingNoise (k.length, 11);
        PartitionedConvolution spread (response, 2, k.block, k.head), copies (response, 2, k.block, k.head);
        const int total = k.length + 3000;
        auto x = noise (1, total, 0.5f, 12);
        juce::AudioBuffer<float> both (2, total);
        both.copyFrom (0, 0, x, 0, 0, total);
        both.copyFrom (1, 0, x, 0, 0, total);
        const auto expected = convolve (copies, both, k.blocks);
        juce::AudioBuffer<float> out (2, total);
        out.copyFrom (0, 0, x, 0, 0, total);
        out.clear (1, 0, total);
        size_t b = 0;
        for (int pos = 0; pos < total;)
        {
            const int n = std::min (k.blocks[b++ % k.blocks.size()], total - pos);
            spread.processSpread (out.getWritePointer (0, pos), out.getWritePointer (1, pos), n);
            pos += n;
        }
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < total; ++i)
                ASSERT_EQ (out.getSample (c, i), expected.getSample (c, i)) << "length " << k.length << " channel " << c << " sample " << i;
        // A reset silences both outputs at once.
        spread.reset();
        juce::AudioBuffer<float> quiet (2, 256);
        quiet.clear();
        spread.processSpread (quiet.getWritePointer (0), quiet.getWritePointer (1), 256);
        EXPECT_EQ (quiet.getMagnitude (0, 256), 0.0f);
    }
}

TEST (PartitionedConvolution, SilenceBetweenBurstsChangesNoOutput)
{
    // Silent input is neither transformed nor summed. Bursts between silences of many lengths
    // (shorter and longer than every partition, one channel silent while the other sounds) still
    // give the direct convolution; the output is exactly zero once the last burst has left every
    // partition (until then the transforms' rounding leaves traces past the response's end); and
    // a burst struck after that, on a multiple of the longest partition, gives what a fresh
    // convolution gives for it, to the bit.
    using Head = PartitionedConvolution::Head;
    struct Case { int length, block; Head head; bool spread; std::vector<int> blocks; };
    const Case cases[] = { { 12000, 64, Head::delayed, true, { 512 } }, { 12000, 64, Head::delayed, false, { 100, 7 } },
                           { 5760, 512, Head::delayed, false, { 333 } }, { 3000, 64, Head::direct, false, { 64, 1000, 3 } } };
    for (const auto& k : cases)
    {
        const auto response = decayingNoise (k.length, 21);
        // processSpread takes channel 0 as its one input.
        const auto play = [&k] (PartitionedConvolution& conv, juce::AudioBuffer<float> x)
        {
            if (! k.spread)
                return convolve (conv, x, k.blocks);
            x.clear (1, 0, x.getNumSamples());
            size_t b = 0;
            for (int pos = 0; pos < x.getNumSamples();)
            {
                const int n = std::min (k.blocks[b++ % k.blocks.size()], x.getNumSamples() - pos);
                conv.processSpread (x.getWritePointer (0, pos), x.getWritePointer (1, pos), n);
                pos += n;
            }
            return x;
        };
        PartitionedConvolution conv (response, 2, k.block, k.head), fresh (response, 2, k.block, k.head);
        const auto tail = conv.shape().back();
        const int period = tail.size, lag = conv.latency(), covered = tail.start + tail.size * tail.partitions;
        const int burst = 200;
        // (start, channels) of each burst.
        const std::pair<int, int> bursts[] = { { 0, 3 }, { 201, 1 }, { 1100, 2 }, { 1400, 3 }, { 9000, 3 }, { 40000, 1 } };
        const int quietFrom = 40000 + burst + covered + 2 * period + lag;
        const int again = (quietFrom / period + 1) * period, total = again + k.length + lag + burst + 500;
        const auto src = noise (2, burst, 0.5f, 23);
        juce::AudioBuffer<float> in (2, total), last (2, total - again);
        in.clear();
        last.clear();
        for (auto [at, mask] : bursts)
            for (int c = 0; c < 2; ++c)
                if ((mask >> c & 1) != 0)
                    in.addFrom (c, at, src, k.spread ? 0 : c, 0, burst);
        for (int c = 0; c < 2; ++c)
        {
            in.copyFrom (c, again, src, c, 0, burst);
            last.copyFrom (c, 0, src, c, 0, burst);
        }
        const auto out = play (conv, in), alone = play (fresh, last);
        for (int c = 0; c < 2; ++c)
        {
            const float* x = in.getReadPointer (k.spread ? 0 : c);
            const float* h = response.getReadPointer (c);
            std::vector<double> ref ((size_t) quietFrom, 0.0);
            for (int j = 0; j < quietFrom; ++j)
                if (x[j] != 0.0f)
                    for (int t = 0; t < k.length && j + t < quietFrom; ++t)
                        ref[(size_t) (j + t)] += (double) x[j] * h[t];
            EXPECT_LT (errorDb (out, ref, c, lag), -100.0) << "length " << k.length << " channel " << c;
            for (int i = quietFrom; i < again; ++i)
                ASSERT_EQ (out.getSample (c, i), 0.0f) << "length " << k.length << " channel " << c << " sample " << i;
            for (int i = 0; again + i < total; ++i)
                ASSERT_EQ (out.getSample (c, again + i), alone.getSample (c, i)) << "length " << k.length << " channel " << c << " sample " << i;
        }
    }
}

TEST (PartitionedConvolution, TheSegmentsFollowTheResponsesLength)
{
    // A short response is one small partition; a long one a few partitions per segment (at most
    // the run asked for), each segment four times the last, up to partitions of 2^17 samples.
    EXPECT_EQ (PartitionedConvolution (decayingNoise (10, 1)).shape().size(), 1u);
    EXPECT_EQ (PartitionedConvolution (decayingNoise (10, 1)).shape()[0].partitions, 1);
    // The reverb's longer run keeps 0.12 s at 48 kHz in one segment of twelve.
    const auto hallHead = PartitionedConvolution (decayingNoise (5760, 2), 1, PartitionedConvolution::defaultBlock,
                                                  PartitionedConvolution::Head::delayed, FxConvReverb::longestRun).shape();
    ASSERT_EQ (hallHead.size(), 1u);
    EXPECT_EQ (hallHead[0].partitions, 12);
    for (int run : { PartitionedConvolution::defaultRun, FxConvReverb::longestRun })
    for (int length : { 5760, 112561, 288000, 2880000 })
    {
        const auto shape = PartitionedConvolution (decayingNoise (length, 2), 1, PartitionedConvolution::defaultBlock,
                                                   PartitionedConvolution::Head::delayed, run).shape();
        int covered = 0;
        for (size_t s = 0; s < shape.size(); ++s)
        {
            if (s + 1 < shape.size() || shape[s].size < (1 << 17))
                EXPECT_LE (shape[s].partitions, run) << length;
            EXPECT_LE (shape[s].start, covered) << length;
            EXPECT_GE (shape[s].start, shape[s].size - PartitionedConvolution::defaultBlock) << "due in time, " << length;
            covered = shape[s].start + shape[s].size * shape[s].partitions;
        }
        EXPECT_GE (covered, length);
        EXPECT_LE (shape.size(), 6u) << length;
    }
}

TEST (PartitionedConvolution, ReverbAgreesWithTheFrameworksConvolutionItReplaced)
{
    // The reverb used to run the framework's non-uniform convolution (head 4,096) on the same
    // response, with its wet share delayed by 512 samples; a render of that stays the reference.
    for (const char* file : { greatHall, mediumHall44k })
    {
        const auto read = ImpulseFile::read (juce::File (file));
        ASSERT_TRUE (read.ok) << read.error;
        const double rate = 48000.0;
        const int length = (int) rate * 3;
        auto in = noise (2, length, 0.5f, 11);

        juce::dsp::Convolution old (juce::dsp::Convolution::NonUniform { 4096 });
        old.prepare ({ rate, 4096, 2 });
        auto ir = read.response;
        const int expected = juce::roundToInt (juce::jmax (1.0, ir.getNumSamples() / (read.sampleRate / rate)));
        old.loadImpulseResponse (std::move (ir), read.sampleRate, juce::dsp::Convolution::Stereo::yes,
                                 juce::dsp::Convolution::Trim::no, juce::dsp::Convolution::Normalise::yes);
        juce::AudioBuffer<float> silence (2, 512);
        for (int tries = 0; old.getCurrentIRSize() != expected && tries < 5000; ++tries)
        {
            silence.clear();
            juce::dsp::AudioBlock<float> block (silence);
            old.process (juce::dsp::ProcessContextReplacing<float> (block));
            juce::Thread::sleep (1);
        }
        ASSERT_EQ (old.getCurrentIRSize(), expected) << file;
        old.reset();
        auto reference = in;
        for (int pos = 0; pos < length; pos += 512)
        {
            juce::dsp::AudioBlock<float> block (reference.getArrayOfWritePointers(), 2, (size_t) pos, (size_t) std::min (512, length - pos));
            old.process (juce::dsp::ProcessContextReplacing<float> (block));
        }

        Rig rig (rate, 512);
        rig.slot ((int) FxSlotType::ConvReverb, 1.0f).irFile = file;
        juce::String reason;
        ASSERT_TRUE (FxOfflineSettle::waitUntilInUse (rig.chain, 10000, reason)) << reason;
        auto out = in;
        rig.run (out);
        for (int c = 0; c < 2; ++c)
        {
            std::vector<double> ref ((size_t) (length - 512));
            for (size_t i = 0; i < ref.size(); ++i) ref[i] = reference.getSample (c, (int) i);
            EXPECT_LT (errorDb (out, ref, c, 512), -78.0) << file << " channel " << c;
        }
    }
}

TEST (PartitionedConvolution, AllocatesNothingWhileItRuns)
{
    // Twenty seconds of response reach the largest partitions.
    PartitionedConvolution conv (decayingNoise (48000 * 20, 3), 2);
    PartitionedConvolution direct (decayingNoise (8192, 5), 2, 64, PartitionedConvolution::Head::direct);
    auto b = noise (2, 4096, 0.5f, 4);
    float* ptrs[2] = { b.getWritePointer (0), b.getWritePointer (1) };
    conv.process (ptrs, 2, 512);
    testsupport::ScopedAllocationCount count;
    for (int k = 0; k < 300; ++k)
        conv.process (ptrs, k % 7 == 0 ? 1 : 2, k % 3 == 0 ? 4096 : 37);
    conv.reset();
    conv.process (ptrs, 2, 4096);
    // The same with a direct head.
    for (int k = 0; k < 100; ++k)
        direct.process (ptrs, k % 7 == 0 ? 1 : 2, k % 3 == 0 ? 4096 : 37);
    direct.reset();
    direct.process (ptrs, 2, 4096);
    EXPECT_EQ (count.count(), 0);
}
