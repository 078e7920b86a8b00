// The bounded exponential the voice's filters take per sample: its worst relative error over its
// whole input range, its ends, and the cutoff curve it serves against the library's.
#include "engines/synth/FastExp.h"
#include "engines/synth/VoiceFilterChain.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <limits>

TEST (FastExp, WorstRelativeErrorOverTheWholeRangeIsAFewRoundings)
{
    double worst = 0.0, worstAt = 0.0;
    // Close around the half-integers, where the split into integer and rest changes, and a dense
    // sweep over the whole range.
    for (int k = -126; k < 126; ++k)
        for (int j = -300; j <= 300; ++j)
        {
            const float x = (float) k + 0.5f + (float) j * 9.5367431640625e-07f;   // steps of 2^-20
            const double e = std::abs ((double) fastExp2 (x) / std::exp2 ((double) x) - 1.0);
            if (e > worst) { worst = e; worstAt = x; }
        }
    for (int i = 0; i <= 4000000; ++i)
    {
        const float x = -126.0f + 252.0f * (float) i / 4000000.0f;
        const double e = std::abs ((double) fastExp2 (x) / std::exp2 ((double) x) - 1.0);
        if (e > worst) { worst = e; worstAt = x; }
    }
    char text[32];
    std::snprintf (text, sizeof text, "%.3e", worst);
    RecordProperty ("worst_relative_error", text);
    EXPECT_LT (worst, 4.0e-7) << "at " << worstAt;
    // e^x: the float product x log2(e) adds a rounding of the exponent that grows with |x|.
    // Over the filters' range (|x| < 4) it stays a few roundings; over the whole range a few 1e-6.
    double worstNear = 0.0, worstAll = 0.0;
    for (int i = 0; i <= 400000; ++i)
    {
        const float x = -87.0f + 174.0f * (float) i / 400000.0f;
        const float y = -4.0f + 8.0f * (float) i / 400000.0f;
        worstAll = std::max (worstAll, std::abs ((double) fastExp (x) / std::exp ((double) x) - 1.0));
        worstNear = std::max (worstNear, std::abs ((double) fastExp (y) / std::exp ((double) y) - 1.0));
    }
    EXPECT_LT (worstNear, 4.0e-7);
    EXPECT_LT (worstAll, 6.0e-6);
}

TEST (FastExp, EndsAndUnusableInputsStayFinite)
{
    EXPECT_EQ (fastExp2 (0.0f), 1.0f);
    EXPECT_EQ (fastExp2 (1.0f), 2.0f);
    EXPECT_EQ (fastExp2 (-3.0f), 0.125f);
    EXPECT_FLOAT_EQ (fastExp2 (1000.0f), std::exp2 (126.0f));
    EXPECT_FLOAT_EQ (fastExp2 (-1000.0f), std::exp2 (-126.0f));
    EXPECT_FLOAT_EQ (fastExp2 (std::numeric_limits<float>::infinity()), std::exp2 (126.0f));
    EXPECT_FLOAT_EQ (fastExp2 (-std::numeric_limits<float>::infinity()), std::exp2 (-126.0f));
    EXPECT_FLOAT_EQ (fastExp2 (std::numeric_limits<float>::quiet_NaN()), std::exp2 (-126.0f));
}

TEST (FastExp, CutoffCurveMatchesTheLibrarysToAFewRoundings)
{
    for (int i = 0; i <= 100000; ++i)
    {
        const float v = (float) i / 100000.0f;
        const float fast = 20.0f * fastExp2 (9.96578f * v);
        EXPECT_NEAR (fast / VoiceFilterChain::cutoffHz (v), 1.0f, 5.0e-7f) << v;
        if (HasFailure()) break;
    }
}
