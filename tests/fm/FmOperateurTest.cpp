#include "engines/fm/FmOperateur.h"
#include "engines/fm/FmTables.h"
#include <gtest/gtest.h>
#include <cmath>

TEST (FmOperateur, Tables)
{
    EXPECT_FLOAT_EQ (FM::niveauEnCrans (0), 0);
    EXPECT_FLOAT_EQ (FM::niveauEnCrans (19.5f), 47);
    EXPECT_FLOAT_EQ (FM::niveauEnCrans (20), 48);
    EXPECT_FLOAT_EQ (FM::niveauEnCrans (99), 127);
    // Pitch sensitivities as hexter bends a lone carrier at LFO depth 99 (a key-synced square, the
    // pitch of 0.2 .. 0.6 s by zero crossings, build/bin/dssi-render --voices), in semitones.
    struct Pms { float s, demiTons; };
    for (const Pms c : { Pms { 1, 0.4506f }, Pms { 2, 0.9004f }, Pms { 3, 1.4747f }, Pms { 4, 2.5873f },
                         Pms { 5, 4.2323f }, Pms { 6, 6.9822f }, Pms { 7, 11.9999f } })
        EXPECT_NEAR (FM::pmsDemiTons (c.s), c.demiTons, 0.003f * c.demiTons) << "sensitivity " << c.s;
    EXPECT_FLOAT_EQ (FM::pmsDemiTons (3.5f), (FM::pmsDemiTons (3) + FM::pmsDemiTons (4)) / 2);
    EXPECT_FLOAT_EQ (FM::pmsDemiTons (-2), 0);
    EXPECT_FLOAT_EQ (FM::amsCrans (3), 53.2f);
    EXPECT_FLOAT_EQ (FM::amsCrans (2.5f), (24.8f + 53.2f) / 2);
    // The sine: 4097 entries, read with linear interpolation between entry phase >> 20 and the
    // next, the low 20 bits the fraction; the last interval reads the guard entry sin (2 pi).
    const float* t = FM::Sinus::table();
    EXPECT_EQ (t[0], 0.0f);
    EXPECT_EQ (t[1024], 1.0f);
    EXPECT_EQ (t[4096], (float) std::sin (6.283185307179586));   // about -2.4e-16, not 0
    EXPECT_NE (t[4096], 0.0f);
    EXPECT_EQ (FM::Sinus::lire (0x40000000u), 1.0f);
    const float f = (float) 0xFFFFF / 1048576.0f;
    EXPECT_EQ (FM::Sinus::lire (0x400FFFFFu), t[1024] + (t[1025] - t[1024]) * f);
    EXPECT_EQ (FM::Sinus::lire (0x000FFFFFu), t[1] * f);
    EXPECT_EQ (FM::Sinus::lire (0x00080000u), t[1] * 0.5f);
    EXPECT_EQ (FM::Sinus::lire (0xFFFFFFFFu), t[4095] + (t[4096] - t[4095]) * f);
    EXPECT_NEAR (FM::Sinus::lire (0xFFFFFFFFu), 0.0f, 2e-9f);   // no wrap read
    // Between entries the interpolation stays within (2 pi / 4096)^2 / 8 (2.9e-7) of the sine,
    // plus the float roundings.
    for (uint32_t phase = 12345u; phase < 0xFFF00000u; phase += 0x000FF3A1u)
        EXPECT_NEAR (FM::Sinus::lire (phase), std::sin (6.283185307179586 * phase / 4294967296.0), 5e-7) << phase;
}

