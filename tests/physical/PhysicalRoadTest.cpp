/*
 * Drives the whole processor, or for one test a bare PhysiqueEngine, to check how four layer
 * strips share the physical engines. A test picks a model per strip in layerPhysModel, switches
 * engines on through their params, then runs blocks; the driver publishes the bound models, render
 * times and pending latency that the tests read back. Settings reach the sound only through a
 * processed block, so reads come after at least one call to bloc or processBlock. The later tests
 * put the same path under stress with allocation counting, extreme values, a second writing thread
 * and MIDI files.
 */
#include "instrument/DriverSide.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PhysicalRoad.h"
#include "instrument/PhysicalSide.h"
#include "instrument/SoundEngines.h"
#include "effects/FxSlotChain.h"
#include "engines/fm/FmEngine.h"
#include "engines/physical/MoteursPhysiques.h"
#include "effects/FxSlotType.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <random>
#include <thread>
#include "effects/FxSlotParams.h"

using namespace PhysIdx;

namespace
{
/** A processor with only physical layers playing. */
struct Road
{
    // The other sound sources are switched off before prepareToPlay, so a peak measured in b comes
    // from the physical engines alone. One block is 512 samples at 48 kHz, about 10.7 ms.
    Road()
    {
        for (size_t i = 0; i < 4; ++i)
        {
            mixer.moogActive[i] = false;
            mixer.layerActive[i] = false;
        }
        engines.fmEngine.params.set (FmIdx::enabled, 0.0f);
        p.setRateAndBufferSizeDetails (48000.0, 512);
        p.prepareToPlay (48000.0, 512);
    }
    // The MIDI buffer is taken by value because processBlock needs a modifiable one, so a caller
    // can send the same buffer again. Clearing b first means that after the call it holds this
    // block and nothing older.
    void bloc (juce::MidiBuffer m = {})
    {
        b.clear();
        p.processBlock (b, m);
    }
    // Renders one block itself, with the note at sample 0; a test that goes on to call bloc is
    // already past the attack block.
    void note (int n, int canal = 2)
    {
        juce::MidiBuffer m;
        m.addEvent (juce::MidiMessage::noteOn (canal, n, (juce::uint8) 100), 0);
        bloc (m);
    }
    // Counts the sounding voices of one model's engine, whichever strips play that model.
    int actives (int modele)
    {
        int n = 0;
        for (auto* v : engines.physiqueEngines[(size_t) modele].voix)
            n += v->isActive() ? 1 : 0;
        return n;
    }
    // Must stay the first member: the reference and the views below are initialised from it in
    // declaration order, and they are destroyed before it.
    OwnedProcessor owned;
    juce::AudioProcessor& p = audioProcessor (*owned);
    SoundEngines engines { *owned };
    MixerValues mixer { *owned };
    PhysicalSide physical { *owned };
    DriverSide driver { *owned };
    juce::AudioBuffer<float> b { 2, 512 };
};
} // namespace

TEST (PhysicalRoad, SharedModelsRenderOnceUnderTheFirstStrip)
{
    Road r;
    // Strips 0 and 1 share model 0, strips 2 and 3 share model 1. Only engine 0 is enabled below,
    // so whatever sounds comes from the shared model.
    for (size_t i = 0; i < 4; ++i)
        r.physical.layerPhysModel[i] = i < 2 ? 0 : 1;
    r.engines.physiqueEngines[0].params.set (enabled, 1);
    r.note (60);
    for (int i = 0; i < 3; ++i)
        r.bloc();
    // Peak of the fourth block: note rendered the first and the loop three more.
    const float seul = testsupport::peakAbs (r.b);
    EXPECT_GT (seul, 0.0f);
    EXPECT_GT (r.driver.physRenderMs[0], 0.0f);
    // Exactly zero, not just small: a strip that shares an engine already rendered by an earlier
    // strip gets no render time of its own.
    EXPECT_EQ (r.driver.physRenderMs[1], 0.0f);

    // The second strip has no effect: its volume at 0 changes nothing, the first strip's does.
    r.mixer.physVolume[1] = 0.0f;
    r.bloc();
    EXPECT_GT (testsupport::peakAbs (r.b), 0.0f);
    // The very next block must be exactly silent, so a gain ramp running from the old volume to 0
    // inside that block would fail here.
    r.mixer.physVolume[0] = 0.0f;
    r.bloc();
    EXPECT_EQ (testsupport::peakAbs (r.b), 0.0f);
}

