/*
 * Runs DNAAnalysisJob on real folders: each test writes WAV samples and an instrument.json, queues
 * zone indices with lancer, waits for the thread, then reads the state, the files under analysis/
 * and the JSON on disk. The job works from the DNAInstrument in memory but stores its results in
 * the JSON file, and several tests make the two differ on purpose. Others cover stopping, edits
 * made to the JSON while the job runs, and the rounding of the stored dna object. The last one
 * goes through DNAEngine, which queues zones by itself when an instrument is published.
 */
#include "engines/dna/DNAAnalysisJob.h"
#include "engines/dna/DNAAnalyzer.h"
#include "engines/dna/DNAEngine.h"
#include "engines/dna/DNAFolderWatcher.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "DnaSynth.h"
#include "DnaTestSupport.h"
#include "DnaRecordings.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <chrono>
#include <thread>

namespace
{
// The default of 330 Hz is close to E4, MIDI note 64. folderWith uses it for each zone whatever
// its note, which is enough where files and messages are checked and not the pitch.
std::vector<float> note (double seconds, double f0 = 330.0)
{
    dnatest::SynthNote s;
    s.seconds = seconds;
    s.f0 = f0;
    return s.render();
}

struct ZoneSpec
{
    int note;
    juce::String layer;
    // Starts with a comma when not empty, as it is pasted right after the sample's value. It
    // reaches the file alone: the zone in memory does not get these keys.
    juce::String extra;   // more JSON keys of the zone
};

/** A folder whose instrument.json holds the zones, each with its sample samples/<i>.wav. */
std::shared_ptr<DNAInstrument> folderWith (const juce::String& name, const std::vector<ZoneSpec>& zones, double seconds = 1.2,
                                           bool silent = false)
{
    // The zones are written to the JSON and built in memory side by side, without the loader, so a
    // test can later rewrite the file while the returned instrument keeps its old zones. The
    // "keep" key belongs to no zone and shows whether the job preserves what it does not know.
    const auto folder = dnatest::freshFolder (name);
    juce::StringArray items;
    auto ins = std::make_shared<DNAInstrument>();
    ins->folder = folder;
    for (size_t i = 0; i < zones.size(); ++i)
    {
        const juce::String sample = "samples/" + juce::String ((int) i) + ".wav";
        const auto x = silent ? std::vector<float> ((size_t) (seconds * 44100.0), 0.0f) : note (seconds);
        dnatest::writeWav (folder.getChildFile (sample), x, 44100.0);
        // JSON::toString adds the quotes around the layer and escapes it, so that any layer name
        // gives valid JSON.
        items.add ("{\"note\": " + juce::String (zones[i].note) + ", \"layer\": " + juce::JSON::toString (zones[i].layer)
                   + ", \"sample\": \"" + sample + "\"" + zones[i].extra + "}");
        DNAInstrument::Zone z;
        z.note = zones[i].note;
        z.layer = zones[i].layer;
        z.sample = sample;
        ins->zones.push_back (z);
    }
    folder.getChildFile ("instrument.json").replaceWithText ("{\"keep\": 1, \"zones\": [" + items.joinIntoString (", ") + "]}");
    return ins;
}

// Polls the job until it no longer runs and returns its last state. With lines, it also collects
// each change of message, but a message that comes and goes between two polls is missed; the
// zones' analyses must therefore last longer than a poll.
DNAAnalysisJob::Etat wait (DNAAnalysisJob& job, juce::StringArray* lines = nullptr)
{
    juce::String last;
    const auto seen = [&]
    {
        const auto e = job.etat();
        if (lines != nullptr && e.message != last && e.message.isNotEmpty())
            lines->add (e.message);
        last = e.message;
        return ! e.running;
    };
    // EXPECT and not ASSERT: the fatal form needs a function returning void.
    EXPECT_TRUE (testsupport::waitFor ("the analysis job's end", seen, 120000));
    // The end of running and the end of the thread are separate conditions. Waiting for both lets
    // a test call lancer again, or destroy the job, with no earlier run still active.
    EXPECT_TRUE (job.waitForThreadToExit (10000)) << "the analysis thread did not end";
    return job.etat();
}

juce::var json (const juce::File& folder)
{
    return juce::JSON::parse (folder.getChildFile ("instrument.json").loadFileAsString());
}

// Reads the file anew at each call, so a var fetched before a job shows the old state. The file
// must be valid and have a zones array, as getArray gives null otherwise; an index past the end
// gives a void var.
juce::var zoneAt (const juce::File& folder, int i) { return (*json (folder).getProperty ("zones", {}).getArray())[i]; }
} // namespace

