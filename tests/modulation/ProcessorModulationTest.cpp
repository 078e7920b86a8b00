/*
 * Sends whole blocks through a complete processor and checks where the modulation arrives: the
 * static live values, the effect chain contexts, the synth layers and the tuner. Apart from the
 * tuning test, which needs no audio, each test sets its records on a PreparedProcessor, queues any
 * MIDI, calls block() and reads the results. Settings must be in place before block(), because
 * that call takes them through the road and empties the MIDI buffer.
 */
#include "instrument/FrontPanelSide.h"
#include "instrument/ModulationRecords.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PerformanceSide.h"
#include "instrument/SoundEngines.h"
#include "core/modulation/GlobalModulation.h"
#include "core/midi/MicrotonalTuning.h"
#include "effects/FxSlotChain.h"
#include "engines/fm/FmEngine.h"
#include "engines/synth/MoogEngine.h"
#include "instrument/EcouteHote.h"
#include "core/metering/PitchAnalyzer.h"
#include "core/realtime/LiveSources.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
struct PreparedProcessor
{
    // Comes first because the members below are built from it: members are constructed in
    // declaration order and destroyed in reverse, so the processor outlives everything that refers
    // to it.
    OwnedProcessor owned;
    juce::AudioProcessor& p = audioProcessor (*owned);
    ModulationRecords mod { *owned };
    PerformanceSide perf { *owned };
    FrontPanelSide front { *owned };
    SoundEngines engines { *owned };
    juce::AudioBuffer<float> buffer { 2, 512 };
    juce::MidiBuffer midi;
    PreparedProcessor()
    {
        // prepareToPlay does not store the rate and block size in the JUCE base class, so
        // getSampleRate() would not know them without this call.
        p.setRateAndBufferSizeDetails (48000.0, 512);
        p.prepareToPlay (48000.0, 512);
    }
    void block()
    {
        // Nothing clears the samples, so a block starts with the previous output as its input. The
        // silence check after stop() relies on the processor overwriting it.
        buffer.setSize (2, 512, false, false, true);
        p.processBlock (buffer, midi);
        midi.clear();
    }
};
} // namespace

TEST (ProcessorModulation, TheRoadRunsTheGlobalModulationAndFillsTheContexts)
{
    PreparedProcessor pp;
    pp.mod.modEnvs[0].attack = 0.0f;
    // Wave 4 is a square that is 1 for the first half of its cycle, so the context can be compared
    // with exactly 1.
    pp.mod.modLfos[1].wave = 4;
    // Index 1 is MIDI channel 2, the channel of the note-on queued below.
    pp.front.mpeChannels[1].note = 72;
    pp.front.mpeChannels[1].velocity = 0.5f;
    pp.perf.modWheelValue = 0.25f;
    pp.midi.addEvent (juce::MidiMessage::noteOn (2, 72, 0.5f), 0);
    pp.block();

    EXPECT_EQ (pp.front.lastPlayedNote.load(), 72);
    EXPECT_EQ (pp.front.noteOnCounter.load(), 1);
    EXPECT_EQ (pp.perf.globalMod.envEngine.level (0), 1.0f);
    EXPECT_EQ (EnvLiveSource::value[0].load(), 1.0f);
    // Key tracking is (note - 60) / 60, so note 72 gives 12 / 60 = 0.2.
    EXPECT_NEAR (MpeLiveSource::keyTrack.load(), 0.2f, 1e-6f);
    const auto& ctx = pp.engines.masterFxChain.context;
    EXPECT_EQ (ctx.noteCount.load(), 1);
    EXPECT_EQ (ctx.modWheel.load(), 0.25f);
    EXPECT_EQ (ctx.lfo[1].load(), 1.0f);
    EXPECT_EQ (ctx.bpm.load(), 120.0);
    EXPECT_EQ (pp.engines.synthLayers[2].chain.context.noteCount.load(), 1);
    EXPECT_EQ (pp.engines.fmEngine.fx.context.noteCount.load(), 1);
}

