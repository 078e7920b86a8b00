/*
 * Tests the routing matrix alone, then the whole modulation step around it. The Routing tests fill
 * slots by hand and read the sums per destination; the GlobalModRoad tests queue notes on a
 * ModRoad, run blocks and read the global block, the route offsets and the chain contexts. The
 * live values are static and shared by all GlobalModulation objects, of which one at a time holds
 * the writer role, so a test that reads them depends on its own road being the writer.
 */
#include "ModRoadFixture.h"
#include "core/realtime/LiveSources.h"
#include "effects/FxSlotChain.h"
#include "support/TestSupport.h"

namespace
{
// Stores the fields one by one with active first, so it suits only a matrix that no other thread
// is evaluating. Range, slew and the enabled flag keep what the slot already had.
void setRoute (RoutingMatrix::Route& r, int source, int dest, float amount = 1.0f)
{
    r.active = true; r.source = source; r.dest = dest; r.amount = amount;
}

struct FakePlayHead : juce::AudioPlayHead
{
    // Empty means that the host gives no position. It holds a copy, so a test that edits its own
    // PositionInfo has to assign it here again.
    juce::Optional<PositionInfo> info;
    juce::Optional<PositionInfo> getPosition() const override { return info; }
};
} // namespace

TEST (Routing, SumsPerDestinationAndSkips)
{
    RoutingMatrix m;
    float src[RoutingMatrix::numSources] {};
    float sums[RoutingMatrix::numDests];
    src[RoutingMatrix::srcModWheel] = 0.5f;
    src[RoutingMatrix::srcBreath] = 1.0f;
    src[RoutingMatrix::srcMacro1] = 0.5f;
    src[RoutingMatrix::srcCustomCC] = 0.0f;

    // The sums array starts uninitialised, so evaluate has to write every entry even when no route
    // is active.
    m.evaluate (src, 512, 48000.0, sums);
    for (float s : sums) EXPECT_EQ (s, 0.0f);   // nothing active

    setRoute (m[0], RoutingMatrix::srcModWheel, RoutingMatrix::dstSynthCutoff, 0.4f);
    setRoute (m[5], RoutingMatrix::srcBreath, RoutingMatrix::dstSynthCutoff, -0.1f);
    // A macro route maps its source into rangeMin..rangeMax and leaves the amount out: 0.2 + 0.5 x
    // 0.6 = 0.5. The amount of 123 would show at once if it were applied.
    setRoute (m[6], RoutingMatrix::srcMacro1, RoutingMatrix::dstSynthTune, 123.0f);
    m[6].rangeMin = 0.2f; m[6].rangeMax = 0.8f;
    setRoute (m[7], RoutingMatrix::srcBreath, 0);             // no destination
    setRoute (m[8], RoutingMatrix::srcBreath, 17);            // out of range
    setRoute (m[9], 14, RoutingMatrix::dstSynthGain);         // out of range
    setRoute (m[10], RoutingMatrix::srcBreath, RoutingMatrix::dstSynthGain);
    m[10].enabled = false;
    setRoute (m[11], RoutingMatrix::srcBreath, 3);            // sampler destinations are summed
    m.evaluate (src, 512, 48000.0, sums);
    // Routes to one destination add up, across the empty slots between them: 0.5 x 0.4 from the
    // wheel and 1 x -0.1 from the breath.
    EXPECT_NEAR (sums[RoutingMatrix::dstSynthCutoff], 0.2f - 0.1f, 1e-6f);
    EXPECT_NEAR (sums[RoutingMatrix::dstSynthTune], 0.5f, 1e-6f);
    // Slots 9 and 10 both aim at the gain, so this 0 covers the bad source index as well as the
    // disabled route.
    EXPECT_EQ (sums[RoutingMatrix::dstSynthGain], 0.0f);
    EXPECT_EQ (sums[3], 1.0f);
    EXPECT_EQ (sums[0], 0.0f);
}

