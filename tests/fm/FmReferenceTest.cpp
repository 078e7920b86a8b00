// The operator-by-operator FM step against the sample-by-sample step it replaced, the block
// caches of the envelopes and amplitude against the rules they cache, and the table
// approximations and operator loops against what they approximate.
#include "engines/fm/FmEightVoiceRender.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmNoyau.h"
#include "engines/fm/FmTables.h"
#include "support/TestSupport.h"
#include "FmBlockRender.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <random>

namespace
{
constexpr double sr = 48000.0;
constexpr int bloc = 256;

/** A dense texture through the engine on one algorithm and feedback, with pressure and bends. */
juce::AudioBuffer<float> texture (int algorithme, int retour, bool parEchantillon)
{
    FmVoice::echantillonParEchantillon = parEchantillon;
    FmEngine e;
    e.prepare (sr, bloc);
    FmBanque::versParams (e.banque.voix[0], e.params);
    e.params.set (FmIdx::enabled, 1.0f);
    e.params.set (FmIdx::algo, (float) algorithme);
    e.params.set (FmIdx::feedback, (float) retour);
    for (int n = 1; n <= 6; ++n)
        e.params.set (FmIdx::op (n, FmIdx::Level), 70.0f + 4.0f * (float) n);
    const int total = 188 * bloc;
    juce::AudioBuffer<float> out (2, total), b (2, bloc);
    std::mt19937 rng (3);
    for (int pos = 0; pos < total; pos += bloc)
    {
        juce::MidiBuffer m;
        if (pos % (bloc * 8) == 0 && pos < total / 2)
        {
            const int ch = 2 + (pos / (bloc * 8)) % 15;
            m.addEvent (juce::MidiMessage::noteOn (ch, 36 + (int) (rng() % 48), (juce::uint8) (40 + rng() % 80)), 3);
            m.addEvent (juce::MidiMessage::pitchWheel (ch, 8192 + (int) (rng() % 4000) - 2000), 100);
            m.addEvent (juce::MidiMessage::channelPressureChange (ch, (int) (rng() % 128)), 120);
        }
        if (pos == total / 2)
            for (int ch = 2; ch <= 16; ++ch)
                m.addEvent (juce::MidiMessage::allNotesOff (ch), 0);
        b.clear();
        e.processBlock (b, m);
        for (int c = 0; c < 2; ++c)
            out.copyFrom (c, pos, b, c, 0, bloc);
    }
    FmVoice::echantillonParEchantillon = false;
    return out;
}
/** `voix` notes that start, take pressure and slide, and end at odd places inside blocks of
    `taille` samples, on one algorithm whose feedback follows each note's slide (so every voice
    has its own), with fast releases so that voices die away inside blocks; `parVoix` runs the
    output filter in each voice. Rendered with the voices side by side or each alone. */
juce::AudioBuffer<float> scene (int algorithme, int retour, int voix, int taille, bool parVoix, bool sideBySide,
                                long& enGroupe)
{
    FmEngine e;
    e.prepare (sr, taille);
    e.synth.sideBySide = sideBySide;
    FmBanque::versParams (e.banque.voix[0], e.params);
    e.params.set (FmIdx::enabled, 1.0f);
    e.params.set (FmIdx::algo, (float) algorithme);
    e.params.set (FmIdx::feedback, (float) retour);
    e.params.mods[FmIdx::feedback].cc74.store (-4.0f);
    for (int n = 1; n <= 6; ++n)
    {
        e.params.set (FmIdx::op (n, FmIdx::Level), 70.0f + 4.0f * (float) n);
        e.params.set (FmIdx::op (n, FmIdx::R4), 80.0f + (float) n);
    }
    if (parVoix)
    {
        e.params.set (FmIdx::filterType, 1.0f);
        e.params.set (FmIdx::cutoff, 2500.0f);
        e.params.mods[FmIdx::cutoff].pressure.store (5000.0f);
    }

    const int total = 40 * 256;
    juce::MidiBuffer midi;
    for (int k = 0; k < voix; ++k)
    {
        const int ch = 2 + k % 15, note = 40 + (k * 7) % 36, debut = 37 + 263 * k;
        midi.addEvent (juce::MidiMessage::noteOn (ch, note, (juce::uint8) (50 + 4 * k)), debut);
        midi.addEvent (juce::MidiMessage::channelPressureChange (ch, 9 * k), debut + 150);
        midi.addEvent (juce::MidiMessage::controllerEvent (ch, 74, 127 - 8 * k), debut + 77);
        midi.addEvent (juce::MidiMessage::noteOff (ch, note), 3000 + 517 * k + (k % 3) * 1111);
    }

    auto out = fmtest::renderInBlocks (e, midi, total, taille);
    enGroupe = e.synth.voixCoteACote();
    return out;
}
} // namespace

