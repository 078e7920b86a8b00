// The Zav AV's band designs and responses, and its settings record: reset, copy, modulation flag
// and the stored names read through the reader's clamps.
#include "ZavAvRig.h"
#include <gtest/gtest.h>

using namespace zavtest;
using ProEq::Coef;
namespace calc = ProEq::calc;

TEST (ZavAvCalc, SectionCountsFollowTheSlopeAndShape)
{
    Coef c[calc::maxSections];
    const int pentes[8] = { 6, 12, 18, 24, 36, 48, 72, 96 };
    // One second-order section covers 12 dB per octave, so the count is the slope over 12, rounded
    // up: 18 needs 2 and 36 needs 3. The loop passes the index 0 to 7, not the slope in dB.
    const int attendu[8] = { 1, 1, 2, 2, 3, 4, 6, 8 };
    for (int pente = 0; pente < 8; ++pente)
    {
        EXPECT_EQ (calc::sections (ProEq::coupeBas, 1000, 0.7071, 0, pente, kRate, c), attendu[pente]) << pente;
        EXPECT_EQ (calc::sections (ProEq::coupeHaut, 1000, 0.7071, 0, pente, kRate, c), attendu[pente]) << pente;
        EXPECT_EQ (ProEq::penteDb (pente), pentes[pente]);
    }
    // Slope indices outside 0 to 7 are held to the nearest end, so -3 reads as the 6 dB slope and
    // 99 as the 96 dB one.
    EXPECT_EQ (ProEq::penteDb (-3), 6);
    EXPECT_EQ (ProEq::penteDb (99), 96);
    EXPECT_EQ (calc::sections (ProEq::cloche, 1000, 1, 6, 1, kRate, c), 1);
    EXPECT_EQ (calc::sections (ProEq::inclinaison, 1000, 1, 6, 1, kRate, c), 2);
    // Shapes run from 0 to 7. A number on either side of that range designs no section at all,
    // rather than being moved to the nearest shape.
    EXPECT_EQ (calc::sections (8, 1000, 1, 6, 1, kRate, c), 0);
    EXPECT_EQ (calc::sections (-1, 1000, 1, 6, 1, kRate, c), 0);
}

TEST (ZavAvCalc, SteepLowCutIsTheSixteenthOrderButterworth)
{
    // The bilinear Butterworth high-pass of order 16 warped at the corner: |H|^2 = 1 / (1 + (t0/t)^32).
    Coef c[calc::maxSections];
    // Slope index 7 is 96 dB per octave: eight second-order sections, order 16, hence the exponent
    // 32 below. At the 1000 Hz corner t equals t0 and the formula gives -3.01 dB.
    const int nb = calc::sections (ProEq::coupeBas, 1000, 0.7071, 0, 7, kRate, c);
    ASSERT_EQ (nb, 8);
    const double t0 = std::tan (juce::MathConstants<double>::pi * 1000.0 / kRate);
    for (double f : { 300.0, 400.0, 500.0, 600.0, 700.0, 800.0, 850.0, 900.0, 950.0, 1000.0, 1050.0, 1100.0,
                      1200.0, 1400.0, 1700.0, 2000.0, 3000.0, 5000.0, 10000.0, 20000.0 })
    {
        const double t = std::tan (juce::MathConstants<double>::pi * f / kRate);
        const double analytique = -10.0 * std::log10 (1.0 + std::pow (t0 / t, 32.0));
        // The tolerance widens with depth: near -96.5 dB, at 500 Hz, it is about 0.02 dB, while in
        // the flat part it stays at 0.01 dB.
        EXPECT_NEAR (calc::reponseDb (c, nb, f, kRate), analytique, 0.01 + 1e-4 * std::abs (analytique)) << f;
    }
}

TEST (ZavAvCalc, QReshapesOnlyTheKneeOfACut)
{
    Coef a[calc::maxSections], b[calc::maxSections];
    for (int pente : { 1, 3, 7 })
    {
        const int na = calc::sections (ProEq::coupeBas, 1000, 0.7071, 0, pente, kRate, a);
        const int nb = calc::sections (ProEq::coupeBas, 1000, 2.0, 0, pente, kRate, b);
        // These points lie four and three octaves under the corner. The margin is 2 % of the level
        // plus 0.1 dB, so about 0.8 dB for the 12 dB slope at 125 Hz, where the cut is near -36
        // dB.
        for (double f : { 62.5, 125.0 })   // far below: the same slope
            EXPECT_NEAR (calc::reponseDb (a, na, f, kRate), calc::reponseDb (b, nb, f, kRate), 0.02 * std::abs (calc::reponseDb (a, na, f, kRate)) + 0.1) << pente << " " << f;
        for (double f : { 8000.0, 16000.0 })   // far above: flat
            EXPECT_NEAR (calc::reponseDb (b, nb, f, kRate), 0.0, 0.2) << pente << " " << f;
        double pic = -100.0;
        // The highest point is searched for instead of read at 1000 Hz, because a resonant
        // high-pass peaks slightly above its corner.
        for (double f = 700.0; f < 1500.0; f += 5.0)
            pic = std::max (pic, calc::reponseDb (b, nb, f, kRate));
        EXPECT_GT (pic, 3.0) << "a Q of 2 peaks at the corner, slope " << pente;
    }
}

