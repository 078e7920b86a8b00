#include "engines/dna/DNAAnalyzer.h"
#include "engines/dna/DNACalibrator.h"
#include "engines/dna/DNAEngine.h"
#include "engines/dna/DNAFolderWatcher.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "engines/dna/DNAOfflineRenderer.h"
#include "engines/dna/DNASampleImporter.h"
#include "DnaRecordings.h"
#include "DnaTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <sys/stat.h>

namespace
{
using dnatest::middleC;

/** The model-rendered reference of one second (built once). */
const DNACalibrator::Probleme& modelProblem()
{
    static const DNACalibrator::Probleme problem = dnatest::modelProblem (1.0);
    return problem;
}

juce::var json (const juce::File& folder)
{
    return juce::JSON::parse (folder.getChildFile ("instrument.json").loadFileAsString());
}
} // namespace

TEST (DnaCalibrator, UnitCubeMapping)
{
    EXPECT_EQ (DNACalibrator::reglagesCales(), (std::vector<int> { 0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11 }));
    for (const char* name : { "decayScale", "noiseT60Ms", "bodyQScale", "noiseColorHz" })
        EXPECT_TRUE (DNACalibrator::logarithmique (name)) << name;
    for (const char* name : { "fineCents", "levelDb", "hardness", "DecayScale", "" })
        EXPECT_FALSE (DNACalibrator::logarithmique (name)) << name;

    // Round trip through the cube; levelDb is never touched; out-of-range coordinates clamp.
    auto p = middleC();
    p.fineCents = 8.0f;
    p.decayScale = 1.4f;
    const auto x = DNACalibrator::coordonnees (p);
    ASSERT_EQ (x.size(), 11u);
    EXPECT_NEAR (x[0], 0.58, 1e-6);
    EXPECT_NEAR (x[1], std::log (1.4 / 0.25) / std::log (16.0), 1e-6);
    const auto back = DNACalibrator::appliquer (middleC(), x);
    EXPECT_NEAR (back.fineCents, 8.0f, 1e-4f);
    EXPECT_NEAR (back.decayScale, 1.4f, 1e-4f);
    EXPECT_EQ (back.levelDb, -12.0f);
    const auto edges = DNACalibrator::appliquer (middleC(), std::vector<double> (11, 2.0));
    EXPECT_EQ (edges.fineCents, 50.0f);
    EXPECT_NEAR (edges.noiseColorHz, 12000.0f, 0.01f);
    EXPECT_EQ (edges.levelDb, -12.0f);

    const auto steps = DNACalibrator::pasUnitaires();
    EXPECT_NEAR (steps[0], 0.02, 1e-9);                                  // 2 cents of 100
    EXPECT_NEAR (steps[1], std::log (1.05) / std::log (16.0), 1e-9);      // 5 % of decayScale
}

TEST (DnaCalibrator, WorkerThreadRule)
{
    EXPECT_EQ (DNACalibrator::ouvriers (11, 0), 1);
    EXPECT_EQ (DNACalibrator::ouvriers (11, 1), 1);
    EXPECT_EQ (DNACalibrator::ouvriers (11, 2), 1);
    EXPECT_EQ (DNACalibrator::ouvriers (11, 4), 3);
    EXPECT_EQ (DNACalibrator::ouvriers (11, 16), 11);
    EXPECT_EQ (DNACalibrator::ouvriers (80, 16), 15);
    EXPECT_EQ (DNACalibrator::limiteSecondes (0.0), 60.0);
    EXPECT_EQ (DNACalibrator::limiteSecondes (-3.0), 60.0);
    EXPECT_EQ (DNACalibrator::limiteSecondes (12.5), 12.5);
}

TEST (DnaCalibrator, RestartScheduleOnAStallingObjective)
{
    std::atomic<bool> stop { false };
    std::vector<int> populations;
    std::atomic<int> calls { 0 };
    DNACalibrator::Banc banc;
    banc.juge = [&calls] (const DNAParams&) { ++calls; return 1.0; };
    banc.hardwareThreads = 16;
    banc.nouvelOptimiseur = [&] (int lambda)
    {
        populations.push_back (lambda);
        if (populations.size() == 8)
            stop.store (true);
    };
    const auto e = DNACalibrator::calibrer (modelProblem(), 60.0, "cmaes", stop, {}, banc);
    EXPECT_EQ (populations, (std::vector<int> { 11, 22, 11, 44, 11, 80, 11, 80 }));
    EXPECT_EQ (e.generations, 7 * 40);
    EXPECT_EQ (e.tries, calls.load());
    EXPECT_TRUE (e.message.startsWith ("Stopped."));
    EXPECT_EQ (e.bestScore, e.startScore);
    EXPECT_FALSE (e.running);
}