TEST (PhysicalRoad, ModelsTwoTwoFiveFiveRenderTwoEngines)
{
    Road r;
    const int modeles[4] = { 2, 2, 5, 5 };
    for (size_t i = 0; i < 4; ++i)
        r.physical.layerPhysModel[i] = modeles[i];
    r.engines.physiqueEngines[2].params.set (enabled, 1);
    r.engines.physiqueEngines[5].params.set (enabled, 1);
    r.bloc();
    r.bloc();
    // Binding and rendering are separate: strip 1 is still bound to model 2 although strip 0
    // carries the render, hence the zero time on the next line.
    EXPECT_EQ (r.driver.physicalRoad().boundModel (1), 2);
    EXPECT_EQ (r.driver.physRenderMs[1], 0.0f);
    EXPECT_EQ (r.driver.physRenderMs[3], 0.0f);
    // No note is played; the enabled engines must take render time all the same. Only the sum is
    // tested, so one of the two timings may read zero.
    EXPECT_GT (r.driver.physRenderMs[0] + r.driver.physRenderMs[2], 0.0f);
}

TEST (PhysicalRoad, MovingALayerStopsAnEngineOnlyWhenNoLayerPlaysIt)
{
    // In the false pass strip 1 plays model 1, so moving strip 0 away leaves engine 0 without it;
    // in the true pass strip 1 still plays model 0 and the voice must survive.
    for (bool autreCouche : { false, true })
    {
        Road r;
        r.physical.layerPhysModel[0] = 0;
        r.physical.layerPhysModel[1] = autreCouche ? 0 : 1;
        r.engines.physiqueEngines[0].params.set (enabled, 1);
        // A long decay keeps the note ringing, so a count of zero after the move comes from the
        // move and not from the note fading out.
        r.engines.physiqueEngines[0].params.set (aDecay, 20);
        r.note (60);
        r.bloc();
        // Without a voice sounding before the move, the false pass would succeed for no reason.
        ASSERT_GT (r.actives (0), 0);
        r.physical.layerPhysModel[0] = 4;
        r.bloc();
        EXPECT_EQ (r.actives (0) > 0, autreCouche);
    }
    // A negative model plays nothing and binds no engine.
    Road r;
    r.physical.layerPhysModel[0] = -1;
    r.physical.layerPhysModel[1] = 9;
    r.bloc();
    EXPECT_EQ (r.driver.physicalRoad().boundModel (0), -1);
    // The two ends are treated differently: a model above the range is brought down to the last
    // one, 9 to 6, while a negative one stays unbound at -1.
    EXPECT_EQ (r.driver.physicalRoad().boundModel (1), 6);
}

TEST (PhysicalRoad, AChainLatencyCountsOnlyWhileInUse)
{
    Road r;
    auto& slot = r.engines.physiqueEngines[0].fx.slots[0];
    int type = -1;
    // Looks for the first type that reports latency and leaves the slot set to it, since the loop
    // ends as soon as type is found. The reset comes first in each pass, so nothing set for the
    // previous type carries over and the four writes after it are kept.
    for (int t = 1; t < kFxSlotTypeCount && type < 0; ++t)
    {
        slot.resetToDefaults();
        slot.type = t;
        slot.enabled = true;
        slot.proEq.phase = 2;   // the Zav AV's linear phase has latency
        if (r.engines.physiqueEngines[0].fx.latence() > 0)
            type = t;
    }
    if (type < 0)
        GTEST_SKIP() << "no effect type with latency";
    r.physical.layerPhysModel[0] = 0;
    r.bloc();
    // Engine 0 is bound here but still switched off, so its chain must add nothing to the master
    // chain's latency. Enabling it below adds exactly its own figure.
    EXPECT_EQ (r.driver.pendingLatency.load(), r.engines.masterFxChain.latence());
    r.engines.physiqueEngines[0].params.set (enabled, 1);
    r.bloc();
    EXPECT_EQ (r.driver.pendingLatency.load(), r.engines.masterFxChain.latence() + r.engines.physiqueEngines[0].fx.latence());
}

