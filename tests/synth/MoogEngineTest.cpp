/*
 * Plays the synth layer as a host would, with MIDI and audio blocks going into MoogEngine, then
 * checks the sound, the voice states and the memory allocations. The Layer fixture gives each test
 * a prepared engine with a plain sine patch. Parameters are written between blocks and take effect
 * when the next block is processed, so tests render at least one block before reading a result.
 * The allocation tests build their buffers and MIDI first, then open a ScopedAllocationCount
 * around the audio call alone.
 */
#include "SynthTestHelpers.h"
#include "engines/synth/NoiseLibrary.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <random>
#include <thread>

using synthtest::noteOn;

namespace
{
constexpr double sr = 48000.0;
constexpr int block = 512;

struct Layer : ::testing::Test
{
    MoogEngine engine;
    void SetUp() override
    {
        engine.prepare (sr, block);
        synthtest::plainSine (engine.params);
    }
};

// Counts sign changes as a rough pitch measure for windows too short for a spectrum. Zero counts
// as positive, so a silent stretch adds none.
int zeroCrossings (const float* x, int n)
{
    int c = 0;
    for (int i = 1; i < n; ++i)
        if ((x[i - 1] < 0.0f) != (x[i] < 0.0f)) ++c;
    return c;
}
} // namespace

TEST (SynthLayer, NewLayerDefaults)
{
    MoogEngine e;
    // The voices beyond the 64 playable ones are the synth's fade voices; both counts must include
    // them.
    EXPECT_EQ (e.numVoices(), 64 + MonoLegatoSynth::fadeVoices);
    EXPECT_EQ (e.synth.getNumVoices(), 64 + MonoLegatoSynth::fadeVoices);
    EXPECT_EQ (e.synth.maxPolyphony.load(), 15);
    EXPECT_TRUE (e.params.enabled.load());
    EXPECT_TRUE (e.params.wtSpectral.load());
    EXPECT_EQ (e.params.osc2Waveform.load(), 5);
    EXPECT_EQ (e.params.subOctave.load(), -1);
    EXPECT_EQ (e.params.noiseFilterCutoffHz.load(), 20000.0f);
    EXPECT_TRUE (e.params.wtPath().isEmpty());
    EXPECT_TRUE (e.params.wt2Path().isEmpty());
    EXPECT_TRUE (e.params.modRecord (48).hasDefaultKeyCurve());
    EXPECT_STREQ (MoogParams::modRecordName (0), "cutoffMod");
    EXPECT_STREQ (MoogParams::modRecordName (48), "suiviResoStMod");
    // Compares addresses: the numbered record must be the named field itself, so that a write
    // through either is seen by the other.
    EXPECT_EQ (&e.params.modRecord (26), &e.params.wt2WarpMod);
}

TEST_F (Layer, PitchFollowsTheNoteAndItsPerNoteBend)
{
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (2, 69), 0);
    // 40 blocks of 512 make 20480 samples, exactly the 4096 skipped for the attack plus the 16384
    // analysed below.
    auto out = synthtest::renderLeft (engine, 40, block, midi);
    EXPECT_NEAR (testsupport::peakFrequency (out.data() + 4096, 16384, sr), 440.0, 2.0);

    // Per-note bend of +7 semitones on the note's channel (range 48).
    juce::MidiBuffer bend;
    // The wheel's centre is 8192. Seven semitones of 48 add 8191 x 7 / 48, rounded to 1195, which
    // sends 9387.
    bend.addEvent (juce::MidiMessage::pitchWheel (2, 8192 + (int) std::lround (8191.0 * 7.0 / 48.0)), 0);
    out = synthtest::renderLeft (engine, 40, block, bend);
    EXPECT_NEAR (testsupport::peakFrequency (out.data() + 4096, 16384, sr), 440.0 * std::exp2 (7.0 / 12.0), 3.0);

    // Transpose and sub oscillator an octave below.
    engine.params.tuneSemis = -12.0f;
    // No new MIDI is sent, so the note and its bend of 7 semitones are still held, and the
    // expected pitch is 220 x 1.498 = 329.6 Hz.
    out = synthtest::renderLeft (engine, 40, block);
    EXPECT_NEAR (testsupport::peakFrequency (out.data() + 4096, 16384, sr), 220.0 * std::exp2 (7.0 / 12.0), 2.0);
}