TEST (FmOperateur, Amplitude)
{
    OperateurFm op;
    FmEnvelope e;
    e.niveau = 127;
    FM::AmplitudeContext c;
    EXPECT_FLOAT_EQ (FM::attenuation (op, e, c), 0);
    EXPECT_FLOAT_EQ (FM::amplitude (op, e, c, true), 1.0f);
    op.level = 91;   // 119 steps
    EXPECT_FLOAT_EQ (FM::amplitude (op, e, c, true), 0.5f);
    c.brillance = 8; // lifts modulators only, whose full amplitude is the modulation depth
    EXPECT_FLOAT_EQ (FM::amplitude (op, e, c, false), FM::modulatorDepth);
    EXPECT_FLOAT_EQ (FM::amplitude (op, e, c, true), 0.5f);
    c.volume = 0.0f;
    EXPECT_EQ (FM::amplitude (op, e, c, true), 0.0f);
    op.on = false;
    EXPECT_EQ (FM::amplitude (op, e, c, false), 0.0f);
    op = {};
    op.level = 0;    // attenuation 127 + ... : silent
    EXPECT_EQ (FM::amplitude (op, e, {}, true), 0.0f);

    // Velocity 100 is neutral; sensitivity 7 takes 81 steps off at velocity 0 and 25.2 at 40,
    // adds 6.93 at 127 (a full operator cannot get louder than full); sensitivity 3 takes 3/7 of it.
    op = {};
    op.vel = 7;
    FM::AmplitudeContext doux;
    doux.velocite = 0.0f;
    EXPECT_FLOAT_EQ (FM::attenuation (op, e, doux), 81);
    EXPECT_NEAR (FM::velocityAttenuation (7, 40.0f / 127.0f), 25.2f, 1e-4f);
    EXPECT_NEAR (FM::velocityAttenuation (7, 100.0f / 127.0f), 0.0f, 1e-4f);
    EXPECT_NEAR (FM::velocityAttenuation (7, 1.0f), -6.93f, 1e-4f);
    EXPECT_NEAR (FM::velocityAttenuation (3, 40.0f / 127.0f), 25.2f * 3 / 7, 1e-4f);
    EXPECT_EQ (FM::velocityAttenuation (0, 0.0f), 0.0f);
    op.level = 90;
    doux.velocite = 1.0f;
    EXPECT_LT (FM::attenuation (op, e, doux), 127.0f - FM::niveauEnCrans (90));
    op.level = 99;
    EXPECT_FLOAT_EQ (FM::amplitude (op, e, doux, true), 1.0f);
}

TEST (FmOperateur, KeyboardLevelScaling)
{
    OperateurFm op;
    op.bp = 39;  // note 60
    op.rd = 99;
    op.rc = 3;
    // Linear: 6.53 steps per three semitones at full depth (about 19.6 dB an octave).
    EXPECT_FLOAT_EQ (FM::keyboardScaling (op, 72), -26.12f);
    op.rc = 0;
    EXPECT_FLOAT_EQ (FM::keyboardScaling (op, 72), 26.12f);
    EXPECT_FLOAT_EQ (FM::keyboardScaling (op, 60), 0);
    EXPECT_FLOAT_EQ (FM::keyboardScaling (op, 48), 0);   // left depth 0
    // Exponential: gentle near the break point (2 steps two octaves away), steep far from it.
    op.rc = 1;
    EXPECT_NEAR (FM::keyboardScaling (op, 84), 1.71f, 0.01f);
    EXPECT_NEAR (FM::keyboardScaling (op, 108), 16.1f, 0.5f);
    op.bp = 0;   // note 21
    EXPECT_FLOAT_EQ (FM::keyboardScaling (op, 127), 127); // saturates
}

TEST (FmOperateur, KeyboardLevelScalingStepsOnTheReferencesKeys)
{
    // Sustained level of one carrier (algorithm 32, output level 99, depths 99, linear, both
    // sides) against its level at the break point, dB, from hexter (build/bin/dssi-render
    // --voices, 1 s notes at velocity 100): the scaling changes every third key on the same keys
    // (after 57, 60, 63 ...) whatever the break point, each key counted as the top of its three;
    // 4.9 dB a group.
    struct Cas { float bp, key, db; };
    for (const Cas c : { Cas { 39, 59, 0.0f }, Cas { 39, 58, 0.0f }, Cas { 39, 57, -4.6f }, Cas { 39, 61, -4.6f },
                         Cas { 39, 63, -4.6f }, Cas { 39, 64, -9.8f }, Cas { 40, 60, -1.5f }, Cas { 40, 58, -1.5f },
                         Cas { 40, 57, -6.1f }, Cas { 40, 62, -3.0f }, Cas { 40, 64, -8.3f }, Cas { 40, 70, -18.1f },
                         Cas { 41, 61, 0.0f }, Cas { 41, 60, -3.1f }, Cas { 41, 63, -1.5f }, Cas { 41, 67, -11.3f } })
    {
        OperateurFm op;
        op.bp = c.bp;
        op.ld = op.rd = 99;
        EXPECT_NEAR (-FM::keyboardScaling (op, c.key) * 6.0206f / 8.0f, c.db, 0.6f) << "break point " << c.bp << ", key " << c.key;
    }
}

