/*
 * Feeds known signals and MIDI to the processor and checks what its audio road gives out. The Road
 * tests mostly go through processBlock, while RoadAccess calls single stages without an engine
 * having to sound. finishPart brings one part into the mix with its delay, gain, pan, solo and
 * meter; the master stage then works in place on the summed buffer and sets the peaks, the scope
 * ring and the announced latency. Gain ramps and delay lines carry over from one call to the next,
 * so each test prepares its own processor.
 */
#include "instrument/PluginProcessor.h"
#include "instrument/AudioRoad.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmParams.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "core/mixing/OutputSafety.h"
#include "core/events/EditCounter.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cstring>

/** Reaches the master stage directly, so it can be fed a known summed signal. */
struct RoadAccess
{
    // target is the alignment latency in samples; the stage announces it when it differs from the
    // last one announced.
    static void master (OndavellProcessor& p, juce::AudioBuffer<float>& b, int target = 0)
    {
        p.audioRoad().runMasterStage (b, b.getNumSamples(), target);
    }
    // target is the latency of the longest chain. A part is delayed by target less its own
    // latency, so that all parts line up.
    static void finish (OndavellProcessor& p, juce::AudioBuffer<float>& out, AudioRoad::PartFrame f,
                        bool anySolo, int target)
    {
        p.audioRoad().finishPart (out, out.getNumSamples(), f, anySolo, target);
    }
    using Frame = AudioRoad::PartFrame;
    using InUse = AudioRoad::PartsInUse;
    static bool anySolo (OndavellProcessor& p, const InUse& u) { return p.audioRoad().computeAnySolo (u); }
    static bool legato (OndavellProcessor& p) { return p.audioRoad().blockLegato(); }
};

namespace
{
struct PreparedProcessor
{
    PreparedProcessor (double sr = 48000.0, int block = 512)
    {
        // prepareToPlay doesn't store the rate and block size in the AudioProcessor base class;
        // this call does, and it comes first as it does in a host.
        p.setRateAndBufferSizeDetails (sr, block);
        p.prepareToPlay (sr, block);
    }
    std::unique_ptr<OndavellProcessor> pOwned = std::make_unique<OndavellProcessor>();
    // Must stay below pOwned: members are initialised in the order of their declaration, and this
    // reference binds to the object that pOwned holds.
    OndavellProcessor& p = *pOwned;
};

/** The level of steady(): below the output safety stage's knee, which leaves it as it is. */
constexpr float steadyLevel = 0.5f;

juce::AudioBuffer<float> steady (int n = 512)
{
    juce::AudioBuffer<float> b (2, n);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (b.getWritePointer (c), steadyLevel, n);
    return b;
}
} // namespace

TEST (Road, SilenceInSilenceOut)
{
    PreparedProcessor pp;
    for (auto& on : pp.p.moogActive)   // every part that could sound is off
        on = false;
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 10);
    auto out = testsupport::render (pp.p, midi, 48000.0, 512, 0.5);
    // Exactly 0 and no tolerance: with no part sounding nothing may leak into the output.
    EXPECT_EQ (testsupport::peakAbs (out), 0.0f);
    EXPECT_EQ (pp.p.masterPeakL.load(), 0.0f);
}

TEST (Road, NoAllocationInProcessBlockAfterWarmUp)
{
    PreparedProcessor pp (48000.0, 256);
    juce::AudioBuffer<float> b (2, 256);
    juce::MidiBuffer midi;
    // Eight blocks with the same kinds of events let buffers reach their working size before the
    // count starts.
    for (int i = 0; i < 8; ++i)
    {
        midi.clear();
        midi.addEvent (juce::MidiMessage::noteOn (1, 60 + i, (juce::uint8) 90), 3);
        midi.addEvent (juce::MidiMessage::channelPressureChange (2, 40), 5);
        midi.addEvent (juce::MidiMessage::noteOff (1, 60 + i), 200);
        pp.p.processBlock (b, midi);
    }
    // The refilling of midi falls inside the count too. MidiBuffer::clear keeps its storage, so
    // adding events of the same size again needs no new memory.
    testsupport::ScopedAllocationCount count;
    for (int i = 0; i < 32; ++i)
    {
        midi.clear();
        // The warm-up played notes 60 to 67 and this loop goes up to 71, so the first use of a key
        // mustn't allocate either.
        midi.addEvent (juce::MidiMessage::noteOn (1, 60 + (i % 12), (juce::uint8) 90), 3);
        midi.addEvent (juce::MidiMessage::channelPressureChange (2, 40), 5);
        midi.addEvent (juce::MidiMessage::noteOff (1, 60 + (i % 12)), 200);
        pp.p.processBlock (b, midi);
    }
    EXPECT_EQ (count.count(), 0);
}

