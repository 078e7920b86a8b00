/*
 * Checks how the voices of a MoogEngine sound and end, by playing MIDI in 512-sample blocks and
 * reading the output buffer and the voices' getters. Each fixture test gets a newly prepared,
 * seeded engine set to a plain sine. It then changes parameters and calls run, which continues
 * from the state the previous run left, so a note without a note-off is still held in later calls.
 * VoiceSources and VoiceFilterChain are also checked as plain functions, without an engine.
 */
#include "SynthTestHelpers.h"
#include "engines/synth/VoiceFilterChain.h"
#include "engines/synth/VoiceSources.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

using synthtest::noteOn;

namespace
{
constexpr double sr = 48000.0;
constexpr int block = 512;

struct Voice : ::testing::Test
{
    MoogEngine engine;
    juce::AudioBuffer<float> buf { 2, block };
    void SetUp() override
    {
        engine.prepare (sr, block);
        engine.seedRandom (1);   // the free phases and the noise repeat from run to run
        synthtest::plainSine (engine.params);
    }
    // The MIDI goes only into the first block and buf is cleared before each one, so afterwards it
    // holds just the last block: run (x, 4) leaves samples 1536 to 2047 of that call.
    void run (juce::MidiBuffer midi = {}, int blocks = 1)
    {
        for (int b = 0; b < blocks; ++b)
        {
            buf.clear();
            juce::MidiBuffer m = b == 0 ? midi : juce::MidiBuffer();
            engine.processBlock (m, buf, block, nullptr, 0);
        }
    }
    static juce::MidiBuffer one (const juce::MidiMessage& m, int at = 0) { juce::MidiBuffer b; b.addEvent (m, at); return b; }
};
} // namespace

TEST_F (Voice, GlideMovesInBlockStepsAndStartsOnlyAfterAFirstNote)
{
    engine.params.glideMs = 100.0f;
    run (one (noteOn (2, 60)));
    EXPECT_EQ (engine.voice (0)->getGlideRatio(), 1.0f);   // nothing to glide from
    run (one (noteOn (3, 72)));
    // From an octave below: 0.5 x step^512 after the first block, step = exp(ln 2 / 4800).
    EXPECT_NEAR (engine.voice (1)->getGlideRatio(), 0.5 * std::pow (2.0, 512.0 / 4800.0), 1e-4);
    // 100 ms is 4800 samples. Nine more blocks make 5120 in all, so the ratio must have stopped at
    // exactly 1 and not run past it.
    run ({}, 9);
    EXPECT_EQ (engine.voice (1)->getGlideRatio(), 1.0f);

    engine.params.glideMs = 0.4f;
    run (one (noteOn (4, 48)));
    EXPECT_EQ (engine.voice (2)->getGlideRatio(), 1.0f);
}

TEST_F (Voice, PanAndPressureShapeTheOutputGain)
{
    engine.params.pan = -1.0f;
    run (one (noteOn (2, 69)), 4);
    EXPECT_GT (testsupport::rms (buf.getReadPointer (0), block), 0.01);
    EXPECT_EQ (testsupport::rms (buf.getReadPointer (1), block), 0.0);

    engine.params.pan = 0.0f;
    engine.params.pressureSmoothMs = 1.0f;
    run ({}, 4);
    const double soft = testsupport::rms (buf.getReadPointer (0), block);
    EXPECT_NEAR (testsupport::rms (buf.getReadPointer (1), block), soft, soft * 1e-3);
    // The gain is halved at no pressure, so full pressure doubles the level. Eight blocks, 85 ms,
    // give the 1 ms smoothing time to settle.
    run (one (juce::MidiMessage::channelPressureChange (2, 127)), 8);
    const double pressed = testsupport::rms (buf.getReadPointer (0), block);
    EXPECT_NEAR (pressed / soft, 2.0, 0.05);
}

TEST_F (Voice, StopWithoutTailIsImmediateAndRetriggerCrossfades)
{
    // With a long release set, silence in the next block has to come from the stop without a tail.
    engine.params.ampRelease = 2.0f;
    run (one (noteOn (2, 69)), 4);
    engine.synth.turnOffAllVoices (false);
    run();
    EXPECT_EQ (testsupport::peakAbs (buf), 0.0f);
    EXPECT_FALSE (engine.voice (0)->isActive());

    // Mono without legato restarts the sounding voice with random phases: the 4 ms crossfade
    // from the last output keeps the first samples next to it.
    engine.params.mono = true;
    run (one (noteOn (2, 69)), 4);
    const float last = buf.getSample (0, block - 1);
    run (one (noteOn (3, 76)));
    EXPECT_NEAR (buf.getSample (0, 0), last, 0.03f);
    float worst = 0.0f;
    // 192 samples are the 4 ms of the crossfade at 48 kHz; a click inside it would show as a large
    // step between neighbours.
    for (int i = 1; i < 192; ++i)
        worst = std::max (worst, std::abs (buf.getSample (0, i) - buf.getSample (0, i - 1)));
    EXPECT_LT (worst, 0.05f);
}

TEST_F (Voice, AttackHasAOneMillisecondFloorAndReleaseEndsTheVoice)
{
    engine.params.ampAttack = 0.0f;
    engine.params.ampRelease = 0.01f;
    run (one (noteOn (2, 69)));
    // Fully open after one block: layer gain 0.5 x VCA 0.5 x envelope 1 x half gain at no pressure.
    EXPECT_NEAR (engine.voice (0)->getCurrentAmplitude(), 0.125f, 0.01f);
    run (one (juce::MidiMessage::noteOff (2, 69)));
    run();
    EXPECT_FALSE (engine.voice (0)->isActive());
    EXPECT_EQ (testsupport::peakAbs (buf), 0.0f);
}

