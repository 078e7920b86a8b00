// The Zav AV engine's zero-latency path: responses of every shape and channel mode, dynamic bands,
// scale, solo, smoothing, shape changes and mono.
#include "ZavAvRig.h"
#include <gtest/gtest.h>

using namespace zavtest;
using ProEq::Coef;
namespace calc = ProEq::calc;

// Runs 8 shapes in 5 channel modes, each on a fresh engine, and compares the spectrum of the
// measured impulse response with the response computed from the band's own filter sections.
TEST (ZavAvEngine, ImpulseResponseMatchesTheDesignForEveryShapeAndChannel)
{
    struct Forme { int forme; float freq, gain, q; int pente; };
    const Forme formes[] = { { 0, 1000, 9, 1.5f, 1 }, { 1, 300, -6, 0.7071f, 1 }, { 2, 4000, 8, 1.0f, 1 },
                             { 3, 200, 0, 0.7071f, 3 }, { 4, 5000, 0, 1.2f, 2 }, { 5, 2000, 0, 4.0f, 1 },
                             { 6, 1500, 0, 2.0f, 1 }, { 7, 800, 6, 0.7071f, 1 } };
    // The response must have died away by the end of the buffer, or the cut tail would show as an
    // error in the spectrum.
    const int longueur = 16384;
    for (const auto& f : formes)
        for (int canal = 0; canal <= 4; ++canal)
        {
            Banc banc;
            const auto& b = banc.bande (0, f.forme, f.freq, f.gain, f.q, canal, f.pente);
            // Left and mid see an impulse on both channels; side sees opposite impulses.
            auto l = impulsion (longueur);
            // The inputs are chosen so that the measured channel carries the band's plain
            // response. With left = 1 and right = -1 the mid is 0 and the whole signal is side;
            // with 1 and 1 it is all mid. A left or right band gets silence on the other channel.
            auto r = impulsion (longueur, 0, canal == 4 ? -1.0f : (canal == 1 ? 0.0f : 1.0f));
            if (canal == 2) l = impulsion (longueur, 0, 0.0f);
            banc.run (l, r);
            const auto& mesure = (canal == 2) ? r : l;
            Coef c[calc::maxSections];
            const int nb = sectionsDe (b, c);
            for (double hz = 40.0; hz < 20000.0; hz *= 1.41)
            {
                const double attendu = calc::reponseDb (c, nb, hz, kRate);
                // Deep in a cut or notch the output is too small for a 0.05 dB comparison to mean
                // anything.
                if (attendu < -60.0)
                    continue;
                EXPECT_NEAR (reponseMesureeDb (mesure, hz), attendu, 0.05)
                    << ProEq::nomForme (f.forme) << " / " << ProEq::nomCanal (canal) << " at " << hz << " Hz";
            }
        }
}

TEST (ZavAvEngine, DynamicBellCutsByItsBandLevelTimesTheScale)
{
    // Band level = the detector's mean rectified level (equal attack and release keep it steady):
    // for a sine of amplitude A at the centre, 20 log10 (2A / pi).
    for (float echelle : { 1.0f, 0.5f })
        for (double niveau : { -30.0, -24.0, -18.0, -12.0, -6.0 })
        {
            // A new engine for each level keeps the detector from starting at the level of the
            // previous case.
            Banc banc;
            auto& b = banc.bande (0, ProEq::cloche, 1000, 0, 1.0f);
            b.dyn = true;
            b.seuil = -24.0f;
            b.plage = -6.0f;
            b.attaque = 60.0f;
            b.relache = 60.0f;
            banc.p.echelle = echelle;
            // Inverts the level formula above: for -18 dB, A = 0.126 x pi / 2 = 0.198, whose mean
            // rectified value is 0.126 again.
            const float amp = (float) (std::pow (10.0, niveau / 20.0) * juce::MathConstants<double>::pi / 2.0);
            auto l = sinus (48000, 1000.0, amp), r = l;
            const auto entree = l;
            banc.run (l, r);
            // The range is reached in full 12 dB above the threshold. At -18 dB the band is 6 dB
            // over, so half of -6 applies: -3 dB, or -1.5 dB at scale 0.5. At -30 and -24 dB
            // nothing happens, and -6 dB gives no more than -12 dB does.
            const double attendu = -6.0 * std::clamp ((niveau + 24.0) / 12.0, 0.0, 1.0) * echelle;
            // The gain the engine publishes and the gain heard in the audio are checked
            // separately; the audio is measured over the last quarter, once the level has settled.
            EXPECT_NEAR (banc.p.gainDyn[0].load(), attendu, 0.25) << niveau << " dB, scale " << echelle;
            EXPECT_NEAR (rmsDb (l, 36000, 48000) - rmsDb (entree, 36000, 48000), attendu, 0.35) << niveau;
        }

    // A dynamic cut is not dynamic at all.
    Banc banc;
    auto& b = banc.bande (0, ProEq::coupeBas, 1000, 0, 0.7071f);
    b.dyn = true;
    auto l = sinus (24000, 1000.0, 0.9f), r = l;
    banc.run (l, r);
    EXPECT_EQ (banc.p.gainDyn[0].load(), 0.0f);
    // The cut still filters as usual: with a Q of 0.7071 it is 3.01 dB down at its corner,
    // whatever `dyn` says.
    EXPECT_NEAR (rmsDb (l, 12000, 24000) - rmsDb (sinus (24000, 1000.0, 0.9f), 12000, 24000), -3.01, 0.1);
}

