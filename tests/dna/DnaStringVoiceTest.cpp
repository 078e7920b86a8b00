/*
 * Drives one plucked string voice directly, without an engine around it, and checks both its inner
 * state and the samples it renders. The fixture keeps the order the voice is used in: prepare, set
 * the parameters, strike, then render. The tests change a parameter record and look at what the
 * strike makes of it, at the release, or at how rendering is cut into sub-blocks. The last test
 * compares a hash of a long rendering with a stored value, so a change in a single bit of the
 * output shows.
 */
#include "engines/dna/DNAPluckedStringVoice.h"
#include "support/TestSupport.h"
#include "DnaTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
struct StringVoice : ::testing::Test
{
    DNAPluckedStringVoice v;
    // One second of mono at 48 kHz. Tests that need more samples bring their own buffer.
    juce::AudioBuffer<float> out { 1, 48000 };
    // Strikes the note with new parameters, and may be called several times in one test on the
    // same voice. The buffer is cleared here, so samples that read as zero later were not left
    // over from an earlier strike.
    void start (const DNAParams& p, double rate = 48000.0, float velocity = 1.0f, float key = 440.0f)
    {
        v.prepare (rate);
        v.setParameters (p);
        v.noteOn (key, velocity);
        out.clear();
    }
};

float rmsOf (const juce::AudioBuffer<float>& b, int start, int n)
{
    return (float) testsupport::rms (b.getReadPointer (0) + start, n);
}
} // namespace

TEST_F (StringVoice, PartialAtTheFrequencyLimitIsDroppedWithItsSecondStage)
{
    // B = 0, 440 Hz at 44.1 kHz: partial 45 (19800 Hz) sounds, partial 46 (20240 Hz) does not.
    auto p = dnatest::record (46);
    // Indexes start at 0: index 45 is partial 46, index 44 partial 45. The second stage is given a
    // level and a decay of its own, so it has something to lose.
    p.secondAmp[45] = p.secondT60[45] = 1.0f;
    start (p, 44100.0);
    EXPECT_GT (v.partialRadius (44), 0.9f);
    EXPECT_EQ (v.partialRadius (45), 0.0f);
    EXPECT_EQ (v.partialAmplitude (45), 0.0f);
}

TEST_F (StringVoice, StringDelayHoldsThePartialsBack)
{
    auto p = dnatest::record (4);
    p.stringDelay = 0.01f;
    start (p);
    // 0.01 s at 48 kHz is 480 samples of waiting.
    EXPECT_EQ (v.getStringWait(), 480);
    v.render (out, 0, 1000);
    EXPECT_EQ (rmsOf (out, 0, 480), 0.0f);   // no residual and no noise: nothing before the string
    EXPECT_GT (rmsOf (out, 480, 500), 0.1f);
}

TEST_F (StringVoice, ReleaseShortensOnlyThePartials)
{
    auto p = dnatest::record (4, 3.0f);
    p.releaseMs = 120.0f;
    p.sympatheticCount = 1;
    p.sympatheticHz[0] = 300.0f;
    p.sympatheticGain[0] = 0.1f;
    p.sympatheticT60[0] = 4.0f;
    start (p);
    v.render (out, 0, 64);
    // The level of the resonance is kept before the key goes up, to show that the release leaves
    // it alone.
    const float sympaBefore = v.sympatheticAmplitude (0);
    v.noteOff();
    // Renders exactly the release time, 5760 samples. The factor per sample is exp (-6.9078 /
    // 5760), about 0.9988, where 6.9078 is ln 1000: after 5760 steps a partial that started at 1
    // is at about 0.001.
    v.render (out, 0, (int) (0.12 * 48000));
    // Every partial fell by 60 dB within 0.12 s; the resonance (still waiting) is untouched.
    EXPECT_NEAR (v.partialRadius (0), std::exp (-6.9078f / (0.12f * 48000.0f)), 1e-6f);
    EXPECT_LT (v.partialAmplitude (0), 1.0e-3f * 1.01f);
    EXPECT_FLOAT_EQ (v.sympatheticAmplitude (0), sympaBefore);
}

