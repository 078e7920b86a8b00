// An FM voice's pitch movement: the LFO held back by its delay and then faded in over its ramp,
// the vibrato's phase, and the pitch envelope from its rest level.
#include "engines/fm/FmVoicePitch.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
constexpr float pegR[4] { 99.0f, 99.0f, 99.0f, 99.0f };
constexpr float rest[4] { 50.0f, 50.0f, 50.0f, 50.0f };   // every level at no offset
} // namespace

TEST (FmVoicePitch, TheLfoWaitsForItsDelayThenFadesInOverItsRamp)
{
    // Delay 0.1 s and a ramp as long, steps of 0.01 s: silent while the note's clock is under the
    // delay, then (clock - D) / ramp, whole from 2 D on; no delay lets it through at once.
    struct Case
    {
        float D;
        int pas;      // steps taken, the last one checked
        float attendu;
    };
    const Case cases[] { { 0.1f, 5, 0.0f }, { 0.1f, 9, 0.0f }, { 0.1f, 15, 0.5f }, { 0.1f, 20, 1.0f },
                         { 0.1f, 40, 1.0f }, { 0.0f, 1, 1.0f } };
    for (const Case& c : cases)
    {
        FmVoicePitch p;
        p.start (50.0f);
        p.prepare();
        float lfo = 0.0f, decalage = 0.0f;
        for (int k = 0; k < c.pas; ++k)
        {
            lfo = 1.0f;
            decalage = p.step (0.01f, lfo, c.D, c.D, 0.0f, 2.0f, 99.0f, pegR, rest);
        }
        EXPECT_NEAR (lfo, c.attendu, 1e-4f) << "D " << c.D << ", " << c.pas << " steps";
        EXPECT_NEAR (decalage, 2.0f * c.attendu, 1e-3f) << "the LFO at depth pms x pmd / 99, D " << c.D;
    }
}

TEST (FmVoicePitch, VibratoAndEnvelopeStartFromTheNote)
{
    // A quarter of the 5.5 Hz vibrato's period gives its whole depth; a new note starts its phase
    // again, so the same step gives the same depth.
    FmVoicePitch p;
    for (int note = 0; note < 2; ++note)
    {
        p.start (50.0f);
        p.prepare();
        float lfo = 0.0f;
        EXPECT_NEAR (p.step (1.0f / 22.0f, lfo, 0.0f, 0.0f, 0.7f, 0.0f, 0.0f, pegR, rest), 0.7f, 1e-4f) << "note " << note;
    }

    // The envelope starts at its rest level (pegL4), its attack heading for pegL1 at pegR1's speed.
    const float levels[4] { 99.0f, 50.0f, 50.0f, 0.0f };
    const float slow[4] { 0.0f, 99.0f, 99.0f, 99.0f };
    p.start (levels[3]);
    p.prepare();
    float lfo = 0.0f;
    const float first = p.step (1e-4f, lfo, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, slow, levels);
    EXPECT_NEAR (first, -48.0f, 0.05f);   // the lowest level, barely moved
    float last = first;
    for (int k = 0; k < 20; ++k)
        last = p.step (0.01f, lfo, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, slow, levels);
    EXPECT_GT (last, first) << "the attack rises towards pegL1";
    EXPECT_LT (last, 48.0f) << "at pegR1 0 it has not arrived within 0.2 s";

    // A release heads for pegL4 again.
    p.release();
    const float released = p.step (0.01f, lfo, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, pegR, levels);
    EXPECT_LT (released, last);
}

TEST (FmVoicePitch, EnvelopeLevelsAndSpeedsFollowTheReferencePlayer)
{
    // Measured once on hexter (bench/fm-floor-probe.sh with TRACK set: a lone carrier, the pitch
    // envelope alone, the frequency read off its zero crossings). A level held: semitones.
    struct Level { float level, semitones; };
    constexpr Level levels[] { { 0, -48.0f }, { 1, -43.497f }, { 3, -35.626f }, { 10, -18.373f }, { 49, -0.375f },
                               { 51, 0.375f }, { 90, 18.376f }, { 97, 38.628f }, { 99, 47.624f } };
    for (const auto& c : levels)
        EXPECT_NEAR (FM::pitchOfLevel (c.level), c.semitones, 0.01f) << "level " << c.level;

    // A stage's speed, semitones a second between 20 and 80 % of its way, the mean of a rise and
    // a fall (they agree within 1 %).
    struct Speed { float rate, semitonesPerSecond; };
    constexpr Speed speeds[] { { 0, 6.138f }, { 12, 9.814f }, { 30, 19.83f }, { 50, 43.3f }, { 60, 64.2f },
                               { 70, 94.9f }, { 80, 140.7f }, { 86, 177.5f }, { 90, 207.2f }, { 99, 294.4f } };
    const float pegL[4] { 99.0f, 50.0f, 50.0f, 0.0f };
    for (const auto& c : speeds)
    {
        const float rates[4] { c.rate, 99.0f, 99.0f, 99.0f };
        PitchEnvelope e;
        e.etape = 0;
        e.valeur = FM::pitchOfLevel (0.0f);
        float target = 0.0f, speed = 0.0f;
        FM::pitchSpeed (e, rates, pegL, target, speed);
        EXPECT_NEAR (speed / c.semitonesPerSecond, 1.0f, 0.01f) << "rate " << c.rate;
        EXPECT_EQ (target, FM::pitchOfLevel (99.0f));
    }
}
