/*
 * Drives a whole engine block by block and checks what can be seen from outside: which instrument
 * a block uses, what each voice keeps, and what reaches the buffer. Instruments go in through the
 * engine's slot; a block first takes the newest one and then renders, and replaced ones are freed
 * only when the slot is told to release them. Sounding notes hold on to the record they started
 * with. The last tests cover the A/B pair player, fed through a slot of its own, and the
 * modulation of model settings.
 */
#include "engines/dna/DNAEngine.h"
#include "core/realtime/LiveSources.h"
#include "support/TestSupport.h"
#include "DnaTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
// Zones, parameters, statuses and residuals are parallel lists, so each gets exactly one entry for
// the single zone. The level is what tells one published instrument from another in the tests
// below. Note 60 gives a first partial of 440 * 2^(-9/12) = 261.6 Hz.
std::shared_ptr<DNAInstrument> oneZone (float levelDb, int note = 60)
{
    auto ins = std::make_shared<DNAInstrument>();
    DNAInstrument::Zone z;
    z.note = note;
    ins->zones.push_back (z);
    auto r = dnatest::record (8, 2.0f);
    r.note = note;
    r.firstPartialHz = 440.0f * std::pow (2.0f, (note - 69) / 12.0f);
    r.levelDb = levelDb;
    ins->zoneParams.push_back (r);
    ins->zoneStatus.add ({});
    ins->residuals.push_back (nullptr);
    return ins;
}

juce::MidiMessage on (int note, int channel = 2, int velocity = 100) { return juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity); }

struct Engine : ::testing::Test
{
    DNAEngine e { false };
    juce::AudioBuffer<float> buffer { 2, 512 };
    void SetUp() override
    {
        e.prepare (48000.0, 512);
        e.dnaOn = true;
        e.slot.publier (oneZone (-6.0f));
    }
    // The instrument has to be taken before rendering: a publish becomes visible to the voices
    // only through this call, so each block sees one instrument from start to end.
    void block (const juce::MidiBuffer& midi = {}, int n = 512)
    {
        e.prendreInstrument();
        e.processBlock (buffer, midi, n);
    }
    int activeVoices() const
    {
        int n = 0;
        for (auto* v : e.voices) n += v->isActive() ? 1 : 0;
        return n;
    }
};
} // namespace

TEST_F (Engine, TwoPublicationsBetweenBlocksAreReleasedTogether)
{
    block();
    // Weak pointers watch the lifetime without extending it; a strong one here would keep the
    // instrument alive and the expiry checks could not pass.
    std::weak_ptr<const DNAInstrument> first = e.slot.courant();
    auto second = oneZone (-10.0f);
    std::weak_ptr<const DNAInstrument> secondWeak = second;
    // Moved in, so that the test holds no strong reference of its own to the second instrument.
    e.slot.publier (std::move (second));
    e.slot.publier (oneZone (-20.0f));
    // No block has run since the two publishes, so the engine still works on the first instrument
    // and releasing must free nothing.
    e.slot.liberer();
    EXPECT_FALSE (first.expired());
    EXPECT_FALSE (secondWeak.expired());
    block();
    // The block goes straight to the newest publish; the one at -10 dB was never used by any
    // block.
    EXPECT_FLOAT_EQ (e.blockInstrument->zoneParams[0].levelDb, -20.0f);
    e.slot.liberer();
    EXPECT_TRUE (first.expired());
    EXPECT_TRUE (secondWeak.expired());
    // Only the instrument now in use remains held.
    EXPECT_EQ (e.slot.retenus(), 1u);
}

TEST_F (Engine, ANoteKeepsItsRecordAcrossARepublish)
{
    juce::MidiBuffer midi;
    midi.addEvent (on (60), 0);
    block (midi);
    ASSERT_EQ (activeVoices(), 1);
    DNAVoice* playing = nullptr;
    for (auto* v : e.voices) if (v->isActive()) playing = v;
    EXPECT_FLOAT_EQ (playing->record().levelDb, -6.0f);
    // The new level of -40 dB is far from -6 dB, so a voice that switched records in mid note
    // would show it. Releasing here also checks that the record outlives the publish that replaced
    // it.
    e.slot.publier (oneZone (-40.0f));
    e.slot.liberer();
    block();
    block();
    EXPECT_TRUE (playing->isActive());
    EXPECT_FLOAT_EQ (playing->string().record().levelDb, -6.0f);
    EXPECT_GT (buffer.getMagnitude (0, 0, 512), 0.0f);
}

TEST_F (Engine, SwitchedOffMidNoteStopsAtOnceAndRestartsFromSilence)
{
    juce::MidiBuffer midi;
    midi.addEvent (on (60), 0);
    block (midi);
    EXPECT_GT (buffer.getMagnitude (0, 0, 512), 0.0f);
    // Switching off has to clear the buffer and end the voices within the very next block, with no
    // release tail, and the meter drops to its -70 LUFS floor.
    e.dnaOn = false;
    block();
    EXPECT_EQ (buffer.getMagnitude (0, 0, 512), 0.0f);
    EXPECT_EQ (activeVoices(), 0);
    EXPECT_FLOAT_EQ (e.meter.getLufs(), -70.0f);
    // No new note is sent, so any sound here would be the old note resuming.
    e.dnaOn = true;
    block();
    EXPECT_EQ (buffer.getMagnitude (0, 0, 512), 0.0f);
}