TEST_F (Layer, GlobalPerformanceOverridesTuneWithinItsRange)
{
    GlobalPerformanceParams g;
    // The engine keeps the pointer, so the changes made to g below are picked up at the next block
    // without another call.
    engine.setGlobalPerformance (&g);
    engine.params.tuneSemis = 30.0f;
    synthtest::renderLeft (engine, 1, block);
    // While the global settings are disabled, the layer's own 30 semitones pass through unlimited.
    // Once enabled, the global values replace them and are held to 24 semitones and -100 cents.
    EXPECT_EQ (engine.params.effTuneSemis.load(), 30.0f);
    g.enabled = true;
    g.tuneSemis = 30.0f;
    g.fineCents = -300.0f;
    synthtest::renderLeft (engine, 1, block);
    EXPECT_EQ (engine.params.effTuneSemis.load(), 24.0f);
    EXPECT_EQ (engine.params.effFineCents.load(), -100.0f);
}

TEST_F (Layer, UnisonKeepsTheLevelOfOneVoice)
{
    auto level = [this] (int voices, float spread)
    {
        // A new engine for each measurement, so no voice or phase carries over from the previous
        // one.
        MoogEngine e;
        e.prepare (sr, block);
        synthtest::plainSine (e.params);
        e.params.waveform = 0;
        e.params.unisonVoices = voices;
        e.params.unisonDetune = 50.0f;
        e.params.unisonSpread = spread;
        juce::MidiBuffer midi;
        midi.addEvent (noteOn (2, 57), 0);
        std::vector<float> right;
        // 400 blocks are about 4.3 s, long enough for the slow beating between detuned copies to
        // average out.
        auto left = synthtest::renderLeft (e, 400, block, midi, &right);
        // The root of the mean power of both channels. A single-channel reading would change with
        // the spread, while this one does not depend on where equal-power panning puts each copy.
        return std::sqrt (0.5 * (std::pow (testsupport::rms (left.data() + 8192, (int) left.size() - 8192), 2)
                                 + std::pow (testsupport::rms (right.data() + 8192, (int) right.size() - 8192), 2)));
    };
    const double one = level (1, 0.0f);
    // Seven detuned copies at random phases sum in power; 1/sqrt(7) brings them back to one
    // voice's power, and the centre pan weight (cos 45 degrees) takes 3 dB.
    EXPECT_NEAR (level (7, 0.0f) / one, std::sqrt (0.5), 0.12);
    // Spread moves power between the channels without changing the sum, so the expected ratio is
    // the same 0.707 as with all copies in the centre.
    EXPECT_NEAR (level (3, 1.0f) / one, std::sqrt (0.5), 0.12);
}

TEST_F (Layer, FmSourceIsReadAtTheVoicesOwnPositionInTheBlock)
{
    // Twelve semitones of depth turn a modulator of +1 or -1 into an octave up or down.
    engine.params.fmDepth = 12.0f;
    engine.params.fmSource = 0;
    engine.params.ampAttack = 0.001f;
    // The modulator is +1 before sample 256 and -1 after: a note starting at 256 must hear -1
    // (an octave down, 220 Hz), not the block's first samples (+1, an octave up).
    std::vector<float> fm (block);
    for (int i = 0; i < block; ++i) fm[(size_t) i] = i < 256 ? 1.0f : -1.0f;
    juce::AudioBuffer<float> buf (2, block);
    buf.clear();
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (2, 69), 256);
    engine.processBlock (midi, buf, block, fm.data(), block);
    const float* out = buf.getReadPointer (0);
    EXPECT_EQ (testsupport::peakAbs (buf) > 0.0f, true);
    // The window of 212 samples lasts 4.4 ms. At 220 Hz that is about one cycle, so some two
    // crossings; at 880 Hz it would be nearly four cycles and about eight crossings, well over the
    // limit.
    const int crossings = zeroCrossings (out + 300, 212);
    EXPECT_LE (crossings, 3) << "heard the block's first samples";
    EXPECT_GE (crossings, 1);
}

TEST_F (Layer, DisablingStopsVoicesAtOnceAndResumesNextBlock)
{
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (2, 60), 0);
    synthtest::renderLeft (engine, 4, block, midi);
    EXPECT_TRUE (engine.voice (0)->isActive());
    engine.params.enabled = false;
    auto out = synthtest::renderLeft (engine, 1, block);
    EXPECT_FALSE (engine.voice (0)->isActive());
    // Exact zeros are required: disabling cuts the voices without a release tail.
    for (float v : out) ASSERT_EQ (v, 0.0f);
    engine.params.enabled = true;
    juce::MidiBuffer again;
    again.addEvent (noteOn (3, 64), 0);
    out = synthtest::renderLeft (engine, 2, block, again);
    EXPECT_GT (testsupport::rms (out.data(), (int) out.size()), 0.01);
}