TEST (DnaAnalysisJob, QueueWithInvalidIndicesAndAnEmptyLayer)
{
    auto ins = folderWith ("job-queue", { { 64, "mf", {} }, { 60, "", {} }, { 67, "ff", {} } });
    DNAAnalysisJob job;
    juce::StringArray lines;
    // Indices 5 and -1 match no zone. They count in the total of 4 but are skipped without an
    // error and take no number, so zone 2, last in the queue, is announced as (2/4).
    job.lancer (ins, { 0, 5, -1, 2 });
    const auto e = wait (job, &lines);
    EXPECT_EQ (e.message, "Analysed 2 zone(s).");
    EXPECT_EQ (e.done, 2);
    EXPECT_EQ (e.total, 4);
    EXPECT_TRUE (e.errors.isEmpty()) << e.errors.joinIntoString ("\n");
    EXPECT_TRUE (lines.contains ("Analysing E4 mf (1/4)...")) << lines.joinIntoString ("\n");
    EXPECT_TRUE (lines.contains ("Analysing G4 ff (2/4)...")) << lines.joinIntoString ("\n");
    EXPECT_TRUE (ins->folder.getChildFile ("analysis/64_mf.bin").existsAsFile());
    EXPECT_TRUE (ins->folder.getChildFile ("analysis/64_mf_attack.wav").existsAsFile());
    const auto dna = zoneAt (ins->folder, 0).getProperty ("dna", {});
    EXPECT_EQ (dna.getProperty ("analysisFile", {}).toString(), "analysis/64_mf.bin");
    EXPECT_EQ (dna.getProperty ("attackResidual", {}).toString(), "analysis/64_mf_attack.wav");
    EXPECT_EQ ((int) dna.getProperty ("analyzerVersion", 0), 7);
    EXPECT_TRUE (zoneAt (ins->folder, 1).getProperty ("dna", {}).isVoid());
    EXPECT_EQ ((int) json (ins->folder).getProperty ("keep", 0), 1);

    // The loader accepts what the job wrote.
    DNAInstrument::Dna read;
    EXPECT_TRUE (DNAInstrumentLoader::lireDna (dna, read));

    job.lancer (ins, { 1 });
    EXPECT_EQ (wait (job).message, "Analysed 1 zone(s).");
    // The label is the note name, a space and the layer, so an empty layer leaves the trailing
    // space. In file names the empty layer becomes "all".
    EXPECT_EQ (DNAAnalysisJob::etiquette (ins->zones[1]), "C4 ");
    EXPECT_EQ (zoneAt (ins->folder, 1).getProperty ("dna", {}).getProperty ("analysisFile", {}).toString(), "analysis/60_all.bin");
    EXPECT_TRUE (ins->folder.getChildFile ("analysis/60_all.bin").existsAsFile());
}