TEST (Routing, LinearSlewAndItsStateAcrossDisabling)
{
    RoutingMatrix m;
    float src[RoutingMatrix::numSources] {};
    float sums[RoutingMatrix::numDests];
    setRoute (m[0], RoutingMatrix::srcModWheel, RoutingMatrix::dstSynthReso);
    // The time is in milliseconds for a full-scale move: at 1000 ms a block of 512 samples moves
    // the value by 512 / 48000, about 0.0107.
    m[0].slewRise = 1000.0f;
    src[RoutingMatrix::srcModWheel] = 1.0f;
    m.evaluate (src, 512, 48000.0, sums);
    EXPECT_NEAR (sums[RoutingMatrix::dstSynthReso], 512.0f / 48000.0f, 1e-6f);
    m.evaluate (src, 512, 48000.0, sums);
    EXPECT_NEAR (sums[RoutingMatrix::dstSynthReso], 2.0f * 512.0f / 48000.0f, 1e-6f);

    // Disabled: contributes nothing and keeps its state; enabled again it resumes from there.
    m[0].enabled = false;
    m.evaluate (src, 512, 48000.0, sums);
    EXPECT_EQ (sums[RoutingMatrix::dstSynthReso], 0.0f);
    m[0].enabled = true;
    m.evaluate (src, 512, 48000.0, sums);
    // Three steps after four blocks: the disabled block did not advance the slew.
    EXPECT_NEAR (sums[RoutingMatrix::dstSynthReso], 3.0f * 512.0f / 48000.0f, 1e-6f);

    // Without a fall time a falling value is taken at once.
    src[RoutingMatrix::srcModWheel] = 0.0f;
    m.evaluate (src, 512, 48000.0, sums);
    EXPECT_EQ (sums[RoutingMatrix::dstSynthReso], 0.0f);

    // Without a rate there is no slew, and the state stays.
    m[0].slewFall = 100.0f;
    src[RoutingMatrix::srcModWheel] = 0.7f;
    // With a rate of 0 the length of the block is unknown, so the target passes straight through
    // although both slew times are set.
    m.evaluate (src, 512, 0.0, sums);
    EXPECT_NEAR (sums[RoutingMatrix::dstSynthReso], 0.7f, 1e-6f);
    // Had the state followed to 0.7, the next block with a valid rate would start its slew there
    // instead of at 0.
    EXPECT_EQ (m[0].slewState, 0.0f);
}

TEST (Routing, ClaimSlotTakesTheFirstFree)
{
    RoutingMatrix m;
    m[0].active = true;
    EXPECT_EQ (m.claimSlot(), 1);
    // No slot is started in this loop, so the rising numbers show that claiming alone reserves a
    // slot.
    for (int i = 2; i < RoutingMatrix::numRoutes; ++i) EXPECT_EQ (m.claimSlot(), i);
    // A full matrix gives -1, which a caller must check before using the result as an index.
    EXPECT_EQ (m.claimSlot(), -1);
    EXPECT_STREQ (RoutingMatrix::sourceName (7), "Timbre / CC74 (Y axis)");
    EXPECT_STREQ (RoutingMatrix::destName (16), "LFO 4: Depth");
}

TEST (GlobalModRoad, PitchBendRouteAndTheRestingBend)
{
    ModRoad road;
    setRoute (road.mod.routeSlots[0], RoutingMatrix::srcPitchBend, RoutingMatrix::dstSynthFine, 1.0f);
    struct Case { float bend; float expected; };
    // As a route source the bend of -1..1 becomes (bend + 1) / 2, so the centre reads 0.5 and full
    // bend down reads 0.
    for (const auto& c : { Case { 0.0f, 0.5f }, Case { 1.0f, 1.0f }, Case { -1.0f, 0.0f } })
    {
        road.noteOn (2, 60, 1.0f, c.bend);
        road.run();
        EXPECT_NEAR (road.mod.synthRouteOffsets[5].load(), c.expected, 1e-6f) << c.bend;
        road.noteOff (2);
    }
    // No note held: the bend rests at its centre, not at full bend down.
    road.run();
    EXPECT_EQ (road.mod.noteCount, 0);
    EXPECT_NEAR (road.mod.synthRouteOffsets[5].load(), 0.5f, 1e-6f);
    // The global block and the live value keep the bend on its own scale, where rest is 0, while
    // the route above reads the same rest as 0.5.
    EXPECT_EQ (road.mod.globalModBlock[2], 0.0f);
    EXPECT_EQ (MpeLiveSource::pitchbend.load(), 0.0f);
}

