#include "engines/sampler/LoopBaker.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
/** True when every frame is a whole number of 16-bit steps in range, tested frame by frame. */
bool referenceHolds16 (const juce::AudioBuffer<float>& audio)
{
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
            const float t = audio.getSample (ch, i) * 32768.0f;
            if (! (t >= -32768.0f && t <= 32767.0f && std::floor (t) == t))
                return false;
        }
    return true;
}

/** The first loop baker, kept as the reference: a float copy of the whole sample, the crossfade
    applied frame by frame in place, then every frame rounded with lrint. */
std::vector<std::vector<float>> referenceBake (const LoadedSample& s, bool& as16)
{
    as16 = referenceHolds16 (s.audio);
    juce::AudioBuffer<float> b (s.audio);
    const int S = s.loopStart, L = s.loopEnd, F = s.audio.getNumSamples();
    if (s.hasLoop && S < L && s.xfadeLen > 0 && F > 0 && s.audio.getNumChannels() > 0)
    {
        const int h = std::min ((L - S) / 2, S);
        const int n = std::min (s.xfadeLen, h);
        for (int ch = 0; ch < b.getNumChannels(); ++ch)
        {
            float* x = b.getWritePointer (ch);
            if (h > 0)
                for (int k = 0; k < n; ++k)
                {
                    const int dst = L - n + k, src = S - n + k;
                    if (dst < 0 || dst >= F || src < 0) continue;
                    const float t = (float) k / (float) n;
                    float a, c;
                    if (s.xfadeCurve == 1) { a = 1.0f - t; c = t; }
                    else if (s.xfadeCurve == 2) { const float w = t * t * (3.0f - 2.0f * t); a = 1.0f - w; c = w; }
                    else { a = std::cos (t * juce::MathConstants<float>::halfPi); c = std::sin (t * juce::MathConstants<float>::halfPi); }
                    x[dst] = a * x[dst] + c * x[src];
                }
            if (L < F && S >= 0 && S < F)
                x[L] = x[S];
        }
    }
    std::vector<std::vector<float>> frames ((size_t) b.getNumChannels());
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < F; ++i)
        {
            const float v = b.getSample (ch, i);
            frames[(size_t) ch].push_back (as16 ? (float) std::clamp (std::lrint (v * 32768.0f), -32768L, 32767L) * PlaybackBuffer::unit16 : v);
        }
    return frames;
}

/** A noisy tone: on the 16-bit grid when `steps16`, else arbitrary floats. */
juce::AudioBuffer<float> tone (int channels, int frames, bool steps16)
{
    juce::AudioBuffer<float> a (channels, frames);
    juce::Random r (7);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < frames; ++i)
        {
            const float v = 0.7f * std::sin (0.013f * (float) (i + 31 * ch)) + 0.29f * (r.nextFloat() * 2.0f - 1.0f);
            a.setSample (ch, i, steps16 ? (float) std::lround (v * 32767.0f) / 32768.0f : v);
        }
    return a;
}

void expectSameAsReference (const LoadedSample& s)
{
    bool as16 = false;
    const auto expected = referenceBake (s, as16);
    const auto baked = LoopBaker::bake (s);
    ASSERT_EQ (baked->is16Bit(), as16);
    ASSERT_EQ (baked->getNumChannels(), s.audio.getNumChannels());
    ASSERT_EQ (baked->getNumSamples(), s.audio.getNumSamples());
    for (int ch = 0; ch < baked->getNumChannels(); ++ch)
        for (int i = 0; i < baked->getNumSamples(); ++i)
            ASSERT_EQ (baked->getSample (ch, i), expected[(size_t) ch][(size_t) i]) << "channel " << ch << ", frame " << i;
}
} // namespace