TEST_F (Layer, MonoSwitchReleasesSoundingNotes)
{
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (2, 60), 0);
    midi.addEvent (noteOn (3, 64), 0);
    synthtest::renderLeft (engine, 2, block, midi);
    engine.params.mono = true;
    synthtest::renderLeft (engine, 1, block);
    // No note-off was sent, so the held list can be empty here just because the switch to mono
    // released the notes itself.
    EXPECT_TRUE (engine.synth.getHeldNotes().empty());
    // The release tail (0.3 s) still sounds, then the voices end.
    auto tail = synthtest::renderLeft (engine, 60, block);
    EXPECT_GT (testsupport::rms (tail.data(), 2048), 0.0);
    EXPECT_FALSE (engine.voice (0)->isActive());
    EXPECT_FALSE (engine.voice (1)->isActive());
}

TEST_F (Layer, WavetableLoadsReplaceAndFreeOldTablesOffTheAudioThread)
{
    const auto dir = testsupport::testHome().getChildFile ("layerTables");
    dir.createDirectory();
    juce::String error;
    EXPECT_FALSE (engine.loadWavetable (dir.getChildFile ("none.wav"), error));
    EXPECT_FALSE (error.isEmpty());
    // A failed load must report an error and leave no table behind in the engine.
    EXPECT_EQ (engine.numHeldTables(), 0u);

    engine.params.waveform = 5;
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (2, 60), 0);
    synthtest::renderLeft (engine, 1, block, midi);
    for (int i = 0; i < 10; ++i)
    {
        const auto f = dir.getChildFile ("t" + juce::String (i) + ".wav");
        synthtest::writeWav (f, synthtest::sawFrames (2, 2048));
        ASSERT_TRUE (engine.loadWavetable (f, error)) << error;
        EXPECT_EQ (engine.params.wtPath(), f.getFullPathName());
        // The audio thread takes the new table without freeing the old one itself.
        juce::AudioBuffer<float> buf (2, block);
        buf.clear();
        juce::MidiBuffer none;
        // The count starts after the buffers are built, since their own allocations would
        // otherwise be charged to the engine.
        testsupport::ScopedAllocationCount c;
        engine.processBlock (none, buf, block, nullptr, 0);
        EXPECT_EQ (c.count(), 0);
        EXPECT_TRUE (testsupport::allFinite (buf));
    }
    // Browsing does not accumulate tables: the ones the audio thread let go were freed.
    engine.collectGarbage();
    // Ten tables were loaded in turn. At most the current one may remain once the released ones
    // are collected.
    EXPECT_LE (engine.numHeldTables(), 1u);
    // A failed load leaves the current table.
    EXPECT_FALSE (engine.loadWavetable (dir.getChildFile ("none.wav"), error));
    EXPECT_EQ (engine.params.wtPath(), dir.getChildFile ("t9.wav").getFullPathName());
}