TEST_F (StringVoice, NoteOffWithoutReleaseTimeChangesNothing)
{
    auto p = dnatest::record (2, 2.0f);
    start (p);
    const float before = v.partialRadius (0);
    // With no release time the decay factor must stay as it was, and the string rings on as if the
    // key were still down.
    v.noteOff();
    v.render (out, 0, 64);
    EXPECT_FLOAT_EQ (v.partialRadius (0), before);
}

TEST_F (StringVoice, ResidualAndNoiseBurstShareTheAttack)
{
    std::vector<float> residual (2000, 0.25f);
    auto p = dnatest::record (2);
    p.noiseDb = -20.0f;
    p.noiseT60Ms = 30.0f;
    p.noiseColorHz = 2000.0f;
    p.residual = residual.data();
    p.residualLength = (int) residual.size();
    p.residualSampleRate = 48000.0;

    struct Case { float mix; bool residual; bool playing; bool noise; };
    // The noise burst stands in for the residual: it sounds when the mix is 0 or when there is no
    // residual, and stays off when the residual plays at full mix.
    for (const Case c : { Case { 1.0f, true, true, false }, Case { 0.0f, true, false, true }, Case { 1.0f, false, false, true } })
    {
        auto q = p;
        q.residualMix = c.mix;
        // A null pointer means the record has no residual, whatever the mix says.
        if (! c.residual) q.residual = nullptr;
        start (q);
        EXPECT_EQ (v.residualIsPlaying(), c.playing) << c.mix << c.residual;
        EXPECT_EQ (v.getNoiseEnvelope() > 0.0f, c.noise) << c.mix << c.residual;
        if (c.playing) EXPECT_FLOAT_EQ (v.getResidualGain(), 1.0f);
    }
}

TEST_F (StringVoice, ResidualTooLongForTheBufferLeavesTheNoiseBurst)
{
    // 0.4 s at 192 kHz fits; one sample more is not played and does not mute the noise.
    std::vector<float> residual ((size_t) DNAPluckedStringVoice::residualCapacity + 1, 0.1f);
    auto p = dnatest::record (2);
    p.noiseDb = -20.0f;
    p.noiseT60Ms = 30.0f;
    p.noiseColorHz = 2000.0f;
    p.residual = residual.data();
    p.residualSampleRate = 192000.0;
    // 0.4 x 192000 = 76800 samples, the longest residual that fits.
    p.residualLength = (int) (0.4 * 192000.0);
    start (p, 192000.0);
    EXPECT_TRUE (v.residualIsPlaying());
    // The whole vector, one sample over the capacity. The residual is refused as a whole, not cut
    // short, and the noise burst takes its place.
    p.residualLength = (int) residual.size();
    start (p, 192000.0);
    EXPECT_FALSE (v.residualIsPlaying());
    EXPECT_GT (v.getNoiseEnvelope(), 0.0f);
}

TEST_F (StringVoice, HardnessAndPluckPositionReshapeWithinFourTimes)
{
    auto p = dnatest::record (40);
    start (p);   // hardness 0.75, pluck position equal to the measured one
    // With neutral settings the reshaping must be a factor of 1 on every partial.
    for (int i = 0; i < 40; ++i)
        EXPECT_NEAR (v.partialAmplitude (i), 1.0f, 1e-5f) << i;

    p.hardness = 1.0f;
    start (p);
    float highest = 0.0f;
    for (int i = 0; i < 40; ++i)
    {
        // A harder pluck may raise partials but must not lower any, and no partial may grow more
        // than four times.
        EXPECT_GE (v.partialAmplitude (i), 1.0f - 1e-5f);
        highest = std::max (highest, v.partialAmplitude (i));
    }
    EXPECT_GT (highest, 1.5f);
    EXPECT_LE (highest, 4.0f + 1e-4f);

    p.hardness = 0.75f;
    p.measuredPluckPosition = 0.5f;   // even partials sit on its nodes
    p.pluckPosition = 0.25f;
    start (p);
    // Index 1 is partial 2. Its measured level at position 0.5 is close to sin (2 pi 0.5) = 0,
    // while at 0.25 the sine is 1, so the ratio would be enormous; the limit holds it at 4.
    EXPECT_LE (v.partialAmplitude (1), 4.0f + 1e-4f);
    EXPECT_GT (v.partialAmplitude (1), 3.9f);
}