TEST (ZavAvEngine, ZeroScaleFlattensEveryGainBearingBand)
{
    Banc banc;
    banc.bande (0, ProEq::cloche, 1000, 12, 2);
    banc.bande (1, ProEq::plateauBas, 200, -12);
    banc.bande (2, ProEq::plateauHaut, 6000, 9);
    banc.bande (3, ProEq::inclinaison, 1000, -10);
    auto& d = banc.bande (4, ProEq::cloche, 3000, -8, 1);
    d.dyn = true;
    d.plage = 12.0f;
    // The low threshold makes sure the dynamic part is at work, since the 3001 Hz sine on the
    // right lies almost on this band's centre. The scale must cancel both its fixed -8 dB and its
    // range of 12 dB.
    d.seuil = -60.0f;
    banc.p.echelle = 0.0f;
    auto l = sinus (8192, 997.0, 0.5f), r = sinus (8192, 3001.0, 0.5f);
    const auto el = l, er = r;
    banc.run (l, r);
    for (size_t i = 0; i < l.size(); ++i)
    {
        ASSERT_NEAR (l[i], el[i], 1e-5) << i;
        ASSERT_NEAR (r[i], er[i], 1e-5) << i;
    }
}

TEST (ZavAvEngine, SoloPassesOnlyTheBandsRegionAtUnity)
{
    for (int forme : { ProEq::cloche, ProEq::plateauBas, ProEq::coupeHaut })
    {
        // A soloed high cut at 1000 Hz lets through what it would remove: 8000 Hz is inside its
        // region and 100 Hz outside. The low shelf is the reverse, and the bell passes its centre.
        const double dedans = forme == ProEq::cloche ? 1000.0 : forme == ProEq::plateauBas ? 100.0 : 8000.0;
        const double dehors = forme == ProEq::cloche ? 8000.0 : forme == ProEq::plateauBas ? 8000.0 : 100.0;
        for (double hz : { dedans, dehors })
        {
            Banc banc;
            banc.bande (2, forme, 1000, 12, 2);
            banc.p.soloBande = 2;
            banc.p.sortie = -12.0f;
            auto l = sinus (24000, hz, 0.5f), r = l;
            banc.run (l, r, true, 0.3f, 0.7f);   // mix and output gain do not apply to a solo
            const double gain = rmsDb (l, 12000, 24000) - rmsDb (sinus (24000, hz, 0.5f), 12000, 24000);
            // Unity is expected although the band has 12 dB of gain. The bell is probed exactly at
            // its centre, the other shapes away from their corner, hence their wider tolerance.
            if (hz == dedans)
                EXPECT_NEAR (gain, 0.0, forme == ProEq::cloche ? 0.1 : 0.5) << ProEq::nomForme (forme);
            else
                EXPECT_LT (gain, -20.0) << ProEq::nomForme (forme) << " at " << hz;
        }
    }
    // Soloing a band not in use passes the input unchanged.
    Banc banc;
    // The active bell must be skipped as well, so the output equals the input and not the
    // equalised signal.
    banc.bande (0, ProEq::cloche, 1000, 12, 2);
    banc.p.soloBande = 5;
    auto l = sinus (4096, 440.0, 0.5f), r = l;
    const auto e = l;
    banc.run (l, r, true, 0.3f, 0.7f);
    for (size_t i = 0; i < l.size(); ++i)
        ASSERT_FLOAT_EQ (l[i], e[i]);
}

TEST (ZavAvEngine, StationaryBandStartsAtItsTargetAndAFrequencyChangeGlides)
{
    Banc banc (64);
    auto& b = banc.bande (0, ProEq::cloche, 4000, 12, 4);
    auto l = sinus (48000, 4000.0, 0.1f), r = l;
    const auto ref = l;
    banc.run (l, r);
    EXPECT_GT (rmsDb (l, 480, 960) - rmsDb (ref, 480, 960), 11.0) << "first heard at its target";

    // Steady at 4 kHz; move the band to 1 kHz and listen to a 1 kHz sine from that moment.
    auto s = sinus (96000, 1000.0, 0.1f), sr = s;
    const auto sref = s;
    // Both parts are cut from one sine, so its phase runs on across the change and the frequency
    // move is the only thing that can disturb the level.
    std::vector<float> a (s.begin(), s.begin() + 48000), ar (a);
    banc.run (a, ar);
    b.freq = 1000.0f;
    std::vector<float> c (s.begin() + 48000, s.end()), cr (c);
    banc.run (c, cr);
    // At 4 kHz the narrow bell hardly touches 1 kHz, so a gain near 12 dB this early would mean
    // the band had jumped.
    const double debut = rmsDb (c, 0, 240) - rmsDb (sref, 48000, 48240);           // first 5 ms
    const double milieu = rmsDb (c, 480, 960) - rmsDb (sref, 48480, 48960);        // 10-20 ms
    const double fin = rmsDb (c, 4800, 9600) - rmsDb (sref, 52800, 57600);         // 100-200 ms
    EXPECT_LT (debut, 4.0) << "no jump to the new frequency";
    EXPECT_GT (milieu, debut);
    EXPECT_NEAR (fin, 12.0, 0.3) << "arrived after the glide";
}