TEST_F (Layer, NoWorkAllocatesWithSixtyFourVoicesSounding)
{
    auto& p = engine.params;
    engine.synth.maxPolyphony = 64;
    Wavetable* t = nullptr;
    {
        auto table = std::make_unique<Wavetable>();
        table->loadFromFrames (synthtest::sawFrames (4, 2048), 4);
        // Kept for the null check below. Ownership moves to the engine on the next line, so the
        // pointer must not be used to free the table.
        t = table.get();
        engine.setWavetable (std::move (table), 1);
        auto table2 = std::make_unique<Wavetable>();
        table2->loadFromFrames (synthtest::sawFrames (2, 2048), 2);
        engine.setWavetable (std::move (table2), 2);
    }
    ASSERT_NE (t, nullptr);
    // Turns on as many sound paths as possible together, so that an allocation in a rarely used
    // one is also caught.
    p.waveform = 5; p.osc2Enabled = true; p.unisonVoices = 3; p.subEnabled = true;
    p.noiseEnabled = true; p.noiseMono = true; p.noiseFilterEnabled = true; p.filterType = 19;
    p.trackBoostDb = 6.0f; p.trackReso = 0.5f; p.fmDepth = 2.0f; p.fmSource = 1;
    engine.voiceFx.filterEnabled = true; engine.voiceFx.driveEnabled = true;

    juce::MidiBuffer midi;
    for (int i = 0; i < 64; ++i)
        midi.addEvent (noteOn (2 + i % 15, 30 + i), i * 3);
    juce::AudioBuffer<float> buf (2, block);
    std::vector<float> fm (block, 0.1f);
    buf.clear();
    engine.processBlock (midi, buf, block, fm.data(), block);  // warm-up
    int active = 0;
    for (int i = 0; i < 64; ++i) active += engine.voice (i)->isActive() ? 1 : 0;
    // Without this check the test could pass with voices stolen or unstarted, and would prove
    // nothing about full load.
    EXPECT_EQ (active, 64);

    for (int b = 0; b < 4; ++b)
    {
        buf.clear();
        juce::MidiBuffer more;
        more.addEvent (juce::MidiMessage::pitchWheel (3, 9000), 10);
        more.addEvent (juce::MidiMessage::channelPressureChange (4, 90), 20);
        testsupport::ScopedAllocationCount c;
        engine.processBlock (more, buf, block, fm.data(), block);
        EXPECT_EQ (c.count(), 0) << "block " << b;
    }
    EXPECT_TRUE (testsupport::allFinite (buf));
}

TEST_F (Layer, RandomParametersNeverProduceNaN)
{
    std::mt19937 rng (1234);
    std::uniform_real_distribution<float> u (-1.0f, 1.0f);
    // Draws from lo to hi, then multiplies about one draw in twenty by ten. A cutoff drawn from
    // -0.5 to 1.5 can so reach 15, which tests values far outside the controls' ranges as well as
    // ordinary ones.
    auto wild = [&] (float lo, float hi) { return lo + (hi - lo) * (0.5f + 0.5f * u (rng)) * (u (rng) > 0.9f ? 10.0f : 1.0f); };
    {
        auto table = std::make_unique<Wavetable>();
        table->loadFromFrames (synthtest::sawFrames (5, 2048), 5);
        engine.setWavetable (std::move (table), 1);
    }
    auto& p = engine.params;
    // The same engine goes through all the rounds, so filter states, glides and held notes from
    // one patch run on into the next.
    for (int round = 0; round < 60; ++round)
    {
        p.waveform = (int) wild (0, 6); p.filterType = (int) wild (-1, 26);
        p.filterCutoff = wild (-0.5f, 1.5f); p.filterReso = wild (-0.5f, 1.5f); p.fltEnvAmt = wild (-1, 2);
        p.ampAttack = wild (-1, 0.05f); p.ampDecay = wild (-1, 1); p.ampSustain = wild (-1, 2); p.ampRelease = wild (-1, 0.2f);
        p.filterDrive = wild (-4, 10); p.filterBassComp = wild (-1, 2); p.unisonVoices = (int) wild (-2, 10);
        p.unisonDetune = wild (-50, 100); p.unisonSpread = wild (-1, 2); p.analogDrift = wild (-1, 2);
        p.fmDepth = wild (0, 48); p.fmSource = (int) wild (-1, 4); p.wtWarpMode = (int) wild (-1, 7); p.wtWarp = wild (-1, 2);
        p.wtPosition = wild (-1, 2); p.osc2Enabled = u (rng) > 0; p.osc2Waveform = (int) wild (-1, 7);
        p.osc2Semis = (int) wild (-48, 48); p.subEnabled = u (rng) > 0; p.subWave = (int) wild (-1, 5);
        p.subOctave = (int) wild (-4, 3); p.noiseEnabled = u (rng) > 0; p.noiseMono = u (rng) > 0;
        p.noiseColor = (int) wild (0, 3); p.noiseFilterEnabled = u (rng) > 0; p.noiseFilterType = (int) wild (0, 3);
        p.noiseFilterCutoffHz = wild (-100, 40000); p.noiseFilterReso = wild (-1, 2); p.noiseDirectOut = u (rng) > 0;
        p.trackBoostDb = wild (-30, 30); p.trackBoostQ = wild (-1, 20); p.trackBoostSemis = wild (-40, 40);
        p.trackReso = wild (-1, 2); p.trackResoDrive = wild (-1, 2); p.trackResoSemis = wild (-40, 40);
        p.pressureCurve = wild (-1, 8); p.pressureThreshold = wild (-1, 2); p.pressureSmoothMs = wild (-10, 300);
        p.glideMs = wild (0, 300); p.mono = u (rng) > 0.6f; p.legato = u (rng) > 0;
        p.cutoffMod.pressure = wild (-3, 3); p.tuneMod.velocity = wild (-48, 48); p.wtPosMod.cc74 = wild (-2, 2);
        p.cutoffMod.slewRise = wild (0, 200);
        engine.voiceFx.filterEnabled = u (rng) > 0; engine.voiceFx.driveEnabled = u (rng) > 0;
        engine.voiceFx.filterCutoffHz = wild (-10, 50000); engine.voiceFx.volKeytrack = wild (-2, 2);

        juce::MidiBuffer midi;
        for (int k = 0; k < 6; ++k)
        {
            // The modulo brings even the enlarged draws back to channels 2 to 16. Notes, wheel and
            // pressure are clamped below for the same reason: MIDI messages need values in range.
            const int ch = 2 + (int) wild (0, 14) % 15;
            midi.addEvent (noteOn (ch, std::clamp ((int) wild (0, 127), 0, 127)), (int) wild (0, block - 1) % block);
            midi.addEvent (juce::MidiMessage::pitchWheel (ch, std::clamp ((int) wild (0, 16383), 0, 16383)), 100);
            midi.addEvent (juce::MidiMessage::channelPressureChange (ch, std::clamp ((int) wild (0, 127), 0, 127)), 200);
            // The note-off draws its own pitch and seldom matches the note above, so held notes
            // pile up and voice stealing is exercised too.
            if (u (rng) > 0.3f)
                midi.addEvent (juce::MidiMessage::noteOff (ch, std::clamp ((int) wild (0, 127), 0, 127)), 300);
        }
        juce::AudioBuffer<float> buf (2, block);
        for (int b = 0; b < 4; ++b)
        {
            buf.clear();
            // Events go into the first of the four blocks; the others let the voices run on under
            // the new parameters.
            juce::MidiBuffer m = b == 0 ? midi : juce::MidiBuffer();
            engine.processBlock (m, buf, block, nullptr, 0);
            ASSERT_TRUE (testsupport::allFinite (buf)) << "round " << round;
            // In-range extremes stack up (+67 dB key gain, +18 dB bell, resonances), so only a
            // runaway is caught here.
            ASSERT_LT (testsupport::peakAbs (buf), 1.0e5f) << "round " << round;
        }
    }
}