TEST (DnaAnalysisJob, CollidingLayerNamesKeepSeparateFiles)
{
    auto ins = folderWith ("job-collide", { { 64, "m/f", {} }, { 64, "mf", {} } });
    DNAAnalysisJob job;
    job.lancer (ins, { 0, 1 });
    const auto e = wait (job);
    EXPECT_TRUE (e.errors.isEmpty()) << e.errors.joinIntoString ("\n");
    const auto a = zoneAt (ins->folder, 0).getProperty ("dna", {}).getProperty ("analysisFile", {}).toString();
    const auto b = zoneAt (ins->folder, 1).getProperty ("dna", {}).getProperty ("analysisFile", {}).toString();
    // The plain name goes to the layer that can be used in a file name unchanged, even though
    // "m/f" is analysed first. A layer that has to be altered gets eight more characters, which
    // also keep "m/f" and "m:f" apart.
    EXPECT_EQ (b, "analysis/64_mf.bin");
    EXPECT_NE (a, b);
    EXPECT_TRUE (a.matchesWildcard ("analysis/64_mf_????????.bin", false)) << a;
    EXPECT_TRUE (ins->folder.getChildFile (a).existsAsFile());
    EXPECT_TRUE (ins->folder.getChildFile (b).existsAsFile());
    EXPECT_EQ (zoneAt (ins->folder, 0).getProperty ("layer", {}).toString(), "m/f");
    EXPECT_EQ (DNAAnalysisJob::partieCouche ("mf"), "mf");
    EXPECT_EQ (DNAAnalysisJob::partieCouche (""), "all");
    EXPECT_NE (DNAAnalysisJob::partieCouche ("m/f"), DNAAnalysisJob::partieCouche ("m:f"));
}

TEST (DnaAnalysisJob, ReanalysisKeepsTheCalibrationBeforeAndErrorsArePerZone)
{
    auto ins = folderWith ("job-recal", { { 64, "mf", ", \"calibratedParams\": {\"stiffness\": 0.4}, \"score\": 1.5" }, { 65, "mf", {} } });
    DNAAnalysisJob job;
    job.lancer (ins, { 0 });
    wait (job);
    auto z = zoneAt (ins->folder, 0);
    EXPECT_EQ ((double) z.getProperty ("calibratedParamsBefore", {}).getProperty ("stiffness", 0), 0.4);
    // The default of 1 tells a null from a missing key: isVoid holds here if the key is still
    // there with the value null. A default of {} would accept both.
    EXPECT_TRUE (z.getProperty ("calibratedParams", 1).isVoid());
    EXPECT_TRUE (z.getProperty ("score", 1).isVoid());
    // The second run finds calibratedParams already null. It must not copy that over
    // calibratedParamsBefore, or the 0.4 would be lost.
    job.lancer (ins, { 0 });
    wait (job);
    z = zoneAt (ins->folder, 0);
    EXPECT_EQ ((double) z.getProperty ("calibratedParamsBefore", {}).getProperty ("stiffness", 0), 0.4);

    // The second zone is removed from the file before it is analysed.
    ins->folder.getChildFile ("instrument.json").replaceWithText ("{\"zones\": [{\"note\": 64, \"layer\": \"mf\", \"sample\": \"samples/0.wav\"}]}");
    // The instrument in memory still has zone 1 and its sample, so the analysis itself succeeds
    // and 65_mf.bin is written. The error comes when the result is to be entered in the JSON,
    // hence a zone counted as analysed and an error together.
    job.lancer (ins, { 1 });
    auto e = wait (job);
    ASSERT_EQ (e.errors.size(), 1);
    EXPECT_EQ (e.errors[0], "F4 mf: the zone is no longer in instrument.json");
    EXPECT_EQ (e.message, "Analysed 1 zone(s), with errors.");
    EXPECT_TRUE (ins->folder.getChildFile ("analysis/65_mf.bin").existsAsFile());

    ins->folder.getChildFile ("instrument.json").replaceWithText ("{\"zones\": [");
    job.lancer (ins, { 1 });
    e = wait (job);
    ASSERT_EQ (e.errors.size(), 1);
    EXPECT_EQ (e.errors[0], "F4 mf: instrument.json is not valid any more: analysis kept in analysis/65_mf.bin, fix the JSON and analyse again");
}