TEST (DnaCalibrator, FirstStepsCutToASteepScoreImproveInTheFirstGeneration)
{
    // A score like the one of an analysed start: one setting sharp as a V whose bottom lies just
    // below the start, another steep around the start, the rest mild. Full-size first steps all
    // score worse; steps cut to each setting's sensitivity find a better point at once.
    const auto& pr = modelProblem();
    const auto x0 = DNACalibrator::coordonnees (pr.startParams);
    DNACalibrator::Banc banc;
    banc.hardwareThreads = 3;
    banc.juge = [&x0] (const DNAParams& p)
    {
        const auto x = DNACalibrator::coordonnees (p);
        double s = 1.0 + 20.0 * std::abs (x[1] - (x0[1] - 0.001)) + 1.0e4 * (x[0] - x0[0]) * (x[0] - x0[0]);
        for (size_t i = 2; i < x.size(); ++i)
            s += 0.1 * (x[i] - x0[i]) * (x[i] - x0[i]);
        return s;
    };
    std::atomic<bool> stop { false };
    const auto e = DNACalibrator::calibrer (pr, 60.0, "cmaes", stop, [&] (const DNACalibrator::Etat& now)
    {
        if (now.generations >= 1)
            stop.store (true);
    }, banc);
    EXPECT_EQ (e.generations, 1);
    EXPECT_LT (e.bestScore, e.startScore);
    EXPECT_LT (std::abs (e.bestParams.fineCents - pr.startParams.fineCents), 0.1f);
}

TEST (DnaCalibrator, OnlyExactlyNelderMeadRunsNelderMead)
{
    for (const auto& [name, nelder] : { std::pair<const char*, bool> { "neldermead", true }, { "NelderMead", false },
                                        { "cmaes", false }, { "", false } })
    {
        std::atomic<bool> stop { false };
        int optimisers = 0;
        std::atomic<int> calls { 0 };
        std::vector<DNACalibrator::Etat> seen;
        DNACalibrator::Banc banc;
        banc.juge = [&calls] (const DNAParams& p) { ++calls; return std::abs (p.fineCents - 8.0) + std::abs (p.hardness - 0.5); };
        banc.hardwareThreads = 3;
        banc.nouvelOptimiseur = [&] (int) { ++optimisers; };
        const auto e = DNACalibrator::calibrer (modelProblem(), 0.3, name, stop,
                                                [&] (const DNACalibrator::Etat& now) { seen.push_back (now); }, banc);
        EXPECT_EQ (optimisers > 0, ! nelder) << name;
        ASSERT_FALSE (seen.empty());
        EXPECT_EQ (seen.front().tries, 1);
        EXPECT_EQ (seen.size(), (size_t) e.generations + 1);
        EXPECT_EQ (e.curve.size(), seen.size());
        EXPECT_LT (e.bestScore, e.startScore) << name;
        EXPECT_NEAR (e.bestParams.fineCents, 8.0f, nelder ? 8.0f : 4.0f) << name;
        EXPECT_EQ (e.tries, calls.load()) << name;
        EXPECT_TRUE (e.message == "Time limit reached." || (nelder && e.message == "Converged.")) << e.message;
    }
}

TEST (DnaCalibrator, ModelRenderedReferenceIsApproachedByBothOptimisers)
{
    const auto& pr = modelProblem();
    for (const char* name : { "cmaes", "neldermead" })
    {
        // A number of renderings, not a time: a loaded machine makes fewer of them in a second.
        std::atomic<bool> stop { false };
        const auto e = DNACalibrator::calibrer (pr, 120.0, name, stop, [&stop] (const DNACalibrator::Etat& s) {
            if (s.tries >= 160)
                stop = true;
        });
        EXPECT_LT (e.bestScore, e.startScore) << name;
        // From 0 toward +8. Nelder-Mead spends its first 12 renderings on the start simplex (one
        // vertex 10 cents sharp), so it may not have moved fineCents yet.
        if (juce::String (name) == "cmaes")
            EXPECT_GT (e.bestParams.fineCents, 0.5f) << name << ", " << e.tries << " tries";
        EXPECT_LE (std::abs (e.bestParams.fineCents - 8.0f), 8.0f) << name << ", " << e.tries << " tries";
        EXPECT_EQ (e.bestParams.levelDb, pr.startParams.levelDb);
        EXPECT_NEAR (DNACalibrator::juger (pr, e.bestParams), e.bestScore, 1e-9) << name;
    }
}