TEST (ZavAvCalc, TiltShelfIsHalfTheGainAtEachEndWhateverQ)
{
    Coef c[calc::maxSections];
    for (double q : { 0.1, 0.7071, 4.0, 40.0 })
        for (double g : { 6.0, -6.0 })
        {
            // The gain is split around the corner: +6 dB gives -3 dB at the low end and +3 dB at
            // the high end, and -6 dB swaps the two signs.
            const int nb = calc::sections (ProEq::inclinaison, 1000, q, g, 1, kRate, c);
            EXPECT_NEAR (calc::reponseDb (c, nb, 15.0, kRate), -g / 2.0, 0.15) << q;
            EXPECT_NEAR (calc::reponseDb (c, nb, 22000.0, kRate), g / 2.0, 0.15) << q;
        }
}

TEST (ZavAvCalc, ResponseFloorsAndEmptyCascades)
{
    Coef c[calc::maxSections];
    const int nb = calc::sections (ProEq::encoche, 1000, 2, 0, 1, kRate, c);
    // A notch has a true zero at its centre, whose logarithm would be minus infinity. The response
    // stops at -240 dB instead, so callers get a finite number.
    EXPECT_DOUBLE_EQ (calc::reponseDb (c, nb, 1000.0, kRate), -240.0);
    EXPECT_DOUBLE_EQ (calc::reponseDb (c, 0, 1000.0, kRate), 0.0);
    // With a count of zero or less there is nothing to evaluate, and the answer is 0 dB even when
    // the coefficient pointer is null.
    EXPECT_DOUBLE_EQ (calc::reponseDb (nullptr, -2, 1000.0, kRate), 0.0);
    // The fast squared magnitude agrees with the complex evaluation.
    const int nc = calc::sections (ProEq::cloche, 3000, 3, 9, 1, kRate, c);
    const double w = 2.0 * juce::MathConstants<double>::pi * 2500.0 / kRate;
    // The function returns a power ratio, hence 10 log10 and not 20, and takes the cosine and sine
    // of the angular frequency rather than a frequency in Hz.
    EXPECT_NEAR (10.0 * std::log10 (calc::magnitudeCarree (c, nc, std::cos (w), std::sin (w))),
                 calc::reponseDb (c, nc, 2500.0, kRate), 1e-9);
}

TEST (ZavAvSettings, ResetKeepsTheAnalyserSwitchAndCancelsTheSolo)
{
    ProEq::Parametres p;
    EXPECT_EQ (p.bandes[0].q.load(), 0.7071f);
    // The default Q is the rounded 0.7071, which differs from 1/sqrt(2) in the sixth decimal.
    // Replacing it with the exact value would fail here.
    EXPECT_NE ((double) p.bandes[0].q.load(), 1.0 / std::sqrt (2.0));
    p.analyseur = false;
    p.soloBande = 3;
    p.sortie = 6.0f;
    p.echelle = 0.5f;
    p.phase = 2;
    p.bandes[3].active = true;
    p.bandes[3].freq = 200.0f;
    p.bandes[3].modGain.lfo[0] = 3.0f;
    // The dynamic gain lives in the settings beside the bands, not inside a band, so resetting the
    // bands alone would leave it behind.
    p.gainDyn[3] = -4.0f;
    p.remettre();
    EXPECT_FALSE (p.analyseur.load());
    EXPECT_EQ (p.soloBande.load(), -1);
    EXPECT_EQ (p.sortie.load(), 0.0f);
    EXPECT_EQ (p.echelle.load(), 1.0f);
    EXPECT_EQ (p.phase.load(), 0);
    EXPECT_FALSE (p.bandes[3].active.load());
    EXPECT_EQ (p.bandes[3].freq.load(), 1000.0f);
    EXPECT_FALSE (p.bandes[3].modulee());
    EXPECT_EQ (p.gainDyn[3].load(), 0.0f);
}