TEST (DnaAnalysisJob, AZoneThatCannotBeAnalysedWritesNothing)
{
    struct Case { const char* name; bool silent; double rate; const char* error; };
    const Case cases[] = {
        { "job-silent", true, 44100.0, "C4 mf: The sample is silent." },
        // A header's rate sizes the stages' buffers: one no recording uses is refused first.
        { "job-rate", false, 2.0e6, "C4 mf: the sample's rate (2000000 Hz) is above 768 kHz" },
    };
    for (const auto& c : cases)
    {
        auto ins = folderWith (c.name, { { 60, "mf", {} } }, 1.0, c.silent);
        // Replaces the sample with a short one whose header claims 2 MHz. Its audio is not
        // resampled, as the rate in the header is what the job has to refuse. Comparing doubles
        // exactly works because both sides are the same literal.
        if (c.rate != 44100.0)
            dnatest::writeWav (ins->folder.getChildFile ("samples/0.wav"), note (0.1), c.rate);
        DNAAnalysisJob job;
        job.lancer (ins, { 0 });
        const auto e = wait (job);
        ASSERT_EQ (e.errors.size(), 1) << c.name;
        EXPECT_EQ (e.errors[0], c.error);
        // Not even the folder may be left behind, so the job must not create it before the
        // analysis has succeeded.
        EXPECT_FALSE (ins->folder.getChildFile ("analysis").exists()) << c.name;
    }
}

TEST (DnaAnalysisJob, RoundingOfTheDnaObject)
{
    EXPECT_DOUBLE_EQ (DNAAnalysisJob::significatifs (0.00012345), 0.000123);
    EXPECT_DOUBLE_EQ (DNAAnalysisJob::significatifs (1234.5), 1230.0);
    EXPECT_EQ (DNAAnalysisJob::significatifs (0.0), 0.0);
    // JSON has no NaN, so one that reached the file would make it unreadable; it is stored as 0.
    EXPECT_EQ (DNAAnalysisJob::significatifs (std::nan ("")), 0.0);
    // Halves are rounded away from zero on both sides: 2.5 gives 3 and -2.5 gives -3.
    EXPECT_DOUBLE_EQ (DNAAnalysisJob::decimales (2.5, 0), 3.0);
    EXPECT_DOUBLE_EQ (DNAAnalysisJob::decimales (-2.5, 0), -3.0);
    EXPECT_DOUBLE_EQ (DNAAnalysisJob::decimales (261.62549, 3), 261.625);

    DNAProfile p;
    p.sampleRate = 44100.0;
    p.onsetSample = 441;
    // The string starts 9 samples after the onset: 9 / 44100 s is 0.20408 ms, stored as 0.204. The
    // onset itself is 441 / 44100 s, or 10 ms.
    p.stringStartSample = 450;
    p.f0Hz = 261.62549f;
    p.inharmonicityB = 0.00012345f;
    DNAProfile::Partiel measured, unmeasured, absent, twice;
    measured.n = 1; measured.amp = 1.0f; measured.hasT60 = true; measured.t60Ms = 2500.4f; measured.hz = 261.626f;
    unmeasured.n = 2; unmeasured.amp = 0.5f;
    unmeasured.secondAmp = 0.2f;   // without a T60 its second stage is not written
    // Without an amplitude the partial is left out, so four partials give three entries and the
    // one with n = 4 is found at index 2.
    absent.n = 3;
    twice.n = 4; twice.amp = 0.25f; twice.hasT60 = true; twice.t60Ms = 900.0f; twice.secondAmp = 0.1234f; twice.secondT60Ms = 80.6f;
    twice.secondCents = 1.234f;
    p.partials = { measured, unmeasured, absent, twice };
    // The third and fourth values are in seconds and are stored in whole milliseconds: 0.4004
    // becomes atMs 400 and 2.5 becomes t60Ms 2500. A partial's t60Ms is in milliseconds from the
    // start.
    p.sympathetic.push_back ({ 196.004f, -52.04f, 0.4004f, 2.5f, 11.0f });
    const auto v = DNAAnalysisJob::resume (p, "analysis/60_mf.bin");
    const auto text = juce::JSON::toString (v, true);
    // Comparing the text, not the values, also fixes the order of the keys and the way the numbers
    // are printed.
    EXPECT_TRUE (text.startsWith ("{\"f0Hz\": 261.625, \"centsFromNote\": 0.0, \"inharmonicityB\": 0.000123,")) << text;
    const auto& partials = *v.getProperty ("partials", {}).getArray();
    ASSERT_EQ (partials.size(), 3);
    EXPECT_EQ ((int) partials[0].getProperty ("t60Ms", {}), 2500);
    // An unmeasured T60 is stored as null under its key, while the values of a missing second
    // stage have no key at all.
    EXPECT_TRUE (partials[1].getProperty ("t60Ms", 1).isVoid());
    EXPECT_FALSE (partials[1].hasProperty ("secondAmp"));
    EXPECT_EQ ((int) partials[2].getProperty ("n", 0), 4);
    EXPECT_DOUBLE_EQ ((double) partials[2].getProperty ("secondAmp", 0), 0.123);
    EXPECT_EQ ((int) partials[2].getProperty ("secondT60Ms", 0), 81);
    EXPECT_DOUBLE_EQ ((double) partials[2].getProperty ("secondCents", 0), 1.23);
    const auto attack = v.getProperty ("attack", {});
    EXPECT_DOUBLE_EQ ((double) attack.getProperty ("onsetMs", 0), 10.0);
    EXPECT_DOUBLE_EQ ((double) attack.getProperty ("stringDelayMs", 0), 0.204);
    const auto symp = (*v.getProperty ("sympathetic", {}).getArray())[0];
    EXPECT_EQ ((int) symp.getProperty ("atMs", 0), 400);
    EXPECT_EQ ((int) symp.getProperty ("t60Ms", 0), 2500);
    EXPECT_DOUBLE_EQ ((double) symp.getProperty ("hz", 0), 196.0);
    EXPECT_FALSE (v.hasProperty ("attackResidual"));
    EXPECT_EQ ((int) v.getProperty ("analyzerVersion", 0), 7);
}