TEST (GlobalModRoad, BlockAveragesAndHeldValues)
{
    ModRoad road;
    road.in.modWheel = 0.25f;
    road.noteOn (2, 72, 0.5f);
    road.noteOn (3, 48, 1.0f);
    road.channels[1].pressure = 0.4f; road.channels[2].pressure = 0.8f;
    road.channels[1].cc74 = 1.0f;
    // Counting this entry would make noteCount 3 and pull the averages below upwards.
    road.channels[0] = { 100, 0.9f, 1.0f, 1.0f, 1.0f };   // channel 1 is not a member channel
    road.run();
    EXPECT_EQ (road.mod.noteCount, 2);
    // Key 72 gives 0.2 and key 48 gives -0.2, which cancel out.
    EXPECT_NEAR (road.mod.globalModBlock[13], 0.0f, 1e-6f);   // keys 72 and 48
    EXPECT_NEAR (road.mod.globalModBlock[1], 0.6f, 1e-6f);
    EXPECT_NEAR (road.mod.globalModBlock[0], 0.5f, 1e-6f);
    EXPECT_NEAR (road.mod.globalModBlock[3], 0.75f, 1e-6f);
    EXPECT_EQ (road.mod.globalModBlock[8], 0.25f);
    EXPECT_NEAR (MpeLiveSource::pressure.load(), 0.6f, 1e-6f);
    EXPECT_NEAR (MpeLiveSource::velocity.load(), 0.75f, 1e-6f);

    road.noteOff (3);
    road.run();
    // The averages take in held notes only, so key 72 is left alone with its 0.2.
    EXPECT_NEAR (road.mod.globalModBlock[13], 0.2f, 1e-6f);

    // Released: timbre and pressure rest, velocity and key track hold in the block, while the
    // live values go to rest.
    road.noteOff (2);
    road.run();
    EXPECT_EQ (road.mod.globalModBlock[1], 0.0f);
    EXPECT_NEAR (road.mod.globalModBlock[3], 0.5f, 1e-6f);
    EXPECT_NEAR (road.mod.globalModBlock[13], 0.2f, 1e-6f);
    EXPECT_NEAR (road.mod.routeSources[RoutingMatrix::srcVelocity], 0.5f, 1e-6f);
    EXPECT_EQ (MpeLiveSource::velocity.load(), 0.0f);
    EXPECT_EQ (MpeLiveSource::keyTrack.load(), 0.0f);
    // The wheel belongs to no note, so its live value stays when the others go to rest.
    EXPECT_EQ (MpeLiveSource::modWheel.load(), 0.25f);
}

TEST (GlobalModRoad, AnIdleSecondProcessorDoesNotOverwriteLiveValues)
{
    // Held by pointer so that the current writer can be destroyed in the middle of the test.
    auto main = std::make_unique<ModRoad>();
    auto preview = std::make_unique<ModRoad>();
    main->mod.modLfos[0].wave = 4;
    main->noteOn (2, 90, 1.0f);
    main->channels[1].pressure = 0.9f;
    main->run (3);
    ASSERT_TRUE (main->mod.isLiveWriter());
    EXPECT_NEAR (MpeLiveSource::pressure.load(), 0.9f, 1e-6f);
    const float lfo = LfoLiveSource::value[0].load();
    const float env = EnvLiveSource::value[0].load();

    // A wheel position that main does not have: it would show up in the live values if the idle
    // preview wrote them.
    preview->in.modWheel = 1.0f;
    preview->run (5);
    EXPECT_FALSE (preview->mod.isLiveWriter());
    EXPECT_NEAR (MpeLiveSource::pressure.load(), 0.9f, 1e-6f);
    EXPECT_NEAR (MpeLiveSource::keyTrack.load(), 0.5f, 1e-6f);
    EXPECT_EQ (MpeLiveSource::modWheel.load(), 0.0f);
    EXPECT_EQ (LfoLiveSource::value[0].load(), lfo);
    EXPECT_EQ (EnvLiveSource::value[0].load(), env);
    // Preparing resets the preview's own state, but must leave the shared values alone while
    // another object is the writer.
    preview->mod.prepare (44100.0);
    EXPECT_EQ (LfoLiveSource::value[0].load(), lfo);

    // The preview plays a note: it becomes the writer until the main processor plays again.
    preview->noteOn (5, 30, 0.2f);
    preview->run();
    EXPECT_TRUE (preview->mod.isLiveWriter());
    EXPECT_NEAR (MpeLiveSource::velocity.load(), 0.2f, 1e-6f);
    // No new note-on is queued here. The note main still holds is enough to take the role back,
    // even though the preview is holding one too.
    main->run();
    EXPECT_TRUE (main->mod.isLiveWriter());

    // A destroyed writer frees the role for whoever runs next.
    main.reset();
    preview->noteOff (5);
    // The preview is idle again, so it can take the role only because nobody holds it.
    preview->run();
    EXPECT_TRUE (preview->mod.isLiveWriter());
}