TEST (Road, FirstBlockAnnouncesLatencyOnce)
{
    PreparedProcessor pp;
    juce::AudioBuffer<float> b (2, 512);
    juce::MidiBuffer midi;
    pp.p.processBlock (b, midi);
    // The first block announces even a latency of 0; the second finds the same value and posts
    // nothing.
    EXPECT_TRUE (pp.p.annonceLatence.isUpdatePending());
    // Delivers the pending update at once, in place of the message loop, which doesn't run here.
    pp.p.annonceLatence.handleUpdateNowIfNeeded();
    EXPECT_EQ (pp.p.getLatencySamples(), 0);
    pp.p.processBlock (b, midi);
    EXPECT_FALSE (pp.p.annonceLatence.isUpdatePending());
}

TEST (MasterStage, GainTrimAndPan)
{
    PreparedProcessor pp;
    auto b = steady();
    pp.p.niveauDb = -6.0f;
    RoadAccess::master (pp.p, b);
    // -6 dB is 10^(-6/20) = 0.501, so 0.5 comes out near 0.251.
    EXPECT_NEAR (b.getSample (0, 100), 0.501f * steadyLevel, 0.001f);
    EXPECT_NEAR (b.getSample (1, 100), 0.501f * steadyLevel, 0.001f);

    pp.p.niveauDb = 0.0f;
    pp.p.masterPan = 1.0f;
    // The stage overwrites its buffer, so each step needs a fresh input.
    b = steady();
    RoadAccess::master (pp.p, b);
    // Full right silences the left side and leaves the right at its input level without any boost:
    // the pan is a balance.
    EXPECT_EQ (b.getSample (0, 10), 0.0f);
    EXPECT_EQ (b.getSample (1, 10), steadyLevel);
    EXPECT_EQ (pp.p.masterPeakL.load(), 0.0f);
    EXPECT_EQ (pp.p.masterPeakR.load(), steadyLevel);

    pp.p.masterPan = 0.0f;
    // -100 dB counts as off and must give exactly 0, not the 0.00001 that the decibel formula
    // yields.
    pp.p.niveauDb = -100.0f;
    b = steady();
    RoadAccess::master (pp.p, b);
    EXPECT_EQ (testsupport::peakAbs (b), 0.0f);

    pp.p.niveauDb = 0.0f;
    pp.p.masterMuted = true;
    b = steady();
    RoadAccess::master (pp.p, b);
    EXPECT_EQ (testsupport::peakAbs (b), 0.0f);
}

TEST (MasterStage, GainTargetRampsOverExactlyOneBlock)
{
    PreparedProcessor pp;
    pp.p.masterGainTarget = 0.0f;
    auto b = steady();
    RoadAccess::master (pp.p, b);
    // The ramp starts at the gain where the last block ended, here 1, and falls by 1/512 per
    // sample. Sample 511 still has 1 - 511/512, and the target itself is reached with the first
    // sample of the next block.
    EXPECT_FLOAT_EQ (b.getSample (0, 0), steadyLevel);
    EXPECT_NEAR (b.getSample (0, 511), steadyLevel * (1.0f - 511.0f / 512.0f), 1e-6f);
    for (int s = 1; s < 512; ++s)
        ASSERT_LE (b.getSample (0, s), b.getSample (0, s - 1));

    b = steady();
    RoadAccess::master (pp.p, b);
    EXPECT_EQ (testsupport::peakAbs (b), 0.0f) << "silent while the target stays 0";

    pp.p.masterGainTarget = 1.0f;
    b = steady();
    RoadAccess::master (pp.p, b);
    EXPECT_FLOAT_EQ (b.getSample (0, 0), 0.0f);
    // On the way up sample 256 is halfway: 256/512 = 0.5 of the level.
    EXPECT_NEAR (b.getSample (1, 256), 0.5f * steadyLevel, 1e-6f);
    b = steady();
    RoadAccess::master (pp.p, b);
    EXPECT_FLOAT_EQ (b.getSample (0, 0), steadyLevel);
}

