// The sampler voice's read: the straight line between the frame below each position and the next
// one, each frame silent outside the buffer; a looped zone's position moves back by the loop's
// length on reaching its end; and the eight-frame read takes each position's own two frames.
#include "SamplerTestRig.h"
#include "engines/sampler/PlaybackBuffer.h"
#include "engines/sampler/SamplerKernels.h"
#include "engines/sampler/ZoneRead.h"
#include <cmath>

namespace
{
/** A rising ramp of frames, held as 16-bit values (each one a whole 16-bit step) or as floats. */
std::shared_ptr<PlaybackBuffer> rampBuffer (int frames, bool as16Bit)
{
    juce::AudioBuffer<float> audio (1, frames);
    for (int i = 0; i < frames; ++i)
        audio.setSample (0, i, as16Bit ? (float) (3000 * (i + 1)) / 32768.0f : 0.1f * (float) (i + 1) + 1.0e-5f);
    auto b = PlaybackBuffer::fromAudio (audio);
    EXPECT_EQ (b->is16Bit(), as16Bit);
    return b;
}
} // namespace

TEST (ZoneRead, EachPositionReadsTheStraightLineBetweenItsTwoFrames)
{
    // Ten frames. A position between two frames gives x0 + (x1 - x0) * fraction; between the
    // last frame and the end the frame after it is silence; a loop wraps by subtracting its length.
    for (const bool as16Bit : { false, true })
    {
        const auto held = rampBuffer (10, as16Bit);
        const auto& b = *held;
        auto frame = [&] (int i) { return i >= 0 && i < 10 ? b.getSample (0, i) : 0.0f; };
        struct Case { const char* what; ZoneRead::Span span; double start, step; int count; };
        const Case cases[] = {
            { "inside, a quarter step", { false, 0, 0, 10 }, 0.0, 0.25, 32 },
            { "past the last frame: the next one silent", { false, 0, 0, 10 }, 8.5, 0.25, 6 },
            { "a loop from 2 to 6", { true, 2, 6, 10 }, 4.0, 0.75, 24 },
        };
        for (const auto& c : cases)
        {
            double pos = c.start;
            bool ended = false;
            float x[64] {};
            const int n = ZoneRead::run (b, c.span, pos, c.step, x, c.count, ended);
            double p = c.start;
            for (int k = 0; k < n; ++k)
            {
                const int i = (int) std::floor (p);
                const float t = (float) (p - i);
                EXPECT_NEAR (x[k], frame (i) + (frame (i + 1) - frame (i)) * t, 1e-6f) << c.what << ", frame " << k << (as16Bit ? " (16-bit)" : "");
                p += c.step;
                if (c.span.canLoop && p >= c.span.loopEnd)
                    p -= c.span.loopEnd - c.span.loopStart;
            }
            if (! c.span.canLoop && c.start + c.count * c.step >= c.span.end)
            {
                EXPECT_TRUE (ended) << c.what;
                EXPECT_EQ (n, (int) std::ceil ((c.span.end - c.start) / c.step)) << c.what;
            }
            else
                EXPECT_EQ (n, c.count) << c.what;
        }
    }
}

TEST (ZoneRead, TheWideReadTakesEachLanesOwnFrames)
{
    // The eight-frame read picks each lane's two frames from one load or gathers them, by its
    // step and by where it stands: every way must take the frames of the lane's own position.
    // Against the straight line taken position by position, up to the rounding of a fused sum.
    constexpr int frames = 4000;
    std::vector<int16_t> d16 ((size_t) frames);
    std::vector<float> dFloat ((size_t) frames);
    uint32_t seed = 12345u;
    for (int i = 0; i < frames; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        d16[(size_t) i] = (int16_t) (seed >> 16);
        dFloat[(size_t) i] = (float) d16[(size_t) i] * PlaybackBuffer::unit16;
    }
    auto frame = [&] (int i) { return dFloat[(size_t) i]; };
    for (const double step : { 0.3, 0.459, 0.571, 0.92, 1.0, 1.3, 1.62, 2.5 })
        for (const double start : { 0.25, 517.6, (double) frames - 2.0 - 71.0 * step })
        {
            constexpr int count = 72;
            float y16[count], yFloat[count];
            SamplerKernels::readLinear (d16.data(), frames, start, step, y16, 0, count);
            SamplerKernels::readLinear (dFloat.data(), frames, start, step, yFloat, 0, count);
            double worst16 = 0.0, worstFloat = 0.0;
            for (int k = 0; k < count; ++k)
            {
                const double p = start + (double) k * step;
                const int i = (int) p;
                const float want = frame (i) + (frame (i + 1) - frame (i)) * (float) (p - i);
                worst16 = std::max (worst16, (double) std::abs (y16[k] - want));
                worstFloat = std::max (worstFloat, (double) std::abs (yFloat[k] - want));
            }
            EXPECT_LT (worst16, 1.0e-6) << "16-bit frames, step " << step << " from " << start;
            EXPECT_LT (worstFloat, 1.0e-6) << "float frames, step " << step << " from " << start;
        }
}