TEST (FmOperateur, Frequencies)
{
    const double sr = 48000;
    OperateurFm op;
    op.coarse = 0;
    EXPECT_DOUBLE_EQ (FM::frequence (op, 440, sr), 220);
    op.coarse = 1; op.fine = 50;
    EXPECT_DOUBLE_EQ (FM::frequence (op, 440, sr), 660);
    // Detune moves a ratio operator by the same few hundredths of a hertz at every pitch.
    op.fine = 0; op.detune = -7;
    EXPECT_NEAR (FM::frequence (op, 1000, sr), 1000 - 7 * 0.0311, 1e-9);
    EXPECT_NEAR (FM::frequence (op, 100, sr), 100 - 7 * 0.0311, 1e-9);
    op.coarse = 4;   // the ratio multiplies the detuned frequency
    EXPECT_NEAR (FM::frequence (op, 100, sr), 4 * (100 - 7 * 0.0311), 1e-9);
    op.coarse = 1;
    op.fixe = true; op.coarse = 2;
    EXPECT_DOUBLE_EQ (FM::frequence (op, 1234, sr), 100);   // a fixed operator is not detuned
    op = {};
    op.fixe = true; op.coarse = 2;
    EXPECT_DOUBLE_EQ (FM::frequence (op, 1234, sr), 100);
    op.coarse = 5;    // 5 AND 3 = 1
    EXPECT_DOUBLE_EQ (FM::frequence (op, 1234, sr), 10);
    op.coarse = 3; op.fine = 99;
    EXPECT_NEAR (FM::frequence (op, 1, sr), 9772.0, 0.01);
    EXPECT_DOUBLE_EQ (FM::frequence (op, 1, 16000), 0.49 * 16000);
    op = {};
    op.coarse = 31;
    EXPECT_DOUBLE_EQ (FM::frequence (op, 5000, sr), 0.49 * sr);
    EXPECT_EQ (FM::increment (0.25 * sr, sr), 0x40000000u);
    EXPECT_EQ (FM::increment (-5, sr), 0u);
}

TEST (FmOperateur, Envelopes)
{
    OperateurFm op;
    op.r[0] = 99; op.l[0] = 50;
    FmEnvelope e { 127.0f, 0, true };      // starting from 127, the attack to a lower L1 falls
    FM::advanceEnvelope (e, op, 60, 1.0f);
    EXPECT_FLOAT_EQ (e.niveau, FM::niveauEnCrans (50));
    EXPECT_EQ (e.etape, 1);

    op.r[2] = 99; op.l[2] = 80;
    e = { 0, 2, true };
    for (int i = 0; i < 100; ++i) FM::advanceEnvelope (e, op, 60, 0.01f);
    EXPECT_EQ (e.etape, 2);                  // sustain holds until release
    EXPECT_FLOAT_EQ (e.niveau, FM::niveauEnCrans (80));

    // Slowest rate: 0.459 steps per second; about ten times faster every 20 rate steps.
    op.r[3] = 0; op.l[3] = 0;
    e = { 100, 3, false };
    FM::advanceEnvelope (e, op, 24, 1.0f);
    EXPECT_NEAR (e.niveau, 100.0f - 0.459f, 1e-4f);
    op.r[3] = 40;
    e = { 100, 3, false };
    FM::advanceEnvelope (e, op, 24, 0.1f);
    EXPECT_NEAR (e.niveau, 100.0f - 2.53f, 0.02f);
    // A rising stage starts from at least 59 steps; from there to full at rate 40 it climbs
    // 136.5 steps a second.
    op.r[0] = 40; op.l[0] = 99;
    e = { 0, 0, true };
    FM::advanceEnvelope (e, op, 24, 0.01f);
    EXPECT_NEAR (e.niveau, 59.0f + 1.365f, 0.01f);

    // A fall to silence keeps its speed in units of the 0..99 scale: under level 20 (48 steps)
    // each unit is several steps, so it falls that many times faster; a fall to a level above
    // silence is 23 % faster from a target of 40 steps up.
    EXPECT_FLOAT_EQ (FM::stepsPerLevel (60.0f), 1.0f);
    EXPECT_FLOAT_EQ (FM::stepsPerLevel (47.0f), 2.0f);   // levels 19 .. 20: 46 .. 48 steps
    EXPECT_FLOAT_EQ (FM::stepsPerLevel (2.0f), 5.0f);    // levels 0 .. 1: 0 .. 5 steps
    struct Fall { float depuis, cible, vitesse, apres; };
    for (const Fall c : { Fall { 100, 0, 10, 99 }, Fall { 30, 0, 10, 30 - 0.1f * 10 * 2 },
                           Fall { 120, 88, 10, 120 - 1.23f }, Fall { 100, 20, 10, 100 - 1.115f } })
    {
        FmEnvelope f { c.depuis, 1, true };
        FM::advanceEnvelope (f, c.cible, c.vitesse, 0.1f);
        EXPECT_NEAR (f.niveau, c.apres, 1e-4f) << "falling from " << c.depuis << " to " << c.cible;
    }

    EXPECT_FLOAT_EQ (FM::pitchOfLevel (50), 0);
    EXPECT_FLOAT_EQ (FM::pitchOfLevel (0), -48);
    EXPECT_FLOAT_EQ (FM::pitchOfLevel (99), 47.625f);
    EXPECT_FLOAT_EQ (FM::pitchOfLevel (20), -11.25f);
    EXPECT_FLOAT_EQ (FM::pitchOfLevel (55), 1.875f);
    float r[4] { 99, 99, 99, 99 }, l[4] { 0, 50, 50, 50 };
    PitchEnvelope h { 0.0f, 0, true };
    FM::advancePitch (h, r, l, 1.0f);
    EXPECT_FLOAT_EQ (h.valeur, -48);
    EXPECT_EQ (h.etape, 1);
}

