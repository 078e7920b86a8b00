// The FM page's pure functions: the algorithm grid, the envelope shape, the frequency readout,
// the keyboard curve, the LFO picture, the value texts and what an operator modulates.
#include "engines/fm/FmLecture.h"
#include "engines/fm/FmParams.h"
#include "ui/fm/FmDessins.h"
#include <gtest/gtest.h>

namespace
{
// The true minus sign, U+2212, which the texts use in place of the ASCII hyphen.
const juce::String moins = juce::String::charToString ((juce::juce_wchar) 0x2212);
juce::String u8 (const char* t) { return juce::String::fromUTF8 (t); }

// op counts from 0 here and from 1 in FmIdx::op, hence the + 1. Coarse and fine go straight into
// valeurs, not through set, so that fine 150 or -3 reaches the readout as given.
void reglerOp (FmParams& p, int op, bool fixe, float coarse, float fine)
{
    p.set (FmIdx::op (op + 1, FmIdx::Fixed), fixe ? 1.0f : 0.0f);
    p.valeurs[(size_t) FmIdx::op (op + 1, FmIdx::Coarse)].store (coarse);
    p.valeurs[(size_t) FmIdx::op (op + 1, FmIdx::Fine)].store (fine);
}
} // namespace

TEST (FmPlan, GoldensAndClamping)
{
    // x and y hold each operator's column and row, operator 1 first. In algorithm 1, operators 1
    // and 2 stack in column 0 and 3 to 6 in column 1, hence 2 columns by 4 rows.
    struct Cas { int algo; std::array<float, 6> x, y; int columns, rows; };
    const Cas cas[] {
        { 1, { 0, 0, 1, 1, 1, 1 }, { 0, 1, 0, 1, 2, 3 }, 2, 4 },
        { 32, { 0, 1, 2, 3, 4, 5 }, { 0, 0, 0, 0, 0, 0 }, 6, 1 },
    };
    for (const auto& c : cas)
    {
        const auto p = FmUI::plan (c.algo);
        EXPECT_EQ (p.columns, c.columns) << c.algo;
        EXPECT_EQ (p.rows, c.rows) << c.algo;
        for (int k = 0; k < 6; ++k)
        {
            EXPECT_FLOAT_EQ (p.x[(size_t) k], c.x[(size_t) k]) << "algo " << c.algo << " op " << k + 1;
            EXPECT_FLOAT_EQ (p.y[(size_t) k], c.y[(size_t) k]) << "algo " << c.algo << " op " << k + 1;
        }
    }
    // Operator 3 centred under its modulators 4 and 5; operator 1 under 2, 3 and 5; operator 3
    // of algorithm 20 modulates 1 and 2 and sits between them, one row up.
    EXPECT_FLOAT_EQ (FmUI::plan (7).x[2], 1.5f);
    EXPECT_FLOAT_EQ (FmUI::plan (16).x[0], 1.0f);
    EXPECT_FLOAT_EQ (FmUI::plan (20).x[2], 0.5f);
    EXPECT_FLOAT_EQ (FmUI::plan (20).y[2], 1.0f);
    for (auto [hors, dedans] : { std::pair { 0, 1 }, { -4, 1 }, { 33, 32 } })
    {
        const auto a = FmUI::plan (hors), b = FmUI::plan (dedans);
        EXPECT_EQ (a.x, b.x) << hors;
        EXPECT_EQ (a.y, b.y) << hors;
    }
}

TEST (FmPlan, ThumbnailScalesDownAndCentres)
{
    auto o = FmUI::chooserOptions();
    // The zone is larger than the drawing needs, yet the scale stops at 1, so 9.5 is the unscaled
    // box width. The empty zone below must still give a number, not NaN.
    const auto grand = FmUI::geometry (1, { 0.0f, 0.0f, 500.0f, 500.0f }, o);
    EXPECT_FLOAT_EQ (grand.echelle, 1.0f);
    EXPECT_FLOAT_EQ (grand.boxes[0].getWidth(), 9.5f);
    const auto petit = FmUI::geometry (1, { 0.0f, 0.0f, 10.0f, 10.0f }, o);
    EXPECT_LT (petit.echelle, 1.0f);
    EXPECT_FALSE (std::isnan (FmUI::geometry (1, {}, o).echelle));
}