TEST (FmReference, VoicesSideBySideSoundExactlyAsEachAlone)
{
    // Algorithms 1, 5 and 32 at feedback 0 and 7, and 4 and 6 (feedback through a chain of
    // three and two operators, chaotic at 7), odd and full voice counts, blocks that are not a
    // multiple of a step, the per-voice filter; a lone voice always renders alone.
    struct Cas { int algorithme, retour, voix, taille; bool parVoix, groupes; };
    for (const Cas c : { Cas { 1, 7, 16, 256, false, true }, Cas { 5, 7, 9, 173, false, true }, Cas { 32, 0, 3, 256, false, true },
                         Cas { 1, 0, 13, 1000, true, true }, Cas { 32, 7, 16, 64, true, true }, Cas { 4, 7, 16, 173, false, true },
                         Cas { 4, 0, 6, 256, true, true }, Cas { 6, 7, 11, 256, false, true }, Cas { 6, 7, 1, 256, false, false },
                         Cas { 5, 3, 1, 256, false, false } })
    {
        long enGroupe = 0, seules = 0;
        const auto ensemble = scene (c.algorithme, c.retour, c.voix, c.taille, c.parVoix, true, enGroupe);
        const auto chacune = scene (c.algorithme, c.retour, c.voix, c.taille, c.parVoix, false, seules);
        EXPECT_EQ (seules, 0);
        EXPECT_EQ (enGroupe > 0, c.groupes && FM::huitVoies()) << "algorithm " << c.algorithme << ", " << c.voix << " voices";
        EXPECT_GT (testsupport::peakAbs (chacune), 0.002f) << "algorithm " << c.algorithme << ", " << c.voix << " voices";
        int ecarts = 0, premier = -1;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < chacune.getNumSamples(); ++i)
                if (ensemble.getSample (ch, i) != chacune.getSample (ch, i))
                {
                    premier = premier < 0 ? i : premier;
                    ++ecarts;
                }
        EXPECT_EQ (ecarts, 0) << "algorithm " << c.algorithme << ", feedback " << c.retour << ", " << c.voix
                              << " voices, blocks of " << c.taille << ": first difference at sample " << premier;
    }
}

TEST (FmReference, OperatorByOperatorStepSoundsLikeTheSampleBySampleStep)
{
    struct Cas { int algorithme, retour; };
    for (const Cas c : { Cas { 1, 0 }, Cas { 1, 7 }, Cas { 5, 3 }, Cas { 5, 7 }, Cas { 32, 0 }, Cas { 32, 7 }, Cas { 4, 0 },
                         Cas { 4, 7 }, Cas { 6, 3 }, Cas { 6, 7 } })
    {
        const auto rapide = texture (c.algorithme, c.retour, false);
        const auto reference = texture (c.algorithme, c.retour, true);
        double signal = 0.0, ecart = 0.0;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < rapide.getNumSamples(); ++i)
            {
                const double x = reference.getSample (ch, i), d = rapide.getSample (ch, i) - x;
                signal += x * x;
                ecart += d * d;
            }
        EXPECT_GT (signal, 0.01) << "algorithm " << c.algorithme;
        EXPECT_LE (10.0 * std::log10 ((ecart + 1.0e-30) / signal), -60.0)
            << "algorithm " << c.algorithme << ", feedback " << c.retour;
    }
}

