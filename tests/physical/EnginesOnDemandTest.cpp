// A processor whose engines are prepared on demand (the offline renderer's): the engines left off
// are not built, the ones switched on before the render sound exactly as when everything is
// prepared at the start, and an engine switched on without preparation stays silent on the audio
// thread without allocating.
#include "instrument/DriverSide.h"
#include "instrument/EngineDemand.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "engines/dna/DNAEngine.h"
#include "engines/fm/FmEngine.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/sampler/SamplerEngine.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;

/** A processor with every sampler and synth layer off, FM on (or off), prepared eagerly or on demand. */
OwnedProcessor processor (bool onDemand, bool fm = true)
{
    OwnedProcessor p;
    MixerValues mixer (*p);
    for (size_t i = 0; i < 4; ++i)
    {
        mixer.moogActive[i] = false;
        mixer.layerActive[i] = false;
    }
    SoundEngines (*p).fmEngine.params.set (FmIdx::enabled, fm ? 1.0f : 0.0f);
    audioProcessor (*p).setRateAndBufferSizeDetails (rate, block);
    DriverSide (*p).engineDemand.setEnginesPreparedOnDemand (onDemand);
    audioProcessor (*p).prepareToPlay (rate, block);
    return p;
}

/** Chords on channels 2..5 (MPE lower zone), held, then released. */
juce::MidiBuffer chords()
{
    juce::MidiBuffer m;
    const int notes[4] = { 48, 55, 64, 71 };
    for (int k = 0; k < 4; ++k)
    {
        m.addEvent (juce::MidiMessage::noteOn (2 + k, notes[k], (juce::uint8) (70 + 10 * k)), 100 + 40 * k);
        m.addEvent (juce::MidiMessage::noteOff (2 + k, notes[k]), 30000 + 500 * k);
    }
    return m;
}

bool built (const PhysiqueEngine& e) { return e.estPrepare() || ! e.voix.empty() || e.pianoStages.table != nullptr; }

/** Sampler layer 2 with a General MIDI bank, synth layer 3 and FM, switched on after preparing. */
void switchOnLayersAndFm (OndavellProcessor& p)
{
    const auto bank = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    juce::String error;
    SoundEngines engines (p);
    MixerValues mixer (p);
    ASSERT_TRUE (engines.samplerLayers[1].loadSF2 (bank, error)) << error;
    mixer.layerActive[1] = true;
    mixer.moogActive[2] = true;
    engines.fmEngine.params.set (FmIdx::enabled, 1.0f);
}

/** Which sampler layers, synth layers and FM are prepared, in that order. */
std::vector<bool> preparedEngines (OndavellProcessor& p)
{
    const auto& demand = DriverSide (p).engineDemand;
    std::vector<bool> v;
    for (int i = 0; i < 4; ++i) v.push_back (demand.isSamplerLayerPrepared (i));
    for (int i = 0; i < 4; ++i) v.push_back (demand.isSynthLayerPrepared (i));
    v.push_back (demand.isFmPrepared());
    return v;
}
/** A warm-up block, then 20 blocks with a note starting and another ending in each: the
    allocations counted on those blocks and the output's peak. */
std::pair<long, float> notesChangingEveryBlock (juce::AudioProcessor& p)
{
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer quiet;
    p.processBlock (buffer, quiet);
    float peak = 0.0f;
    long allocations = 0;
    for (int n = 0; n < 20; ++n)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (2 + n % 8, 40 + n, (juce::uint8) 100), 0);
        midi.addEvent (juce::MidiMessage::noteOff (2 + (n + 4) % 8, 36 + n), block / 2);
        buffer.clear();
        testsupport::ScopedAllocationCount count;
        p.processBlock (buffer, midi);
        allocations += count.count();
        peak = std::max (peak, testsupport::peakAbs (buffer));
    }
    return { allocations, peak };
}

/** Both processors play the chords for a second, sample for sample alike and not silent. */
void expectSameChords (OndavellProcessor& eager, OndavellProcessor& lazy)
{
    const auto a = testsupport::render (audioProcessor (eager), chords(), rate, block, 1.0);
    const auto b = testsupport::render (audioProcessor (lazy), chords(), rate, block, 1.0);
    ASSERT_GT (testsupport::peakAbs (a), 0.01f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            ASSERT_EQ (a.getSample (c, i), b.getSample (c, i)) << "channel " << c << ", sample " << i;
}

} // namespace