TEST (PhysicalRoad, NoAllocationWithFourBoundEnginesAndSixteenVoices)
{
    Road r;
    for (size_t i = 0; i < 4; ++i)
    {
        r.physical.layerPhysModel[i] = (int) i;
        r.engines.physiqueEngines[i].params.set (enabled, 1);
    }
    // Turns on bow, buzz, body and sympathetic resonance, and gives the cutoff a pressure depth
    // with the filter on, which makes the filter run per voice, so these paths are covered by the
    // count too.
    auto& obj = r.engines.physiqueEngines[0].params;
    obj.set (bowLevel, 0.5f);
    obj.set (buzz, 0.5f);
    obj.set (bodyType, 1);
    obj.set (bodySympa, 0.5f);
    obj.mods[outCutoff].pressure.store (100.0f);
    obj.set (outFilter, 1);
    juce::MidiBuffer m;
    // Sixteen notes over fifteen channels: v = 0 to 14 take channels 2 to 16, v = 15 comes back to
    // channel 2. Keys run from 36 to 81 in steps of 3.
    for (int v = 0; v < 16; ++v)
        m.addEvent (juce::MidiMessage::noteOn (2 + v % 15, 36 + 3 * v, (juce::uint8) 100), 0);
    r.bloc (m);
    for (int i = 0; i < 4; ++i)
        r.bloc();
    // Filled before counting starts, because adding events to a MidiBuffer allocates.
    juce::MidiBuffer off;
    for (int v = 0; v < 16; ++v)
        off.addEvent (juce::MidiMessage::noteOff (2 + v % 15, 36 + 3 * v), 0);
    long allocations = 0;
    {
        testsupport::ScopedAllocationCount compte;
        // Calls processBlock directly: bloc would copy the filled MIDI buffer, and that allocation
        // would be counted. The five blocks already run serve as warm-up, and the same sixteen
        // notes are struck again here.
        r.p.processBlock (r.b, m);
        for (int i = 0; i < 4; ++i)
        {
            juce::MidiBuffer vide;
            r.p.processBlock (r.b, vide);
        }
        r.p.processBlock (r.b, off);
        // Read while the counter is still in scope; the expectations stay outside it so that the
        // test library's own allocations are not counted.
        allocations = compte.count();
    }
    EXPECT_EQ (allocations, 0);
    EXPECT_TRUE (testsupport::allFinite (r.b));
}

TEST (PhysicalRoad, EveryRowAtItsExtremesWithRandomDepthsStaysFiniteAndBounded)
{
    // The fixed seed gives the same depths on every run of a given build, so a failing case can be
    // repeated.
    std::mt19937 hasard (1234);
    std::uniform_real_distribution<float> profondeur (-2.0f, 2.0f);
    for (int modele : { 0, 1 })
        for (int cas = 0; cas < 3; ++cas)
        {
            PhysiqueEngine e (modele);
            e.prepare (48000.0, 256);
            // Starts at 1 because row 0 is the enabled switch, which is set on its own after the
            // loop. Cases 0, 1 and 2 put the rows at their minimum, maximum and midpoint.
            for (int i = 1; i < PhysiqueParams::nombre; ++i)
            {
                const auto& d = PhysiqueParams::desc (i);
                e.params.set (i, cas == 0 ? d.minimum : cas == 1 ? d.maximum : 0.5f * (d.minimum + d.maximum));
                if (d.modulatable)
                {
                    // Depths reach twice the full range of the row either way. For outCutoff, 20
                    // to 20000, that is up to 39960 up or down, far past both limits.
                    const float ampleur = (d.maximum - d.minimum);
                    e.params.mods[(size_t) i].pressure.store (profondeur (hasard) * ampleur);
                    e.params.mods[(size_t) i].velocity.store (profondeur (hasard) * ampleur);
                }
            }
            e.params.set (enabled, 1);
            juce::AudioBuffer<float> b (2, 256);
            juce::MidiBuffer m;
            for (int v = 0; v < 6; ++v)
                m.addEvent (juce::MidiMessage::noteOn (2 + v, 30 + 15 * v, (juce::uint8) 110), 0);
            // Only the voice on channel 2 receives pressure, from sample 10, so the pressure
            // depths start to act in the middle of a block.
            m.addEvent (juce::MidiMessage::channelPressureChange (2, 100), 10);
            for (int i = 0; i < 40; ++i)
            {
                e.processBlock (b, m);
                // The notes are sent once; the other 39 blocks let them ring, about 0.21 s in
                // total.
                m.clear();
                ASSERT_TRUE (testsupport::allFinite (b)) << modele << " case " << cas;
                // The limiter bound times the largest output level (+12 dB, and the objects trim).
                ASSERT_LE (testsupport::peakAbs (b), 4.0f) << modele << " case " << cas;
            }
        }
}