TEST (FmReference, BlockCachesGiveTheRulesOwnValues)
{
    std::mt19937 rng (11);
    std::uniform_real_distribution<float> u (0.0f, 1.0f);
    for (int essai = 0; essai < 2000; ++essai)
    {
        OperateurFm op;
        op.on = u (rng) > 0.1f;
        op.level = 99.0f * u (rng);
        op.vel = 8.0f * u (rng) - 0.5f;
        op.bp = 99.0f * u (rng);
        op.ld = 99.0f * u (rng);
        op.rd = 99.0f * u (rng);
        op.lc = (int) (rng() % 4);
        op.rc = (int) (rng() % 4);
        op.ams = 3.0f * u (rng);
        op.rs = 7.0f * u (rng);
        for (int k = 0; k < 4; ++k)
        {
            op.r[k] = 99.0f * u (rng);
            op.l[k] = 99.0f * u (rng);
        }
        FM::AmplitudeContext ca;
        ca.note = 20.0f + 90.0f * u (rng);
        ca.velocite = u (rng);
        ca.modAmplitude = u (rng);
        ca.brillance = 30.0f * u (rng);
        ca.volume = u (rng);
        FmEnvelope e;
        e.niveau = 127.0f * u (rng);
        e.etape = (int) (rng() % 4);
        const bool porteuse = (rng() & 1) != 0;
        const auto f = FM::fixedAttenuation (op, ca);
        if (op.on)
            EXPECT_EQ ((127.0f - (e.niveau - (f.niveau + f.clavier))) + f.vel + f.ams * ca.modAmplitude, FM::attenuation (op, e, ca));
        EXPECT_EQ (FM::fixedAmplitude (f, e, ca, porteuse) == 0.0f, ! op.on || ! (FM::attenuation (op, e, ca) - (porteuse ? 0.0f : ca.brillance) < 127.0f));

        FmEnvelope a = e, b = e;
        const float note = ca.note, dt = 16.0f / 48000.0f;
        FM::advanceEnvelope (a, op, note, dt);
        float cible = 0.0f, vitesse = 0.0f;
        FM::stageSpeed (b, op, note, cible, vitesse);
        FM::advanceEnvelope (b, cible, vitesse, dt);
        EXPECT_EQ (a.niveau, b.niveau);
        EXPECT_EQ (a.etape, b.etape);

        // The pitch envelope's stage target and speed, cached the same way.
        float pegR[4], pegL[4];
        for (int k = 0; k < 4; ++k)
        {
            pegR[k] = 99.0f * u (rng);
            pegL[k] = 99.0f * u (rng);
        }
        PitchEnvelope h;
        h.valeur = 96.0f * u (rng) - 48.0f;
        h.etape = (int) (rng() % 4);
        PitchEnvelope hr = h, hc = h;
        FM::advancePitch (hr, pegR, pegL, dt);
        FM::pitchSpeed (hc, pegR, pegL, cible, vitesse);
        FM::advancePitch (hc, cible, vitesse, dt);
        EXPECT_EQ (hr.valeur, hc.valeur);
        EXPECT_EQ (hr.etape, hc.etape);
    }
}

TEST (FmReference, AmplitudeTableStaysWithinItsBoundOverTheWholeRange)
{
    // Every level step 0..127 at 1/256 of a step, against the exponential it replaces.
    double pire = 0.0;
    for (int i = 0; i <= 127 * 256; ++i)
    {
        const float a = (float) i / 256.0f;
        const double exact = std::exp2 (-(double) a / 8.0);
        pire = std::max (pire, std::abs ((double) FM::amplitudeDeCrans (a) - exact) / exact);
    }
    EXPECT_LT (pire, 5.0e-7);
    EXPECT_EQ (FM::amplitudeDeCrans (0.0f), 1.0f);
    EXPECT_EQ (FM::amplitudeDeCrans (-3.0f), 1.0f);
    EXPECT_NEAR (FM::amplitudeDeCrans (500.0f), std::exp2 (-127.0 / 8.0), 1.0e-9);
}