TEST (FmOperateur, RatesAndRateScalingFallAtTheReferencesSpeeds)
{
    // Level steps per second of a single operator falling from full to 0, measured on hexter's
    // output (build/bin/dssi-render --voices, one carrier of algorithm 32, R2 = rate, L2 = 0, the
    // slope over the top 45 dB): rate scaling adds whole rates, the scaling times the keys from
    // key 21 over 16.26 (keys 58, 59 and 62 at scaling 7 fall at rates 45, 46 and 47). The last
    // row lies above the measured table (rates over 61).
    struct Cas { float rate, scaling, key, vitesse; };
    for (const Cas c : { Cas { 0, 0, 60, 0.459f }, Cas { 35, 0, 60, 15.2f }, Cas { 30, 0, 84, 8.84f },
                         Cas { 20, 5, 60, 9.42f }, Cas { 45, 2, 36, 48.4f }, Cas { 30, 7, 84, 161.2f },
                         Cas { 45, 7, 60, 260.8f }, Cas { 45, 7, 84, 999.0f }, Cas { 30, 7, 58, 40.4f },
                         Cas { 30, 7, 59, 48.4f }, Cas { 30, 7, 62, 60.5f } })
    {
        OperateurFm op;
        op.r[1] = c.rate;
        op.rs = c.scaling;
        FmEnvelope e { 127.0f, 1, true };
        float cible = 0.0f, vitesse = 0.0f;
        FM::stageSpeed (e, op, c.key, cible, vitesse);
        EXPECT_NEAR (vitesse, c.vitesse, 0.03f * c.vitesse) << "rate " << c.rate << ", scaling " << c.scaling << ", key " << c.key;
    }
}

TEST (FmOperateur, OutputLevelScalesTheEnvelopesLevelAsTheReferencesDoes)
{
    // Sustained level of one carrier (algorithm 32, rates 99, L2 = L3 = envelope level) in dB
    // against output level 99 at envelope level 99, measured on hexter's output
    // (build/bin/dssi-render --voices, key 60 or 84 at velocity 100, RMS of 0.3 .. 0.8 s). The two
    // levels multiply on the 0..99 scale; the keyboard scaling (right depth 60, linear, from key
    // 60) lowers the output level before the product; the niveauEnCrans table takes the product.
    struct Cas { float sortie, enveloppe, droite, key, db; };
    for (const Cas c : { Cas { 99, 75, 0, 60, -18.1f }, Cas { 75, 99, 0, 60, -18.1f }, Cas { 85, 75, 0, 60, -26.3f },
                         Cas { 75, 75, 0, 60, -31.6f }, Cas { 75, 60, 0, 60, -40.6f }, Cas { 60, 60, 0, 60, -47.4f },
                         Cas { 50, 50, 0, 60, -55.7f }, Cas { 85, 30, 0, 60, -54.9f }, Cas { 40, 40, 0, 60, -64.0f },
                         Cas { 99, 75, 60, 84, -36.1f }, Cas { 75, 75, 60, 84, -49.7f } })
    {
        OperateurFm op;
        op.level = c.sortie;
        op.rd = c.droite;
        op.bp = 39;
        FM::AmplitudeContext ca;
        ca.note = c.key;
        ca.velocite = 100.0f / 127.0f;
        const auto f = FM::fixedAttenuation (op, ca);
        FmEnvelope e { FM::combinedLevel (c.enveloppe, f), 2, true };
        const float db = 20.0f * std::log10 (FM::fixedAmplitude (f, e, ca, true));
        EXPECT_NEAR (db, c.db, 0.5f) << "output level " << c.sortie << ", envelope level " << c.enveloppe << ", key " << c.key;
    }
    // At output level 99 without scaling the envelope's level is the table's own.
    OperateurFm full;
    const auto f = FM::fixedAttenuation (full, FM::AmplitudeContext {});
    for (float L : { 0.0f, 10.0f, 20.0f, 63.0f, 99.0f })
        EXPECT_FLOAT_EQ (FM::combinedLevel (L, f), FM::niveauEnCrans (L));
    for (float levelSteps : { 0.0f, 2.5f, 30.0f, 47.9f, 48.0f, 100.0f, 127.0f })
        EXPECT_NEAR (FM::niveauEnCrans (FM::levelOfSteps (levelSteps)), levelSteps, 1e-4f);
}