TEST (FmEnvelope, ShapeFollowsTheOutputScale)
{
    // With a height of 127, one pixel is one step of the output scale, and y grows downwards.
    // Levels from 20 up sit at level + 28: 20 gives 48 and 99 gives 127.
    const juce::Rectangle<float> zone (0.0f, 0.0f, 470.0f, 127.0f);
    const float vite[4] { 99, 99, 99, 99 }, lent[4] { 0, 0, 0, 0 };
    const float niveaux[4] { 99, 20, 19, 0 };
    const auto f = FmUI::formeEnv (vite, niveaux, zone, false);
    EXPECT_NEAR (f.p0.y, 127.0f, 1e-3f);                   // level 0 on the bottom
    EXPECT_NEAR (f.p1.y, 0.0f, 1e-3f);                     // 99 at the top
    EXPECT_NEAR (f.p2.y, 127.0f - 48.0f, 1e-3f);           // 20 at 48/127
    EXPECT_NEAR (f.p3.y, 127.0f - 46.0f, 1e-3f);           // 19 at 46/127
    EXPECT_NEAR (f.p5.x, 470.0f, 1e-3f);
    // The hold from p3 to p4 weighs 0.7 and a segment at rate 99 weighs 0.12, so the hold takes
    // 0.7 / 1.18, about 59 % of the width. At rate 0 a segment weighs 1 and the hold shrinks to
    // about 15 %.
    EXPECT_NEAR ((f.p4.x - f.p3.x) / 470.0f, 0.7f / (4 * 0.12f + 0.7f), 1e-4f);
    const auto l = FmUI::formeEnv (lent, niveaux, zone, false);
    EXPECT_NEAR ((l.p4.x - l.p3.x) / 470.0f, 0.7f / 4.7f, 1e-4f);
    // A rate below 0 counts as 0, so the first segment comes out as wide as the second.
    const float negatif[4] { -5, 0, 0, 0 };
    const auto n = FmUI::formeEnv (negatif, niveaux, zone, false);
    EXPECT_NEAR (n.p1.x - n.p0.x, n.p2.x - n.p1.x, 1e-3f);
    // The last argument selects a straight 0 to 99 scale: level 50 in a height of 99 lies at 99 -
    // 50 = 49.
    const float pitch[4] { 50, 0, 50, 50 };
    EXPECT_NEAR (FmUI::formeEnv (vite, pitch, { 0.0f, 0.0f, 100.0f, 99.0f }, true).p1.y, 49.0f, 1e-3f);
}

