// Key-by-key sculpting without a window: the key geometry, the Gaussian brush, the zero-line
// snap, SMOOTH, UNEVEN and RESET on the per-key table, and the fine drag on a short graph.
#include "engines/physical/KeySculpt.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
struct Sculpt : ::testing::Test
{
    // Both sculptors work on this one table, which must stay declared first because members are
    // built in order. GoogleTest builds a new fixture for each test, so no stroke carries over to
    // the next.
    Physique::PianoParNote table;
    KeySculpt piano { table, false }, ePiano { table, true };
};
} // namespace

TEST (KeySculptGeometry, KeyPlacesAndHitTest)
{
    // Places count white-key widths from the left edge: a white key lies at its centre (21 at
    // 0.5), a black key on the border between its neighbours (22 at 1.0).
    const std::pair<int, float> places[] = { { 21, 0.5f }, { 22, 1.0f }, { 24, 2.5f }, { 60, 23.5f }, { 108, 51.5f } };
    for (auto [note, u] : places)
        EXPECT_FLOAT_EQ (KeySculpt::position (note), u) << note;
    EXPECT_EQ (KeySculpt::nearestKey (23.5f), 60);
    EXPECT_EQ (KeySculpt::nearestKey (-5.0f), 21);
    // 0.75 is exactly halfway between key 21 at 0.5 and key 22 at 1.0.
    EXPECT_EQ (KeySculpt::nearestKey (0.75f), 21) << "a tie goes to the lower key";
    // C#4 sits on the border between C4 (white index 23) and D4.
    const float bord = 24.0f / 52.0f;
    EXPECT_EQ (KeySculpt::keyAt (bord, 0.3f), 61);
    EXPECT_EQ (KeySculpt::keyAt (bord - 0.1f / 52.0f, 0.8f), 60) << "below the black keys: the white key";
    EXPECT_EQ (KeySculpt::keyAt (23.5f / 52.0f, 0.3f), 60) << "far from any black key: the white key";
}