TEST_F (Engine, PerVoiceFilteringOnlyForPerNoteDepths)
{
    // Pressure belongs to one note, so the filter must run in each voice. An LFO is common to all
    // voices and one shared filter is enough. With the filter off, even a key-follow depth must
    // not turn the per-voice path on.
    e.params.value[DNALayerParams::outFilter] = 1.0f;
    e.params.mod[DNALayerParams::outCutoff].pressure = 2000.0f;
    block();
    EXPECT_TRUE (e.perVoiceFilter);
    e.params.mod[DNALayerParams::outCutoff].pressure = 0.0f;
    e.params.mod[DNALayerParams::outCutoff].lfo[0] = 2000.0f;
    block();
    EXPECT_FALSE (e.perVoiceFilter);
    e.params.value[DNALayerParams::outFilter] = 0.0f;
    e.params.mod[DNALayerParams::outReso].keyFollow = 0.5f;
    block();
    EXPECT_FALSE (e.perVoiceFilter);

    // A per-voice low-pass at 200 Hz darkens an A5 against the unfiltered one.
    juce::MidiBuffer midi;
    midi.addEvent (on (81), 0);
    block (midi);
    // The level is measured on the second block, past the note's onset; the filtered note below is
    // measured at the same point.
    block();
    const float open = buffer.getRMSLevel (0, 0, 512);
    // Without a tail, so nothing of the open note leaks into the filtered measurement.
    e.synth.turnOffAllVoices (false);
    e.params.value[DNALayerParams::outFilter] = 1.0f;
    e.params.value[DNALayerParams::outCutoff] = 200.0f;
    // A velocity depth is per note as well, and a small one is enough to select the per-voice
    // path.
    e.params.mod[DNALayerParams::outCutoff].velocity = 1.0f;
    block (midi);
    block();
    EXPECT_TRUE (e.perVoiceFilter);
    EXPECT_GT (open, 0.0f);
    // The fundamental is at 880 Hz, more than two octaves above the cutoff; a ratio of 0.3 asks
    // for at least 10.5 dB of loss.
    EXPECT_LT (buffer.getRMSLevel (0, 0, 512), 0.3f * open);
}

TEST_F (Engine, LastNoteWordAndItsWrap)
{
    e.dnaOn = false;    // counted whether the engine is on or off
    juce::MidiBuffer midi;
    midi.addEvent (on (64, 2, 90), 0);
    block (midi);
    // The word packs a 16-bit note counter above 8 bits of velocity and 8 bits of note: 65536 +
    // 23040 + 64 = 88640 for the first note.
    EXPECT_EQ (e.getLastNote(), (1u << 16) | (90u << 8) | 64u);
    // From 32767 the counter moves into the top bit of the word, which must read back as unsigned.
    e.noteCounter = 32767;
    block (midi);
    EXPECT_EQ (e.getLastNote() >> 16, 32768u);
    // After 65535 the counter goes to 1 and skips 0.
    e.noteCounter = 65535;
    block (midi);
    EXPECT_EQ (e.getLastNote() >> 16, 1u);
    // Without the clear, the earlier note-on would be sent again and counted.
    midi.clear();
    midi.addEvent (juce::MidiMessage::noteOn (2, 70, (juce::uint8) 0), 0);   // velocity 0 is a note-off
    block (midi);
    EXPECT_EQ (e.getLastNote() >> 16, 1u);
}

TEST_F (Engine, ASeventeenthNoteStealsAVoice)
{
    juce::MidiBuffer midi;
    // Channels run from 2 to 16 and then start over, so notes 15 and 16 share channels 2 and 3
    // with the first two. The rising time stamps fix the order, which makes 40 + 16 = 56 the
    // newest note.
    for (int i = 0; i < 17; ++i)
        midi.addEvent (on (40 + i, 2 + i % 15), i);
    block (midi);
    EXPECT_EQ (activeVoices(), 16);
    bool newest = false;
    for (auto* v : e.voices) newest = newest || (v->isActive() && v->getCurrentlyPlayingNote().initialNote == 56);
    EXPECT_TRUE (newest);
}