TEST_F (Layer, VelocityDepthsSeeFullVelocityWhenVelocityIsOff)
{
    engine.params.ampAttack = 0.001f;
    engine.params.gainMod.velocity = 1.0f;
    // With the fixed gain at zero, the level comes from the velocity depth alone.
    engine.params.gainVca = 0.0f;
    auto play = [this] (bool velOn)
    {
        engine.params.velEnabled = velOn;
        juce::MidiBuffer midi;
        auto m = juce::MidiMessage::noteOn (2, 69, (juce::uint8) 32);
        midi.addEvent (m, 0);
        auto out = synthtest::renderLeft (engine, 10, block, midi);
        juce::MidiBuffer off;
        off.addEvent (juce::MidiMessage::noteOff (2, 69), 0);
        // 40 blocks are 0.43 s, enough for the release to end before the second note is measured
        // from silence.
        synthtest::renderLeft (engine, 40, block, off);
        return testsupport::rms (out.data() + 2048, (int) out.size() - 2048);
    };
    const double withVelocity = play (true);
    const double full = play (false);
    // Velocity 32 gives 32 / 127 = 0.25 of full level. With velocity off, the same note must sound
    // as if played at 127.
    EXPECT_NEAR (withVelocity / full, 32.0 / 127.0, 0.05);
}

