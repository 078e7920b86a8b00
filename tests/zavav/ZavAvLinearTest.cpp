// The Zav AV's linear-phase modes: FIR design through the worker's slice (called directly here),
// the dry delay, live bands, mid/side cross terms, the IIR fallback, the chain's latency and the
// resources the sets use.
#include "ZavAvRig.h"
#include "effects/FxSlotChain.h"
#include <gtest/gtest.h>
#include <thread>
#include "effects/FxSlotParams.h"

using namespace zavtest;
using ProEq::Coef;
namespace calc = ProEq::calc;

namespace
{
// Counts this process's threads through Linux's /proc. Where that directory does not exist the
// count is 0, and a comparison of two counts passes trivially.
int fils()
{
    int n = 0;
    // A thread can end between the listing and this test, so only entries that still exist count.
    for (const auto& e : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
        n += e.exists() ? 1 : 0;
    return n;
}

/** The four responses the worker designs for these settings (engine order). */
std::array<juce::AudioBuffer<float>, 4> reponsesDe (const ProEq::Parametres& p, int n)
{
    // Goes from the settings to the curves, then to one amplitude spectrum for each path, then to
    // one FIR of n taps for each. The result lets a test compute the expected output without the
    // engine's convolution.
    ProEq::conception::Courbes courbes;
    ProEq::conception::courbes (p, 1.0f, kRate, n, courbes);
    std::array<std::vector<double>, 4> a;
    ProEq::conception::amplitudes (courbes, a);
    std::array<juce::AudioBuffer<float>, 4> h;
    for (size_t e = 0; e < 4; ++e)
        ProEq::conception::fir (a[e], n, h[e]);
    return h;
}

/** Error energy of the engine's output over [from, to) against the four responses applied to the
    input by a direct convolution (left = h0 * xl + h1 * xr, right = h2 * xl + h3 * xr), in dB of
    the reference's energy; the right output only when `droite`. */
double ecartDirectDb (const std::array<juce::AudioBuffer<float>, 4>& h, const std::vector<float>& xl, const std::vector<float>& xr,
                      const std::vector<float>& yl, const std::vector<float>& yr, int from, int to, bool droite)
{
    // `xr` is read in both cases because h1 feeds it to the left output, but `yr` is touched only
    // when `droite` is true, so it may be empty for a mono run. The cost is (to - from) x n, which
    // is why callers pass short ranges.
    const int n = h[0].getNumSamples();
    const float* r[4] = { h[0].getReadPointer (0), h[1].getReadPointer (0), h[2].getReadPointer (0), h[3].getReadPointer (0) };
    double e = 0.0, ref = 0.0;
    for (int t = from; t < to; ++t)
    {
        double l = 0.0, d = 0.0;
        // Input before sample 0 counts as zero, which matches an engine that starts with empty
        // memories.
        for (int k = 0; k < n && k <= t; ++k)
        {
            const double a = xl[(size_t) (t - k)], b = xr[(size_t) (t - k)];
            l += r[0][k] * a + r[1][k] * b;
            d += r[2][k] * a + r[3][k] * b;
        }
        e += (yl[(size_t) t] - l) * (yl[(size_t) t] - l);
        ref += l * l;
        if (droite)
        {
            e += (yr[(size_t) t] - d) * (yr[(size_t) t] - d);
            ref += d * d;
        }
    }
    // The floors keep the logarithm defined for a perfect match or a silent reference. A result of
    // -80 dB means an error energy of 1e-8 of the reference, or 1e-4 in amplitude.
    return 10.0 * std::log10 (std::max (e, 1.0e-30) / std::max (ref, 1.0e-30));
}

// Noise in [-0.5, 0.5). The same seed gives the same signal; two channels need different seeds to
// be independent.
std::vector<float> bruitBlanc (int length, int seed)
{
    std::vector<float> x ((size_t) length);
    juce::Random rnd (seed);
    for (auto& v : x) v = rnd.nextFloat() - 0.5f;
    return x;
}

/** Impulse response of the engine, left and right. */
void reponse (Banc& banc, int longueur, std::vector<float>& l, std::vector<float>& r, float droite = 1.0f)
{
    l = impulsion (longueur);
    r = impulsion (longueur, 0, droite);
    banc.run (l, r);
}
} // namespace

TEST (ZavAvLinear, StaticBandsComeOutExactlyHalfTheLengthLateAndSymmetric)
{
    for (int phase : { 1, 2, 3 })
    {
        // The FIR length doubles with each phase: 2048, 4096 and 8192 taps for 1, 2 and 3.
        const int n = 1024 << phase;
        Banc banc;
        banc.bande (0, ProEq::cloche, 1000, 6, 1);
        banc.bande (1, ProEq::plateauBas, 300, -4);
        banc.bande (2, ProEq::coupeBas, 60, 0, 0.7071f, 0, 1);
        banc.p.phase = phase;
        banc.concevoir();
        // Without a ready set the engine would play its IIR fallback, which is not symmetric, and
        // the checks below would test the wrong path.
        ASSERT_TRUE (banc.moteur.ensemblePretPour (n));
        std::vector<float> l, r;
        reponse (banc, 2 * n, l, r);
        int pic = 0;
        for (int i = 0; i < 2 * n; ++i)
            if (std::abs (l[(size_t) i]) > std::abs (l[(size_t) pic])) pic = i;
        EXPECT_EQ (pic, n / 2) << phase;
        // Linear phase means that taps at equal distance from the centre are equal. With an even
        // length, tap 0 has no partner, so the lag stops at n / 2 - 1.
        for (int k = 1; k < n / 2; ++k)
            ASSERT_NEAR (l[(size_t) (n / 2 - k)], l[(size_t) (n / 2 + k)], 1e-5f) << "phase " << phase << " lag " << k;
        // Both channels get the same impulse and no band treats them differently, so they must
        // match exactly.
        EXPECT_EQ (l, r);
    }
}

TEST (ZavAvLinear, TheSetsOutputIsTheDirectConvolutionOfItsResponses)
{
    // Without and with mid/side cross terms, every length, odd block sizes, a mono input.
    struct Cas { int phase; bool ms; int bloc; bool stereo; };
    // Blocks of 333 and 1000 samples do not divide the FIR lengths, so block borders keep falling
    // at new places inside the convolution.
    for (const Cas k : { Cas { 1, false, 512, true }, Cas { 2, true, 333, true }, Cas { 3, true, 1000, true }, Cas { 2, true, 128, false } })
    {
        const int n = 1024 << k.phase;
        Banc banc (k.bloc);
        banc.bande (0, ProEq::cloche, 900, 7, 1.3f);
        banc.bande (1, ProEq::plateauHaut, 6000, -5);
        // A cut on the left alone makes the left and right responses differ, so swapped channels
        // would be noticed.
        banc.bande (2, ProEq::coupeBas, 80, 0, 0.7071f, ProEq::canalGauche, 3);
        if (k.ms)
            banc.bande (3, ProEq::cloche, 2500, -8, 0.8f, ProEq::canalCote);
        banc.p.phase = k.phase;
        banc.concevoir();
        ASSERT_TRUE (banc.moteur.ensemblePretPour (n));
        // The direct convolution assumes silence before sample 0, so the engine's memories must be
        // empty here.
        banc.moteur.reset();
        const int total = n + 2500;
        // In the mono case the reference takes the same signal on both sides, while the engine
        // gets an empty right buffer.
        const auto xl = bruitBlanc (total, 1), xr = k.stereo ? bruitBlanc (total, 2) : xl;
        auto yl = xl, yr = k.stereo ? xr : std::vector<float>();
        banc.run (yl, yr, k.stereo);
        // Comparison starts at n, where all n taps already meet real input, and covers 2500
        // samples.
        EXPECT_LT (ecartDirectDb (reponsesDe (banc.p, n), xl, xr, yl, yr, n, total, k.stereo), -80.0)
            << "phase " << k.phase << " ms " << k.ms << " block " << k.bloc;
    }
}

TEST (ZavAvLinear, HighModeMatchesTheIirMagnitudeAboveOneHundredHertz)
{
    Banc banc;
    banc.bande (0, ProEq::cloche, 1000, 6, 1);
    banc.bande (1, ProEq::cloche, 3000, -9, 2);
    banc.bande (2, ProEq::plateauBas, 250, 5);
    banc.bande (3, ProEq::plateauHaut, 8000, -6, 0.9f);
    banc.bande (4, ProEq::inclinaison, 1500, 4);
    banc.bande (5, ProEq::cloche, 500, 3, 0.7f, ProEq::canalMilieu);
    banc.p.phase = 3;
    banc.concevoir();
    std::vector<float> l, r;
    // 8192 samples take in the whole FIR of phase 3, so nothing of the response is cut off.
    reponse (banc, 8192, l, r);
    for (double hz = 100.0; hz < 20000.0; hz *= 1.19)
    {
        double attendu = 0.0;
        // Bands in series multiply their gains, so their dB values add up. The mid band counts in
        // full because the impulse is the same on both channels.
        for (int i = 0; i < 6; ++i)
        {
            Coef c[calc::maxSections];
            attendu += calc::reponseDb (c, sectionsDe (banc.p.bandes[(size_t) i], c), hz, kRate);
        }
        EXPECT_NEAR (reponseMesureeDb (l, hz), attendu, 0.1) << hz;
    }
}

TEST (ZavAvLinear, MidAndSideCrossTermsStayFinite)
{
    Banc banc;
    banc.bande (0, ProEq::cloche, 800, -15, 0.5f, ProEq::canalMilieu);
    banc.bande (1, ProEq::plateauHaut, 2000, 15, 0.7071f, ProEq::canalCote);
    banc.bande (2, ProEq::coupeHaut, 12000, 0, 0.7071f, ProEq::canalGauche, 7);
    banc.p.phase = 2;
    banc.concevoir();
    std::vector<float> l ((size_t) 48000), r ((size_t) 48000);
    juce::Random rnd (3);
    // The channels are drawn independently, so both mid and side carry energy and the cross terms
    // have something to work on.
    for (size_t i = 0; i < l.size(); ++i) { l[i] = rnd.nextFloat() - 0.5f; r[i] = rnd.nextFloat() - 0.5f; }
    banc.run (l, r);
    // The largest boost is 15 dB, a factor of about 5.6, which takes a peak of 0.5 to about 2.8.
    // The limit of 8 leaves room for filter overshoot but still catches a runaway.
    for (size_t i = 0; i < l.size(); ++i)
        ASSERT_TRUE (std::isfinite (l[i]) && std::isfinite (r[i]) && std::abs (l[i]) < 8.0f && std::abs (r[i]) < 8.0f) << i;
    // A side boost on a mono-compatible input (left = right) leaves it untouched.
    std::vector<float> ml, mr;
    Banc ms;
    ms.bande (0, ProEq::plateauHaut, 2000, 15, 0.7071f, ProEq::canalCote);
    ms.p.phase = 1;
    ms.concevoir();
    reponse (ms, 4096, ml, mr);
    // With left = right the side signal is zero, so only the delay of 2048 / 2 = 1024 samples is
    // left of the band.
    EXPECT_NEAR (ml[1024], 1.0f, 1e-4f);
    EXPECT_NEAR (mr[1024], 1.0f, 1e-4f);
}

TEST (ZavAvLinear, LiveBandsRunAfterTheFirWithNoAddedLatency)
{
    // Each case has one live band only: the linear output is the IIR output delayed by N/2.
    for (int cas = 0; cas < 3; ++cas)
    {
        // One function sets up both engines, so the phase mode is the only difference between
        // them.
        const auto regler = [cas] (Banc& b) {
            auto& band = b.bande (0, ProEq::cloche, 1200, 9, 1.5f);
            // The sine of 0.05 used below has a mean level near -30 dB, about 10 dB above this
            // threshold, so the dynamic cut really acts.
            if (cas == 0) { band.dyn = true; band.seuil = -40.0f; band.plage = -6.0f; }
            if (cas == 1) band.modGain.lfo[2] = 4.0f;          // the LFO is at 0: no offset, but live
            if (cas == 2) band.modFreq.keyCurve[5] = 90;       // only the key curve differs
        };
        Banc iir, lin;
        regler (iir);
        regler (lin);
        lin.p.phase = 2;
        lin.concevoir();
        const int conceptions = lin.moteur.conceptions();
        auto a = sinus (12288, 1200.0, 0.05f), ar = a;
        auto b = a, br = a;
        iir.run (a, ar);
        lin.run (b, br);
        // 4096 taps delay by 2048 samples. If the live band were also in the FIR, its gain would
        // apply twice and this would fail.
        for (int i = 0; i + 2048 < 12288; ++i)
            ASSERT_NEAR (b[(size_t) (i + 2048)], a[(size_t) i], 2e-4f) << "case " << cas << " at " << i;
        // Thresholds and times of a dynamic band never redesign the FIR.
        lin.p.bandes[0].seuil = -10.0f;
        lin.p.bandes[0].attaque = 3.0f;
        // The slice compares the settings with those already designed; the unchanged count shows
        // that it found nothing to do.
        lin.moteur.useTimeSlice();
        EXPECT_EQ (lin.moteur.conceptions(), conceptions) << cas;
    }
}

TEST (ZavAvLinear, BypassingEveryBandEqualsRemovingThem)
{
    Banc vide, contourne;
    contourne.bande (0, ProEq::cloche, 1000, 12, 1).bypass = true;
    // Two bypassed bands far apart in the list check that neither the position nor the shape
    // leaves a trace.
    contourne.bande (7, ProEq::coupeBas, 400, 0, 0.7071f, 0, 5).bypass = true;
    for (auto* b : { &vide, &contourne }) { b->p.phase = 1; b->concevoir(); }
    // Equal fingerprints mean that the worker sees no difference between the two, so toggling a
    // bypassed band's presence needs no new design.
    EXPECT_EQ (ProEq::conception::empreinte (2048, 1.0f, vide.p), ProEq::conception::empreinte (2048, 1.0f, contourne.p));
    auto l = sinus (8192, 700.0, 0.5f), r = sinus (8192, 300.0, 0.5f);
    const auto el = l, er = r;
    contourne.run (l, r);
    // With no band in effect the FIR must be a pure delay of 1024 samples, on each channel
    // separately.
    for (int i = 0; i + 1024 < 8192; ++i)
    {
        ASSERT_NEAR (l[(size_t) (i + 1024)], el[(size_t) i], 1e-5f) << i;
        ASSERT_NEAR (r[(size_t) (i + 1024)], er[(size_t) i], 1e-5f) << i;
    }
}

TEST (ZavAvLinear, SwitchingHighToLowKeepsSoundThroughTheFallbackAtTheNewLatency)
{
    Banc banc;
    banc.bande (0, ProEq::cloche, 1000, 6, 1);
    banc.p.phase = 3;
    banc.concevoir();
    banc.p.phase = 1;   // no set of 2048 taps yet: the IIR path on the signal delayed by 1024
    std::vector<float> l, r;
    reponse (banc, 4096, l, r);
    // The fallback must already have the new latency, or the sound would shift in time when the
    // FIR takes over. Exact zeros also show that nothing of the longer set leaks out.
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ (l[(size_t) i], 0.0f) << i;
    EXPECT_GT (std::abs (l[1024]), 0.5f);
    banc.moteur.useTimeSlice();
    EXPECT_TRUE (banc.moteur.ensemblePretPour (2048));
    // An unchanged EQ is not designed again.
    const int c = banc.moteur.conceptions();
    // Several slices in a row must leave the counter alone; the gain change after them must raise
    // it by exactly one.
    for (int i = 0; i < 5; ++i) banc.moteur.useTimeSlice();
    EXPECT_EQ (banc.moteur.conceptions(), c);
    banc.p.bandes[0].gain = 7.0f;
    banc.moteur.useTimeSlice();
    EXPECT_EQ (banc.moteur.conceptions(), c + 1);
}

TEST (ZavAvLinear, SoloInLinearModeIsTheDelayedSoloSignal)
{
    Banc banc;
    banc.bande (0, ProEq::cloche, 1000, 6, 2);
    banc.p.phase = 1;
    banc.p.soloBande = 0;
    banc.concevoir();
    auto l = sinus (12000, 1000.0, 0.5f), r = l;
    banc.run (l, r, true, 0.2f, 0.8f);
    // Solo goes round the FIR but keeps its delay, so the timing stays the same when solo is
    // switched on and off.
    for (int i = 0; i < 1024; ++i) ASSERT_EQ (l[(size_t) i], 0.0f);
    // Unity is expected: neither the bell's 6 dB nor the mix values passed above apply to a solo.
    EXPECT_NEAR (rmsDb (l, 6000, 12000), rmsDb (sinus (12000, 1000.0, 0.5f), 6000, 12000), 0.1);
}

TEST (ZavAvLatency, ChainReportsTheLinearModesWhileTheSlotIsOn)
{
    FxSlotChain chain;
    chain.prepare (kRate, 512);
    // The latency follows the settings at once; no block has to be processed between a change and
    // the next query.
    EXPECT_EQ (chain.latence(), 0);
    auto& a = chain.slots[2];
    a.type = (int) FxSlotType::ZavAV;
    a.enabled = true;
    a.proEq.phase = 2;
    EXPECT_EQ (chain.latence(), 2048);
    a.enabled = false;
    EXPECT_EQ (chain.latence(), 0);
    a.enabled = true;
    a.proEq.phase = 1;
    auto& b = chain.slots[5];
    b.type = (int) FxSlotType::ZavAV;
    b.enabled = true;
    b.proEq.phase = 3;
    // Slots run in series, so their delays add up: 1024 for phase 1 and 4096 for phase 3 make
    // 5120.
    EXPECT_EQ (chain.latence(), 5120);
    b.proEq.phase = 9;   // a stored phase outside 0..3 is used as 0
    EXPECT_EQ (chain.latence(), 1024);
    b.proEq.phase = 3;
    b.type = (int) FxSlotType::Filter;
    EXPECT_EQ (chain.latence(), 1024);

    // The reported latency is the measured one through the chain.
    b.type = 0;
    // The effects have to be built before audio can pass through them; the two silent blocks after
    // this let them settle before the impulse.
    chain.syncBuiltEffects();
    juce::AudioBuffer<float> buf (2, 512);
    for (int k = 0; k < 2; ++k) { buf.clear(); chain.processBlock (buf); }
    std::vector<float> out;
    // Six blocks of 512 give 3072 samples, enough to hold a peak at 1024.
    for (int k = 0; k < 6; ++k)
    {
        buf.clear();
        if (k == 0) { buf.setSample (0, 0, 1.0f); buf.setSample (1, 0, 1.0f); }
        chain.processBlock (buf);
        out.insert (out.end(), buf.getReadPointer (0), buf.getReadPointer (0) + 512);
    }
    int pic = 0;
    for (int i = 0; i < (int) out.size(); ++i) if (std::abs (out[(size_t) i]) > std::abs (out[(size_t) pic])) pic = i;
    EXPECT_EQ (pic, chain.latence());
}

TEST (ZavAvResources, PhaseChangesLeaveThreadsAndSetsAsTheyWere)
{
    Banc banc;
    banc.bande (0, ProEq::cloche, 1000, 6, 1);
    banc.bande (1, ProEq::cloche, 200, -6, 1, ProEq::canalCote);
    banc.p.phase = 1;
    banc.concevoir();
    std::vector<float> l ((size_t) 512, 0.1f), r ((size_t) 512, -0.1f);
    banc.run (l, r);
    // This slice clears what the first design left over, so the counts taken next are a fair
    // baseline.
    banc.moteur.useTimeSlice();
    const int filsAvant = fils();
    const int ensemblesAvant = ProEq::Lineaire::vivants();
    for (int k = 0; k < 100; ++k)
    {
        // Runs through all three lengths, so nearly every round replaces the set with one of
        // another size.
        banc.p.phase = 1 + (k % 3);
        banc.run (l, r);
        banc.moteur.useTimeSlice();   // designs and publishes the new set
        banc.run (l, r);              // the audio thread takes it
        banc.moteur.useTimeSlice();   // the replaced one is freed
    }
    // The baseline was taken in phase 1, so the end state must be the same mode for the counts to
    // be comparable. The two rounds of audio and slice let the last exchange finish.
    banc.p.phase = 1;
    banc.run (l, r);
    banc.moteur.useTimeSlice();
    banc.run (l, r);
    banc.moteur.useTimeSlice();
    EXPECT_EQ (fils(), filsAvant);
    EXPECT_EQ (ProEq::Lineaire::vivants(), ensemblesAvant);
    // Only the set now playing may be held; a higher number would mean that replaced sets pile up.
    EXPECT_EQ (banc.moteur.ensemblesTenus(), 1u);
}

TEST (ZavAvResources, NoAllocationOnTheAudioThreadInAnyMode)
{
    for (int mode = 0; mode < 5; ++mode)
    {
        Banc banc (256);
        banc.bande (0, ProEq::cloche, 1000, 6, 1);
        banc.bande (1, ProEq::plateauBas, 120, 3, 0.7071f, ProEq::canalMilieu);
        auto& d = banc.bande (2, ProEq::cloche, 3000, 0, 2);
        d.dyn = true;
        d.seuil = -50.0f;
        // The LFO depth makes this band live, so in the linear modes the FIR and the live filters
        // run in the same block.
        banc.bande (3, ProEq::coupeHaut, 9000, 0, 0.7071f, ProEq::canalCote, 6).modFreq.lfo[0] = 1.0f;
        banc.p.creerTampons();
        // Modes 0 to 3 are the phases themselves; mode 4 is a solo in phase 2.
        banc.p.phase = mode <= 3 ? mode : 2;
        if (mode == 4) banc.p.soloBande = 0;
        banc.concevoir();
        std::vector<float> l ((size_t) 256), r ((size_t) 256);
        const float sources[14] = { 0.2f, 0.3f, 0.5f, 0.8f, 0.4f, -0.2f, 0.1f, 0.0f, 0.6f, 0.5f, 0.2f, 0.1f, 0.0f, 0.3f };
        // Blocks before the counter starts let the engine take its set and do what it does on
        // first use.
        for (int warm = 0; warm < 8; ++warm)
            banc.moteur.process (l.data(), r.data(), 256, banc.p, true, 0.7f, 0.3f, 1.0f, 0.2f, sources);
        // Counting starts here, so buffers, rings and designs must all exist by now.
        testsupport::ScopedAllocationCount count;
        for (int k = 0; k < 40; ++k)
        {
            for (size_t i = 0; i < l.size(); ++i) { l[i] = std::sin ((float) (i + k)); r[i] = -l[i]; }
            // Stereo and mono alternate, because a change of channel count between blocks is where
            // a buffer might be resized. The second call also passes no right channel at all.
            banc.moteur.process (l.data(), r.data(), 256, banc.p, k % 2 == 0, 0.7f, 0.3f, 1.0f, 0.2f, sources);
            banc.moteur.process (l.data(), nullptr, 256, banc.p, false, 0.7f, 0.3f, 1.0f, 0.2f, sources);
        }
        banc.moteur.reset();
        // The first block after a reset is inside the count too.
        banc.moteur.process (l.data(), r.data(), 256, banc.p, true, 0.7f, 0.3f, 1.0f, 0.2f, sources);
        EXPECT_EQ (count.count(), 0) << "mode " << mode;
    }
}

TEST (ZavAvResources, ARedesignFadesInWithoutADipOrAnAllocation)
{
    // A 1 kHz bell at +9 dB goes to 0 dB, then to -6 dB while the first fade is still under way.
    // The audio thread takes the first redesign, runs it beside the playing responses until its
    // memories are full, fades to it, then takes the second one. The level never drops below the
    // quietest of the settings, and the end is the last design's direct convolution.
    constexpr int bloc = 256, n = 4096;
    Banc banc (bloc);
    auto& b = banc.bande (0, ProEq::cloche, 1000, 9, 1);
    banc.p.phase = 2;
    banc.concevoir();
    banc.moteur.reset();
    const int total = 64 * 1024;
    const auto x = sinus (total, 1000.0, 0.25f);
    auto yl = x, yr = x;
    // Runs audio over [debut, fin) in place and returns the allocations of that span only. The
    // worker's slices are called between spans, where allocating is allowed.
    const auto bloquer = [&] (int debut, int fin) {
        testsupport::ScopedAllocationCount compte;
        for (int pos = debut; pos < fin; pos += bloc)
            banc.moteur.process (yl.data() + pos, yr.data() + pos, bloc, banc.p, true, 1.0f, 0.0f, 0.0f, 0.0f, nullptr);
        return compte.count();
    };
    long allocations = bloquer (0, 8 * 1024);
    b.gain = 0.0f;
    banc.moteur.useTimeSlice();
    allocations += bloquer (8 * 1024, 12 * 1024);
    b.gain = -6.0f;
    banc.moteur.useTimeSlice();
    // Taken after the second redesign, so the check below shows that the last slice only frees and
    // designs nothing.
    const int conceptions = banc.moteur.conceptions();
    allocations += bloquer (12 * 1024, total);
    banc.moteur.useTimeSlice();   // frees what the fades left behind
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (banc.moteur.conceptions(), conceptions);

    // The first fade ends 4096 + 2400 samples after 8192 (at a block's end), the second
    // redesign's output comes in 4096 samples after that: until then nothing is below 0 dB.
    const double niveau = 20.0 * std::log10 (0.25);
    // The first fade ends at the next block border: 4096 + 2400 = 6496 rounds up to 6656. The
    // limit is therefore 8192 + 6656 + 4096 = 18944.
    const int finPremier = 8192 + (4096 + 2400 + bloc - 1) / bloc * bloc + 4096;
    // A window of 128 samples holds more than two periods of 1 kHz at 48 kHz, so each one contains
    // a positive peak. The start at 6144 leaves out the time in which the FIR fills.
    for (int pos = 6 * 1024; pos + 128 <= total; pos += 128)
    {
        const float pic = *std::max_element (yl.begin() + pos, yl.begin() + pos + 128);
        // A window that reaches past the limit may already contain the -6 dB setting, so it gets
        // the lower floor. The ceiling stays at +9 dB, since two responses in a fade must not add
        // up to more than the louder one.
        const double bas = pos + 128 <= finPremier ? niveau : niveau - 6.0;
        EXPECT_GT (20.0 * std::log10 (pic), bas - 0.2) << "at " << pos;
        EXPECT_LT (20.0 * std::log10 (pic), niveau + 9.0 + 0.2) << "at " << pos;
    }
    EXPECT_LT (ecartDirectDb (reponsesDe (banc.p, n), x, x, yl, yr, total - 2048, total, true), -80.0);
    EXPECT_EQ (banc.moteur.ensemblesTenus(), 1u);
}

TEST (ZavAvResources, BandsEditedFromAnotherThreadWhileAudioRunsStayFinite)
{
    Banc banc (128);
    // The first eight bands start in use with mixed shapes and channels, so there is plenty to
    // process before the first edit arrives.
    for (int i = 0; i < 8; ++i) banc.bande (i, i % 8, 200.0f * (float) (i + 1), 6, 1, i % 5, i % 8);
    banc.p.phase = 2;
    std::atomic<bool> fini { false };
    // Writes settings without any lock while the audio and the design read them, so both can meet
    // a band that is half old and half new.
    std::thread editeur ([&] {
        juce::Random rnd (11);
        while (! fini.load())
        {
            auto& b = banc.p.bandes[(size_t) rnd.nextInt (24)];
            ProEq::ecrireBande (b, "freq", 10.0 + rnd.nextDouble() * 20000.0);
            ProEq::ecrireBande (b, "gain", rnd.nextDouble() * 60.0 - 30.0);
            ProEq::ecrireBande (b, "forme", rnd.nextInt (8));
            ProEq::ecrireBande (b, "canal", rnd.nextInt (5));
            ProEq::ecrireBande (b, "dyn", rnd.nextInt (2));
            b.active = rnd.nextBool();
            // The phase changes at random as well, so sets are exchanged and the fallback is used
            // during the edits.
            banc.p.phase = rnd.nextInt (4);
            banc.p.echelle = (float) rnd.nextDouble() * 2.0f;
        }
    });
    // Plays the part of the background worker: designs and frees sets every 2 ms while audio runs
    // on the test's own thread.
    std::thread travailleur ([&] {
        while (! fini.load()) { banc.moteur.useTimeSlice(); std::this_thread::sleep_for (std::chrono::milliseconds (2)); }
    });
    std::vector<float> l ((size_t) 128), r ((size_t) 128);
    bool fin = true;
    for (int k = 0; k < 1500 && fin; ++k)
    {
        // The sample counter runs on over the blocks, so the sine has no breaks of its own.
        for (size_t i = 0; i < l.size(); ++i) { l[i] = 0.3f * std::sin (0.05f * (float) (i + 128 * k)); r[i] = l[i]; }
        banc.moteur.process (l.data(), r.data(), 128, banc.p, true, 1.0f, 0.0f, 0.0f, 0.0f, nullptr);
        // The result is collected instead of asserted here: a fatal assertion would return with
        // both threads still running, and destroying a running std::thread ends the program.
        for (size_t i = 0; i < l.size(); ++i) fin = fin && std::isfinite (l[i]) && std::isfinite (r[i]);
    }
    fini = true;
    // Both threads use `banc` by reference, so they must have ended before it is destroyed.
    editeur.join();
    travailleur.join();
    EXPECT_TRUE (fin);
}