TEST (FmOperateur, FallsFollowTheTouchAsTheReferencesDo)
{
    // One velocity-sensitive carrier falling from full to 0 at rate 40 (L2 = 0), key 60: its
    // slope in dB/s at a velocity over its slope at velocity 100, measured on hexter's output
    // (build/bin/dssi-render --voices, the slope over the first 25 dB). A softer touch falls a
    // little gentler, as a lower output level does; a harder one steeper, more so at a lower
    // output level.
    struct Cas { float sortie, sens; int velocite; float rapport; };
    for (const Cas c : { Cas { 99, 7, 40, 0.937f }, Cas { 99, 7, 127, 1.133f }, Cas { 99, 5, 110, 1.053f },
                         Cas { 99, 5, 127, 1.090f }, Cas { 85, 5, 40, 0.924f }, Cas { 85, 5, 127, 1.108f },
                         Cas { 85, 7, 40, 0.876f }, Cas { 70, 7, 110, 1.103f }, Cas { 70, 7, 127, 1.195f } })
    {
        OperateurFm op;
        op.level = c.sortie;
        op.vel = c.sens;
        FM::AmplitudeContext ca, neutral;
        ca.velocite = (float) c.velocite / 127.0f;
        neutral.velocite = 100.0f / 127.0f;
        const float rapport = FM::fallFactor (FM::fixedAttenuation (op, ca)) / FM::fallFactor (FM::fixedAttenuation (op, neutral));
        EXPECT_NEAR (rapport, c.rapport, 0.06f) << "output level " << c.sortie << ", sensitivity " << c.sens << ", velocity " << c.velocite;
    }
}

TEST (FmOperateur, FallsToAHighLevelAreSteeperAtALowerOutputLevelAsTheReferencesAre)
{
    // One carrier falling from full to 86 at rate 35 (R1 = 99, L1 = 99), key 60, on hexter's output
    // (build/bin/dssi-render --voices): 0.61, 0.49, 0.36 and 0.32 s to 90 % of its fall at output
    // levels 99, 90, 77 and 72. The fall covers 13 levels times the output factor, so its speed on
    // the 0..99 scale against level 99 is the factor times 0.61 s over the time. Toward a low level
    // (a fall to 0) only the fourth root of fallFactor holds (1.78 / 1.90 dB per 0.1 s at 75).
    struct Cas { float sortie, niveau, rapport; };
    for (const Cas c : { Cas { 99, 86, 1.0f }, Cas { 90, 86, 0.909f * 0.61f / 0.49f }, Cas { 77, 86, 0.778f * 0.61f / 0.36f },
                         Cas { 72, 86, 0.727f * 0.61f / 0.32f }, Cas { 75, 0, 1.78f / 1.90f }, Cas { 77, 40, 0.94f } })
    {
        OperateurFm op;
        op.level = c.sortie;
        const auto f = FM::fixedAttenuation (op, FM::AmplitudeContext {});
        EXPECT_NEAR (FM::fallFactor (f) * FM::highLevelFallFactor (f, c.niveau), c.rapport, 0.06f)
            << "output level " << c.sortie << ", falling to " << c.niveau;
    }
}

TEST (FmOperateur, FallsAtALowerOutputLevelAreLessSteepAsTheReferencesAre)
{
    // One carrier falling from full to 0 at rate 40 (L2 = 0), measured on hexter's output: 1.90,
    // 1.78 and 1.60 dB per 0.1 s over the first 0.8 s at output levels 99, 75 and 50.
    struct Cas { float sortie, rapport; };
    for (const Cas c : { Cas { 99, 1.0f }, Cas { 75, 1.78f / 1.90f }, Cas { 50, 1.60f / 1.90f } })
    {
        OperateurFm op;
        op.level = c.sortie;
        const auto f = FM::fixedAttenuation (op, FM::AmplitudeContext {});
        EXPECT_NEAR (FM::outputFallSpeed (FM::outputFactor (f)), c.rapport, 0.015f) << "output level " << c.sortie;
    }
}
