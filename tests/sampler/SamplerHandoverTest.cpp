/*
 * Plays a two-preset bank through SamplerTestRig and checks how changes made between renders reach
 * voices that are already sounding. The calls made directly on the layer stand for the message
 * thread and render() or processBlock() for the audio thread, so a value read before the next
 * render shows what the request did alone, and one read after it what the audio side carried out.
 * Buffer lifetime is watched through weak pointers: a replaced buffer goes only once its voice has
 * ended and collectGarbage() has then run. Other tests count allocations inside processBlock() and
 * compare a block rendered whole with the same block rendered in pieces.
 */
#include "SamplerTestRig.h"
#include <gtest/gtest.h>

namespace
{
using B = Sf2TestBank;

// Both samples have root key 69 but sound at 441 and 882 Hz, so the pitch of key 69 tells which
// preset is playing. The loop from 100 to 44000 holds a whole number of cycles of each (439 and
// 878), which keeps the loop point free of a jump.
B twoPresetBank()
{
    B b;
    b.addSample ("a", B::sine (44100, 441, 44100), 100, 44000, 44100, 69);
    b.addSample ("b", B::sine (44100, 882, 44100), 100, 44000, 44100, 69);
    // Generator 54 turns looping on, 53 names the sample and 41, in the presets, names the
    // instrument. Both are indices in the order of the add calls, so reordering those calls
    // changes what each preset plays.
    b.addInstrument ("a", { { B::gen (54, 1), B::gen (53, 0) } });
    b.addInstrument ("b", { { B::gen (54, 1), B::gen (53, 1) } });
    b.addPreset ("A", 0, { { B::gen (41, 0) } });
    b.addPreset ("B", 1, { { B::gen (41, 1) } });
    return b;
}
} // namespace

TEST (SamplerHandover, ReplacedBufferLivesUntilTheVoiceLetsGo)
{
    SamplerTestRig rig;
    ASSERT_TRUE (rig.load (twoPresetBank()));
    // Short enough for the voice to end well inside the one-second tail rendered after the
    // note-off.
    rig.layer.env.release = 0.02f;
    rig.noteOn (69);
    rig.render (1024);
    // Held weakly: a shared pointer here would itself keep the buffer alive and expired() could
    // never turn true.
    std::weak_ptr<const PlaybackBuffer> old = rig.layer.layerSamples[0].playback;

    // Re-bake the loop while the note sounds: the voice keeps playing the buffer it holds.
    rig.layer.layerSamples[0].xfadeCurve = 1;
    rig.layer.rebakeLoop (rig.layer.layerSamples[0]);
    rig.layer.collectGarbage();
    EXPECT_FALSE (old.expired());
    rig.render (1024);
    rig.layer.collectGarbage();
    EXPECT_FALSE (old.expired());   // still in the voice
    ASSERT_NE (rig.voicePlaying (69), nullptr);
    EXPECT_EQ (rig.voicePlaying (69)->getSample(), old.lock());

    rig.noteOff (69);
    const auto tail = rig.render (44100);
    EXPECT_TRUE (testsupport::allFinite (tail));
    EXPECT_EQ (rig.activeVoices(), 0);
    // The order matters: the tail has to end the voice first, because a collection made while the
    // voice still holds the buffer leaves it alive, as the two above do.
    rig.layer.collectGarbage();
    EXPECT_TRUE (old.expired());    // freed here, on the message thread
    EXPECT_EQ (rig.layer.numRetainedBuffers(), 0u);
}

TEST (SamplerHandover, EditsInNestedBatchesReachTheAudioThreadWhenTheOutermostEnds)
{
    SamplerTestRig rig;
    ASSERT_TRUE (rig.load (twoPresetBank()));
    // One block runs before the set is read, as one does before `after` is read below, so both
    // pointers are taken once the audio side has had its turn.
    rig.render (SamplerTestRig::block);
    const SamplerPlaySet* before = rig.layer.currentPlaySet();
    ASSERT_NE (before, nullptr);
    auto& s = rig.layer.layerSamples[0];
    // A copy that owns the old buffer. While it lives, the new bake can't be given the same
    // address, so the pointer comparison below is a true test of replacement.
    const auto oldBuffer = s.playback;
    const size_t zones = rig.layer.layerZones.size();
    {
        const SamplerEngine::PublishBatch outer (rig.layer);
        s.xfadeCurve = 1;
        rig.layer.rebakeLoop (s);
        rig.layer.addZone (rig.layer.layerZones.front());
        {
            // This batch closes first, and its end must publish nothing: only the end of the outer
            // one may.
            const SamplerEngine::PublishBatch inner (rig.layer);
            rig.layer.rebakeLoop (s);
        }
        rig.render (SamplerTestRig::block);
        EXPECT_EQ (rig.layer.currentPlaySet(), before);   // held back while the outer batch lives
        EXPECT_EQ (s.playback, oldBuffer);                 // and so is the bake
        EXPECT_EQ (before->zones.size(), zones);
    }
    EXPECT_NE (s.playback, oldBuffer);
    rig.render (SamplerTestRig::block);
    const SamplerPlaySet* after = rig.layer.currentPlaySet();
    ASSERT_NE (after, before);
    EXPECT_EQ (after->zones.size(), zones + 1);
    EXPECT_EQ (after->samples[0].playback, s.playback);   // the baked buffer is the one published
    EXPECT_TRUE (rig.layer.isInUse());
}

