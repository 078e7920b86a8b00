/*
 * Checks the voice effects against values worked out by hand. updateBlock turns the parameters,
 * the note and the modulation sources into block values such as cutoffLog2, k, drive and
 * volumeGain; processSample then filters and shapes one sample while moving the cutoff along by
 * cutoffStep. Samples therefore need an updateBlock before them, and the initialised flag decides
 * whether that block jumps or glides. Tests of plain targets use one fresh block, while the glide
 * test keeps one object across calls.
 */
#include "engines/common/PerVoiceFx.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
// The cutoff is held as the base-2 logarithm of its frequency, so a constant step per sample is a
// constant musical interval.
float cutoffHz (const PerVoiceFx& fx) { return std::exp2 (fx.cutoffLog2); }

PerVoiceFx runBlock (const PerVoiceFxParams& p, float rate, int note, int block = 64)
{
    // A new object for each call makes this its first block, so the values land on their targets
    // with no glide left from earlier settings.
    PerVoiceFx fx;
    fx.updateBlock (p, rate, note, 0, 0, 0, 1, 0, block);
    return fx;
}
} // namespace

TEST (PerVoiceFx, CutoffTargets)
{
    struct Case { float base, keytrack, rate; int note; float expectHz; };
    const Case cases[] = {
        { 1000.0f, 1.0f, 44100.0f, 72, 2000.0f },     // one octave up
        { 1000.0f, 1.0f, 44100.0f, 48, 500.0f },      // one octave down
        { 1000.0f, -1.0f, 44100.0f, 72, 500.0f },     // inverted
        { 20000.0f, 0.0f, 44100.0f, 60, 19845.0f },   // 0.45 x rate
        { 20000.0f, 0.0f, 96000.0f, 60, 20000.0f },   // 20 kHz ceiling
        { 5.0f, 0.0f, 44100.0f, 60, 20.0f },          // floor
    };
    for (const auto& c : cases)
    {
        PerVoiceFxParams p;
        p.filterEnabled = true;
        p.filterCutoffHz = c.base;
        p.filterKeytrack = c.keytrack;
        auto fx = runBlock (p, c.rate, c.note);
        // Keytrack counts from note 60: note 48 gives 1000 x 2^(-12/12) = 500 Hz. The tolerance is
        // a share of the expected value, 0.2 Hz at 2000 Hz and 0.002 Hz at 20 Hz.
        EXPECT_NEAR (cutoffHz (fx), c.expectHz, c.expectHz * 1e-4f) << c.base << " " << c.note;
        EXPECT_EQ (fx.cutoffStep, 0.0f);
    }
}

TEST (PerVoiceFx, ResonanceAndDamping)
{
    PerVoiceFxParams p;
    p.filterEnabled = true;
    p.filterReso = 1.5f;
    // Resonance beyond 1 still leaves some damping, so k stays above zero.
    EXPECT_NEAR (runBlock (p, 44100, 60).k, 0.02f, 1e-6f);
    p.filterReso = 0.2f;
    p.resoModAll.velocity = -1.0f;   // velocity 1 in runBlock: sum -0.8
    auto fx = runBlock (p, 44100, 60);
    EXPECT_EQ (fx.reso, 0.0f);
    EXPECT_NEAR (fx.k, 2.0f, 1e-6f);
}

TEST (PerVoiceFx, VolumeKeytrackAppliesWithEverythingOff)
{
    PerVoiceFxParams p;
    p.volKeytrack = 0.5f;
    // Key 84 is 24 keys above 60, and 24 x 0.5 dB is 12 dB. Key 127 at -1 dB a key gives -67 dB
    // below.
    EXPECT_NEAR (20.0f * std::log10 (runBlock (p, 44100, 84).volumeGain), 12.0f, 1e-3f);
    EXPECT_NEAR (20.0f * std::log10 (runBlock (p, 44100, 36).volumeGain), -12.0f, 1e-3f);
    p.volKeytrack = -1.0f;
    EXPECT_NEAR (20.0f * std::log10 (runBlock (p, 44100, 127).volumeGain), -67.0f, 1e-3f);
}

