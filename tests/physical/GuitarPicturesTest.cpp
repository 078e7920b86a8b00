// What the GUITAR page's pictures draw: the string's ring time and span, the note's envelope,
// the stretched partials and their heights, and the response the body adds.
#include "engines/physical/CaisseGuitare.h"
#include "instrument/physical/GuitarPictureMath.h"
#include <gtest/gtest.h>
#include <cmath>

namespace M = GuitarPictureMath;

TEST (GuitarPictures, StringOverTime)
{
    EXPECT_FLOAT_EQ (M::ringTime (0.0f), 0.3f);
    EXPECT_NEAR (M::ringTime (0.5f), 3.0f, 1e-5);
    EXPECT_NEAR (M::ringTime (1.0f), 30.0f, 1e-4);
    EXPECT_NEAR (M::ringTime (7.0f), 30.0f, 1e-4) << "decay clamped";
    EXPECT_FLOAT_EQ (M::shownSpan (M::ringTime (0.0f)), 1.0f);
    EXPECT_FLOAT_EQ (M::shownSpan (M::ringTime (1.0f)), 12.0f);
    EXPECT_NEAR (M::shownSpan (3.0f), 1.8f, 1e-6);
    EXPECT_NEAR (M::highsRingTime (10.0f, 1.0f), 1.0f, 1e-6);

    for (float angle : { 0.0f, 0.5f, 1.0f })
        EXPECT_FLOAT_EQ (M::noteEnvelope (0.0f, 2.0f, angle, 0.7f), 1.0f) << angle;
    // Angle 0: the knock alone, 60 dB down at 0.6 T; angle 1: the song, 60 dB down at T.
    EXPECT_NEAR (M::noteEnvelope (1.2f, 2.0f, 0.0f, 0.0f), 0.001f, 1e-5);
    EXPECT_NEAR (M::noteEnvelope (2.0f, 2.0f, 1.0f, 0.0f), 0.001f, 1e-5);
    // Beating: the envelope dips at most 35 % below the plain decay, at 0.4 x beat Hz.
    EXPECT_NEAR (M::noteEnvelope (1.25f, 1000.0f, 1.0f, 1.0f) / M::noteEnvelope (1.25f, 1000.0f, 1.0f, 0.0f), 0.65f, 1e-3);

    EXPECT_STREQ (M::angleCaption (0.35f), "between: a knock, then it sings");
    EXPECT_STREQ (M::angleCaption (0.65f), "between: a knock, then it sings");
    EXPECT_STREQ (M::angleCaption (0.34f), "into the top: short, knocked");
    EXPECT_STREQ (M::angleCaption (0.66f), "along the top: long, it sings");
}

TEST (GuitarPictures, PartialsStretchAndFollowThePluck)
{
    EXPECT_FLOAT_EQ (M::stretchedRatio (1, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ (M::stretchedRatio (7, 0.0f), 7.0f);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ (M::stretchedRatio (n, 1.0f) < 12.5f, n <= 8) << "at STIFF 1 partials 9 to 12 fall past the plot: " << n;
    for (int n = 1; n <= 12; ++n)
        EXPECT_LT (M::stretchedRatio (n, 0.0f), 12.5f) << "an ideal string keeps all twelve: " << n;
    // Plucked at the middle (position 1): every even partial keeps a quarter.
    for (int n : { 2, 4, 6 })
        EXPECT_NEAR (M::partialHeight (n, 1.0f, 0.0f), 0.25f * std::pow ((float) n, -0.55f), 1e-5);
    EXPECT_NEAR (M::partialHeight (1, 1.0f, 0.0f), 1.0f, 1e-6);
    EXPECT_NEAR (M::partialHeight (5, 1.0f, 1.0f) / M::partialHeight (5, 1.0f, 0.0f), std::exp (-0.5f), 1e-5);
}

TEST (GuitarPictures, WhatTheBodyAdds)
{
    EXPECT_NEAR (M::bodySizeFactor (0.0f), std::exp2 (0.4f), 1e-6);
    EXPECT_NEAR (M::bodySizeFactor (1.0f), std::exp2 (-0.4f), 1e-6);
    EXPECT_FLOAT_EQ (M::bodySizeFactor (0.5f), 1.0f);
    for (int body = 0; body < 4; ++body)
        for (float f : { 60.0f, 100.0f, 1000.0f, 8000.0f })
            EXPECT_FLOAT_EQ (M::bodyResponse (f, body, 0.3f, 0.8f, 0.1f, 0.0f), 1.0f) << "MIX 0 is the dry string";

    // The air mode sits where the size factor puts it: a peak there.
    const auto* modes = Physique::CaisseGuitare::modes (0);
    ASSERT_EQ (modes[0].groupe, 0);
    for (float size : { 0.0f, 1.0f })
    {
        const float air = modes[0].hz * M::bodySizeFactor (size);
        EXPECT_GT (M::bodyResponse (air, 0, size, 0.5f, 0.5f, 1.0f), M::bodyResponse (air * 1.5f, 0, size, 0.5f, 0.5f, 1.0f)) << size;
    }
    // AIR raises the air mode, TOP the top's; a body out of range draws the classical one.
    const float air = modes[0].hz;
    EXPECT_GT (M::bodyResponse (air, 0, 0.5f, 1.0f, 0.5f, 1.0f), M::bodyResponse (air, 0, 0.5f, 0.0f, 0.5f, 1.0f));
    EXPECT_FLOAT_EQ (M::bodyResponse (500.0f, 7, 0.5f, 0.5f, 0.5f, 1.0f), M::bodyResponse (500.0f, 0, 0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_NE (M::bodyResponse (500.0f, 1, 0.5f, 0.5f, 0.5f, 1.0f), M::bodyResponse (500.0f, 0, 0.5f, 0.5f, 0.5f, 1.0f));
}