TEST (MasterStage, NothingAboveFullScaleLeavesAndMinus3DbfsPassesBitForBit)
{
    PreparedProcessor pp;
    const int n = 512;
    const auto sineAt = [n] (float amplitude)
    {
        juce::AudioBuffer<float> b (2, n);
        // The channels are 7 samples apart, so a mix-up of left and right would show in the
        // comparison.
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 2; ++c)
                b.setSample (c, i, amplitude * std::sin (0.05f * (float) (i + 7 * c)));
        return b;
    };

    const auto quiet = sineAt (juce::Decibels::decibelsToGain (-3.0f));
    auto b = quiet;
    // The count is shared by the whole process, so it is compared with this reading and not with
    // 0.
    const auto bentBefore = OutputSafety::blocksBent.load();
    RoadAccess::master (pp.p, b);
    // Comparing bytes leaves no room for rounding: below the knee, samples must pass untouched and
    // not merely be multiplied by something close to 1.
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ (std::memcmp (b.getReadPointer (c), quiet.getReadPointer (c), sizeof (float) * (size_t) n), 0) << c;
    EXPECT_EQ (OutputSafety::blocksBent.load(), bentBefore);

    b = sineAt (4.48f);   // +13 dBFS, as 64 piano keys at velocity 90 reach
    RoadAccess::master (pp.p, b);
    ASSERT_TRUE (testsupport::allFinite (b));
    EXPECT_LE (testsupport::peakAbs (b), 1.0f);
    // The lower bound matters as well: a loud signal is to be held close to full scale, not turned
    // far down.
    EXPECT_GT (testsupport::peakAbs (b), 0.99f);
    EXPECT_LE (pp.p.masterPeakL.load(), 1.0f) << "the meter sees what leaves";
    EXPECT_NE (OutputSafety::blocksBent.load(), bentBefore) << "the meter's lamp is told";
}

TEST (MasterStage, OneChannelOutputMirrorsPeakAndScope)
{
    PreparedProcessor pp;
    juce::AudioBuffer<float> b (1, 64);
    juce::FloatVectorOperations::fill (b.getWritePointer (0), 0.25f, 64);
    const int w0 = pp.p.scopeWriteIndex.load();
    RoadAccess::master (pp.p, b);
    EXPECT_FLOAT_EQ (pp.p.masterPeakR.load(), pp.p.masterPeakL.load());
    // The ring gets the full 0.25. Averaging with an absent right channel taken as 0 would give
    // 0.125.
    EXPECT_FLOAT_EQ (pp.p.scopeRing[(size_t) w0], 0.25f);
    EXPECT_EQ (pp.p.scopeWriteIndex.load(), w0 + 64);
}

TEST (MasterStage, LatencyOfTheAlignmentTargetIsAnnouncedOncePerChange)
{
    PreparedProcessor pp;
    auto b = steady();
    RoadAccess::master (pp.p, b, 1024);
    pp.p.annonceLatence.handleUpdateNowIfNeeded();
    EXPECT_EQ (pp.p.getLatencySamples(), 1024);
    // The same target again posts nothing, so the host isn't told of a latency it already has.
    RoadAccess::master (pp.p, b, 1024);
    EXPECT_FALSE (pp.p.annonceLatence.isUpdatePending());
    RoadAccess::master (pp.p, b, 0);
    pp.p.annonceLatence.handleUpdateNowIfNeeded();
    EXPECT_EQ (pp.p.getLatencySamples(), 0);
}