TEST (ZavAvSettings, SwappingTwoSlotsKeepsEachSlotsRingsAndSolo)
{
    ProEq::Parametres a, b;
    auto* anneauxA = &a.creerTampons();
    a.bandes[0].active = true;
    a.bandes[0].gain = 5.0f;
    a.sortie = 3.0f;
    a.phase = 1;
    a.soloBande = 0;
    b.bandes[1].active = true;
    b.bandes[1].forme = 4;
    b.analyseur = false;
    b.echelle = 1.5f;
    {
        ProEq::Parametres tmp;
        // The usual three-way exchange, made with copierDe. It carries the settings across but
        // leaves the rings and the solo with the slot they belong to.
        tmp.copierDe (a);
        a.copierDe (b);
        b.copierDe (tmp);
    }
    EXPECT_FALSE (a.bandes[0].active.load());
    EXPECT_TRUE (a.bandes[1].active.load());
    EXPECT_EQ (a.bandes[1].forme.load(), 4);
    EXPECT_FALSE (a.analyseur.load());
    EXPECT_EQ (a.echelle.load(), 1.5f);
    EXPECT_TRUE (b.bandes[0].active.load());
    EXPECT_EQ (b.bandes[0].gain.load(), 5.0f);
    EXPECT_EQ (b.sortie.load(), 3.0f);
    EXPECT_EQ (b.phase.load(), 1);
    // Only the first slot created rings. Had the pointer travelled with the settings, the second
    // slot would now hold rings that belong to the first.
    EXPECT_EQ (a.tampons.load(), anneauxA);
    EXPECT_EQ (b.tampons.load(), nullptr);
    EXPECT_EQ (a.soloBande.load(), 0);
    EXPECT_EQ (b.soloBande.load(), -1);
}

TEST (ZavAvSettings, ModulationFlagIgnoresSlewsAndSeesTheKeyCurve)
{
    ProEq::Bande b;
    // Slews shape how a modulation moves but add no depth, so on their own they leave the band
    // unmodulated. One non-zero key curve entry is enough to set the flag.
    b.modFreq.slewRise = 100.0f;
    b.modQ.slewFall = 50.0f;
    EXPECT_FALSE (b.modulee());
    b.modGain.keyCurve[10] = 3;
    EXPECT_TRUE (b.modulee());
    b.remettre();
    b.modQ.env[2] = 5e-7f;
    EXPECT_FALSE (b.modulee()) << "depths at or below 1e-6 do not count";
    b.modQ.env[2] = 0.5f;
    EXPECT_TRUE (b.modulee());
}

TEST (ZavAvSettings, StoredNamesGoThroughTheReadersClamps)
{
    ProEq::Parametres p;
    auto& b = p.bandes[0];
    struct Cas { const char* nom; double valeur; double lu; };
    // Each row gives the stored name, the value written and the value expected back. Shapes are
    // cut to an integer, not rounded (3.9 gives 3), whereas a threshold of -80 or a range of 40
    // passes unchanged.
    const Cas cas[] = {
        { "forme", 9, 7 }, { "forme", -2, 0 }, { "forme", 3.9, 3 }, { "freq", 5, 10 }, { "freq", 50000, 30000 },
        { "gain", -45, -30 }, { "gain", 12.5, 12.5 }, { "q", 0.001, 0.025 }, { "q", 100, 40 }, { "pente", 12, 7 },
        { "canal", 6, 4 }, { "bypass", 2, 1 }, { "dyn", 0, 0 }, { "seuil", -80, -80 }, { "plage", 40, 40 },
        { "attaque", 0.01, 0.01 }, { "relache", 5000, 5000 },
    };
    for (const auto& c : cas)
    {
        ASSERT_TRUE (ProEq::ecrireBande (b, c.nom, c.valeur)) << c.nom;
        double lu = 0.0;
        // The visitor hands over each field with its own type, so the lambda is generic and picks
        // the wanted field by its name.
        ProEq::visiterBande (b, [&] (const ProEq::Champ& champ, auto& f) {
            if (std::string_view (champ.nom) == c.nom) lu = (double) f.load();
        });
        EXPECT_NEAR (lu, c.lu, 1e-4) << c.nom << "=" << c.valeur;
    }
    // A false return means the name is not a field this writer accepts. Unlike an out-of-range
    // value, it is refused rather than clamped.
    EXPECT_FALSE (ProEq::ecrireBande (b, "active", 1));
    EXPECT_FALSE (ProEq::ecrireBande (b, "i", 1));
    EXPECT_TRUE (ProEq::ecrireGlobal (p, "phase", 7));
    EXPECT_EQ (p.phase.load(), 3);
    EXPECT_TRUE (ProEq::ecrireGlobal (p, "sortie", 40));
    EXPECT_EQ (p.sortie.load(), 40.0f) << "not clamped when read; the engine clamps it";
    EXPECT_TRUE (ProEq::ecrireGlobal (p, "analyseur", 0));
    EXPECT_FALSE (p.analyseur.load());
    // The solo is refused as a stored name, in line with copying, which does not carry it either.
    EXPECT_FALSE (ProEq::ecrireGlobal (p, "soloBande", 2));
    EXPECT_STREQ (ProEq::nomForme (7), "Tilt Shelf");
    EXPECT_STREQ (ProEq::nomCanal (3), "Mid");
}