TEST (EnginesOnDemand, EnginesSwitchedOnBeforeTheRenderSoundAsIfPreparedAtTheStart)
{
    // The sax (layer 3's model) and the piano (layer 4's, with its soundboard) play with FM.
    const int playing[2] = { ModelePhysique::sax, ModelePhysique::piano };
    auto eagerOwned = processor (false);
    auto lazyOwned = processor (true);
    SoundEngines eager (*eagerOwned), lazy (*lazyOwned);
    auto& lazyDemand = DriverSide (*lazyOwned).engineDemand;

    for (size_t m = 0; m < lazy.physiqueEngines.size(); ++m)
        EXPECT_FALSE (built (lazy.physiqueEngines[m])) << "model " << m << " is off: nothing built";
    EXPECT_FALSE (lazy.dnaEngine.hasResidualBuffers());
    EXPECT_TRUE (eager.dnaEngine.hasResidualBuffers());

    for (auto* p : { &eager, &lazy })
        for (int m : playing)
            p->physiqueEngines[(size_t) m].params.set (PhysIdx::enabled, 1.0f);
    lazyDemand.prepareEnginesInUse();
    for (size_t m = 0; m < lazy.physiqueEngines.size(); ++m)
    {
        const bool on = m == (size_t) playing[0] || m == (size_t) playing[1];
        EXPECT_EQ (built (lazy.physiqueEngines[m]), on) << "model " << m;
        if (on)
            EXPECT_EQ (lazy.physiqueEngines[m].voix.size(), eager.physiqueEngines[m].voix.size());
    }

    expectSameChords (*eagerOwned, *lazyOwned);

    // Switching DNA on before the render gives its voices their residual buffers.
    lazy.dnaEngine.dnaOn = true;
    lazyDemand.prepareEnginesInUse();
    EXPECT_TRUE (lazy.dnaEngine.hasResidualBuffers());
}

TEST (EnginesOnDemand, AnEngineSwitchedOnWithoutPreparationStaysSilentAndAllocatesNothing)
{
    auto p = processor (true);
    SoundEngines engines (*p);
    DriverSide driver (*p);
    engines.fmEngine.params.set (FmIdx::enabled, 0.0f);
    for (size_t m = 0; m < 4; ++m)   // the four models the layers play by default
        engines.physiqueEngines[m].params.set (PhysIdx::enabled, 1.0f);

    const auto [allocations, peak] = notesChangingEveryBlock (audioProcessor (*p));
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (peak, 0.0f);
    for (size_t m = 0; m < 4; ++m)
    {
        EXPECT_TRUE (engines.physiqueEngines[m].voix.empty());
        EXPECT_EQ (driver.physRenderMs[m], 0.0f);
    }

    // Prepared afterwards (between blocks, on the message thread), the same engines play.
    driver.engineDemand.prepareEnginesInUse();
    juce::MidiBuffer note;
    note.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0);
    const auto out = testsupport::render (audioProcessor (*p), note, rate, block, 0.5);
    EXPECT_GT (testsupport::peakAbs (out), 0.001f);
}

TEST (EnginesOnDemand, LayersAndFmLeftOffStayUnpreparedUntilSwitchedOnAndThenSoundAsIfPreparedAtTheStart)
{
    auto eager = processor (false, false);
    auto lazy = processor (true, false);
    EXPECT_EQ (preparedEngines (*eager), std::vector<bool> (9, true));
    EXPECT_EQ (preparedEngines (*lazy), std::vector<bool> (9, false));

    switchOnLayersAndFm (*eager);
    switchOnLayersAndFm (*lazy);
    DriverSide lazyDriver (*lazy);
    lazyDriver.engineDemand.prepareEnginesInUse();
    const std::vector<bool> switchedOn { false, true, false, false, false, false, true, false, true };
    EXPECT_EQ (preparedEngines (*lazy), switchedOn);

    // The synth layer plays muted: each engine seeds its noise and drift afresh.
    MixerValues (*eager).moogMuted[2] = true;
    MixerValues (*lazy).moogMuted[2] = true;
    expectSameChords (*eager, *lazy);
    EXPECT_GT (lazyDriver.moogRenderMs[2], 0.0f);   // rendered, not skipped

    // A new rate reaches the engines prepared so far; the others still wait.
    audioProcessor (*lazy).prepareToPlay (44100.0, block);
    EXPECT_EQ (preparedEngines (*lazy), switchedOn);
}

TEST (EnginesOnDemand, LayersAndFmSwitchedOnWithoutPreparationStaySilentAndAllocateNothing)
{
    auto p = processor (true, false);
    switchOnLayersAndFm (*p);

    const auto [allocations, peak] = notesChangingEveryBlock (audioProcessor (*p));
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (peak, 0.0f);
    EXPECT_EQ (preparedEngines (*p), std::vector<bool> (9, false));

    DriverSide (*p).engineDemand.prepareEnginesInUse();
    const auto out = testsupport::render (audioProcessor (*p), chords(), rate, block, 0.5);
    EXPECT_GT (testsupport::peakAbs (out), 0.001f);
}
