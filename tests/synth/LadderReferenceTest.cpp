// The ladder with coefficients shared by a voice's two channels against the ladder as it computed
// every sample before (kept here as the reference), over each oscillator kind, unison and high
// resonance.
#include "engines/synth/MoogLadder.h"
#include "engines/synth/VoiceFilterChain.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
/** The ladder's per-sample code before the change, word for word. */
struct ReferenceLadder
{
    float stages[4] {};
    // The fourth stage's output one sample earlier than stages[3], kept so that the feedback can
    // average the two.
    float previousFourth = 0.0f;
    float sampleRate = 48000.0f;
    float drive = 1.0f, bassComp = 0.0f;
    int ladderPoles = 4;
    // driveComp caches the level correction for the drive stored in driveCompFor. The starting
    // pair agrees, since 1 / sqrt (1) = 1.
    float driveComp = 1.0f, driveCompFor = 1.0f;

    // A rational approximation of tanh. At v = 3 it gives 3 x 36 / 108 = 1, so the clamps join the
    // curve without a step.
    static float sat (float v) noexcept
    {
        if (v > 3.0f) return 1.0f;
        if (v < -3.0f) return -1.0f;
        const float v2 = v * v;
        return v * (v2 + 27.0f) / (9.0f * v2 + 27.0f);
    }

    float process (float x, float fc, float r) noexcept
    {
        // A NaN or infinite cutoff becomes 10 Hz, so p and a stay finite.
        const float f = fc < 10.0f || ! std::isfinite (fc) ? 10.0f : std::min (fc, 0.47f * sampleRate);
        // The decay of a one-pole stage per sample: 1000 Hz at 48 kHz gives p = 0.877 and a =
        // 0.123.
        const float p = std::exp (-6.28318530718f * f / sampleRate);
        const float a = 1.0f - p;
        const float k = 4.0f * std::clamp (r, 0.0f, 1.0f);
        // Averages the last two outputs of the fourth stage, so it must run before previousFourth
        // is overwritten.
        const float fb = -0.5f * (previousFourth + stages[3]) * k;
        previousFourth = stages[3];
        const float u = x * drive + fb;
        // Taken before any stage moves, so each stage is fed its neighbour's value from the
        // previous sample. Reading them during the updates would shorten the loop's delay and
        // change the sound.
        const float t0 = sat (stages[0]), t1 = sat (stages[1]), t2 = sat (stages[2]), t3 = sat (stages[3]);
        stages[0] += a * (sat (u) - t0);
        stages[1] += a * (t0 - t1);
        stages[2] += a * (t1 - t2);
        stages[3] += a * (t2 - t3);
        if (drive != driveCompFor)
        {
            // The floor of 0.25 limits the correction to a gain of 2 at very low drive.
            driveComp = 1.0f / std::sqrt (std::max (drive, 0.25f));
            driveCompFor = drive;
        }
        const float y = (1.0f + k * bassComp) * (ladderPoles == 2 ? stages[1] : stages[3]) * driveComp;
        if (! std::isfinite (y) || ! std::isfinite (stages[0]))
        {
            // Clearing the whole state stops a NaN from circulating in the feedback; the sample
            // itself is output as silence.
            stages[0] = stages[1] = stages[2] = stages[3] = previousFourth = 0.0f;
            return 0.0f;
        }
        return y;
    }
};

/** One second of each oscillator kind the voice makes (naive shapes, as the voice's own). */
std::vector<float> source (int kind, double hz, double rate)
{
    // The fixed seed gives the same noise on each call, so every setting is compared on the same
    // input.
    std::mt19937 rng (5);
    std::uniform_real_distribution<float> u (-1.0f, 1.0f);
    std::vector<float> x ((size_t) rate);
    double ph = 0.0, ph2 = 0.0, ph3 = 0.0;
    for (auto& v : x)
    {
        const float p = (float) ph;
        switch (kind)
        {
            case 0: v = 2.0f * p - 1.0f; break;                                    // saw
            case 1: v = (float) std::sin (6.283185307179586 * ph); break;         // sine
            case 2: v = p < 0.5f ? 1.0f : -1.0f; break;                            // square
            case 3: v = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p; break;      // triangle
            case 4: v = u (rng); break;                                            // noise
            default: v = ((2.0f * p - 1.0f) + (2.0f * (float) ph2 - 1.0f) + (2.0f * (float) ph3 - 1.0f)) / 3.0f;   // unison of three
        }
        ph += hz / rate; ph -= std::floor (ph);
        // The ratios 1.0069 and 0.9931 detune the outer voices by about 12 cents up and down.
        ph2 += hz * 1.0069 / rate; ph2 -= std::floor (ph2);
        ph3 += hz * 0.9931 / rate; ph3 -= std::floor (ph3);
    }
    return x;
}
} // namespace

TEST (LadderReference, SharedCoefficientsSoundTheSame)
{
    const double rate = 48000.0;
    const char* names[] = { "saw", "sine", "square", "triangle", "noise", "unison" };
    struct Setting { float reso, drive, bass; int poles; };
    for (const Setting s : { Setting { 0.25f, 1.0f, 0.0f, 4 }, Setting { 0.95f, 1.0f, 0.0f, 4 }, Setting { 1.0f, 3.0f, 0.5f, 4 },
                             Setting { 0.9f, 0.5f, 1.0f, 2 } })
        for (int kind = 0; kind < 6; ++kind)
        {
            const auto x = source (kind, 110.0, rate);
            MoogLadder fast;
            fast.setSampleRate (rate);
            ReferenceLadder ref;
            ref.sampleRate = (float) rate;
            // Both ladders must receive identical settings, or the difference below would measure
            // the settings instead of the algorithm.
            for (auto* d : { &fast.drive, &ref.drive }) *d = s.drive;
            for (auto* b : { &fast.bassComp, &ref.bassComp }) *b = s.bass;
            fast.ladderPoles = ref.ladderPoles = s.poles;
            double sig = 0.0, diff = 0.0;
            for (size_t i = 0; i < x.size(); ++i)
            {
                // The cutoff sweeps the whole range, as a filter envelope does.
                const float v = (float) (0.5 + 0.5 * std::sin (6.283185307179586 * 0.7 * (double) i / rate));
                const float cutoff = VoiceFilterChain::cutoffHz (v);
                const float a = fast.process (x[i], cutoff, s.reso);
                const float b = ref.process (x[i], cutoff, s.reso);
                sig += (double) b * b;
                diff += (double) (a - b) * (a - b);
            }
            // Guards the ratio below: two silent ladders would otherwise agree perfectly.
            EXPECT_GT (sig, 1.0) << names[kind];
            // -60 dB means the difference carries at most one millionth of the reference's power.
            // The 1e-30 keeps the logarithm finite when both outputs are identical.
            EXPECT_LE (10.0 * std::log10 ((diff + 1.0e-30) / sig), -60.0) << names[kind] << " at resonance " << s.reso;
        }
}
