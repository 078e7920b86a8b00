// The output safety stage: bit for bit below -1 dBFS, a soft knee above that never passes full
// scale, no memory from one block to the next.
#include "core/mixing/OutputSafety.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
juce::AudioBuffer<float> sine (float amplitude, int n = 4800)
{
    juce::AudioBuffer<float> b (2, n);
    for (int i = 0; i < n; ++i)
    {
        const float v = amplitude * std::sin (6.2831853f * 441.0f * (float) i / 48000.0f);
        b.setSample (0, i, v);
        b.setSample (1, i, -v);
    }
    return b;
}

bool sameBits (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;
    return true;
}
} // namespace

TEST (OutputSafety, BelowTheKneeEverySamplePassesBitForBit)
{
    for (const float db : { -3.0f, -1.0001f, -20.0f, -90.0f })
    {
        const auto in = sine (juce::Decibels::decibelsToGain (db));
        auto out = in;
        EXPECT_EQ (OutputSafety::process (out, out.getNumSamples()), 0) << db << " dBFS";
        EXPECT_TRUE (sameBits (in, out)) << db << " dBFS";
    }
    // The knee itself, and the smallest magnitudes, pass.
    for (const float x : { OutputSafety::knee, -OutputSafety::knee, 0.0f, -0.0f, std::numeric_limits<float>::denorm_min() })
    {
        const float y = OutputSafety::shape (x);
        EXPECT_EQ (std::memcmp (&x, &y, sizeof (float)), 0) << x;
    }
}

TEST (OutputSafety, AboveTheKneeItBendsSmoothlyAndNeverPassesFullScale)
{
    struct Case { float in; float lo, hi; };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        { 0.9f, 0.899f, 0.9f },       // just past the knee: nearly unchanged (slope 1 there)
        { 1.0f, 0.95f, 0.99f },       // full scale in comes out below it
        { 4.48f, 0.999f, 1.0f },      // +13 dBFS
        { 1.0e9f, 1.0f, 1.0f },
        { inf, 1.0f, 1.0f },
    };
    for (const auto& c : cases)
        for (const float sign : { 1.0f, -1.0f })
        {
            const float y = OutputSafety::shape (sign * c.in);
            EXPECT_GE (sign * y, c.lo) << sign * c.in;
            EXPECT_LE (sign * y, c.hi) << sign * c.in;
        }
    EXPECT_EQ (OutputSafety::shape (std::numeric_limits<float>::quiet_NaN()), 0.0f);

    // Monotonic, continuous at the knee, no step anywhere on a fine ramp up to +13 dBFS.
    float previous = OutputSafety::shape (OutputSafety::knee);
    for (float x = OutputSafety::knee; x <= 4.48f; x += 1.0e-4f)
    {
        const float y = OutputSafety::shape (x);
        ASSERT_GE (y, previous) << x;
        ASSERT_LE (y - previous, 1.5e-4f) << x;
        ASSERT_LE (y, 1.0f) << x;
        previous = y;
    }
}

TEST (OutputSafety, APlusThirteenDbSignalStaysWithinFullScaleAndTheNextQuietBlockIsUntouched)
{
    // 64 piano keys at velocity 90 peak at 4.48: a sine of that height, with a NaN in it.
    auto loud = sine (4.48f);
    loud.setSample (0, 100, std::numeric_limits<float>::quiet_NaN());
    EXPECT_GT (OutputSafety::process (loud, loud.getNumSamples()), 0);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < loud.getNumSamples(); ++i)
        {
            const float v = loud.getSample (c, i);
            ASSERT_TRUE (std::isfinite (v)) << c << " " << i;
            ASSERT_LE (std::abs (v), 1.0f) << c << " " << i;
        }
    // Nothing is remembered: the block after (as after a reset) passes as it came.
    const auto quiet = sine (juce::Decibels::decibelsToGain (-3.0f), 512);
    auto out = quiet;
    EXPECT_EQ (OutputSafety::process (out, out.getNumSamples()), 0);
    EXPECT_TRUE (sameBits (quiet, out));

    // A cleared buffer stays cleared.
    juce::AudioBuffer<float> cleared (2, 64);
    cleared.clear();
    OutputSafety::process (cleared, 64);
    EXPECT_TRUE (cleared.hasBeenCleared());
}
