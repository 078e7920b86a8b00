// The classic effect types (chorus, EQ, SK filter, Quick Delay, Auto Pan, Retro Color, Utility,
// phaser, wahs, notch, guitar amp, bass width): the edge cases of each type on generated
// signals, one row per type.
#include "FxDirect.h"
#include "FxTestRig.h"
#include "effects/types/FxAutoPan.h"
#include "effects/types/FxBassWidth.h"
#include "effects/types/FxBbdChorus.h"
#include "effects/types/FxEq3.h"
#include "effects/types/FxGuitarAmp.h"
#include "effects/types/FxNotch.h"
#include "effects/types/FxPhaser.h"
#include "effects/types/FxQuickDelay.h"
#include "effects/types/FxRetroColor.h"
#include "effects/types/FxSkFilter.h"
#include "effects/types/FxUtility.h"
#include "effects/types/FxWah.h"
#include <gtest/gtest.h>
#include <functional>

using namespace fxtest;

namespace
{
constexpr double pi = juce::MathConstants<double>::pi;

void chorusEdges()
{
    FxBbdChorus unprepared;
    auto b = noise (2, 64, 0.5f);
    const auto copy = b;
    unprepared.processBlock (b.getWritePointer (0), b.getWritePointer (1), 64, 0, 0.5f);
    for (int i = 0; i < 64; ++i) ASSERT_EQ (b.getSample (0, i), copy.getSample (0, i)) << "an unprepared chorus passes audio";

    FxBbdChorus c;
    c.prepare (48000.0, 512);
    std::vector<float> l (512), r (512);
    float lo = 1.0e9f, hi = -1.0e9f;
    for (int k = 0; k < 200; ++k)   // mode 2 sweeps at 9.75 Hz: 2 s covers many cycles
        for (int i = 0; i < 512; ++i)
        {
            c.processBlock (l.data() + i, r.data() + i, 1, 2, 0.5f);
            lo = std::min (lo, c.tapDelay (0));
            hi = std::max (hi, c.tapDelay (0));
            ASSERT_NEAR (c.tapDelay (0) + c.tapDelay (1), 2.0f * 168.0f, 1.0e-3f) << "the taps swing in opposite directions";
        }
    EXPECT_NEAR (lo, 154.56f, 0.05f);
    EXPECT_NEAR (hi, 181.44f, 0.05f);

    // Mix 0.5 keeps half the dry signal; the taps come in at twice the mix.
    FxBbdChorus m;
    m.prepare (48000.0, 512);
    std::vector<float> x (2000, 0.0f);
    x[0] = 1.0f;
    m.processBlock (x.data(), nullptr, 2000, 0, 0.5f);
    EXPECT_NEAR (x[0], 0.5f, 1e-6f) << "dry at 1 - mix, the taps not yet reached";
    FxBbdChorus t;
    t.prepare (48000.0, 512);
    std::vector<float> tone (48000);
    for (int i = 0; i < 48000; ++i) tone[(size_t) i] = 0.1f * (float) std::sin (2 * pi * 500.0 * i / 48000.0);
    t.processBlock (tone.data(), nullptr, 48000, 0, 1.0f);
    float peak = 0.0f;
    for (int i = 24000; i < 48000; ++i) peak = std::max (peak, std::abs (tone[(size_t) i]));
    EXPECT_NEAR (peak, 0.2f, 0.01f) << "mix 1: a 500 Hz tap at twice the input";
}

void quickDelayEdges()
{
    EXPECT_FALSE (FxQuickDelay::isPingPong (0.5f)) << "0.5 rounds to 0 (halves to even)";
    EXPECT_TRUE (FxQuickDelay::isPingPong (0.6f));
    EXPECT_FALSE (FxQuickDelay::isPingPong (std::numeric_limits<float>::quiet_NaN()));

    {   // ping-pong, spread +1: nothing enters the left line; the echoes alternate right, left
        Direct d;
        FxQuickDelay q (d.shared);
        d.params.mix = 1.0f;
        d.params.modRate = 1.0f;
        d.params.modFb = 1.0f;
        d.params.delayMs = 10.0f;   // 480 samples
        d.params.delayFb = 0.5f;
        auto b = impulse (2, 2000);
        d.run (q, b);
        EXPECT_NEAR (b.getSample (1, 480), 1.0f, 1e-6f);
        EXPECT_NEAR (b.getSample (0, 480), 0.0f, 1e-6f);
        EXPECT_NEAR (b.getSample (0, 960), 0.5f, 1e-6f);
        EXPECT_NEAR (b.getSample (1, 960), 0.0f, 1e-6f);
        EXPECT_NEAR (b.getSample (1, 1440), 0.25f, 1e-6f);
    }
    {   // a mono block feeds the left input to both lines and outputs the left read-out only
        Direct d;
        FxQuickDelay q (d.shared);
        d.params.mix = 1.0f;
        d.params.modRate = 1.0f;
        d.params.delayMs = 10.0f;
        d.params.delayFb = 0.5f;
        auto b = impulse (1, 1000);
        d.run (q, b);
        EXPECT_NEAR (b.getSample (0, 480), 1.0f, 1e-6f);
        EXPECT_NEAR (b.getSample (0, 960), 0.5f, 1e-6f) << "the right line's echo crosses back";
    }
    {   // eight synced beats at 120 BPM are 4 s: held at the line's 96000 samples
        Direct d;
        FxQuickDelay q (d.shared);
        d.params.mix = 1.0f;
        d.params.delaySync = true;
        d.params.delaySyncDiv = 8;
        d.params.delayFb = 0.0f;
        auto b = impulse (2, 96100);
        d.run (q, b, 512);
        EXPECT_EQ (argMaxAbs (b, 0, 1), 96000);
        EXPECT_NEAR (b.getSample (1, 96000), 1.0f, 1e-6f);
    }
}

void autoPanEdges()
{
    for (float offset : { 0.0f, 0.5f })
    {
        Direct d;
        FxAutoPan a;
        d.params.mix = 1.0f;
        d.params.modDepth = 0.8f;
        d.params.modRate = 2.0f;
        d.params.modFb = offset;
        d.params.filtMode = 0;
        auto b = stereoOf (48000, [] (int) { return 1.0f; }, [] (int) { return 1.0f; });
        d.run (a, b);
        for (int i = 0; i < 48000; i += 97)
        {
            const float L = b.getSample (0, i), R = b.getSample (1, i);
            if (offset == 0.0f)
                ASSERT_FLOAT_EQ (L, R) << "phase 0 is a plain tremolo";
            else
                ASSERT_NEAR (L + R, 2.0f - 0.8f, 1e-4f) << "half a cycle: one side full while the other is at 1 - A";
        }
        EXPECT_NEAR (peakOf (b, 0, 0, 48000), 1.0f, 1e-3f) << "the gains run 1 - A .. 1";
    }
    Direct d;
    FxAutoPan a;
    d.params.mix = 1.0f;
    d.params.modDepth = 0.0f;
    auto b = noise (2, 1000, 0.5f);
    const auto copy = b;
    d.run (a, b);
    for (int i = 0; i < 1000; ++i) ASSERT_FLOAT_EQ (b.getSample (1, i), copy.getSample (1, i)) << "amount 0 is unity";
    for (int w = 0; w < 4; ++w)
        for (float p : { 0.0f, 0.3f, 0.999f })
        {
            const float s = FxAutoPan::shape (w, p);
            EXPECT_TRUE (s >= 0.0f && s <= 1.0f) << w;
        }
    EXPECT_FLOAT_EQ (FxAutoPan::shape (3, 0.01f), FxAutoPan::shape (3, 0.1f)) << "Rand holds eight steps";
}

void eqEdges()
{
    for (float freq : { 100.0f, 1000.0f, 5000.0f })
    {
        Direct d;
        FxEq3 e;
        e.prepare (48000.0, 256);
        d.params.mix = 1.0f;
        d.params.eqMidFreq = freq;
        auto b = noise (2, 4096, 0.5f);
        const auto copy = b;
        d.run (e, b);
        for (int i = 0; i < 4096; ++i) ASSERT_NEAR (b.getSample (0, i), copy.getSample (0, i), 5e-5f) << "flat at 0 dB, " << freq;
    }
    // A mid frequency of 100 Hz is used as 200 Hz: the +12 dB peak sits at 200 Hz.
    Direct d;
    FxEq3 e;
    e.prepare (48000.0, 256);
    d.params.mix = 1.0f;
    d.params.eqMidFreq = 100.0f;
    d.params.eqMidGain = 12.0f;
    auto b = impulse (1, 32768);
    d.run (e, b);
    const Spectrum s (b.getReadPointer (0), 32768, 48000.0);
    EXPECT_NEAR (s.db (200.0), 12.0, 0.3);
    EXPECT_LT (s.db (100.0), 10.0);
}

void skEdges()
{
    EXPECT_NEAR (SkFilterMS20::cornerHz (0.5f, 44100.0), 664.0, 1.0);
    EXPECT_NEAR (SkFilterMS20::cornerHz (0.5f, 48000.0), 723.0, 1.0);
    EXPECT_NEAR (SkFilterMS20::cornerHz (0.0f, 44100.0), 20.0, 0.1);
    EXPECT_NEAR (SkFilterMS20::cornerHz (1000.0f, 44100.0), SkFilterMS20::cornerHz (0.935f, 44100.0), 1e-6)
        << "the Filter type's 1000 works at the top";

    SkFilterMS20 f;
    f.setCoeffs (0.5f, 1.0f);
    EXPECT_FLOAT_EQ (f.k, 2.0f);
    float peak = 0.0f;
    for (int i = 0; i < 48000; ++i)   // at the edge of self-oscillation the clip keeps it bounded
    {
        const float y = f.evalLP (i < 100 ? 5.0f : 0.0f);
        ASSERT_TRUE (std::isfinite (y));
        peak = std::max (peak, std::abs (y));
    }
    EXPECT_LT (peak, 10.0f);

    // A non-finite input never leaves a non-finite state behind.
    SkFilterMS20 g;
    g.setCoeffs (0.7f, 0.5f);
    g.evalBP (std::numeric_limits<float>::infinity());
    g.evalBP (std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE (std::isfinite (g.evalBP (0.1f)));
    EXPECT_TRUE (std::isfinite (g.evalHP (1.0e30f)));

    // The output is compensated by 1 / sqrt(G): a quiet 50 Hz tone (linear region) through LP at the
    // top cutoff comes out at unity with no drive, and at G / sqrt(G) = 10 times with 40 dB.
    for (float driveDb : { 0.0f, 40.0f })
    {
        Direct d;
        FxSkFilter sk;
        d.params.mix = 1.0f;
        d.params.filtCutoff = 1.0f;
        d.params.filtReso = 0.0f;
        d.params.distDrive = driveDb;
        auto quiet = sine (1, 9600, 50.0, 48000.0, 0.0001f);
        d.run (sk, quiet);
        EXPECT_NEAR (peakOf (quiet, 0, 4800, 9600) / 0.0001f, driveDb > 0.0f ? 10.0f : 1.0f, 0.05f) << driveDb;
    }
}

void bassWidthEdges()
{
    {   // a mono block is left unchanged
        Direct d;
        FxBassWidth w;
        w.prepare (48000.0, 256);
        d.params.mix = 1.0f;
        d.params.filtCutoff = 200.0f;
        auto b = noise (1, 2048, 0.5f);
        const auto copy = b;
        d.run (w, b);
        for (int i = 0; i < 2048; ++i) ASSERT_EQ (b.getSample (0, i), copy.getSample (0, i));
    }
    auto sideOf = [] (double hz, float amount) {
        Direct d;
        FxBassWidth w;
        w.prepare (48000.0, 256);
        d.params.mix = 1.0f;
        d.params.widthAmount = amount;
        d.params.filtCutoff = 200.0f;
        auto b = sine (2, 48000, hz, 48000.0, 0.5f);
        d.run (w, b);
        double side = 0.0;
        for (int i = 24000; i < 48000; ++i)
            side = std::max (side, (double) std::abs (b.getSample (0, i) - b.getSample (1, i)) * 0.5);
        return side;
    };
    EXPECT_LT (sideOf (20.0, 1.0f), 0.05) << "below 70 Hz almost nothing is added";
    EXPECT_GT (sideOf (150.0, 1.0f), 0.2) << "in the band the lows widen";
    EXPECT_EQ (sideOf (150.0, 0.0f), 0.0) << "amount 0 is the input";
}

void retroColorEdges()
{
    auto zeroKnobs = [] (Direct& d) {
        d.params.mix = 1.0f;
        d.params.modDepth = 0.0f;
        d.params.modRate = 0.0f;
        d.params.distTone = 0.0f;
        d.params.distDrive = 0.0f;
    };
    {   // the wet path is tanh, rounded to 2^-15 and delayed by 12 ms (576 samples at 48 kHz):
        // silent while the delay fills, then the curve of what entered 576 samples before
        Direct d;
        FxRetroColor rc (d.shared);
        rc.prepare (48000.0, 256);
        zeroKnobs (d);
        auto in = sine (2, 4096, 440.0, 48000.0, 0.8f);
        auto b = in;
        d.run (rc, b);
        for (int i = 0; i < 576; ++i)
            ASSERT_EQ (b.getSample (0, i), 0.0f) << i;
        for (int i = 600; i < 4096; ++i)
        {
            const double expect = std::floor (std::tanh ((double) in.getSample (0, i - 576)) * 32768.0 + 0.5) / 32768.0;
            ASSERT_NEAR (b.getSample (0, i), expect, 2e-6) << i;
        }
    }
    {   // crush 1: steps of 1/16, each held for 40 samples
        Direct d;
        FxRetroColor rc (d.shared);
        rc.prepare (48000.0, 256);
        zeroKnobs (d);
        d.params.distTone = 1.0f;
        auto b = sine (1, 4800, 97.0, 48000.0, 0.9f);
        d.run (rc, b);
        int changes = 0;
        for (int i = 700; i < 4800; ++i)
        {
            const float v = b.getSample (0, i);
            ASSERT_NEAR (v * 16.0f, std::round (v * 16.0f), 1e-4f);
            if (std::abs (v - b.getSample (0, i - 1)) > 1e-3f) ++changes;
        }
        EXPECT_LE (changes, 4100 / 40 + 1);
        EXPECT_GT (changes, 4100 / 40 / 2);
    }
    {   // noise follows the notes: full while a note sounds, fading with 100 ms once none does
        Direct d;
        FxRetroColor rc (d.shared);
        rc.prepare (48000.0, 256);
        zeroKnobs (d);
        d.params.modRate = 1.0f;
        d.params.rcFollowMs = 100.0f;
        d.noteOnCount = 1;
        juce::AudioBuffer<float> b (1, 48000);
        b.clear();
        d.run (rc, b);
        const double playing = rmsOf (b, 0, 24000, 48000);
        EXPECT_GT (playing, 0.003);
        d.noteOnCount = 0;
        b.clear();
        d.run (rc, b);
        EXPECT_LT (rmsOf (b, 0, 43200, 48000), playing * 1.0e-3) << "after 0.9 s the noise is gone";
        EXPECT_GT (rmsOf (b, 0, 0, 2400), playing * 0.3) << "it fades, it does not cut";
    }
    {   // noise 0.45 adds no haze; noise at 0 adds nothing at all
        Direct d;
        FxRetroColor rc (d.shared);
        rc.prepare (48000.0, 256);
        zeroKnobs (d);
        juce::AudioBuffer<float> b (1, 4800);
        b.clear();
        d.run (rc, b);
        EXPECT_EQ (peakOf (b, 0, 0, 4800), 0.0f);
    }
    {   // output -18 dB lowers the dry signal too
        Direct d;
        FxRetroColor rc (d.shared);
        rc.prepare (48000.0, 256);
        zeroKnobs (d);
        d.params.mix = 0.0f;
        d.params.rcOutDb = -18.0f;
        auto b = sine (2, 4800, 440.0, 48000.0, 0.5f);
        d.run (rc, b);
        EXPECT_NEAR (peakOf (b, 0, 0, 4800), 0.5f * std::pow (10.0f, -18.0f / 20.0f), 1e-3f);
    }
}

void utilityEdges()
{
    auto make = [] (Direct& d) { d.params.mix = 0.0f; };   // Utility ignores the mix
    {   // SWAP happens before width: width 2 of the swapped pair
        Direct d;
        FxUtility u;
        u.prepare (48000.0, 256);
        make (d);
        d.params.utChannel = 3;
        d.params.utWidth = 2.0f;
        auto b = stereoOf (256, [] (int) { return 0.5f; }, [] (int) { return 0.1f; });
        d.run (u, b);
        // swapped (0.1, 0.5): mid 0.3, side -0.2 x 2 -> (-0.1, 0.7)
        EXPECT_NEAR (b.getSample (0, 100), -0.1f, 1e-5f);
        EXPECT_NEAR (b.getSample (1, 100), 0.7f, 1e-5f);
    }
    {   // balance +1 silences the left
        Direct d;
        FxUtility u;
        u.prepare (48000.0, 256);
        make (d);
        d.params.utBalance = 1.0f;
        auto b = noise (2, 4800, 0.5f);
        d.run (u, b);
        EXPECT_LT (peakOf (b, 0, 4000, 4800), 1e-6f) << "after the 5 ms glide";
        EXPECT_GT (peakOf (b, 1, 2400, 4800), 0.4f);
    }
    {   // mute fades with 5 ms, it does not cut
        Direct d;
        FxUtility u;
        u.prepare (48000.0, 256);
        make (d);
        auto b = stereoOf (480, [] (int) { return 1.0f; }, [] (int) { return 1.0f; });
        d.run (u, b);
        d.params.utMute = true;
        auto m = stereoOf (4800, [] (int) { return 1.0f; }, [] (int) { return 1.0f; });
        d.run (u, m);
        EXPECT_GT (m.getSample (0, 0), 0.99f);
        EXPECT_NEAR (m.getSample (0, 239), std::exp (-1.0f), 0.01f) << "one time constant after 5 ms";
        EXPECT_LT (m.getSample (0, 4799), 1e-3f);
    }
    {   // bass-mono at 120 Hz: an opposite-phase 40 Hz becomes nearly mono, 3 kHz keeps its image
        auto side = [] (double hz, float bassHz) {
            Direct d;
            FxUtility u;
            u.prepare (48000.0, 256);
            d.params.mix = 0.0f;
            d.params.utBassHz = bassHz;
            auto b = stereoOf (24000, [hz] (int i) { return (float) std::sin (2 * pi * hz * i / 48000.0); },
                               [hz] (int i) { return (float) -std::sin (2 * pi * hz * i / 48000.0); });
            d.run (u, b);
            double s = 0.0;
            for (int i = 12000; i < 24000; ++i) s = std::max (s, (double) std::abs (b.getSample (0, i) - b.getSample (1, i)) * 0.5);
            return s;
        };
        // The low-pass's phase leaves part of the side signal near the corner; far below it goes.
        EXPECT_LT (side (40.0, 120.0f), 0.55);
        EXPECT_LT (side (10.0, 120.0f), 0.15);
        EXPECT_GT (side (3000.0, 120.0f), 0.95);
        EXPECT_GT (side (40.0, 44.0f), 0.99) << "below 45 Hz the bass-mono is off";
    }
}

void phaserEdges()
{
    // At DC every allpass is unity, so the wet path settles at comp / (1 - fb): feedback 0.9 is
    // compensated by sqrt(1 - 0.81) = 0.436.
    for (float fb : { 0.0f, 0.9f })
    {
        FxPhaser p;
        std::vector<float> x (48000, 1.0f);
        p.run (x.data(), nullptr, 48000, false, 48000.0f, 0.5f, 0.0f, 1000.0f, fb, 1.0f);
        EXPECT_NEAR (x.back(), std::sqrt (1.0f - fb * fb) / (1.0f - fb), 2e-3f) << fb;
    }
    // A non-finite input gives the dry sample and restarts from rest.
    FxPhaser p;
    float bad[4] = { 0.5f, std::numeric_limits<float>::quiet_NaN(), 0.25f, 0.25f };
    p.run (bad, nullptr, 4, false, 48000.0f, 0.5f, 1.0f, 1000.0f, 0.5f, 1.0f);
    EXPECT_TRUE (std::isfinite (bad[2]) && std::isfinite (bad[3]));
}

void wahEdges()
{
    EXPECT_NEAR (FxWah::attackMs (0.0f), 30.0f, 1e-4f);
    EXPECT_NEAR (FxWah::releaseMs (0.0f), 500.0f, 1e-3f);
    EXPECT_NEAR (FxWah::attackMs (1.0f), 1.0f, 1e-4f);
    EXPECT_NEAR (FxWah::releaseMs (1.0f), 40.0f, 1e-3f);
    // At depth 0 the wah is a band-pass of gain 2 at its frequency.
    FxWah w (false);
    std::vector<float> x (48000);
    for (int i = 0; i < 48000; ++i) x[(size_t) i] = 0.25f * (float) std::sin (2 * pi * 800.0 * i / 48000.0);
    w.run (x.data(), nullptr, 48000, false, 48000.0f, false, 1.0f, 0.0f, 0.0f, 800.0f, 1.0f);
    float peak = 0.0f;
    for (int i = 24000; i < 48000; ++i) peak = std::max (peak, std::abs (x[(size_t) i]));
    EXPECT_NEAR (peak, 0.5f, 0.01f);
}

void autoWahEdges()
{
    // The envelope only sweeps upward: a loud tone at the set frequency leaves the band-pass's peak
    // (4 x depth octaves up at full level), a quiet one stays in it.
    auto peakFor = [] (float level, float depth) {
        FxWah w (true);
        std::vector<float> x (24000);
        for (int i = 0; i < 24000; ++i) x[(size_t) i] = level * (float) std::sin (2 * pi * 800.0 * i / 48000.0);
        w.run (x.data(), nullptr, 24000, false, 48000.0f, true, 0.0f, 1.0f, depth, 800.0f, 1.0f);
        float peak = 0.0f;
        for (int i = 12000; i < 24000; ++i) peak = std::max (peak, std::abs (x[(size_t) i]));
        return peak / level;
    };
    EXPECT_NEAR (peakFor (0.9f, 0.0f), 2.0f, 0.05f);
    EXPECT_LT (peakFor (0.9f, 1.0f), 0.5f);
    EXPECT_GT (peakFor (0.001f, 1.0f), 1.9f) << "a quiet signal barely moves the filter";
}

void notchEdges()
{
    for (float mix : { 0.5f, 1.0f })
    {
        FxNotch n;
        std::vector<float> x (48000);
        for (int i = 0; i < 48000; ++i) x[(size_t) i] = (float) std::sin (2 * pi * 1000.0 * i / 48000.0);
        n.run (x.data(), nullptr, 48000, false, 48000.0f, 1.0f, 0.0f, 1000.0f, mix);
        float peak = 0.0f;
        for (int i = 24000; i < 48000; ++i) peak = std::max (peak, std::abs (x[(size_t) i]));
        if (mix == 0.5f) EXPECT_NEAR (toDb (peak), -6.02, 0.1);
        else EXPECT_LT (peak, 0.01f);
    }
}

void ampEdges()
{
    EXPECT_NEAR (FxGuitarAmp::compensation (0, 0.0f), 0.1f / (std::tanh (0.22f) - std::tanh (0.12f)), 1e-5f);
    EXPECT_NEAR (FxGuitarAmp::compensation (0, 0.0f), 1.03f, 0.01f);
    EXPECT_NEAR (FxGuitarAmp::preampGain (2, 10.0f), std::pow (10.0f, 48.0f / 20.0f), 0.01f) << "Hot at 10: 48 dB";
    EXPECT_EQ (FxGuitarAmp::loopLength (0, 48000.0), 1790);
    EXPECT_EQ (FxGuitarAmp::loopLength (1, 48000.0), 2068);
    EXPECT_FLOAT_EQ (FxGuitarAmp::cabinetLevel (1), 1.18f);
    EXPECT_FLOAT_EQ (FxGuitarAmp::cabinetLevel (2), 1.0f);

    // A small signal at drive 0 on "Normal" with a flat tone stack and no cabinet stays near unity.
    Direct d;
    FxGuitarAmp amp (d.shared);
    amp.prepare (48000.0, 256);
    d.params.mix = 1.0f;
    d.params.distDrive = 0.0f;
    d.params.revRoom = 0.0f;
    d.params.filtMode = 0;
    auto b = sine (2, 9600, 1000.0, 48000.0, 0.01f);
    d.run (amp, b);
    EXPECT_NEAR (peakOf (b, 0, 4800, 9600), 0.01f, 0.0015f);
    // A mono block with a right buffer gives identical sides.
    auto m = noise (2, 512, 0.3f);
    FxBlockContext ctx (d.params, d.frame, d.sources, 48000.0, 120.0f, m.getWritePointer (0), m.getWritePointer (1), 512, false);
    ctx.wet = 1.0f; ctx.dry = 0.0f;
    amp.process (ctx);
    for (int i = 0; i < 512; ++i) ASSERT_EQ (m.getSample (0, i), m.getSample (1, i));
}

struct TypeRow
{
    int type;
    std::function<void()> check;
};

const std::vector<TypeRow>& rows()
{
    static const std::vector<TypeRow> r {
        { 15, chorusEdges }, { 16, eqEdges }, { 17, skEdges }, { 18, quickDelayEdges }, { 20, autoPanEdges },
        { 21, retroColorEdges }, { 22, utilityEdges }, { 38, phaserEdges }, { 39, wahEdges }, { 40, autoWahEdges },
        { 41, notchEdges }, { 42, ampEdges }, { 43, bassWidthEdges },
    };
    return r;
}
} // namespace

class ClassicType : public ::testing::TestWithParam<size_t> {};

TEST_P (ClassicType, EdgeCasesOfItsPart)
{
    const auto& row = rows()[GetParam()];
    SCOPED_TRACE (fxSlotTypeInfo (row.type).name);
    row.check();
}

INSTANTIATE_TEST_SUITE_P (Effects, ClassicType, ::testing::Range ((size_t) 0, (size_t) 13),
                          [] (const auto& info) { return "type" + std::to_string (rows()[info.param].type); });