TEST (LoopBaker, BakesTheSameFramesAsTheFrameByFrameBaker)
{
    struct Case { const char* what; int channels, frames; bool steps16, loop; int start, end, xfade, curve; };
    const Case cases[] = {
        { "16-bit, equal power", 1, 5000, true, true, 1000, 4000, 256, 0 },
        { "16-bit stereo, linear", 2, 5000, true, true, 1500, 4999, 300, 1 },
        { "16-bit, smoothstep", 1, 5000, true, true, 700, 3000, 64, 2 },
        { "float stereo, equal power", 2, 3001, false, true, 900, 2500, 128, 0 },
        { "crossfade longer than the room before the start", 1, 4000, true, true, 40, 3000, 500, 0 },
        { "crossfade longer than half the loop", 1, 4000, true, true, 1000, 1100, 256, 1 },
        { "loop from frame 0: no crossfade, end frame only", 1, 2000, true, true, 0, 1500, 64, 0 },
        { "loop to the last frame: no end frame", 2, 2000, true, true, 500, 2000, 64, 2 },
        { "loop end past the data", 1, 2000, true, true, 1000, 2100, 256, 0 },
        { "loop off", 1, 2000, true, false, 500, 1500, 64, 0 },
        { "length not a multiple of the vector run", 1, 1037, true, true, 300, 1000, 100, 0 },
    };
    // One frame off the 16-bit grid, late in the tail or in a vector run, makes the whole sample float.
    for (const int odd : { 1036, 640, 0 })
    {
        LoadedSample s;
        s.audio = tone (2, 1037, true);
        s.audio.setSample (1, odd, s.audio.getSample (1, odd) + 0.25f * PlaybackBuffer::unit16);
        s.hasLoop = true;
        s.loopStart = 300;
        s.loopEnd = 1000;
        s.xfadeLen = 100;
        expectSameAsReference (s);
        EXPECT_FALSE (LoopBaker::bake (s)->is16Bit()) << "odd frame " << odd;
    }
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LoadedSample s;
        s.audio = tone (c.channels, c.frames, c.steps16);
        s.hasLoop = c.loop;
        s.loopStart = c.start;
        s.loopEnd = c.end;
        s.xfadeLen = c.xfade;
        s.xfadeCurve = c.curve;
        expectSameAsReference (s);
    }
}

TEST (LoopBaker, RoundsToSixteenBitsAsLrintDoes)
{
    // Ties (half steps go to the even neighbour), the range ends, values past them, NaN and
    // infinities, as a 16-bit buffer made from them stores them.
    const float step = PlaybackBuffer::unit16;
    const float awkward[] = { 0.5f * step, 1.5f * step, 2.5f * step, -0.5f * step, -1.5f * step, 0.49999f * step,
                              32766.5f * step, 32767.4f * step, 32767.5f * step, -32768.5f * step, 1.0f, -1.0f, 2.0f,
                              -3.0f, 1.0e20f, -1.0e20f, std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                              1.0e-30f, -0.0f };
    const int n = (int) std::size (awkward);
    juce::AudioBuffer<float> audio (1, 3 * 64 + n);   // through the vector runs and the tail
    for (int i = 0; i < audio.getNumSamples(); ++i)
        audio.setSample (0, i, awkward[i % n]);
    const PlaybackBuffer b (audio, true);
    for (int i = 0; i < audio.getNumSamples(); ++i)
    {
        const long expected = std::clamp (std::lrint (audio.getSample (0, i) * 32768.0f), -32768L, 32767L);
        ASSERT_EQ ((long) b.data16 (0)[i], expected) << "value " << audio.getSample (0, i);
    }
}

TEST (LoopBaker, OneFrameOffTheGridAnywhereKeepsTheSampleFloat)
{
    // Each value alone in audio on the 16-bit grid, in the first frames of a vector run, in its
    // middle and in the tail: values on the grid (the range ends, zero) keep the sample 16-bit,
    // the others (fractions, the steps just past the ends, values far past them, infinities, NaN)
    // make it float, as the frame-by-frame check says.
    const float step = PlaybackBuffer::unit16;
    const float values[] = { -1.0f, 32767.0f * step, 0.0f, -0.0f, 0.5f * step, 32767.5f * step, 1.0f,
                             -32769.0f * step, 65536.0f, -1.0e20f, std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() };
    for (const float v : values)
        for (const int at : { 0, 7, 8, 15, 63, 64 + 37, 3 * 64 + 4 })
        {
            auto audio = tone (1, 3 * 64 + 9, true);
            audio.setSample (0, at, v);
            const bool onGrid = referenceHolds16 (audio);
            EXPECT_EQ (PlaybackBuffer::holds16BitValues (audio), onGrid) << v << " at " << at;
            const auto b = PlaybackBuffer::fromAudio (audio);
            ASSERT_EQ (b->is16Bit(), onGrid) << v << " at " << at;
            for (int i = 0; i < audio.getNumSamples(); ++i)
                if (onGrid ? b->getSample (0, i) != audio.getSample (0, i)
                           : std::memcmp (b->dataFloat (0) + i, audio.getReadPointer (0) + i, sizeof (float)) != 0)
                {
                    ADD_FAILURE() << "frame " << i << " with " << v << " at " << at;
                    break;
                }
        }
}