TEST (DnaAnalysisJob, StopDuringTheThirdOfFiveZones)
{
    std::vector<ZoneSpec> zones;
    for (int i = 0; i < 5; ++i)
        zones.push_back ({ 60 + i, "mf", {} });
    // Four seconds of sound make the third analysis last long enough for the stop to arrive in the
    // middle of it.
    auto ins = folderWith ("job-stop", zones, 4.0);
    DNAAnalysisJob job;
    job.lancer (ins, { 0, 1, 2, 3, 4 });
    for (int i = 0; i < 120000 && ! job.etat().message.contains ("(3/5)"); ++i)
        juce::Thread::sleep (1);
    ASSERT_TRUE (job.etat().message.contains ("(3/5)"));
    juce::Thread::sleep (50);
    const auto t0 = std::chrono::steady_clock::now();
    job.arreter();
    const auto e = wait (job);
    const double seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT (seconds, 1.0);
    EXPECT_EQ (e.message, "Stopped.");
    // The zone under way at the stop is counted, so done is 3 although that zone (note 60 + 2 =
    // 62) leaves neither a file nor a dna object.
    EXPECT_EQ (e.done, 3);
    EXPECT_FALSE (ins->folder.getChildFile ("analysis/62_mf.bin").exists());
    EXPECT_TRUE (zoneAt (ins->folder, 2).getProperty ("dna", {}).isVoid());
}