TEST (FmReference, OperatorLoopsReadTheSineOfPhasePlusModulation)
{
    // Both forms of the operator loop against the sine itself, on lengths that leave tails, with
    // modulations out to the clamp and none at all; the feedback loop against the
    // sample-by-sample rule. The loops take the modulators' sum, double it, add it to the phase
    // and read the sine table with linear interpolation.
    std::mt19937 rng (5);
    std::uniform_real_distribution<float> u (-1.0f, 1.0f);
    for (const int m : { 1, 7, 8, 13, 16 })
        for (int essai = 0; essai < 200; ++essai)
        {
            float somme[16], yp[16], yr[16];
            for (float& x : somme)
                x = essai % 10 == 0 ? 20.0f * u (rng) : 3.0f * u (rng);
            const float* mod = essai % 7 == 0 ? nullptr : somme;
            const uint32_t phase0 = (uint32_t) rng(), inc = (uint32_t) rng() >> 3;
            const float amp = 0.5f + 0.5f * u (rng), pente = 0.01f * u (rng);
            uint32_t pp = phase0, pr = phase0;
            FM::noyauOperateurPortable (mod, yp, m, pp, inc, amp, pente);
            FM::noyauOperateur() (mod, yr, m, pr, inc, amp, pente);
            EXPECT_EQ (pp, phase0 + inc * (uint32_t) m);
            EXPECT_EQ (pr, pp);
            for (int j = 0; j < m; ++j)
            {
                const double deux = mod != nullptr ? 2.0 * (double) mod[j] : 0.0;
                const double cycles = ((double) (uint32_t) (phase0 + inc * (uint32_t) j)) / 4294967296.0
                                    + std::clamp (deux, (double) -FM::modulationMax, (double) FM::modulationMax);
                // The interpolation's error (under 3e-7) and the conversion's (2^-27 of a cycle).
                EXPECT_NEAR (yp[j], std::sin (6.283185307179586 * cycles) * (amp + j * pente), 1.0e-6)
                    << "length " << m << " sample " << j;
                EXPECT_NEAR (yr[j], yp[j], 1.0e-6) << "length " << m << " sample " << j;
            }

            // Feedback at its strongest (0.4 x 0.5) against the per-sample rule written out.
            const float gain = 0.2f;
            float r0 = 0.3f * u (rng), r1 = 0.3f * u (rng), q0 = r0, q1 = r1, yf[16];
            uint32_t pf = phase0, pq = phase0;
            FM::noyauRetour (mod, yf, m, pf, inc, amp, pente, gain, r0, r1);
            float a = amp;
            for (int j = 0; j < m; ++j)
            {
                const float mj = (mod != nullptr ? mod[j] : 0.0f) * 2.0f + (q0 + q1) * 0.4f * 0.5f;
                const float v = FM::Sinus::lire (pq + (uint32_t) (int64_t) (mj * 4294967296.0f)) * a;
                pq += inc;
                a += pente;
                q0 = q1 = v;   // the last sample alone is fed back
                EXPECT_EQ (yf[j], v) << "feedback, length " << m << " sample " << j;
            }
            EXPECT_EQ (pf, pq);
            EXPECT_EQ (r0, q0);
            EXPECT_EQ (r1, q1);
        }
}

TEST (FmReference, ChainFeedbackLoopKeepsTheSampleBySampleRoundings)
{
    // Loops of two and three operators (the top one with other modulators or none) over a
    // second of steps at feedback up to its strongest, against the sample-by-sample rule written
    // out (the top operator's offset as the feedback loop converts it, the others as an operator loop
    // converts a modulation): chaotic, so one rounding apart and they would part within the second.
    struct Cas { int bas, haut; bool avecMod; };
    std::mt19937 rng (13);
    std::uniform_real_distribution<float> u (-1.0f, 1.0f);
    for (const Cas c : { Cas { 4, 5, false }, Cas { 3, 5, false }, Cas { 3, 5, true } })
        for (const float gain : { 0.2f, 0.07f })
        {
            uint32_t phases[6], pq[6];
            float amp[6];
            for (int o = 0; o < 6; ++o)
            {
                phases[o] = pq[o] = (uint32_t) rng();
                amp[o] = 0.7f + 0.3f * u (rng);
            }
            float r0 = 0.0f, r1 = 0.0f, q0 = 0.0f, q1 = 0.0f;
            for (int pas = 0; pas < 3000; ++pas)
            {
                const int m = pas % 5 == 4 ? 1 + pas % 16 : 16;
                FM::PasOperateur six[6];
                float y[6][16], mod[16];
                float* lignes[6] { y[0], y[1], y[2], y[3], y[4], y[5] };
                for (int o = 0; o < 6; ++o)
                    six[o] = { (uint32_t) rng() >> (4 + o % 3), amp[o], 0.0002f * u (rng) };
                for (float& x : mod)
                    x = 2.0f * u (rng);
                FM::noyauBoucle (c.avecMod ? mod : nullptr, lignes, c.bas, c.haut, m, phases, six, gain, r0, r1);
                for (int j = 0; j < m; ++j)
                {
                    float dessus = 0.0f;
                    for (int o = c.haut; o >= c.bas; --o)
                    {
                        const float mj = (c.avecMod ? mod[j] : 0.0f) * 2.0f + (q0 + q1) * (2.0f * gain) * 0.5f;
                        const uint32_t offset = o == c.haut ? (uint32_t) (int64_t) (mj * 4294967296.0f) : FM::modulationOffset (dessus);
                        dessus = FM::Sinus::lire (pq[o] + offset) * amp[o];
                        pq[o] += six[o].inc;
                        amp[o] += six[o].pente;
                        ASSERT_EQ (y[o][j], dessus) << "loop " << c.bas + 1 << "-" << c.haut + 1 << ", step " << pas
                                                       << ", sample " << j << ", operator " << o + 1;
                    }
                    q0 = q1 = dessus;   // the last sample alone is fed back
                }
                for (int o = c.bas; o <= c.haut; ++o)
                    ASSERT_EQ (phases[o], pq[o]);
                ASSERT_EQ (r0, q0);
                ASSERT_EQ (r1, q1);
            }
        }
}