TEST_F (StringVoice, InvalidRecordStaysSilent)
{
    auto p = dnatest::record (4);
    p.valid = false;
    start (p);
    EXPECT_TRUE (v.isSilent());
    v.render (out, 0, 256);
    EXPECT_EQ (out.getMagnitude (0, 256), 0.0f);
}

TEST_F (StringVoice, RendersInSubBlocksOf32)
{
    auto p = dnatest::record (4);
    start (p);
    // Rendering zero samples must leave the buffer untouched.
    v.render (out, 0, 0);
    EXPECT_EQ (out.getMagnitude (0, 64), 0.0f);

    // A gain change is spread over one sub-block: with 100 samples the ramp ends at sample 31.
    v.setTargetGain (0.0f);
    v.render (out, 0, 100);
    EXPECT_GT (std::abs (out.getSample (0, 0)) + std::abs (out.getSample (0, 1)), 0.0f);
    // Samples 31 to 99: the ramp reaches zero on the last sample of the first sub-block and the
    // rest stays there.
    EXPECT_EQ (out.getMagnitude (0, 31, 69), 0.0f);

    // 100 samples at once equal 32 + 32 + 32 + 4.
    DNAPluckedStringVoice w;
    juce::AudioBuffer<float> a (1, 100), b (1, 100);
    a.clear(); b.clear();
    // The gain was left at 0 above, and has to be back at 1 before v is compared with the new
    // voice w.
    v.setTargetGain (1.0f);
    start (p);
    w.prepare (48000.0); w.setParameters (p); w.noteOn (440.0f, 1.0f);
    v.render (a, 0, 100);
    // The pieces start on multiples of 32, where the single call also splits, so the samples must
    // match exactly and not just closely.
    for (int s : { 0, 32, 64, 96 }) w.render (b, s, s == 96 ? 4 : 32);
    for (int i = 0; i < 100; ++i) ASSERT_EQ (a.getSample (0, i), b.getSample (0, i)) << i;
}

TEST_F (StringVoice, PartialsSoundOnTheStiffStringSeries)
{
    const float B = 5.0e-4f;
    for (int n : { 1, 4, 9, 15 })
    {
        auto p = dnatest::record (n, 20.0f);
        // Mutes every partial below n, so the highest peak in the spectrum can only be partial n.
        for (int i = 0; i < n - 1; ++i) p.partialAmp[(size_t) i] = 0.0f;
        p.inharmonicityB = B;
        p.note = 60;
        p.firstPartialHz = 261.6256f * std::sqrt (1.0f + B);
        start (p, 48000.0, 1.0f, 261.6256f);
        juce::AudioBuffer<float> b (1, 65536);
        b.clear();
        v.render (b, 0, 65536);
        // The stiff string formula, n f sqrt (1 + B n n). For n = 15 the root is about 1.0548, so
        // the partial lies near 4139 Hz, some 92 cents above 15 times the note; a plain harmonic
        // series would fail by far.
        const double expected = n * 261.6256 * std::sqrt (1.0 + B * n * n);
        const double found = testsupport::peakFrequency (b.getReadPointer (0), 65536, 48000.0);
        EXPECT_NEAR (1200.0 * std::log2 (found / expected), 0.0, 1.0) << "partial " << n;
    }
}