TEST_F (Sculpt, BrushWeightsAndReach)
{
    piano.brush (0, 60, 1.0f, 1.5f);
    // With a width of 1.5 the weight is exp(-d² / 4.5), so d = 2 gives exp(-0.89) = 0.41. The
    // brush stops at twice its width, here 3 keys.
    const float poids[] = { 1.0f, 0.80f, 0.41f, 0.14f };
    for (int d = 0; d <= 3; ++d)
    {
        EXPECT_NEAR (piano.normalised (0, 60 + d), poids[d], 0.005f) << d;
        EXPECT_NEAR (piano.normalised (0, 60 - d), poids[d], 0.005f) << -d;
    }
    EXPECT_EQ (table.lire (0, 64), 0.0f);

    // Keys 57 to 63 still hold the first stroke and would fail the next check, which wants zero
    // above key 24.
    table.toutAZero();
    piano.brush (0, 21, -1.0f, 1.5f);
    for (int k = 21; k <= 108; ++k)
        EXPECT_EQ (table.lire (0, k) != 0.0f, k <= 24) << k;

    table.toutAZero();
    piano.brush (3, 60, 0.5f, 0.0f);
    int ecrites = 0;
    for (int k = 21; k <= 108; ++k)
        ecrites += table.lire (3, k) != 0.0f;
    EXPECT_EQ (ecrites, 1) << "KEY writes one cell";

    table.toutAZero();
    piano.brush (0, 60, 1.0f, 6.0f);
    EXPECT_NEAR (piano.normalised (0, 72), 0.14f, 0.005f) << "OCTAVE: 12 keys each side";
    EXPECT_EQ (table.lire (0, 73), 0.0f);

    piano.brush (12, 60, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ (table.lire (12, 60), 50.0f) << "TUNE: +1 is +50 cents";
    // Key 60 holds a finite value from the OCTAVE stroke, and a NaN amount must not replace it
    // with NaN.
    piano.brush (0, 60, std::nanf (""), 1.5f);
    EXPECT_TRUE (std::isfinite (table.lire (0, 60)));
}

TEST_F (Sculpt, SnapSmoothUnevenAndReset)
{
    EXPECT_EQ (KeySculpt::valueAt (103.9f, 100.0f, 50.0f), 0.0f);
    EXPECT_EQ (KeySculpt::valueAt (96.1f, 100.0f, 50.0f), 0.0f);
    // (100 - 96) / 50 = 0.08: four pixels from the zero line is just outside the snap, while 3.9
    // still gives 0.
    EXPECT_FLOAT_EQ (KeySculpt::valueAt (96.0f, 100.0f, 50.0f), 0.08f);
    EXPECT_FLOAT_EQ (KeySculpt::valueAt (0.0f, 100.0f, 50.0f), 1.0f);

    table.ecrire (0, 21, 1.0f);
    table.ecrire (0, 108, 1.0f);
    table.ecrire (0, 60, 1.0f);
    piano.smooth (0);
    // Weights are 1/4, 1/2, 1/4, and an end key stands in for its missing neighbour: 0.25 + 0.5 +
    // 0 = 0.75.
    EXPECT_FLOAT_EQ (table.lire (0, 21), 0.75f);
    // Taken from the values before smoothing; reusing key 21's new 0.75 would give 0.1875.
    EXPECT_FLOAT_EQ (table.lire (0, 22), 0.25f);
    EXPECT_FLOAT_EQ (table.lire (0, 108), 0.75f);
    EXPECT_FLOAT_EQ (table.lire (0, 59), 0.25f);
    EXPECT_FLOAT_EQ (table.lire (0, 60), 0.5f);

    juce::Random r (7);
    for (int c : { 0, 12 })
    {
        const float a = c == 12 ? 4.0f : 0.04f * ePiano.range (c);
        ePiano.uneven (c, r);
        std::vector<float> premier;
        for (int k = 21; k <= 108; ++k)
        {
            EXPECT_LE (std::abs (table.lire (c, k)), a) << c << " " << k;
            premier.push_back (table.lire (c, k));
        }
        // The same generator carries on from its current state, so the second call draws new
        // numbers.
        ePiano.uneven (c, r);
        int differentes = 0;
        for (int k = 21; k <= 108; ++k)
            differentes += table.lire (c, k) != premier[(size_t) (k - 21)];
        EXPECT_GT (differentes, 80) << "a second click gives another piano";
    }

    // Gives column 30 something to lose, so the last check can't pass on a column that was already
    // empty.
    table.ecrire (30, 60, 0.2f);
    ePiano.reset (0, false);
    EXPECT_FALSE (table.colonneActive (0));
    EXPECT_TRUE (table.colonneActive (12));
    ePiano.reset (0, true);
    EXPECT_FALSE (table.colonneActive (30)) << "everything: the columns the page does not show too";
}

TEST (KeySculptFineDrag, TenthOfTheScaleAndNothingOnAShortGraph)
{
    // The half scale is (200 - 44) / 2 = 78 pixels, and a fine drag moves a tenth as far: 10 / 78
    // / 10 = 1/78, downwards.
    EXPECT_FLOAT_EQ (KeySculpt::fineDrag (0.0f, 10.0f, 200.0f), -1.0f / 78.0f);
    // At 44 the half scale is zero and below that negative, which would divide by zero or reverse
    // the drag, so the value stays put.
    for (float h : { 44.0f, 40.0f, 0.0f })
    {
        EXPECT_EQ (KeySculpt::fineDrag (0.3f, 10.0f, h), 0.3f) << h;
        EXPECT_EQ (KeySculpt::fineDrag (0.3f, -500.0f, h), 0.3f) << h;
    }
    EXPECT_EQ (KeySculpt::fineDrag (0.9f, -1.0e6f, 46.0f), 1.0f);
}

TEST (KeySculptTexts, ColumnsNameNoMaker)
{
    for (bool ep : { false, true })
        for (int c = 0; c < KeySculpt::columns; ++c)
        {
            const juce::String t = KeySculpt::column (c, ep).tooltip;
            EXPECT_FALSE (t.containsIgnoreCase ("rhodes") || t.containsIgnoreCase ("wurli")) << t;
        }
    // EXPECT_STREQ compares the characters, where EXPECT_EQ would compare the pointers.
    EXPECT_STREQ (KeySculpt::column (12, true).caption, "TUNE");
    EXPECT_STREQ (KeySculpt::column (5, false).up, "LOUDER KEY OFF");
}