// ---------------------------------------------------------------------------------------------
// Saving

struct DnaCalibrationSaving : ::testing::Test
{
    juce::File folder;
    DNACalibrator::Etat better;

    void SetUp() override
    {
        folder = dnatest::freshFolder ("calibration-saving");
        better.startScore = 2.0;
        better.bestScore = 1.234567;
        better.bestParams = middleC();
        better.bestParams.fineCents = 7.65432f;
        better.bestParams.decayScale = 1.23456f;
    }
    void write (const juce::String& zones)
    {
        folder.getChildFile ("instrument.json").replaceWithText (
            "{\"name\": \"T\", \"zones\": [" + zones + "], \"after\": true}");
    }
    juce::String text() const { return folder.getChildFile ("instrument.json").loadFileAsString(); }
};

TEST_F (DnaCalibrationSaving, BetterResultGoesToEveryZoneOfThatNoteAndLayer)
{
    write ("{\"note\": 60, \"layer\": \"mf\", \"sample\": \"a.wav\", \"calibratedParamsBefore\": {\"x\": 1}},"
           " {\"note\": 60, \"layer\": \"ff\"}, {\"note\": 60.0, \"layer\": \"mf\", \"sample\": \"b.wav\"}, {\"note\": 61, \"layer\": \"mf\"}");
    EXPECT_EQ (DNACalibrator::enregistrer (folder, 60, "mf", better), "   Saved in instrument.json.");
    const auto root = json (folder);
    const auto& zones = *root.getProperty ("zones", {}).getArray();
    for (const int i : { 0, 2 })
    {
        const auto cal = zones[i].getProperty ("calibratedParams", {});
        ASSERT_TRUE (cal.isObject()) << i;
        const auto& props = cal.getDynamicObject()->getProperties();
        ASSERT_EQ (props.size(), 12);
        EXPECT_EQ (props.getName (0).toString(), "fineCents");
        EXPECT_EQ (props.getName (11).toString(), "sympatheticMix");
        EXPECT_EQ ((double) cal.getProperty ("fineCents", {}), 7.654);
        EXPECT_EQ ((double) cal.getProperty ("decayScale", {}), 1.235);
        EXPECT_EQ ((double) cal.getProperty ("levelDb", {}), -12.0);
        EXPECT_EQ ((double) zones[i].getProperty ("score", {}), 1.2346);
    }
    EXPECT_TRUE (zones[0].getProperty ("calibratedParamsBefore", {}).isObject());
    EXPECT_FALSE (zones[1].hasProperty ("calibratedParams"));
    EXPECT_FALSE (zones[3].hasProperty ("score"));
    EXPECT_TRUE ((bool) root.getProperty ("after", {}));
    EXPECT_TRUE (text().contains ("\r\n"));
}

TEST_F (DnaCalibrationSaving, FailuresWriteNothing)
{
    write ("{\"note\": 61, \"layer\": \"mf\"}");
    auto before = text();
    EXPECT_EQ (DNACalibrator::enregistrer (folder, 60, "mf", better), "   NOT SAVED: the zone is no longer in instrument.json.");
    EXPECT_EQ (text(), before);

    for (const char* broken : { "{\"zones\": [", "{\"zones\": 3}", "[1, 2]" })
    {
        folder.getChildFile ("instrument.json").replaceWithText (broken);
        EXPECT_EQ (DNACalibrator::enregistrer (folder, 60, "mf", better), "   NOT SAVED: instrument.json is not valid right now.") << broken;
        EXPECT_EQ (text(), broken);
    }

    write ("{\"note\": 60, \"layer\": \"mf\"}");
    before = text();
    ASSERT_EQ (chmod (folder.getFullPathName().toRawUTF8(), 0555), 0);
    const auto note = DNACalibrator::enregistrer (folder, 60, "mf", better);
    chmod (folder.getFullPathName().toRawUTF8(), 0755);
    if (getuid() != 0)   // root writes anyway
    {
        EXPECT_TRUE (note.startsWith ("   NOT SAVED: ")) << note;
        EXPECT_FALSE (note.contains ("no longer")) << note;
        EXPECT_EQ (text(), before);
    }
}

