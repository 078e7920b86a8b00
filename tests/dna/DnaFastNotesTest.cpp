// Fast repeated notes on the plucked string: partials and resonances stop being computed once they
// fall below hearing, which changes nothing above that floor; with no floor the sound is the one
// rendered before the floor existed.
#include "engines/dna/DNAPluckedStringVoice.h"
#include "support/TestSupport.h"
#include "DnaTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace
{
constexpr double rate = 48000.0;

/** A string like the built-in instrument's: 36 partials falling off with their number, second
    stages on the first three, two quiet sympathetic resonances that ring for seconds, three body
    modes under a noise burst, a 120 ms release. */
DNAParams guitarString()
{
    auto p = dnatest::record (36);
    for (int i = 0; i < 36; ++i)
    {
        const auto k = (size_t) i;
        const float n = (float) (i + 1);
        p.partialAmp[k] = 0.125f * std::abs (std::sin (3.14159265f * n * 0.18f)) / std::pow (n, 1.15f);
        p.partialT60[k] = 5.2f / (1.0f + 0.11f * std::pow (n - 1.0f, 1.25f));
        p.partialPhase[k] = std::fmod (n * 2.4f, 6.2831853f) - 3.14159265f;
        if (i < 3)
        {
            p.secondAmp[k] = 0.35f * p.partialAmp[k];
            p.secondT60[k] = 2.2f * p.partialT60[k];
            p.secondCents[k] = 0.9f;
            p.secondPhase[k] = p.partialPhase[k] + 0.7f;
        }
    }
    p.note = 60;
    p.firstPartialHz = 261.6256f;
    p.inharmonicityB = 1.2e-4f;
    p.levelDb = -6.0f;
    p.releaseMs = 120.0f;
    p.noiseDb = -22.0f;
    p.noiseT60Ms = 30.0f;
    p.noiseColorHz = 2400.0f;
    p.bodyModeCount = 3;
    p.bodyHz = { 102.0f, 218.0f, 410.0f };
    p.bodyQ = { 14.0f, 18.0f, 12.0f };
    p.bodyGain = { 0.9f, 0.6f, 0.35f };
    p.sympatheticCount = 2;
    p.sympatheticHz = { 392.0f, 196.0f };
    p.sympatheticGain = { 0.0025f, 0.0016f };
    p.sympatheticT60 = { 2.5f, 3.0f };
    p.sympatheticAt = { 0.4f, 0.4f };
    return p;
}

/** 16th notes at 140 BPM over 8 keys of two octaves, each note on a string of its own, in blocks
    of 64, then 2 s of tails. */
struct Passage
{
    std::vector<float> out;
    long stepped = 0;   ///< partials and resonances computed, summed over the blocks
    int ended = 0;      ///< strings that fell silent and ended

    explicit Passage (float floor)
    {
        constexpr int keys[8] = { 48, 52, 55, 59, 62, 65, 69, 72 };
        const int step = (int) (rate * 60.0 / 140.0 / 4.0), held = step * 9 / 10;
        const int notes = 24, length = notes * step + (int) rate * 2;
        std::vector<DNAPluckedStringVoice> strings ((size_t) notes);
        const auto record = guitarString();
        for (auto& s : strings)
        {
            s.prepareWithoutResidual (rate);
            s.setSilenceFloor (floor);
            s.setParameters (record);
        }
        out.assign ((size_t) length, 0.0f);
        for (int pos = 0; pos < length; pos += 64)
        {
            const int n = std::min (64, length - pos);
            for (int i = 0; i < notes; ++i)
            {
                auto& s = strings[(size_t) i];
                if (pos == i * step / 64 * 64)
                    s.noteOn (440.0f * std::exp2 ((float) (keys[i % 8] - 69) / 12.0f), 0.6f + 0.1f * (float) (i % 4));
                if (pos == (i * step + held) / 64 * 64)
                    s.noteOff();
                if (s.isSilent())
                    continue;
                float* channel = out.data() + pos;
                s.renderInto (&channel, 1, 0, n);
                stepped += s.getEntriesStepped();
            }
        }
        for (const auto& s : strings)
            ended += s.isSilent() ? 1 : 0;
    }
};

double rmsDb (const std::vector<float>& x)
{
    double sum = 0.0;
    for (float v : x) sum += (double) v * v;
    return 10.0 * std::log10 (sum / (double) x.size());
}
} // namespace

TEST (DnaFastNotes, KeepingEveryPartialSoundsAsBefore)
{
    // Rendered by the string before partials could stop being computed.
    Passage all (0.0f);
    EXPECT_EQ (testsupport::fingerprint (all.out), 0xc9cf8a8b2d567b8bull) << std::hex << testsupport::fingerprint (all.out);
}

TEST (DnaFastNotes, StopsPartialsOnlyBelowHearing)
{
    Passage all (0.0f), saving (DNAPluckedStringVoice::defaultSilenceFloor);
    EXPECT_GT (rmsDb (all.out), -40.0);
    EXPECT_LT (testsupport::peakDifference (all.out, saving.out), 1.0e-5f) << "the difference stays below -100 dB";
    EXPECT_NEAR (rmsDb (all.out), rmsDb (saving.out), 0.001);
    EXPECT_LT (saving.stepped * 3, all.stepped) << "released notes run on a fraction of their partials";
    EXPECT_GE (saving.ended, all.ended) << "a voice ends no later than it did";
}

TEST (DnaFastNotes, FloorHoldsAfterTheOutputGain)
{
    // Eight lasting partials and eight that fall 60 dB in 50 ms: the short group stops once its
    // partials are under a millionth after the gain (-120 dB from 1: 0.1 s; 12 dB more at gain 4),
    // never before, and within a sub-block of it.
    auto p = dnatest::record (16, 10.0f);
    for (int i = 8; i < 16; ++i)
        p.partialT60[(size_t) i] = 0.05f;
    for (const float gain : { 0.25f, 1.0f, 4.0f })
    {
        DNAPluckedStringVoice v;
        v.prepareWithoutResidual (rate);
        v.setParameters (p);
        v.setTargetGain (gain);
        v.noteOn (440.0f, 1.0f);
        ASSERT_EQ (v.getEntriesStepped(), 16);
        std::vector<float> scratch (32);
        float* channel = scratch.data();
        int samples = 0;
        while (v.getEntriesStepped() == 16 && samples < (int) rate)
        {
            v.renderInto (&channel, 1, 0, 32);
            samples += 32;
        }
        const double expected = 0.05 * (120.0 + 20.0 * std::log10 (std::max (1.0f, gain))) / 60.0 * rate;
        EXPECT_EQ (v.getEntriesStepped(), 8) << gain;
        EXPECT_GE (samples, expected) << gain;
        EXPECT_LE (samples, expected + 64) << gain;
    }
}