TEST (SynthLayerBlocks, ABlockLongerThanPreparedIsRenderedInPiecesWithoutAllocating)
{
    MoogEngine e;
    // 1000 samples need at least eight pieces of at most 128. The second note starts at sample
    // 700, so its position must be converted to one inside a later piece.
    e.prepare (sr, 128);
    synthtest::plainSine (e.params);
    e.params.noiseEnabled = true;
    e.params.noiseMono = true;
    e.params.noiseLevel = 0.5f;
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (2, 69), 0);
    midi.addEvent (noteOn (3, 76), 700);
    juce::AudioBuffer<float> buf (2, 1000);
    buf.clear();
    // This first long block starts both notes and serves as warm-up; the allocation count covers
    // the second one.
    e.processBlock (midi, buf, 1000, nullptr, 0);
    buf.clear();
    juce::MidiBuffer none;
    testsupport::ScopedAllocationCount c;
    e.processBlock (none, buf, 1000, nullptr, 0);
    EXPECT_EQ (c.count(), 0);
    EXPECT_TRUE (testsupport::allFinite (buf));
    // Every piece sounds, the last one included.
    for (int piece = 0; piece < 8; ++piece)
        EXPECT_GT (testsupport::rms (buf.getReadPointer (0) + piece * 125, 125), 0.01) << piece;
    EXPECT_TRUE (e.voice (1)->isActive());
}

TEST_F (Layer, SixtyFourHeldNotesChangingEveryBlockNeverAllocate)
{
    engine.synth.maxPolyphony = 64;
    engine.params.unisonVoices = 3;
    juce::AudioBuffer<float> buf (2, block);
    std::vector<float> fm (block, 0.0f);
    juce::MidiBuffer midi;
    for (int b = 0; b < 12; ++b)
    {
        testsupport::changingNotesBlock (midi, b, block);
        buf.clear();
        testsupport::ScopedAllocationCount c;
        engine.processBlock (midi, buf, block, fm.data(), block);
        // Read before the checks below, whose own messages could allocate and raise the count.
        const long n = c.count();
        // The first two blocks may allocate while storage grows to its working size; after that
        // the count must stay at zero.
        if (b >= 2) EXPECT_EQ (n, 0) << "block " << b;
        // Although the notes change at each block, the number held must stay at 64, so no release
        // is lost and no note is counted twice.
        EXPECT_EQ (engine.synth.getNoteTable().getNumHeldNotes(), 64) << "block " << b;
    }
    EXPECT_TRUE (testsupport::allFinite (buf));
}

TEST_F (Layer, SilenceRequestIsCarriedOutByTheAudioThreadAtItsNextBlock)
{
    // Asked from another thread, the request itself touches no voice; the layer's next block
    // (played or skipped by the road) empties the held notes and stops every voice without tail,
    // allocating nothing. Notes played after that block sound again.
    for (const bool skipped : { false, true })
    {
        juce::MidiBuffer midi;
        for (int k = 0; k < 3; ++k)
            midi.addEvent (noteOn (2 + k, 60 + k * 4), 0);
        synthtest::renderLeft (engine, 2, block, midi);
        ASSERT_EQ (engine.synth.getNoteTable().getNumHeldNotes(), 3);

        std::thread asker ([this] { engine.demanderSilence(); });
        // Joining first makes the request visible to this thread, so the checks below test a
        // finished request that no block has carried out yet.
        asker.join();
        EXPECT_TRUE (engine.voice (0)->isActive()) << "skipped " << skipped;
        EXPECT_EQ (engine.synth.getNoteTable().getNumHeldNotes(), 3);

        juce::AudioBuffer<float> buf (2, block);
        buf.clear();
        juce::MidiBuffer none;
        {
            testsupport::ScopedAllocationCount c;
            // A skipped layer renders nothing, so this call has to carry out the request in place
            // of processBlock.
            if (skipped)
                engine.acknowledgeWhileIdle();
            else
                engine.processBlock (none, buf, block, nullptr, 0);
            EXPECT_EQ (c.count(), 0) << "skipped " << skipped;
        }
        // Runs over all the voices, the fade voices included, since one still fading would be
        // heard as a tail.
        for (int v = 0; v < engine.numVoices(); ++v)
            EXPECT_FALSE (engine.voice (v)->isActive()) << "voice " << v << ", skipped " << skipped;
        EXPECT_EQ (engine.synth.getNoteTable().getNumHeldNotes(), 0);
        if (! skipped)
            EXPECT_EQ (testsupport::peakAbs (buf), 0.0f);

        juce::MidiBuffer again;
        again.addEvent (noteOn (6, 64), 0);
        const auto out = synthtest::renderLeft (engine, 2, block, again);
        EXPECT_GT (testsupport::rms (out.data(), (int) out.size()), 0.01) << "skipped " << skipped;
        synthtest::renderLeft (engine, 1, block);
        // Silences the note just played, so the second pass starts with no held notes and its
        // count of three holds.
        engine.demanderSilence();
        synthtest::renderLeft (engine, 1, block);
    }
}
