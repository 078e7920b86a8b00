#include "engines/sampler/SF2Zone.h"
#include <gtest/gtest.h>
#include <cmath>

// A modulator's sources read through their direction, polarity and curve, and what a zone's list
// writes into the zone as a note starts: the note's own sources (velocity, key, none) move the
// generators; the mod wheel and pressure only set the vibrato's reach the voice follows; the
// controllers the layer plays itself move nothing.
TEST (SF2Modulators, SourcesCurvesAndWhatANoteStartWritesIntoTheZone)
{
    struct Case
    {
        const char* what;
        SF2Modulator mod;
        int velocity, key;
        float cutoff, q, atten, pan, wheelVibrato, pressureVibrato;
    };
    const float concave64 = -2400.0f * (-(40.0f / 96.0f) * std::log10 (64.0f / 127.0f));
    const float concave40 = 10.0f * (-(40.0f / 96.0f) * std::log10 (1.0f - 40.0f / 127.0f));
    const Case cases[] = {
        { "velocity 100 along a falling line", { 0x0102, 8, -2400 }, 100, 60, 13500.0f - 2400.0f * 27.0f / 127.0f, 0, 0, 0, 0, 0 },
        { "velocity 127: nothing", { 0x0102, 8, -2400 }, 127, 60, 13500.0f, 0, 0, 0, 0, 0 },
        { "velocity 64 along the falling concave curve", { 0x0502, 8, -2400 }, 64, 60, 13500.0f + concave64, 0, 0, 0, 0, 0 },
        { "a falling velocity switch: off above the middle", { 0x0102, 8, -2400, 0x0d02 }, 100, 60, 13500.0f, 0, 0, 0, 0, 0 },
        { "and on below it (the concave curve up, to resonance)", { 0x0402, 9, 100, 0x0d02 }, 40, 60, 13500.0f, concave40, 0, 0, 0, 0 },
        { "the key, bipolar, to pan", { 0x0203, 17, 500 }, 100, 127, 13500.0f, 0, 0, 1.0f, 0, 0 },
        { "no source: the amount, to level", { 0x0000, 48, 60 }, 100, 60, 13500.0f, 0, 6.0f, 0, 0, 0 },
        { "the mod wheel to the vibrato: followed", { 0x0081, 6, 50 }, 100, 60, 13500.0f, 0, 0, 0, 50.0f, 0 },
        { "a bank's channel pressure to the vibrato: followed", { 0x000d, 6, 30 }, 100, 60, 13500.0f, 0, 0, 0, 0, 30.0f },
        { "a controller the layer plays (volume)", { 0x0587, 48, 960 }, 100, 60, 13500.0f, 0, 0, 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SF2ModulatorList list;
        list.add (c.mod);
        SF2Zone z;
        list.applyAtNoteStart (z, c.velocity, c.key);
        EXPECT_NEAR (z.filterCutoff, c.cutoff, 0.5f) << c.what;
        EXPECT_NEAR (z.filterQ, c.q, 1e-4f) << c.what;
        EXPECT_NEAR (z.atten, c.atten, 1e-4f) << c.what;
        EXPECT_NEAR (z.pan, c.pan, 1e-4f) << c.what;
        EXPECT_FLOAT_EQ (z.wheelToVibrato, c.wheelVibrato) << c.what;
        EXPECT_FLOAT_EQ (z.pressureToVibrato, c.pressureVibrato) << c.what;
    }
}

// Velocity to level with the default's sources and destination takes the default's place: the
// layer's velocity curve plays the default's 960 centibels, so the zone's list reports the share
// of that fall it asks for (an instrument's amount in place of the default's, a preset's added to
// it) and writes no level of its own; one with another transform is a modulator of its own.
TEST (SF2Modulators, VelocityToLevelInTheDefaultsPlaceScalesTheLayersFall)
{
    SF2ModulatorList none = SF2ModulatorList::defaults();
    EXPECT_FLOAT_EQ (none.velocityFallShare(), 1.0f);

    SF2ModulatorList off = SF2ModulatorList::defaults();
    off.replace ({ 0x0502, 48, 0 });
    EXPECT_FLOAT_EQ (off.velocityFallShare(), 0.0f);
    SF2ModulatorList preset = off;
    preset.add ({ 0x0502, 48, 700 });
    EXPECT_FLOAT_EQ (preset.velocityFallShare(), 700.0f / 960.0f);
    SF2Zone z;
    preset.applyAtNoteStart (z, 40, 60);
    EXPECT_FLOAT_EQ (z.atten, 0.0f);

    SF2ModulatorList own;
    own.add ({ 0x0502, 48, 700, 0, 2 });
    EXPECT_FLOAT_EQ (own.velocityFallShare(), 1.0f);
    own.applyAtNoteStart (z, 40, 60);
    EXPECT_NEAR (z.atten, 70.0f * (-(40.0f / 96.0f) * std::log10 (40.0f / 127.0f)), 1e-3f);
}
