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