TEST (PerVoiceFx, DriveFactorAndPassThroughShape)
{
    PerVoiceFxParams p;
    p.driveEnabled = true;
    p.driveAmount = 0.0f;
    auto fx = runBlock (p, 44100, 60);
    EXPECT_EQ (fx.drive, 1.0f);
    float st[2] = { 0, 0 };
    // Drive 1 still bends the signal: 0.4621 / 0.7616 is about 0.607 for an input of 0.5. The
    // division brings an input of 1 out as 1.
    EXPECT_NEAR (fx.processSample (0.5f, st), std::tanh (0.5f) / std::tanh (1.0f), 1e-6f);
    p.driveAmount = 3.0f;
    EXPECT_EQ (runBlock (p, 44100, 60).drive, 20.0f);
}

TEST (PerVoiceFx, FirstBlockJumpsLaterBlocksGlideInLog2)
{
    PerVoiceFxParams p;
    p.filterEnabled = true;
    p.filterCutoffHz = 1000.0f;
    PerVoiceFx fx;
    fx.updateBlock (p, 44100, 60, 0, 0, 0, 1, 0, 100);
    EXPECT_NEAR (cutoffHz (fx), 1000.0f, 0.1f);

    p.filterCutoffHz = 4000.0f;
    fx.updateBlock (p, 44100, 60, 0, 0, 0, 1, 0, 100);
    // log2 (4000 / 1000) is 2 octaves, spread over the 100 samples of the block.
    EXPECT_NEAR (fx.cutoffStep, 2.0f / 100.0f, 1e-6f);
    float st[2] = { 0, 0 };
    // Silence is enough as input, since these calls are made for the cutoff step each one takes.
    for (int i = 0; i < 50; ++i) fx.processSample (0.0f, st);
    EXPECT_NEAR (cutoffHz (fx), 2000.0f, 2.0f);   // halfway in log2
    for (int i = 0; i < 50; ++i) fx.processSample (0.0f, st);
    EXPECT_NEAR (cutoffHz (fx), 4000.0f, 4.0f);

    // A new note start (initialised cleared) jumps again.
    fx.initialised = false;
    p.filterCutoffHz = 500.0f;
    fx.updateBlock (p, 44100, 60, 0, 0, 0, 1, 0, 100);
    EXPECT_NEAR (cutoffHz (fx), 500.0f, 0.1f);
}

TEST (PerVoiceFx, FilterTypesShapeTheSpectrum)
{
    // A 5 kHz sine through a 500 Hz filter: low-pass (and unknown types) cut it, high-pass keeps it.
    auto levelThrough = [] (int type) {
        PerVoiceFxParams p;
        p.filterEnabled = true;
        p.filterType = type;
        p.filterCutoffHz = 500.0f;
        p.filterReso = 0.0f;
        PerVoiceFx fx;
        fx.updateBlock (p, 44100, 60, 0, 0, 0, 1, 0, 4096);
        float st[2] = { 0, 0 };
        double sum = 0;
        for (int i = 0; i < 4096; ++i)
        {
            const float y = fx.processSample (std::sin (2.0f * 3.14159265f * 5000.0f * (float) i / 44100.0f), st);
            // The first 1024 samples hold the filter's start from an empty state and are left out,
            // which leaves the 3072 that the mean divides by.
            if (i >= 1024) sum += (double) y * y;
        }
        return std::sqrt (sum / 3072.0);
    };
    const double in = std::sqrt (0.5);
    EXPECT_LT (levelThrough (0), in * 0.05);
    EXPECT_LT (levelThrough (5), in * 0.05);
    EXPECT_GT (levelThrough (1), in * 0.9);
    EXPECT_LT (levelThrough (2), in * 0.2);
}

TEST (PerVoiceFx, CutoffModulationSlewsAcrossBlocks)
{
    PerVoiceFxParams p;
    p.filterEnabled = true;
    p.filterCutoffHz = 1000.0f;
    p.cutoffModAll.pressure = 1.0f;   // one octave at full pressure
    p.cutoffModAll.slewRise = 100.0f;
    PerVoiceFx fx;
    fx.updateBlock (p, 44100, 60, 1.0f, 0, 0, 1, 0, 441);
    // 441 samples are 10 ms, a tenth of the rise time, so the value is 1 - exp (-0.1), about
    // 0.095. The modulation slews up from zero even in the first block, where the base cutoff
    // jumps.
    const float expected = 1.0f - std::exp (-1000.0f * 441.0f / (100.0f * 44100.0f));
    EXPECT_NEAR (fx.cutoffModSlewed, expected, 1e-5f);
}