TEST (PartFrame, PartsLineUpWithTheLongestChainAndFollowMuteSoloAndMeter)
{
    PreparedProcessor pp;
    const int n = 512, target = 300;
    // A single impulse makes the delay readable: the sample it lands on is the delay.
    juce::AudioBuffer<float> out (2, n), impulse (2, n);
    out.clear();
    impulse.clear();
    impulse.setSample (0, 0, 1.0f);
    impulse.setSample (1, 0, 1.0f);

    RoadAccess::Frame undelayed;
    undelayed.scratch = &impulse;
    undelayed.delayLine = 0;
    undelayed.ownLatency = 0;
    undelayed.gain = 0.5f;
    undelayed.meter = 0;
    RoadAccess::finish (pp.p, out, undelayed, false, target);
    // The delay is 300 - 0 = 300 samples, so sample 0 stays empty and the impulse arrives at 300,
    // scaled by the gain of 0.5.
    EXPECT_EQ (out.getSample (0, 0), 0.0f);
    EXPECT_FLOAT_EQ (out.getSample (0, target), 0.5f) << "delayed by target - own latency";
    EXPECT_FLOAT_EQ (out.getSample (1, target), 0.5f);
    EXPECT_NEAR (pp.p.meters[0].takePeak(), 0.5f, 1e-6f);

    juce::AudioBuffer<float> second (2, n);
    second.clear();
    second.setSample (0, 0, 1.0f);
    RoadAccess::Frame longest = undelayed;
    longest.scratch = &second;
    // A different delay line and meter from the first part, so that its stored samples and peak
    // can't turn up in this result.
    longest.delayLine = 5;
    longest.ownLatency = target;
    longest.gain = 1.0f;
    longest.meter = 5;
    longest.pan = MixFrame::balance (0.5f);
    juce::AudioBuffer<float> out2 (2, n);
    out2.clear();
    RoadAccess::finish (pp.p, out2, longest, false, target);
    // Here the delay is 300 - 300 = 0. A balance of 0.5 to the right halves the left side, so 1
    // becomes 0.5.
    EXPECT_FLOAT_EQ (out2.getSample (0, 0), 0.5f) << "the longest chain passes undelayed, panned";
    EXPECT_FLOAT_EQ (pp.p.meters[5].takePeak(), 1.0f) << "the meter sees the level before the pan";

    // Muted: not summed, metered at gain 0. Not soloed while another part solos: not summed, metered.
    juce::AudioBuffer<float> out3 (2, n);
    out3.clear();
    second.clear();
    second.setSample (0, 3, 1.0f);
    auto muted = longest;
    muted.silent = true;
    RoadAccess::finish (pp.p, out3, muted, false, target);
    // JUCE drops this flag once a buffer is written to, which makes this a stricter check than
    // samples that read 0.
    EXPECT_TRUE (out3.hasBeenCleared());
    // takePeak above already took the 1.0 of the previous call, so the 0 here comes from the muted
    // part.
    EXPECT_EQ (pp.p.meters[5].takePeak(), 0.0f);
    auto unsoloed = longest;
    RoadAccess::finish (pp.p, out3, unsoloed, true, target);
    EXPECT_TRUE (out3.hasBeenCleared());
    EXPECT_GT (pp.p.meters[5].takePeak(), 0.0f);
}

TEST (PartFrame, SoloOfAPartNotInUseIsIgnored)
{
    PreparedProcessor pp;
    auto& p = pp.p;
    RoadAccess::InUse none, layer0, fm;
    layer0.sampler[0] = true;
    fm.fm = true;

    // If the solo of an unused part counted, all the others would fall silent with nothing to hear
    // in their place.
    p.layerSolo[1] = true;
    EXPECT_FALSE (RoadAccess::anySolo (p, layer0)) << "layer 2 is empty";
    p.layerSolo[0] = true;
    EXPECT_TRUE (RoadAccess::anySolo (p, layer0));
    p.layerSolo[0] = false;
    p.layerSolo[1] = false;

    p.samplerPartSolo = true;
    EXPECT_FALSE (RoadAccess::anySolo (p, none)) << "no sampler layer in use";
    EXPECT_TRUE (RoadAccess::anySolo (p, layer0));
    p.samplerPartSolo = false;

    p.fmPartSolo = true;
    EXPECT_FALSE (RoadAccess::anySolo (p, layer0));
    EXPECT_TRUE (RoadAccess::anySolo (p, fm));
}