TEST (ProcessorModulation, RoutesReachEverySynthLayer)
{
    PreparedProcessor pp;
    auto& route = pp.mod.routeSlots[0];
    route.active = true;
    route.source = RoutingMatrix::srcModWheel;
    route.dest = RoutingMatrix::dstSynthEnvAmt;
    route.amount = 0.5f;
    pp.perf.modWheelValue = 1.0f;
    pp.block();
    for (auto& layer : pp.engines.synthLayers)
    {
        // Wheel 1 times amount 0.5. The cutoff has no route and must stay at 0.
        EXPECT_EQ (layer.params.routeEnvAmt.load(), 0.5f);
        EXPECT_EQ (layer.params.routeCutoff.load(), 0.0f);
    }
}

TEST (ProcessorModulation, AuditionIsMixedAndTheTunerHearsIt)
{
    PreparedProcessor pp;
    juce::AudioBuffer<float> tone (1, 48000);
    for (int i = 0; i < tone.getNumSamples(); ++i)
        tone.setSample (0, i, 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * i / 44100.0));
    pp.front.auditionPlayer.jouer (&pp, tone, 44100.0);   // 440 Hz at its own rate on a 48 kHz device
    // Eight blocks are 4,096 samples, past the 2,048 new ones the analyzer waits for. Played
    // without rate conversion, the tone would be about 147 cents sharp.
    for (int b = 0; b < 8; ++b) pp.block();
    EXPECT_GT (testsupport::rms (pp.buffer.getReadPointer (0), 512), 0.2);
    EXPECT_NEAR (testsupport::rms (pp.buffer.getReadPointer (1), 512), testsupport::rms (pp.buffer.getReadPointer (0), 512), 1e-6);

    pp.front.pitchAnalyzer.runAnalysis (69);
    EXPECT_TRUE (pp.front.pitchAnalyzer.valid.load());
    EXPECT_NEAR (pp.front.pitchAnalyzer.cents.load(), 0.0f, 3.0f);

    pp.front.auditionPlayer.stop();
    pp.block();
    EXPECT_EQ (testsupport::peakAbs (pp.buffer), 0.0f);
}

TEST (ProcessorModulation, TuningIsHandedOverOnlyWhenOn)
{
    OwnedProcessor owned;
    PerformanceSide p (*owned);
    ASSERT_TRUE (p.tuning.setSclText (MicrotonalTuning::scaleTET (19)));
    p.propagateTuning();
    // A loaded scale alone changes nothing: the pointer stays null until the tuning is enabled.
    EXPECT_EQ (p.tuningInUse.load(), nullptr);
    p.tuning.enabled = true;
    p.propagateTuning();
    EXPECT_EQ (p.tuningInUse.load(), &p.tuning);
}

TEST (ProcessorModulation, NoAllocationInTheRoadAfterWarmUp)
{
    PreparedProcessor pp;
    for (auto& l : pp.mod.modLfos) l.trigMode = 1;
    pp.mod.routeSlots[0].active = true;
    pp.mod.routeSlots[0].source = RoutingMatrix::srcMacro1;
    pp.mod.routeSlots[0].dest = RoutingMatrix::dstLfo1Depth;
    pp.midi.ensureSize (1024);
    pp.block();
    pp.block();
    for (int b = 0; b < 20; ++b)
    {
        // Every third block empties channel 3, so the counted blocks cover resting, newly played
        // and held notes.
        pp.front.mpeChannels[2].note = (b % 3 == 0) ? -1 : 60 + b;
        if (b % 3 == 1) pp.midi.addEvent (juce::MidiMessage::noteOn (3, 60 + b, 0.8f), 0);
        // Starts after the note has been queued, so only the processor's own block is counted.
        testsupport::ScopedAllocationCount count;
        pp.block();
        EXPECT_EQ (count.count(), 0) << b;
    }
}