TEST_F (StringVoice, SympatheticStartLevelIsCapped)
{
    // T60 0.5 s measured 0.43 s after the start time would start 52 dB above its measured level.
    auto p = dnatest::record (2);
    p.levelDb = -6.0f;
    p.sympatheticMix = 1.0f;
    p.sympatheticCount = 3;
    // The first resonance would start at 0.01 raised by about 52 dB, near 3.8, and is held at 1
    // before the record's level is applied. The second has a decay time close to zero, which must
    // not produce an infinite or invalid level.
    p.sympatheticHz = { 200.0f, 300.0f, 400.0f };
    p.sympatheticGain = { 0.01f, 0.01f, 0.01f };
    p.sympatheticT60 = { 0.5f, 1.0e-9f, 2.0f };
    p.sympatheticAt = { 0.8f, 0.37f, 0.37f };
    start (p);
    const float A = std::pow (10.0f, -6.0f / 20.0f);
    EXPECT_FLOAT_EQ (v.sympatheticAmplitude (0), A);
    EXPECT_TRUE (std::isfinite (v.sympatheticAmplitude (1)));
    EXPECT_NEAR (v.sympatheticAmplitude (2), 0.01f * A, 1e-6f);   // measured at the start time: unchanged
    v.render (out, 0, 48000);
    EXPECT_TRUE (testsupport::allFinite (out));
}

TEST_F (StringVoice, SoundsAsBeforeOverEveryBankAndWait)
{
    // Rendered by the banks stepped one sample at a time, before they ran a sub-block at a time:
    // 21 partials (padded to 24), seven second stages, three resonances joining late, a string
    // delay, a release, blocks of odd sizes and two strikes.
    auto p = dnatest::record (21, 1.5f);
    for (int i = 0; i < 21; ++i)
    {
        p.partialAmp[(size_t) i] = 1.0f / (float) (i + 1);
        p.partialPhase[(size_t) i] = 0.3f * (float) i;
        p.partialT60[(size_t) i] = 2.0f / (1.0f + 0.2f * (float) i);
        p.partialCents[(size_t) i] = 0.7f * (float) (i % 3);
        if (i % 3 == 0)
        {
            p.secondAmp[(size_t) i] = 0.3f;
            p.secondT60[(size_t) i] = 0.8f;
            p.secondCents[(size_t) i] = 2.0f;
            p.secondPhase[(size_t) i] = 1.0f;
        }
    }
    p.inharmonicityB = 0.0002f;
    p.stringDelay = 0.0031f;
    p.releaseMs = 300.0f;
    p.sympatheticCount = 3;
    p.sympatheticMix = 0.5f;
    for (int j = 0; j < 3; ++j)
    {
        p.sympatheticHz[(size_t) j] = 110.0f * (float) (j + 2);
        p.sympatheticGain[(size_t) j] = 0.2f;
        p.sympatheticT60[(size_t) j] = 3.0f;
    }
    juce::AudioBuffer<float> all (1, 48000);
    all.clear();
    v.prepare (48000.0);
    v.setParameters (p);
    int pos = 0, size = 37;
    for (int strike = 0; strike < 2; ++strike)
    {
        v.noteOn (strike == 0 ? 440.0f : 330.0f, 0.8f);
        // The block size runs 37, 66, 95, 124, 56 and so on, and carries over to the second
        // strike, so blocks keep ending at different places within the sub-blocks of 32.
        for (int end = pos + 20000; pos < end; pos += size, size = size % 97 + 29)
        {
            // The key goes up about 8000 samples before the end of each strike, at a block
            // boundary, and only once per strike.
            if (pos >= end - 8000 && ! v.isReleased())
                v.noteOff();
            v.render (all, pos, std::min (size, end - pos));
        }
    }
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < all.getNumSamples(); ++i)
    {
        uint32_t b;
        const float x = all.getSample (0, i);
        // Copies the bits of the float into an integer; reading them through a cast pointer would
        // be undefined behaviour.
        std::memcpy (&b, &x, 4);
        h = (h ^ b) * 1099511628211ull;
    }
    // Checked before the hash, so that silence is reported as such and not only as a different
    // number.
    EXPECT_GT (rmsOf (all, 0, 40000), 0.01f);
    // The hash covers every bit of every sample in order, so even a change in rounding or in the
    // order of additions alters it. On failure the new value is printed in hexadecimal.
    EXPECT_EQ (h, 0x9a4d364f28613d2bull) << std::hex << h;
}