TEST (FmReadout, ExamplesWithHarmonicFractions)
{
    FmParams p;
    // A ratio is coarse, with 0 counting as 0.5, times 1 + fine / 100: 9 and 11 give 9.99. Fine
    // stops at 99, so 150 reads 1.99. A fixed frequency is 10 to the power coarse + fine / 100,
    // coarse wrapping at 4: 1 and 99 give 97.7 Hz. The literals are split because a hex escape
    // would swallow the digits after it.
    struct Cas { bool fixe; float coarse, fine; const char* value; const char* detail; };
    const Cas cas[] {
        { false, 1, 0, "\xc3\x97" "1.00", "unison \xc2\xb7 harmonic" },
        { false, 0, 0, "\xc3\x97" "0.50", "\xe2\x88\x92" "1 oct \xc2\xb7 sub" },
        { false, 3, 0, "\xc3\x97" "3.00", "+1 oct +5th \xc2\xb7 harmonic" },
        { false, 5, 0, "\xc3\x97" "5.00", "+27.9 st \xc2\xb7 harmonic" },
        { false, 1, 50, "\xc3\x97" "1.50", "+7.0 st \xc2\xb7 harmonic 3:2" },
        { false, 0, 50, "\xc3\x97" "0.75", "\xe2\x88\x92" "5.0 st \xc2\xb7 harmonic 3:4" },
        { false, 1, 33, "\xc3\x97" "1.33", "+4.9 st \xc2\xb7 inharmonic, bell" },
        { false, 10, 0, "\xc3\x97" "10.0", "+39.9 st \xc2\xb7 harmonic 10" },
        { false, 9, 11, "\xc3\x97" "9.99", "+39.8 st \xc2\xb7 inharmonic, bell" },
        { false, 1, 150, "\xc3\x97" "1.99", "+11.9 st \xc2\xb7 inharmonic, bell" },
        { false, 1, -3, "\xc3\x97" "1.00", "unison \xc2\xb7 harmonic" },
        { true, 0, 0, "1.0 Hz", "fixed \xc2\xb7 every key the same pitch" },
        { true, 4, 0, "1.0 Hz", "fixed \xc2\xb7 every key the same pitch" },
        { true, 1, 0, "10.0 Hz", "fixed \xc2\xb7 every key the same pitch" },
        { true, 2, 0, "100 Hz", "fixed \xc2\xb7 every key the same pitch" },
        { true, 3, 0, "1000 Hz", "fixed \xc2\xb7 every key the same pitch" },
        { true, 1, 99, "97.7 Hz", "fixed \xc2\xb7 every key the same pitch" },
    };
    for (const auto& c : cas)
    {
        reglerOp (p, 2, c.fixe, c.coarse, c.fine);
        const auto l = FmUI::lecture (p, 2);
        EXPECT_EQ (l.value, u8 (c.value)) << c.coarse << "/" << c.fine;
        EXPECT_EQ (l.detail, u8 (c.detail)) << c.coarse << "/" << c.fine;
    }
}

TEST (FmKeyboard, CurveAndBreakKey)
{
    FmParams p;
    const int op = 1;
    p.set (FmIdx::op (op + 1, FmIdx::Ld), 0.0f);
    p.set (FmIdx::op (op + 1, FmIdx::Rd), 0.0f);
    EXPECT_FLOAT_EQ (FmUI::changementClavier (p, op, 30.0f), 0.0f);
    p.set (FmIdx::op (op + 1, FmIdx::Bp), 87.0f);   // key 108
    p.set (FmIdx::op (op + 1, FmIdx::Ld), 99.0f);
    p.set (FmIdx::op (op + 1, FmIdx::Lc), 0.0f);     // -LIN
    // The result is a loss, so a positive value lowers the level: -LIN gives 127 here and +LIN
    // gives -127.
    EXPECT_FLOAT_EQ (FmUI::changementClavier (p, op, 21.0f), 127.0f);
    EXPECT_FLOAT_EQ (FmUI::changementClavier (p, op, 108.0f), 0.0f);
    p.set (FmIdx::op (op + 1, FmIdx::Lc), 3.0f);     // +LIN
    EXPECT_FLOAT_EQ (FmUI::changementClavier (p, op, 21.0f), -127.0f);
    p.set (FmIdx::op (op + 1, FmIdx::Lc), 1.0f);     // -EXP: never beyond 127 x depth / 99
    p.set (FmIdx::op (op + 1, FmIdx::Ld), 50.0f);
    EXPECT_LE (FmUI::changementClavier (p, op, 21.0f), 127.0f * 50.0f / 99.0f + 1e-3f);
    // Break 0 is key 21: every key lies on the right.
    p.set (FmIdx::op (op + 1, FmIdx::Bp), 0.0f);
    p.set (FmIdx::op (op + 1, FmIdx::Rd), 99.0f);
    p.set (FmIdx::op (op + 1, FmIdx::Rc), 0.0f);
    EXPECT_GT (FmUI::changementClavier (p, op, 60.0f), 0.0f);
    // Key names: key 60 is C4.
    for (auto [v, nom] : { std::pair { 0.0f, "A0" }, { 39.0f, "C4" }, { 40.0f, "C#4" }, { 99.0f, "C9" } })
        EXPECT_EQ (FmUI::nomCle (v), nom) << v;
    // nomTouche takes a MIDI key, while nomCle above takes a break value, 21 less: 39 there and 60
    // here are both C4.
    for (auto [k, nom] : { std::pair { 36, "C2" }, { 60, "C4" }, { 84, "C6" }, { 108, "C8" } })
        EXPECT_EQ (FmUI::nomTouche (k), nom);
}