TEST (SamplerHandover, PresetSwitchStopsVoicesOnTheAudioThread)
{
    SamplerTestRig rig;
    ASSERT_TRUE (rig.load (twoPresetBank()));
    rig.noteOn (69);
    rig.noteOn (72, 100, 3);
    rig.render (1024);
    ASSERT_EQ (rig.activeVoices(), 2);
    // Weak again, so that only the layer and its two voices decide how long the first preset's
    // buffer lives.
    std::weak_ptr<const PlaybackBuffer> old = rig.layer.layerSamples[0].playback;

    rig.layer.selectPreset (1);
    EXPECT_EQ (rig.activeVoices(), 2);   // the message thread only asked
    // Collecting between the request and the next block must not free a buffer that two active
    // voices still read.
    rig.layer.collectGarbage();
    EXPECT_FALSE (old.expired());

    // A single block has to be enough: the voices are stopped outright and the held notes cleared,
    // with no release tail to wait for.
    rig.render (SamplerTestRig::block);
    EXPECT_EQ (rig.activeVoices(), 0);
    EXPECT_TRUE (rig.layer.synth.getHeldNotes().empty());
    rig.layer.collectGarbage();
    EXPECT_TRUE (old.expired());

    rig.noteOn (69, 100, 4);
    const auto audio = rig.render (8192);
    // 882 Hz is the second preset's sample at its root key; the first preset would give 441 Hz.
    // The first 2048 samples are left out to keep the note's start out of the measurement.
    EXPECT_NEAR (testsupport::peakFrequency (audio.getReadPointer (0) + 2048, 4096, 44100.0), 882.0, 6.0);
}

TEST (SamplerHandover, AllNotesOffIsCarriedOutByTheAudioThread)
{
    SamplerTestRig rig;
    ASSERT_TRUE (rig.load (twoPresetBank()));
    rig.layer.mono = true;
    rig.render (SamplerTestRig::block);
    rig.noteOn (69);
    rig.noteOn (72, 100, 3);
    rig.render (SamplerTestRig::block);
    ASSERT_EQ (rig.layer.synth.getHeldNotes().size(), 2u);
    rig.layer.requestAllNotesOff();
    // Nothing has been rendered since the request, so both keys must still be listed as held.
    EXPECT_EQ (rig.layer.synth.getHeldNotes().size(), 2u);
    rig.render (SamplerTestRig::block);
    EXPECT_TRUE (rig.layer.synth.getHeldNotes().empty());
    EXPECT_EQ (rig.activeVoices(), 0);
}