TEST_F (Engine, NoAllocationWithSixteenVoicesWhileRepublishing)
{
    juce::MidiBuffer midi;
    for (int i = 0; i < 16; ++i)
        midi.addEvent (on (40 + i, 2 + i % 15), 0);
    block (midi);
    block();
    // Turned on so that the per-voice filter path is part of what is counted.
    e.params.value[DNALayerParams::outFilter] = 1.0f;
    e.params.mod[DNALayerParams::outCutoff].pressure = 100.0f;
    long count = 0;
    for (int i = 0; i < 20; ++i)
    {
        // Building and publishing allocate, so they stay outside the counter's scope; only taking
        // the instrument and rendering are counted.
        e.slot.publier (oneZone (-6.0f - (float) i));
        testsupport::ScopedAllocationCount c;
        block();
        count += c.count();
    }
    EXPECT_EQ (count, 0);
    EXPECT_EQ (activeVoices(), 16);
    EXPECT_TRUE (testsupport::allFinite (buffer));
}

TEST (DnaAB, PairPlayback)
{
    DNAABPlayer ab;
    ab.prepare (48000.0);
    juce::AudioBuffer<float> out (2, 960);
    // Constant signals make each output sample equal to the gain applied to it, so ramps can be
    // read straight from the buffer.
    const auto pair = [] (int length, double rate, float ref, float model)
    {
        auto p = std::make_shared<DNAABPlayer::Paire>();
        p->reference.setSize (2, length);
        p->model.setSize (2, length);
        p->reference.clear(); p->model.clear();
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i) { p->reference.setSample (c, i, ref); p->model.setSample (c, i, model); }
        p->sampleRate = rate;
        return p;
    };

    // A pair of 5 samples is never played.
    ab.slot.publier (pair (5, 48000.0, 1.0f, 1.0f));
    ab.playing = true;
    // The player adds to what is in the buffer, hence the clear before each call.
    out.clear();
    ab.ajouter (out, 960);
    EXPECT_EQ (out.getMagnitude (0, 960), 0.0f);
    EXPECT_FALSE (ab.sounding.load());

    // The level rises in 10 ms (480 samples), the crossfade is equal power and takes 20 ms.
    ab.slot.publier (pair (4800, 48000.0, 1.0f, 0.0f));
    out.clear();
    ab.ajouter (out, 480);
    EXPECT_FLOAT_EQ (ab.getLevel(), 1.0f);
    EXPECT_NEAR (out.getSample (0, 479), 1.0f, 1e-4f);
    ab.modelSide = true;
    out.clear();
    ab.ajouter (out, 480);
    EXPECT_NEAR (ab.getCrossfade(), 0.5f, 1e-3f);
    // Halfway through the fade the reference has a gain of cos(pi/4) = 0.707 and the model adds
    // nothing, being zero; a linear fade would give 0.5.
    EXPECT_NEAR (out.getSample (0, 479), std::cos (juce::MathConstants<float>::pi / 4.0f), 1e-3f);
    out.clear();
    ab.ajouter (out, 480);
    EXPECT_NEAR (ab.getCrossfade(), 1.0f, 1e-4f);
    EXPECT_NEAR (out.getSample (0, 479), 0.0f, 1e-4f);

    // Stopping fades out within 10 ms, then rewinds.
    ab.modelSide = false;
    ab.playing = false;
    out.clear();
    ab.ajouter (out, 480);
    EXPECT_LE (ab.getLevel(), 0.0f);
    EXPECT_EQ (ab.getReadPos(), 0.0);
    EXPECT_FALSE (ab.sounding.load());

    // A 48 kHz pair played at 44.1 kHz moves 1.088 samples per output sample.
    ab.prepare (44100.0);
    ab.playing = true;
    out.clear();
    ab.ajouter (out, 100);
    // The position advances by the ratio of the pair's rate to the output rate: 100 samples out
    // read 108.84 samples in.
    EXPECT_NEAR (ab.getReadPos(), 100.0 * 48000.0 / 44100.0, 1e-6);
    EXPECT_NEAR (48000.0 / 44100.0, 1.088, 5e-4);
}

TEST_F (Engine, ModelSettingsFollowTheirModulation)
{
    EXPECT_EQ (DNALayerParams::nomModele (7), "dnaModel_noiseColorHz");
    EXPECT_EQ (DNALayerParams::nomModele (1), "dnaModel_decayScale");

    // decayScale follows an LFO during the note; bodyMix is taken at note start only.
    e.params.modelMod[1].lfo[0] = 1.0f;
    e.params.modelMod[8].lfo[0] = 1.0f;
    LfoLiveSource::value[0] = 0.0f;
    juce::MidiBuffer midi;
    midi.addEvent (on (60), 0);
    block (midi);
    DNAVoice* v = nullptr;
    for (auto* x : e.voices) if (x->isActive()) v = x;
    ASSERT_NE (v, nullptr);
    EXPECT_FLOAT_EQ (v->string().record().decayScale, 1.0f);
    // The note is already sounding: decayScale moves from 1 to 2 with the LFO, while bodyMix keeps
    // the value read at note start.
    LfoLiveSource::value[0] = 1.0f;
    block();
    EXPECT_FLOAT_EQ (v->string().record().decayScale, 2.0f);
    EXPECT_FLOAT_EQ (v->string().record().bodyMix, 1.0f);
    // The LFO value is static and shared with other tests, so it is put back to zero.
    LfoLiveSource::value[0] = 0.0f;
}
