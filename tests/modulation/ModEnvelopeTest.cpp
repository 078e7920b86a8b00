#include "ModRoadFixture.h"
#include <cmath>

// Blocks of 1 ms at 48 kHz throughout, so stage times land on block edges.
class ModEnvelope : public ::testing::Test
{
protected:
    ModRoad road;
    void SetUp() override { road.prepare (48000.0, 48); }
};

TEST_F (ModEnvelope, DefaultShapeAttackDecaySustainRelease)
{
    EXPECT_EQ (road.env (0), 0.0f);  // idle until the first note
    road.noteOn (2, 60);
    road.run (5);
    EXPECT_NEAR (road.env (0), 0.5f, 1e-4f);   // halfway through the 10 ms attack
    road.run (5);
    EXPECT_EQ (road.env (0), 1.0f);
    EXPECT_EQ (road.mod.envEngine.state (0).stage, 2);
    road.run (1);                               // zero hold, then the decay starts
    road.run (100);
    EXPECT_NEAR (road.env (0), 0.9f, 1e-3f);
    road.run (100);
    EXPECT_NEAR (road.env (0), 0.8f, 1e-4f);
    road.run (50);
    EXPECT_FLOAT_EQ (road.env (0), 0.8f);
    EXPECT_EQ (road.mod.envEngine.state (0).stage, 4);

    road.noteOff (2);
    road.run (1);
    EXPECT_EQ (road.mod.envEngine.state (0).stage, 5);
    EXPECT_NEAR (road.env (0), 0.8f * (1.0f - 0.001f / 0.5f), 1e-5f);
    road.run (249);
    EXPECT_NEAR (road.env (0), 0.4f, 1e-3f);
    road.run (251);  // 0.5 s, give or take the rounding of the block times
    EXPECT_EQ (road.env (0), 0.0f);
    EXPECT_EQ (road.mod.envEngine.state (0).stage, 0);
}

TEST_F (ModEnvelope, InstantStagesAndCurves)
{
    ModEnvEngine::EnvState st;
    ModEnvEngine::Settings s;
    s.attack = 0.0001f;
    st.stage = 1;
    ModEnvEngine::step (st, s, true, 0.001f);
    EXPECT_EQ (st.level, 1.0f);

    s.release = 0.0f;
    st.stage = 4; st.level = 0.8f;
    ModEnvEngine::step (st, s, false, 0.001f);
    EXPECT_EQ (st.level, 0.0f);
    EXPECT_EQ (st.stage, 0);

    // Attack curve 1: progress^4; from a start level of 0.5 the level is 0.5 + 0.5 x 0.5^4.
    s.attack = 1.0f; s.atkCurve = 1.0f;
    st = {}; st.stage = 1; st.startLevel = 0.5f; st.level = 0.5f;
    ModEnvEngine::step (st, s, true, 0.5f);
    EXPECT_NEAR (st.level, 0.5f + 0.5f * 0.0625f, 1e-6f);

    // A decay curve of -0.5 is a square root of the progress.
    s.decay = 1.0f; s.decCurve = -0.5f; s.sustain = 0.0f;
    st = {}; st.stage = 3; st.level = 1.0f;
    ModEnvEngine::step (st, s, true, 0.25f);
    EXPECT_NEAR (st.level, 0.5f, 1e-6f);
}

TEST_F (ModEnvelope, ModulatedTimesAreClampedAndReadTheGlobalBlock)
{
    ModSources src;
    src.velocity = 1.0f;
    ModEnvData d;
    d.attackMod.velocity = 100.0f;
    d.sustainMod.velocity = -5.0f;
    d.releaseMod.velocity = -5.0f;
    const auto s = ModEnvEngine::effective (d, src);
    EXPECT_EQ (s.attack, 15.0f);
    EXPECT_EQ (s.sustain, 0.0f);
    EXPECT_EQ (s.release, 0.0f);

    // Through the road, the attack modulation reads the velocity of the previous block.
    road.mod.modEnvs[1].attack = 0.01f;
    road.mod.modEnvs[1].attackMod.velocity = 0.09f;
    road.noteOn (2, 60, 1.0f);
    road.run (1);   // first block: the global block still holds velocity 0, attack 10 ms
    EXPECT_NEAR (road.env (1), 0.1f, 1e-4f);
    road.run (1);   // now 100 ms: 2 ms into it
    EXPECT_NEAR (road.env (1), 0.02f, 1e-4f);
}

TEST_F (ModEnvelope, RetriggerRulesWhileANoteIsHeld)
{
    road.mod.modEnvs[0].trig = 0;
    road.mod.modEnvs[1].trig = 1;
    road.noteOn (2, 60);
    road.run (60);  // both in the decay
    const float before0 = road.env (0), before1 = road.env (1);
    ASSERT_LT (before1, 1.0f);

    road.noteOn (3, 64);
    road.run (1);
    EXPECT_EQ (road.mod.envEngine.state (0).stage, 3);   // trig 0 keeps going
    EXPECT_LT (road.env (0), before0);
    EXPECT_EQ (road.mod.envEngine.state (1).stage, 1);   // trig 1 restarts from its level
    EXPECT_NEAR (road.mod.envEngine.state (1).startLevel, before1, 1e-6f);
    EXPECT_GT (road.env (1), before1);

    // Once every note is released and a new one comes, every envelope restarts.
    road.noteOff (2); road.noteOff (3);
    road.run (20);
    road.noteOn (4, 67);
    road.run (1);
    EXPECT_EQ (road.mod.envEngine.state (0).stage, 1);
    EXPECT_EQ (road.mod.heldNoteCount, 1);
}

TEST_F (ModEnvelope, MonoLegatoSuppressesRetriggersOfLFOsAndEnvelopes)
{
    road.mod.modLfos[0].trigMode = 1;
    road.mod.modLfos[0].rate = 10.0f;
    road.in.legato = true;
    road.noteOn (2, 60);
    road.run (60);
    const float phase = road.mod.lfoEngine.run (0).phase;
    ASSERT_GT (phase, 0.3f);
    road.noteOn (3, 62);
    road.run (1);
    EXPECT_EQ (road.mod.envEngine.state (0).stage, 3);
    EXPECT_GT (road.mod.lfoEngine.run (0).phase, phase);

    // Without legato the same note restarts both.
    road.in.legato = false;
    road.noteOn (4, 64);
    road.run (1);
    EXPECT_EQ (road.mod.envEngine.state (0).stage, 1);
    EXPECT_NEAR (road.mod.lfoEngine.run (0).phase, 10.0f * 0.001f, 1e-6f);
}

TEST_F (ModEnvelope, HeldNoteCountFollowsNoteOffsAndAllNotesOff)
{
    road.noteOn (2, 60);
    road.noteOn (3, 62);
    road.midi.addEvent (juce::MidiMessage::noteOn (4, 64, (juce::uint8) 0), 0);  // a note-off
    road.run (1);
    EXPECT_EQ (road.mod.heldNoteCount, 1);
    EXPECT_EQ (road.mod.noteOnCounter.load(), 2);
    EXPECT_EQ (road.mod.lastPlayedNote.load(), 62);
    road.midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);
    road.midi.addEvent (juce::MidiMessage::noteOff (2, 60), 0);
    road.run (1);
    EXPECT_EQ (road.mod.heldNoteCount, 0);
}