// ---------------------------------------------------------------------------------------------
// The thread, from the import to the running instrument playing the calibrated record

namespace
{
/** The DNA engine of a running instrument: prepared at 44.1 kHz, switched on, its watcher on
    `folder`. The test stands in for the watcher's timer and the audio thread. */
struct RunningInstrument
{
    DNAEngine engine { false };
    juce::AudioBuffer<float> block { 2, 512 };

    explicit RunningInstrument (const juce::File& folder)
    {
        engine.prepare (44100.0, 512);
        engine.dnaOn = true;
        engine.watcher.surveiller (folder);
        engine.watcher.charger();
        engine.watcher.dispatchPendingMessages();
    }

    /** Two polls of the watcher (a change that held still for one poll is reloaded), then the change
        message delivered to the engine (which queues the automatic analysis). */
    void poll()
    {
        engine.watcher.verifier();
        engine.watcher.verifier();
        engine.watcher.dispatchPendingMessages();
    }

    void waitForAnalysis()
    {
        for (int i = 0; i < 600 && (engine.analysis.etat().running || engine.analysis.isThreadRunning()); ++i)
            juce::Thread::sleep (50);
    }

    /** Key 60 on `channel`, held for `held` blocks, then released until every voice is free;
        `midway` runs between blocks after `at` blocks. The left channel. */
    std::vector<float> play (int channel, int held, const std::function<void()>& midway = {}, int at = -1)
    {
        std::vector<float> out;
        for (int b = 0; b < held + 400; ++b)
        {
            if (b == at && midway)
                midway();
            juce::MidiBuffer midi;
            if (b == 0) midi.addEvent (juce::MidiMessage::noteOn (channel, 60, (juce::uint8) 100), 0);
            if (b == held) midi.addEvent (juce::MidiMessage::noteOff (channel, 60), 0);
            engine.prendreInstrument();
            engine.processBlock (block, midi, 512);
            out.insert (out.end(), block.getReadPointer (0), block.getReadPointer (0) + 512);
            if (b > held && voice() == nullptr)
                break;
        }
        return out;
    }

    /** The voice sounding, if any. */
    const DNAVoice* voice() const
    {
        for (auto* v : engine.voices)
            if (v->isActive()) return v;
        return nullptr;
    }
};
} // namespace