TEST (SamplerHandover, NoAllocationWithSixtyFourVoicesSounding)
{
    B b = twoPresetBank();
    SamplerTestRig rig;
    ASSERT_TRUE (rig.load (b));
    rig.layer.layersSimultaneous = true;
    rig.layer.voiceFx.filterEnabled = true;
    rig.layer.voiceFx.driveEnabled = true;
    rig.layer.gainMod.pressure = 0.5f;   // per-note gain
    rig.layer.panMod.cc74 = 0.5f;        // per-note pan
    // Add a release zone so that the release-trigger path runs too.
    SF2Zone rel = rig.layer.layerZones[0];
    rel.releaseMode = true;
    // Keys 0 to 10 lie below the 64 keys played next (30 to 93), so this zone adds no voices to
    // the count of 64.
    rel.keyLo = 0; rel.keyHi = 10;
    rig.layer.addZone (rel);

    // Channels run from 2 to 16 and then start over, so each carries four or five notes: i = 15 is
    // key 45 on channel 2 again. The note-offs further down use the same formula to find their
    // notes.
    for (int i = 0; i < 64; ++i) rig.noteOn (30 + i, 100, 2 + i % 15);
    // Eight blocks of warm-up, so that whatever is set up on first use is done before counting
    // starts.
    rig.render (SamplerTestRig::block * 8);
    ASSERT_EQ (rig.activeVoices(), 64);

    juce::AudioBuffer<float> buf (2, SamplerTestRig::block);
    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    for (int blockIndex = 0; blockIndex < 8; ++blockIndex)
    {
        midi.clear();
        for (int ch = 2; ch <= 16; ++ch)
        {
            midi.addEvent (juce::MidiMessage::channelPressureChange (ch, 40 + blockIndex * 5), blockIndex * 3);
            midi.addEvent (juce::MidiMessage::pitchWheel (ch, 8192 + blockIndex * 100), 10 + ch);
            midi.addEvent (juce::MidiMessage::controllerEvent (ch, 74, 60 + blockIndex), 30 + ch);
        }
        buf.clear();
        // Counting starts after the MIDI and audio buffers are filled, so the test's own work is
        // not charged to the layer. For the same reason processBlock() is called directly: the
        // rig's render() allocates its result.
        testsupport::ScopedAllocationCount count;
        rig.layer.processBlock (buf, midi);
        EXPECT_EQ (count.count(), 0) << "block " << blockIndex;
    }
    EXPECT_EQ (rig.activeVoices(), 64);
    EXPECT_TRUE (testsupport::allFinite (buf));

    // Notes ending and starting again (voices taken over, release triggers) after a warm-up round.
    for (int round = 0; round < 3; ++round)
    {
        midi.clear();
        for (int i = 0; i < 16; ++i)
        {
            midi.addEvent (juce::MidiMessage::noteOff (2 + i % 15, 30 + i), 5);
            midi.addEvent (juce::MidiMessage::noteOn (2 + i % 15, 30 + i, (juce::uint8) 90), 50);
        }
        midi.addEvent (juce::MidiMessage::noteOff (16, 5), 60);
        buf.clear();
        testsupport::ScopedAllocationCount count;
        rig.layer.processBlock (buf, midi);
        const long allocations = count.count();
        // Round 0 is the warm-up and may allocate; from round 1 on the same pattern must not.
        if (round > 0) EXPECT_EQ (allocations, 0) << "round " << round;
    }
}

TEST (SamplerHandover, LongerBlockThanPreparedIsRenderedInPieces)
{
    SamplerTestRig small, big;
    for (auto* r : { &small, &big }) ASSERT_TRUE (r->load (twoPresetBank()));
    small.layer.prepare (SamplerTestRig::rate, 256);
    big.layer.prepare (SamplerTestRig::rate, 64);   // the same 256-sample blocks arrive in four pieces
    for (auto* r : { &small, &big })
    {
        // A gain other than 1 shows whether it is applied once per sample: applied twice in the
        // split path, 0.5 would become 0.25.
        r->layer.outputGain = 0.5f;
        r->noteOn (69, 100);
        // Sample 300 is 44 samples into the second block, so the note starts inside a 64-sample
        // piece and its offset must survive the split.
        r->at (300, juce::MidiMessage::noteOn (3, 72, (juce::uint8) 90));
    }
    const auto a = small.render (2048), b = big.render (2048);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 2048; ++i)
            ASSERT_NEAR (a.getSample (ch, i), b.getSample (ch, i), 1e-5f) << ch << " " << i;
}

TEST (SamplerHandover, SixtyFourHeldNotesChangingEveryBlockNeverAllocate)
{
    SamplerTestRig rig;
    ASSERT_TRUE (rig.load (sineBank()));
    juce::AudioBuffer<float> buf (2, SamplerTestRig::block);
    juce::MidiBuffer midi;
    for (int b = 0; b < 12; ++b)
    {
        testsupport::changingNotesBlock (midi, b, SamplerTestRig::block);
        buf.clear();
        testsupport::ScopedAllocationCount count;
        rig.layer.processBlock (buf, midi);
        const long n = count.count();
        // The first two blocks may allocate; later ones may not, although the held notes keep
        // changing.
        if (b >= 2) EXPECT_EQ (n, 0) << "block " << b;
        EXPECT_EQ (rig.layer.synth.getNoteTable().getNumHeldNotes(), 64) << "block " << b;
    }
    int sounding = 0;
    // Voices fading out after being taken are still active, so they are left out to count one
    // voice per held note.
    for (int i = 0; i < rig.layer.synth.getNumVoices(); ++i)
        sounding += rig.voice (i)->isActive() && ! rig.layer.synth.isStealFading (rig.voice (i)) ? 1 : 0;
    EXPECT_EQ (sounding, 64) << "voices taken for new notes fade out beside them";
    EXPECT_TRUE (testsupport::allFinite (buf));
}