TEST (DnaAnalysisJob, ConcurrentEditsOfInstrumentJsonAreKept)
{
    auto ins = folderWith ("job-concurrent", { { 64, "mf", {} }, { 65, "mf", {} }, { 66, "mf", {} } });
    DNAAnalysisJob job;
    job.lancer (ins, { 0, 1, 2 });
    int edits = 0;
    const auto deadline = juce::Time::getMillisecondCounter() + 120000;
    while (job.etat().running && juce::Time::getMillisecondCounter() < deadline)
    {
        // The test and the job change the same file in turn. If either wrote back a copy read
        // before the other's change, one of the edit keys or a zone's dna would be missing at the
        // end.
        const auto r = DNAInstrumentLoader::modifier (ins->folder, [&] (juce::var& root)
        {
            root.getDynamicObject()->setProperty ("edit" + juce::String (edits), edits);
            return true;
        });
        ASSERT_TRUE (r.wasOk());
        ++edits;
        juce::Thread::sleep (2);
    }
    wait (job);
    const auto root = json (ins->folder);
    for (int i = 0; i < edits; ++i)
        EXPECT_TRUE (root.hasProperty ("edit" + juce::String (i))) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (zoneAt (ins->folder, i).getProperty ("dna", {}).isObject()) << i;
    // With too few edits the loop would hardly have met the job's own writes, and the checks above
    // would show little.
    EXPECT_GT (edits, 3);
}

TEST (DnaAnalysisJob, AutomaticAnalysisOncePerSampleVersionAndForOldAnalyses)
{
    const auto folder = dnatest::freshFolder ("job-auto");
    dnatest::writeWav (folder.getChildFile ("samples/a.wav"), note (1.2), 44100.0);
    dnatest::writeWav (folder.getChildFile ("samples/b.wav"), note (1.2, 350.0), 44100.0);
    // Left open after analyzerVersion: write appends the number and the two braces that close the
    // dna object and the zone.
    const auto old = "{\"f0Hz\": 350, \"levelDb\": -12, \"partials\": [{\"n\": 1, \"amp\": 1, \"t60Ms\": 2000}], \"analyzerVersion\": ";
    const auto write = [&] (int version)
    {
        // Rewrites the whole file, so the dna that an analysis stored for a.wav is gone again
        // after each call.
        folder.getChildFile ("instrument.json").replaceWithText (dnatest::instrumentText (
            "{\"note\": 64, \"layer\": \"mf\", \"sample\": \"samples/a.wav\"}, {\"note\": 65, \"layer\": \"mf\", \"sample\": \"samples/b.wav\", \"dna\": "
            + juce::String (old) + juce::String (version) + "}}"));
    };
    write (7);
    DNAEngine engine (false);
    const auto load = [&]
    {
        juce::String error;
        auto ins = DNAFolderWatcher::lireDossier (folder, error);
        EXPECT_NE (ins, nullptr) << error;
        // Stands in for the folder watcher. The instrument is published first so that the engine
        // finds it when the change message, delivered here by a direct call, makes it look for
        // zones to analyse.
        engine.slot.publier (ins);
        engine.changeListenerCallback (nullptr);
        return wait (engine.analysis);
    };
    auto e = load();
    EXPECT_EQ (e.total, 1);   // only the zone without DNA
    EXPECT_EQ (engine.autoAnalysed.size(), 1);
    EXPECT_TRUE (zoneAt (folder, 0).getProperty ("dna", {}).isObject());

    // The analysis wrote version 7: nothing more to do, and the same key is not queued twice.
    load();
    EXPECT_EQ (engine.autoAnalysed.size(), 1);

    write (6);
    e = load();
    EXPECT_EQ (e.total, 1);   // the old analysis; the first zone's sample version was analysed already
    EXPECT_EQ (engine.autoAnalysed.size(), 2);

    // Same file contents, same versions: nothing new; a new sample version is queued again.
    write (6);
    load();
    EXPECT_EQ (engine.autoAnalysed.size(), 2);
    // The contents stay the same; a new modification time is enough to make this a new sample
    // version, and the old analysis of b.wav is queued once more.
    folder.getChildFile ("samples/b.wav").setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (5));
    e = load();
    EXPECT_EQ (engine.autoAnalysed.size(), 3);
}