TEST (DnaCalibratorThread, ImportedZoneIsAnalysedCalibratedAndPlayedByTheRunningInstrument)
{
    const auto folder = dnatest::freshFolder ("calibration-thread");
    const auto drop = dnatest::freshFolder ("calibration-thread-drop").getChildFile ("c4.wav");
    ASSERT_TRUE (dnatest::writeWav (drop, modelProblem().reference, 44100.0));
    folder.getChildFile ("instrument.json").replaceWithText (dnatest::instrumentText (""));
    RunningInstrument running (folder);
    ASSERT_TRUE (running.engine.watcher.lastLoadOk) << running.engine.watcher.message;

    // Imported into the running instrument's folder; the watcher reloads, the engine analyses the
    // new zone, the watcher reloads again.
    const auto bilan = DNASampleImporter::importer (*running.engine.slot.courant(), { drop.getFullPathName() });
    ASSERT_EQ (bilan.imported, juce::StringArray ("c4.wav -> C4 (60) mf")) << bilan.refused.joinIntoString ("|");
    running.poll();
    ASSERT_EQ (running.engine.slot.courant()->zones.size(), 1u);
    EXPECT_EQ (running.engine.autoAnalysed.size(), 1);   // the new zone went to the analysis
    running.waitForAnalysis();
    running.poll();
    ASSERT_TRUE (running.engine.slot.courant()->zoneParams[0].valid) << running.engine.slot.courant()->zoneStatus[0];
    EXPECT_FALSE (running.engine.analysis.isThreadRunning());   // nothing left to analyse

    // Settings hand-set far from the recording (35 cents flat, decays far too short), so that the
    // first generations of the calibration beat them.
    ASSERT_TRUE (DNAInstrumentLoader::modifier (folder, [] (juce::var& root)
    {
        root.getProperty ("zones", {})[0].getDynamicObject()->setProperty (
            "calibratedParams", juce::JSON::parse ("{\"fineCents\": -35, \"decayScale\": 0.5}"));
        return true;
    }).wasOk());
    running.poll();
    const auto analysed = running.engine.slot.courant();
    ASSERT_EQ (analysed->zoneParams[0].fineCents, -35.0f);

    // The note as it plays before the calibration, twice alike.
    const int held = 40;
    const auto before = running.play (2, held);
    ASSERT_GT (*std::max_element (before.begin(), before.end()), 0.001f);
    ASSERT_EQ (running.play (3, held), before);

    auto& cal = running.engine.calibration;
    EXPECT_FALSE (cal.lancer (nullptr, 0));
    EXPECT_FALSE (cal.lancer (analysed, 1));
    EXPECT_FALSE (cal.lancer (analysed, -1));
    auto unplayable = std::make_shared<DNAInstrument> (*analysed);
    unplayable->zoneParams[0].valid = false;
    EXPECT_FALSE (cal.lancer (unplayable, 0));
    EXPECT_FALSE (cal.isThreadRunning());

    ASSERT_TRUE (cal.lancer (analysed, 0));
    EXPECT_FALSE (cal.lancer (analysed, 0));   // one at a time
    // Wait for a few generations that beat the start, then stop.
    for (int i = 0; i < 1200; ++i)
    {
        const auto e = cal.etat();
        if (e.generations >= 2 && e.bestScore < e.startScore)
            break;
        juce::Thread::sleep (50);
    }
    const auto during = cal.etat();
    EXPECT_TRUE (during.running);
    EXPECT_TRUE (during.message.startsWith ("Calibrating: ")) << during.message;
    ASSERT_LT (during.bestScore, during.startScore);
    cal.stopRequested.store (true);
    ASSERT_TRUE (cal.waitForThreadToExit (60000));
    const auto e = cal.etat();
    EXPECT_FALSE (e.running);
    EXPECT_TRUE (e.message.startsWith ("Stopped.  ")) << e.message;
    EXPECT_TRUE (e.message.endsWith (".   Saved in instrument.json.")) << e.message;
    EXPECT_LE (e.generations, during.generations + 1);   // stopped within one generation

    // A note already sounding when the watcher publishes the calibrated instrument keeps the record
    // it took at its start: it sounds exactly as before, reload or not.
    std::shared_ptr<const DNAInstrument> calibrated;
    DNAParams sounding;
    const auto across = running.play (4, held, [&]
    {
        running.poll();
        calibrated = running.engine.slot.courant();
        sounding = running.voice()->record();
    }, held / 2);
    ASSERT_NE (calibrated, analysed);
    EXPECT_EQ (running.engine.blockInstrument, calibrated.get());
    EXPECT_EQ (across, before);
    EXPECT_EQ (sounding.fineCents, analysed->zoneParams[0].fineCents);
    EXPECT_EQ (sounding.decayScale, analysed->zoneParams[0].decayScale);

    // The reloaded instrument holds the calibrated record, and the next note plays it.
    const auto& zone = calibrated->zones[0];
    EXPECT_NEAR ((double) zone.score.value_or (-1.0), std::round (e.bestScore * 10000.0) / 10000.0, 1e-9);
    EXPECT_NEAR (calibrated->zoneParams[0].fineCents, e.bestParams.fineCents, 0.0006f);
    EXPECT_NEAR (calibrated->zoneParams[0].decayScale, e.bestParams.decayScale, 0.0006f);
    DNAParams next;
    const auto after = running.play (5, held, [&] { next = running.voice()->record(); }, 1);
    EXPECT_EQ (next.fineCents, calibrated->zoneParams[0].fineCents);
    EXPECT_EQ (next.decayScale, calibrated->zoneParams[0].decayScale);
    EXPECT_EQ (next.hardness, calibrated->zoneParams[0].hardness);
    EXPECT_NE (after, before);

    // Nothing better than the start: the file stays byte for byte.
    const auto text = folder.getChildFile ("instrument.json").loadFileAsString();
    auto same = e;
    same.bestScore = same.startScore;
    EXPECT_EQ (DNACalibrator::conclure (folder, 60, "mf", same), "   Nothing better than the start: nothing saved.");
    EXPECT_EQ (folder.getChildFile ("instrument.json").loadFileAsString(), text);
}