TEST (PhysicalRoad, ResetsAndWritesFromAnotherThreadWhileBlocksRun)
{
    Road r;
    r.physical.layerPhysModel[0] = 0;
    r.physical.layerPhysModel[1] = 1;
    std::atomic<bool> fini { false };
    // Writes parameters, per-key values and depths while the main thread renders, alternating
    // between the engines of models 0 and 1, the two set on strips 0 and 1. The engines are
    // switched on from this thread as well.
    std::thread editeur ([&]
    {
        int k = 0;
        while (! fini.load())
        {
            auto& e = r.engines.physiqueEngines[(size_t) (k % 2)];
            e.params.set (enabled, 1);
            e.params.set (aDecay, (float) (k % 20) + 0.1f);
            e.parNote.ecrire (k % 39, 21 + k % 88, 0.01f * (float) (k % 7));
            e.params.mods[gain].pressure.store (0.1f * (float) (k % 3));
            // Multiples of 50 are even, so the silence request always goes to engine 0 while
            // engine 1 keeps its voices.
            if (k % 50 == 0)
                e.demanderSilence();
            ++k;
        }
    });
    for (int i = 0; i < 200; ++i)
    {
        juce::MidiBuffer m;
        if (i % 10 == 0)
            m.addEvent (juce::MidiMessage::noteOn (2 + i % 15, 40 + i % 40, (juce::uint8) 90), 0);
        r.bloc (m);
        ASSERT_TRUE (testsupport::allFinite (r.b));
    }
    fini = true;
    editeur.join();
}

TEST (PhysicalRoad, SoakOfGeneralMidiFiles)
{
    const juce::File dossier ("/usr/share/games/openttd/baseset/openmsx");
    if (! dossier.isDirectory())
        GTEST_SKIP() << "openttd-openmsx is not installed";
    auto fichiers = dossier.findChildFiles (juce::File::findFiles, false, "*.mid");
    // Sorted so that a model gets the same file on each run with the same folder: the model number
    // is also the file index, 0, 1 or 3.
    fichiers.sort();
    ASSERT_FALSE (fichiers.isEmpty());
    for (int modele : { 0, 1, 3 })   // objects, electric piano, acoustic piano
    {
        Road r;
        r.physical.layerPhysModel[0] = modele;
        r.engines.physiqueEngines[(size_t) modele].params.set (enabled, 1);
        juce::MidiFile mf;
        juce::FileInputStream in (fichiers[modele]);
        ASSERT_TRUE (mf.readFrom (in));
        // Needed because the block end below is in seconds, while a freshly read file has its
        // times in ticks.
        mf.convertTimestampTicksToSeconds();
        juce::MidiMessageSequence seq;
        for (int t = 0; t < mf.getNumTracks(); ++t)
            seq.addSequence (*mf.getTrack (t), 0.0);
        // The tracks were merged one after another; the walk below stops at the first event past
        // the block, so it needs them in time order.
        seq.sort();
        int suivant = 0;
        for (int blocIndex = 0; blocIndex < 900; ++blocIndex)   // about 10 s
        {
            juce::MidiBuffer m;
            const double fin = (blocIndex + 1) * 512.0 / 48000.0;
            // Takes the events due before the end of this block: block 0 ends at 0.01067 s, so an
            // event at 0.011 s waits for block 1. They are all placed at sample 0, up to one block
            // early. suivant carries over between blocks, so no event is sent twice, and it also
            // moves past the meta events that are left out.
            while (suivant < seq.getNumEvents() && seq.getEventPointer (suivant)->message.getTimeStamp() < fin)
            {
                const auto& msg = seq.getEventPointer (suivant)->message;
                if (! msg.isMetaEvent())
                    m.addEvent (msg, 0);
                ++suivant;
            }
            r.bloc (m);
            ASSERT_TRUE (testsupport::allFinite (r.b)) << fichiers[modele].getFileName();
            ASSERT_LE (testsupport::peakAbs (r.b), 4.0f);
        }
    }
}

TEST (PhysicalRoad, EngineMeterMeasuresEveryBlockOfAnOfflineRender)
{
    // An offline render feeds no meters of its own (no page reads them); the engine's meter still
    // measures every enabled block.
    Road r;
    r.driver.feedMeters = false;
    r.physical.layerPhysModel[0] = ModelePhysique::guitar;
    auto& e = r.engines.physiqueEngines[ModelePhysique::guitar];
    e.params.set (enabled, 1);
    r.note (52);
    for (int i = 0; i < 20; ++i)
        r.bloc();
    EXPECT_GT (testsupport::peakAbs (r.b), 0.0f);
    // -70 is what the meter reads for an engine switched off, so anything above it shows that
    // blocks were measured.
    EXPECT_GT (e.vumetre.getLufs(), -70.0f);
    EXPECT_GT (e.vumetre.takePeak(), 0.0f);
}