TEST (VoiceSourcesMath, MipLevelsAndCutoffMapping)
{
    // The expected levels fit 1024 >> level harmonics, taking the first level that does not exceed
    // what fits below half the sample rate: 50.1 gives 32 at level 5, 12.5 gives 8 at level 7, 1.1
    // gives 1 at level 10.
    EXPECT_EQ (VoiceSources::mipLevelFor (440.0 / 44100.0, 1.0), 5);   // 50.1 harmonics
    EXPECT_EQ (VoiceSources::mipLevelFor (0.0, 1.0), 0);
    EXPECT_EQ (VoiceSources::mipLevelFor (1.0 / 4096.0, 1.0), 0);
    EXPECT_EQ (VoiceSources::mipLevelFor (0.45, 1.0), 10);
    EXPECT_EQ (VoiceSources::mipLevelFor (440.0 / 44100.0, 4.0), 7);  // warp factor 4: 12.5 harmonics
    EXPECT_NEAR (VoiceFilterChain::cutoffHz (0.0f), 20.0f, 1e-3);
    EXPECT_NEAR (VoiceFilterChain::cutoffHz (1.0f), 20000.0f, 1.0f);
    // The mapping is exponential, 20 x 1000^x, so the middle is 20 x sqrt (1000) = 632.5.
    // Positions outside 0 to 1 are held to the ends.
    EXPECT_NEAR (VoiceFilterChain::cutoffHz (0.5f), 632.5f, 0.5f);
    EXPECT_NEAR (VoiceFilterChain::cutoffHz (1.15f), 20000.0f, 1.0f);
    EXPECT_EQ (VoiceFilterChain::cutoffHz (-0.3f), 20.0f);
}

TEST_F (Voice, SubOscillatorAndOscillatorTwoSoundAtTheirRatios)
{
    auto& p = engine.params;
    p.osc1Level = 0.0f;
    p.subEnabled = true;
    p.subWave = 0;
    p.subLevel = 1.0f;
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (2, 69), 0);
    auto out = synthtest::renderLeft (engine, 40, block, midi);
    // Forty blocks are 20480 samples: 4096 are skipped and the other 16384 fill the analysis
    // window exactly. 220 Hz is an octave below note 69.
    EXPECT_NEAR (testsupport::peakFrequency (out.data() + 4096, 16384, sr), 220.0, 2.0);

    p.subEnabled = false;
    p.osc2Enabled = true;
    p.osc2Waveform = 1;
    p.osc2Level = 1.0f;
    p.osc2Semis = 7;
    // No MIDI is passed: the note from the first render is still held, so the new settings reach a
    // sounding voice.
    out = synthtest::renderLeft (engine, 40, block);
    EXPECT_NEAR (testsupport::peakFrequency (out.data() + 4096, 16384, sr), 440.0 * std::exp2 (7.0 / 12.0), 3.0);
}

TEST_F (Voice, LegatoKeepsTheOldPressureAsAFloorThatFadesOver150ms)
{
    auto& p = engine.params;
    p.mono = true;
    p.legato = true;
    p.pressureSmoothMs = 1.0f;
    juce::MidiBuffer a;
    a.addEvent (noteOn (2, 60), 0);
    a.addEvent (juce::MidiMessage::channelPressureChange (2, 127), 1);
    run (a, 4);
    EXPECT_GT (engine.voice (0)->getShapedPressure(), 0.95f);

    run (one (noteOn (3, 67)));   // no pressure on the new note
    EXPECT_NEAR (engine.voice (0)->getNoteHz(), 391.995f, 0.01f);
    EXPECT_GT (engine.voice (0)->getShapedPressure(), 0.8f);   // held up by the floor
    run ({}, 15);                                               // 160 ms later
    EXPECT_LT (engine.voice (0)->getShapedPressure(), 0.01f);
}

TEST_F (Voice, OneShotRecordingPlaysOnceAndLoopedRecordingWraps)
{
    auto& p = engine.params;
    p.osc1Level = 0.0f;
    p.noiseEnabled = true;
    p.noiseLevel = 1.0f;
    p.noiseOneShot = true;
    auto rec = std::make_unique<NoiseSample>();
    rec->sampleRate = sr;
    rec->buffer.setSize (1, 700);
    for (int i = 0; i < 700; ++i) rec->buffer.setSample (0, i, 0.5f);
    engine.setNoiseSample (std::move (rec));
    run (one (noteOn (2, 60)));
    const auto first = testsupport::rms (buf.getReadPointer (0) + 100, 400);
    // This block starts at recording sample 512, so the window from 300 on begins at 812, 112
    // samples after the end.
    run();
    const auto second = testsupport::rms (buf.getReadPointer (0) + 300, 212);   // past sample 700
    EXPECT_GT (first, 0.01);
    EXPECT_LT (second, 1e-4);   // only the main filter's tail

    p.noiseOneShot = false;
    // Six blocks are 3072 samples, over four times the recording's 700, so sound in the last one
    // needs the wrap.
    run (one (noteOn (3, 64)), 6);
    EXPECT_GT (testsupport::rms (buf.getReadPointer (0), block), 0.01);
}