TEST (GlobalModRoad, HostPositionAndChainContexts)
{
    ModRoad road;
    FakePlayHead head;
    road.in.playHead = &head;
    road.run();
    EXPECT_EQ (road.mod.hostBpm, 120.0f);   // no position yet: values stay
    // -1 stands for an unknown position.
    EXPECT_EQ (road.mod.hostPpqPosition, -1.0);

    juce::AudioPlayHead::PositionInfo info;
    info.setBpm (96.0);
    info.setIsPlaying (true);
    info.setPpqPosition (7.5);
    head.info = info;
    road.mod.modLfos[2].wave = 4;
    road.mod.modEnvs[3].attack = 0.0f;
    road.noteOn (2, 84, 0.5f);
    road.run();
    EXPECT_EQ (road.mod.hostBpm, 96.0f);
    EXPECT_TRUE (road.mod.hostIsPlaying);
    EXPECT_EQ (road.mod.hostPpqPosition, 7.5);

    info.setBpm ({});
    info.setPpqPosition ({});
    head.info = info;
    road.run();
    // A missing tempo keeps the last one, whereas a missing position goes back to -1 rather than
    // leaving an old place in the song.
    EXPECT_EQ (road.mod.hostBpm, 96.0f);
    EXPECT_EQ (road.mod.hostPpqPosition, -1.0);

    std::array<FxSlotChain, 17> chains;
    std::array<FxChainContext*, 17> contexts;
    for (size_t i = 0; i < chains.size(); ++i) contexts[i] = &chains[i].context;
    // The contexts get the results of the last block, so this has to come after run().
    road.mod.writeChainContexts (contexts.data(), (int) contexts.size());
    for (const auto& c : chains)
    {
        EXPECT_EQ (c.context.noteCount.load(), 1);
        // Note 84 gives (84 - 60) / 60 = 0.4.
        EXPECT_NEAR (c.context.keyTrack.load(), 0.4f, 1e-6f);
        EXPECT_EQ (c.context.velocity.load(), 0.5f);
        EXPECT_EQ (c.context.lfo[2].load(), 1.0f);
        EXPECT_EQ (c.context.env[3].load(), 1.0f);
        EXPECT_EQ (c.context.bpm.load(), 96.0);
        EXPECT_EQ (c.context.ppqPosition.load(), -1.0);
        EXPECT_TRUE (c.context.isPlaying.load());
        EXPECT_EQ (c.context.mixOffset.load(), 0.0f);
    }
}

