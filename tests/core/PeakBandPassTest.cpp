#include "core/dsp/Biquad.h"
#include <gtest/gtest.h>
#include <cstdint>

namespace
{
typedef float Lanes4 __attribute__ ((vector_size (16)));

/** The section's response as a general direct-form section (b1 = 0, b2 = -b0). */
double magnitude (const PeakBandPassSection<float>& s, double f, double rate)
{
    Biquad b;
    b.b0 = s.b0; b.b1 = 0.0f; b.b2 = -s.b0; b.a1 = s.a1; b.a2 = s.a2;
    return b.magnitudeAt (f, rate);
}

float noise (uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return (float) (int32_t) seed * 4.656612873077393e-10f;
}

// The peak sits at 0 dB on the centre, a centre above 0.45 x rate held there, and the response
// falls away on both sides.
TEST (PeakBandPassSection, PeaksAtUnityOnItsCentreHeldBelowNyquist)
{
    struct Case { float f, q, rate, centre; };
    for (const Case c : { Case { 1000.0f, 0.7f, 44100.0f, 1000.0f }, Case { 95.0f, 1.2f, 48000.0f, 95.0f },
                          Case { 740.0f, 25.0f, 96000.0f, 740.0f }, Case { 30000.0f, 2.0f, 44100.0f, 19845.0f } })
    {
        PeakBandPassSection<float> s;
        s.design (c.f, c.q, c.rate);
        EXPECT_NEAR (magnitude (s, c.centre, c.rate), 1.0, 1e-4) << c.f << " Hz at " << c.rate;
        EXPECT_LT (magnitude (s, c.centre * 0.5, c.rate), 0.99) << c.f;
        EXPECT_LT (magnitude (s, c.centre * 1.1, c.rate), 0.999) << c.f;
    }
}

// A redesign keeps the state (a filter swept while it sounds), clearState zeroes it.
TEST (PeakBandPassSection, DesignKeepsTheStateAndClearStateZeroesIt)
{
    PeakBandPassSection<float> a, b;
    a.design (500.0f, 1.0f, 48000.0f);
    uint32_t seed = 7;
    for (int i = 0; i < 64; ++i) b.process (a.process (noise (seed)));
    const float y1 = a.y1, y2 = a.y2, x1 = a.x1, x2 = a.x2;
    a.design (2000.0f, 3.0f, 48000.0f);
    EXPECT_EQ (a.y1, y1); EXPECT_EQ (a.y2, y2); EXPECT_EQ (a.x1, x1); EXPECT_EQ (a.x2, x2);
    a.clearState();
    EXPECT_EQ (a.y1, 0.0f); EXPECT_EQ (a.y2, 0.0f); EXPECT_EQ (a.x1, 0.0f); EXPECT_EQ (a.x2, 0.0f);
}

// Four sections in the lanes of one vector give each lane the samples of its own float section,
// to the bit.
TEST (PeakBandPassSection, EachLaneRunsAsOneFloatSection)
{
    PeakBandPassSection<float> one[4];
    PeakBandPassSection<Lanes4> lanes;
    const float centres[4] = { 110.0f, 520.0f, 1300.0f, 23000.0f }, qs[4] = { 1.0f, 1.5f, 1.3f, 0.9f };
    for (int k = 0; k < 4; ++k)
    {
        one[k].design (centres[k], qs[k], 44100.0f);
        lanes.b0[k] = one[k].b0; lanes.a1[k] = one[k].a1; lanes.a2[k] = one[k].a2;
    }
    uint32_t seed = 99;
    for (int i = 0; i < 2000; ++i)
    {
        const float x = noise (seed);
        const Lanes4 y = lanes.process (Lanes4 { x, x, x, x });
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ (y[k], one[k].process (x)) << "lane " << k << " sample " << i;
    }
}
} // namespace