TEST (Road, BlockIsLegatoWhenAPlayingLayerIsMonoLegato)
{
    // The global envelopes and LFOs keep running across notes when the block is legato: a sampler
    // or synth layer that is on and set to mono legato makes it so, unless the performance
    // override is on, which decides alone.
    struct Case { const char* what; bool samplerMono, samplerLegato, samplerOn, synthMonoLegato, perfOn, perfMonoLegato, legato; };
    // Mono and legato are both needed, and the layer must be on: the third case lacks mono and the
    // fourth is off, so both give false.
    const Case cases[] = {
        { "nothing mono", false, false, true, false, false, false, false },
        { "sampler layer mono legato", true, true, true, false, false, false, true },
        { "sampler layer legato but poly", false, true, true, false, false, false, false },
        { "sampler layer mono legato but off", true, true, false, false, false, false, false },
        { "synth layer mono legato", false, false, true, true, false, false, true },
        { "override on, poly, over a mono legato layer", true, true, true, true, true, false, false },
        { "override on, mono legato", false, false, true, false, true, true, true },
    };
    for (const auto& c : cases)
    {
        // A new processor for each case, so that no layer setting or override is left over from
        // the one before.
        PreparedProcessor pp;
        auto& p = pp.p;
        // Only synth layer 2 is on, the one whose mono and legato are set below. Neither it nor
        // sampler layer 1 is the first of its kind, so a check that looked at index 0 alone would
        // fail.
        for (size_t i = 0; i < 4; ++i)
            p.moogActive[i] = i == 2;
        p.samplerLayers[1].mono = c.samplerMono;
        p.samplerLayers[1].legato = c.samplerLegato;
        p.layerActive[1] = c.samplerOn;
        p.synthLayers[2].params.mono = c.synthMonoLegato;
        p.synthLayers[2].params.legato = c.synthMonoLegato;
        p.globalPerf.enabled = c.perfOn;
        p.globalPerf.mono = c.perfMonoLegato;
        p.globalPerf.legato = c.perfMonoLegato;
        EXPECT_EQ (RoadAccess::legato (p), c.legato) << c.what;
    }
}

TEST (Road, PerChannelMpeTableFollowsTheBlocksEvents)
{
    PreparedProcessor pp;
    auto& p = pp.p;
    juce::AudioBuffer<float> b (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (3, 74, 64), 0);
    midi.addEvent (juce::MidiMessage::noteOn (3, 62, (juce::uint8) 127), 1);
    midi.addEvent (juce::MidiMessage::channelPressureChange (3, 127), 2);
    midi.addEvent (juce::MidiMessage::pitchWheel (3, 16383), 3);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 127), 4);
    // Comes after the full value on channel 1, so if the channel were ignored this later 0 would
    // win.
    midi.addEvent (juce::MidiMessage::controllerEvent (2, 1, 0), 5);
    p.processBlock (b, midi);
    // MIDI channels count from 1 and the table from 0, so channel 3 is entry 2.
    const auto& c = p.mpeChannels[2];
    EXPECT_EQ (c.note, 62);
    EXPECT_FLOAT_EQ (c.velocity, 1.0f);
    EXPECT_FLOAT_EQ (c.pressure, 1.0f);
    // 16383 lies 8191 above the centre of 8192, and 8191/8192 is 0.9999, hence the wider
    // tolerance.
    EXPECT_NEAR (c.pitchbend, 1.0f, 1e-3f);
    EXPECT_NEAR (c.cc74, 64.0f / 127.0f, 1e-6f);
    EXPECT_FLOAT_EQ (p.modWheelValue, 1.0f) << "controller 1 on channel 2 leaves the mod wheel alone";

    midi.clear();
    midi.addEvent (juce::MidiMessage::noteOff (3, 62), 0);
    p.processBlock (b, midi);
    // -1 stands for no held note; 0 can't, because it is a valid note number.
    EXPECT_EQ (p.mpeChannels[2].note, -1);
    EXPECT_NEAR (p.mpeChannels[2].cc74, 64.0f / 127.0f, 1e-6f) << "timbre survives the note";
}