TEST (FmLfoPicture, DelayFadesTheWaveIn)
{
    // The held value goes in by reference and carries from one point to the next, so the order of
    // calls matters. A point's index counts 300ths of the width: 120 is 40 %, still in the flat
    // part.
    float sh = 0.3f;
    // Delay 99: flat to 45 %, half size at 67.5 %, full at 90 %.
    EXPECT_FLOAT_EQ (FmUI::pointLfo (120, 2, 0.0f, 99.0f, sh), 0.0f);
    // Speed 0 shows 1.5 cycles: at 0.9 of the width the phase is 1.35, which wraps to 0.35 and
    // gives -0.3.
    const float k = 1.5f;
    const auto saw = [k] (float t) { const float ph = k * t - std::floor (k * t); return 2.0f * ph - 1.0f; };
    EXPECT_NEAR (FmUI::pointLfo (270, 2, 0.0f, 99.0f, sh), saw (0.9f), 1e-4f);
    EXPECT_NEAR (FmUI::pointLfo (150, 2, 0.0f, 0.0f, sh), saw (0.5f), 1e-4f);
    // Sample and hold starts at 0.3 and steps only where the phase wraps.
    sh = 0.3f;
    EXPECT_FLOAT_EQ (FmUI::pointLfo (0, 5, 0.0f, 0.0f, sh), 0.3f);
    int pas = 0;
    float avant = sh;
    for (int j = 1; j <= 300; ++j)
    {
        // Only the change in sh matters here. The phase reaches 1 at two thirds of the width,
        // around point 200.
        FmUI::pointLfo (j, 5, 0.0f, 0.0f, sh);
        pas += sh != avant;
        avant = sh;
    }
    EXPECT_EQ (pas, 1);   // speed 0: 1.5 cycles, one wrap
}

TEST (FmTexts, SignsAndTargets)
{
    EXPECT_EQ (FmUI::signe (-7), moins + "7");
    EXPECT_EQ (FmUI::signe (0), "0");
    EXPECT_EQ (FmUI::signe (3), "+3");
    // Halves go away from zero; flooring x + 0.5 would turn -2.5 into -2.
    for (auto [x, n] : { std::pair { 2.5, 3 }, { -2.5, -3 }, { 0.49, 0 }, { -0.5, -1 } })
        EXPECT_EQ (FmUI::arrondiLoin (x), n) << x;
    // The second argument counts operators from 0: in algorithm 1, index 1 is operator 2, which
    // modulates operator 1, and index 0 has no target.
    EXPECT_EQ (FmUI::cibles (1, 1), "OP 1");
    EXPECT_EQ (FmUI::cibles (1, 0), "");
    EXPECT_EQ (FmUI::cibles (22, 5), "OP 3 + OP 4 + OP 5");
    EXPECT_EQ (FmUI::cibles (19, 5), "OP 4 + OP 5");
    EXPECT_EQ (FmUI::porteuses (32), 6);
    EXPECT_EQ (FmUI::porteuses (1), 2);
    EXPECT_EQ (FmUI::aideSlide (3.0f), "slide up = louder");
    EXPECT_EQ (FmUI::aideSlide (0.0f), "slide up = more grit");
    // 7 is out of range and gets the same name as curve 3.
    EXPECT_EQ (FmUI::nomCourbe (7.0f), "+LIN");
}