TEST (GlobalModRoad, MacrosAndLfoDepthRoutes)
{
    ModRoad road;
    road.in.macros = { 0.1f, 0.2f, 0.3f, 0.4f };
    // The LFO depth destinations are consecutive, so + 1 is the second LFO, which is index 1 in
    // modLfos and routingDepth.
    setRoute (road.mod.routeSlots[0], RoutingMatrix::srcMacro4, RoutingMatrix::dstLfo1Depth + 1);
    // The input carries four macros, so the fifth reads 0 and this route adds nothing.
    setRoute (road.mod.routeSlots[1], RoutingMatrix::srcMacro5, RoutingMatrix::dstLfo1Depth + 2);
    road.mod.routeSlots[1].rangeMin = 0.0f; road.mod.routeSlots[1].rangeMax = 1.0f;
    // With no depth of its own, the whole output comes from the route: depth 0 + 0.4, times the
    // square's 1.
    road.mod.modLfos[1].depth = 0.0f;
    road.mod.modLfos[1].wave = 4;
    road.run();
    EXPECT_EQ (road.mod.routeSources[RoutingMatrix::srcMacro1], 0.1f);
    EXPECT_EQ (road.mod.routeSources[RoutingMatrix::srcMacro5], 0.0f);
    EXPECT_NEAR (road.mod.routingDepth[1], 0.4f, 1e-6f);
    EXPECT_EQ (road.mod.routingDepth[2], 0.0f);
    EXPECT_NEAR (road.lfo (1), 0.4f, 1e-6f);
    // This road plays no note, so it cannot take the role from another writer, and the shared
    // value is its own only if it holds the role.
    if (road.mod.isLiveWriter())
        EXPECT_NEAR (LfoLiveSource::routingDepth[1].load(), 0.4f, 1e-6f);
}

TEST (GlobalModRoad, LfoSettingsReadTheEnvelopesOfTheSameBlock)
{
    ModRoad road;
    road.prepare (48000.0, 48);
    // The envelope reaches 1 within the first block, which gives a depth of 0 + 0.5 x 1. An LFO
    // step that ran before the envelopes would still see 0 and output nothing.
    road.mod.modEnvs[0].attack = 0.0f;
    auto& d = road.mod.modLfos[0];
    d.wave = 4; d.depth = 0.0f; d.depthMod.env[0] = 0.5f;
    road.noteOn (2, 60);
    road.run();
    EXPECT_EQ (road.env (0), 1.0f);
    EXPECT_NEAR (road.lfo (0), 0.5f, 1e-6f);
    // The global block carries the LFO outputs the block found (the previous block's).
    EXPECT_EQ (road.mod.globalModBlock[4], 0.0f);
    road.run();
    // A setting that reads an LFO from the global block therefore follows it one block late.
    EXPECT_NEAR (road.mod.globalModBlock[4], 0.5f, 1e-6f);
}

TEST (GlobalModRoad, NoAllocationPerBlockAfterWarmUp)
{
    ModRoad road;
    for (auto& r : { 0, 1, 2 })
        setRoute (road.mod.routeSlots[r], RoutingMatrix::srcModWheel + r, RoutingMatrix::dstSynthCutoff + r);
    road.mod.routeSlots[0].slewRise = 50.0f;
    // Restarts, smoothing and tempo sync are all switched on so that their code runs inside the
    // counted blocks.
    for (auto& l : road.mod.modLfos) { l.trigMode = 1; l.smoothMs = 3.0f; l.synced = true; }
    road.mod.modLfos[3].setNumPoints (3);
    FakePlayHead head;
    // A position is present but has no tempo in it, unlike an empty Optional, which means no
    // position at all.
    head.info = juce::AudioPlayHead::PositionInfo {};
    road.in.playHead = &head;
    std::array<FxSlotChain, 17> chains;
    std::array<FxChainContext*, 17> contexts;
    for (size_t i = 0; i < chains.size(); ++i) contexts[i] = &chains[i].context;

    // Two blocks run uncounted first, so one-time setup does not fail the test.
    road.run (2);
    for (int b = 0; b < 50; ++b)
    {
        // At b = 0 both conditions hold, so channel 2 gets a note-on and its note-off in the same
        // block. Both are queued before counting starts.
        if (b % 7 == 0) road.noteOn (2 + b % 5, 40 + b);
        if (b % 11 == 0) road.noteOff (2 + b % 5);
        testsupport::ScopedAllocationCount count;
        road.run();
        road.mod.writeChainContexts (contexts.data(), (int) contexts.size());
        EXPECT_EQ (count.count(), 0) << "block " << b;
    }
}