TEST (FmReference, EightVoiceFeedbackLoopGivesEachVoicesOwnSamples)
{
    // Eight voices side by side against each voice alone, over a second of steps at feedback up
    // to its strongest (chaotic: one rounding apart and the lanes would part within the second),
    // with and without modulators, including large modulation sums.
    std::mt19937 rng (9);
    std::uniform_real_distribution<float> u (-1.0f, 1.0f);
    for (int essai = 0; essai < 12; ++essai)
    {
        uint32_t ph[8], inc[8], phSeul[8];
        float amp[8], pente[8], gain[8], r0[8], r1[8], q0[8], q1[8];
        for (int l = 0; l < 8; ++l)
        {
            ph[l] = phSeul[l] = (uint32_t) rng();
            inc[l] = (uint32_t) rng() >> (3 + l % 4);
            gain[l] = essai % 3 == 0 ? 0.2f : 0.1f + 0.1f * u (rng);
            r0[l] = q0[l] = 0.5f * u (rng);
            r1[l] = q1[l] = 0.5f * u (rng);
            amp[l] = 0.6f + 0.4f * u (rng);
        }
        const bool avecMod = essai % 2 == 1;
        for (int pas = 0; pas < 3000; ++pas)
        {
            const int m = pas % 5 == 4 ? 1 + pas % 16 : 16;
            float mod[16 * 8], y[16 * 8], yPortable[16 * 8], modSeul[16], ySeul[16];
            for (int l = 0; l < 8; ++l)
                pente[l] = 0.001f * u (rng);
            for (float& x : mod)
                x = pas % 97 == 0 ? 20.0f * u (rng) : 2.0f * u (rng);
            uint32_t phP[8];
            float p0[8], p1[8];
            std::copy (ph, ph + 8, phP);
            std::copy (r0, r0 + 8, p0);
            std::copy (r1, r1 + 8, p1);
            FM::noyauRetour8 (avecMod ? mod : nullptr, y, m, ph, inc, amp, pente, gain, r0, r1);
            FM::noyauRetour8Portable (avecMod ? mod : nullptr, yPortable, m, phP, inc, amp, pente, gain, p0, p1);
            for (int l = 0; l < 8; ++l)
            {
                for (int j = 0; j < m; ++j)
                    modSeul[j] = mod[8 * j + l];
                FM::noyauRetour (avecMod ? modSeul : nullptr, ySeul, m, phSeul[l], inc[l], amp[l], pente[l], gain[l], q0[l], q1[l]);
                for (int j = 0; j < m; ++j)
                {
                    ASSERT_EQ (y[8 * j + l], ySeul[j]) << "try " << essai << ", step " << pas << ", lane " << l << ", sample " << j;
                    ASSERT_EQ (yPortable[8 * j + l], ySeul[j]) << "portable, try " << essai << ", step " << pas << ", lane " << l;
                }
                ASSERT_EQ (ph[l], phSeul[l]);
                ASSERT_EQ (phP[l], phSeul[l]);
                ASSERT_EQ (r0[l], q0[l]);
                ASSERT_EQ (r1[l], q1[l]);
                amp[l] += (float) m * pente[l];
            }
        }
    }
}