TEST (ZavAvEngine, ShapeChangeKeepsTheGlideWithoutAJump)
{
    // A Bell turned into a Low Shelf while its frequency moves from 1000 to 50 Hz glides exactly as
    // a band that was a Low Shelf all along; only its memories were cleared.
    Banc change (64), reference (64);
    auto& b = change.bande (0, ProEq::cloche, 1000, 12, 0.7071f);
    auto& r = reference.bande (0, ProEq::plateauBas, 1000, 12, 0.7071f);
    const auto s = sinus (48000, 500.0, 0.1f);
    std::vector<float> a (s.begin(), s.begin() + 24000), ar (a), c (a), cr (a);
    change.run (a, ar);
    reference.run (c, cr);
    // Shape and frequency change between the same two blocks, so the engine meets both at once.
    b.forme = ProEq::plateauBas;
    b.freq = 50.0f;
    r.freq = 50.0f;
    std::vector<float> x (s.begin() + 24000, s.end()), xr (x), y (x), yr (x);
    change.run (x, xr);
    reference.run (y, yr);
    const std::vector<float> entree (s.begin() + 24000, s.end());
    // The cleared memories need a moment to refill, so this early only the level is compared; from
    // sample 960 on, the two outputs must agree sample by sample.
    EXPECT_NEAR (rmsDb (x, 240, 720), rmsDb (y, 240, 720), 0.3) << "5-15 ms after the change";
    // Without this check the comparison would also pass if both bands had already arrived and
    // there were no glide to keep.
    EXPECT_GT (rmsDb (y, 240, 720) - rmsDb (entree, 240, 720), 0.5) << "the reference is still gliding there (a shelf at 50 Hz adds 0.1 dB)";
    for (int i = 960; i < 24000; ++i)
        ASSERT_NEAR (x[(size_t) i], y[(size_t) i], 1e-4f) << i;
    // The sine of 0.1 raised by 12 dB peaks near 0.4, so a value of 1 would be a jump.
    EXPECT_TRUE (std::all_of (x.begin(), x.end(), [] (float v) { return std::isfinite (v) && std::abs (v) < 1.0f; }));
}

TEST (ZavAvEngine, MonoCopiesLeftToRight)
{
    Banc banc;
    banc.bande (0, ProEq::cloche, 1000, 9, 1, ProEq::canalGauche);
    auto l = sinus (4096, 1000.0, 0.3f);
    // The right buffer starts at 0.7, so equality at the end shows that it was overwritten and not
    // mixed in.
    std::vector<float> r (l.size(), 0.7f);
    banc.run (l, r, false);
    EXPECT_EQ (l, r);
    EXPECT_GT (rmsDb (l, 2048, 4096) - rmsDb (sinus (4096, 1000.0, 0.3f), 2048, 4096), 8.0)
        << "a left band works on the one channel of a mono block";
}

TEST (ZavAvEngine, AnalyserRingsKeepTheLastInputAndOutput)
{
    Banc banc;
    banc.bande (0, ProEq::cloche, 1000, 12, 1);
    auto& rings = banc.p.creerTampons();
    auto l = sinus (10000, 1000.0, 0.25f), r = l;
    banc.run (l, r);
    // The rings hold 8192 samples and the write position wraps: 10000 - 8192 = 1808, so the newest
    // sample is at 1807.
    EXPECT_EQ (rings.avant.ecriture.load(), 10000 % 8192);
    EXPECT_EQ (rings.apres.ecriture.load(), 10000 % 8192);
    const int dernier = (10000 - 1) % 8192;
    // The engine works in place and `l` now holds the output, so the input has to be generated
    // again for the comparison.
    EXPECT_FLOAT_EQ (rings.avant.donnees[(size_t) dernier].load(), sinus (10000, 1000.0, 0.25f)[9999]);
    EXPECT_FLOAT_EQ (rings.apres.donnees[(size_t) dernier].load(), l[9999]);
    banc.p.analyseur = false;
    auto l2 = sinus (1000, 1000.0, 0.25f), r2 = l2;
    banc.run (l2, r2);
    EXPECT_EQ (rings.avant.ecriture.load(), 10000 % 8192) << "an analyser switched off is not fed";
    EXPECT_EQ (banc.p.fsMoteur.load(), kRate);
}