TEST (Road, BlocksLargerThanPreparedRunInPiecesWithoutAllocating)
{
    PreparedProcessor pp (48000.0, 128);
    pp.p.fmEngine.params.set (FmIdx::enabled, 1.0f);
    juce::AudioBuffer<float> big (2, 1000);
    juce::MidiBuffer midi;
    // In full pieces of 128, sample 700 falls in the sixth, which runs from 640 to 767, at offset
    // 60. The event's position has to be made relative to that piece.
    midi.addEvent (juce::MidiMessage::noteOn (2, 69, (juce::uint8) 100), 700);
    pp.p.processBlock (big, midi);
    EXPECT_TRUE (testsupport::allFinite (big));
    // Silence right up to 700 also shows that the note isn't moved to the start of its piece at
    // 640.
    EXPECT_EQ (big.getMagnitude (0, 0, 700), 0.0f) << "the note starts in the piece that holds sample 700";
    EXPECT_GT (big.getMagnitude (0, 700, 300), 0.0f);

    midi.clear();
    // No note-off was sent, so the note is still held through these warm-up blocks and the counted
    // ones after them.
    for (int i = 0; i < 4; ++i) pp.p.processBlock (big, midi);
    testsupport::ScopedAllocationCount count;
    for (int i = 0; i < 8; ++i) pp.p.processBlock (big, midi);
    EXPECT_EQ (count.count(), 0);
}

TEST (Road, NotesAndTheirExpressionsLeaveTheEditCounterStill)
{
    struct Case { const char* name; std::vector<juce::MidiMessage> messages; bool mayChange; };
    // Notes, pressure and bend don't count as a change, even at velocity 0. The other kinds here
    // do, down to a clock byte, and one such message is enough to mark a buffer that also holds
    // notes.
    const std::vector<Case> cases {
        { "nothing", {}, false },
        { "notes on and off", { juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), juce::MidiMessage::noteOff (2, 60) }, false },
        { "a note on at velocity 0", { juce::MidiMessage::noteOn (1, 64, (juce::uint8) 0) }, false },
        { "key and channel pressure, pitch bend",
          { juce::MidiMessage::aftertouchChange (3, 60, 40), juce::MidiMessage::channelPressureChange (3, 70), juce::MidiMessage::pitchWheel (3, 9000) }, false },
        { "a controller among notes", { juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), juce::MidiMessage::controllerEvent (2, 74, 64) }, true },
        { "a program change", { juce::MidiMessage::programChange (1, 5) }, true },
        { "a SysEx", { juce::MidiMessage::createSysExMessage ("\x7e\x7f\x09\x01", 4) }, true },
        { "a clock byte", { juce::MidiMessage::midiClock() }, true },
    };
    for (const auto& c : cases)
    {
        juce::MidiBuffer midi;
        int at = 0;
        for (const auto& m : c.messages)
            midi.addEvent (m, at++);
        EXPECT_EQ (AudioRoad::mayChangeState (midi), c.mayChange) << c.name;
    }

    // Through the road: a controller moves the counter.
    PreparedProcessor pp;
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer controller;
    controller.addEvent (juce::MidiMessage::controllerEvent (1, 1, 90), 0);
    // Only a difference from this reading is asked for; how far one controller moves the counter
    // is left open.
    const auto before = EditCounter::value();
    pp.p.processBlock (buffer, controller);
    EXPECT_NE (EditCounter::value(), before);
}
