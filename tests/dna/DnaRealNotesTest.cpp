// The analysis on real recordings: TimGM6mb's nylon guitar rendered by our sampler and lmms-common's
// notes, in a temporary instrument folder analysed by the job, then by ondavell-dna analyse (with a
// Ctrl-C on a second run).
#include "engines/dna/DNAAnalysisJob.h"
#include "engines/dna/DNAEngine.h"
#include "engines/dna/DNAFolderWatcher.h"
#include "engines/dna/DNASampleLoader.h"
#include "support/TestSupport.h"
#include "DnaTestSupport.h"
#include "DnaRecordings.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
juce::String toolBinary()
{
    return juce::File (ONDAVELL_RENDER_BINARY).getSiblingFile ("ondavell-dna").getFullPathName();
}

struct Zone { int note; juce::String sample; };

/** TimGM6mb's guitar notes, the bass and the pizzicato, the two strummed chords, then FluidR3's
    guitar notes. TimGM6mb's nylon guitar is a held loop without any volume decay, so the decay of a
    real guitar note is checked on FluidR3_GM's (fluid-soundfont-gm), rendered the same way. */
const std::vector<Zone>& zones()
{
    // The order matters: the layers array, the zone numbers given to the job and to the tool, and
    // the index tests below all rely on it. Zones 0 to 3 are TimGM6mb's guitar, 6 and 7 the
    // chords, 8 to 11 FluidR3's guitar.
    static const std::vector<Zone> z {
        { 40, "samples/g40.wav" }, { 52, "samples/g52.wav" }, { 64, "samples/g64.wav" }, { 76, "samples/g76.wav" },
        { 36, "samples/bassslap02.wav" }, { 67, "samples/pizzicato.wav" }, { 57, "samples/latin.wav" }, { 52, "samples/steel.wav" },
        { 40, "samples/f40.wav" }, { 52, "samples/f52.wav" }, { 64, "samples/f64.wav" }, { 76, "samples/f76.wav" } };
    return z;
}

// Builds the instrument folder once and hands the same one to both tests that use it, so the
// second finds the analysis results the first has written. Returns an empty File when a recording
// could not be made; the folder is then not remembered and the next call tries again.
juce::File realFolder()
{
    static juce::File folder;
    if (folder != juce::File())
        return folder;
    auto f = dnatest::freshFolder ("real-notes");
    bool ok = true;
    for (const int key : { 40, 52, 64, 76 })
    {
        // Once ok is false, the remaining recordings are skipped, not attempted.
        ok = ok && dnatest::writeGuitarNote ("/usr/share/sounds/sf2/TimGM6mb.sf2", key, key == 40 ? 5.5 : 3.0, f.getChildFile ("samples/g" + juce::String (key) + ".wav"));
        ok = ok && dnatest::writeGuitarNote ("/usr/share/sounds/sf2/FluidR3_GM.sf2", key, 3.0, f.getChildFile ("samples/f" + juce::String (key) + ".wav"));
    }
    ok = ok && dnatest::writeLmmsNote ("/usr/share/lmms/samples/instruments/bassslap02.ogg", f.getChildFile ("samples/bassslap02.wav"));
    ok = ok && dnatest::writeLmmsNote ("/usr/share/lmms/samples/instruments/violin_pizzicato01.ogg", f.getChildFile ("samples/pizzicato.wav"));
    ok = ok && dnatest::writeLmmsNote ("/usr/share/lmms/samples/latin/latin_guitar01.ogg", f.getChildFile ("samples/latin.wav"));
    ok = ok && dnatest::writeLmmsNote ("/usr/share/lmms/samples/instruments/steel_guitar01.ogg", f.getChildFile ("samples/steel.wav"));
    juce::StringArray items;
    // One layer per zone, in the order of zones(). Note 52 appears three times, as mf, ff and pp,
    // so the layer is what tells these zones apart.
    const char* layers[] = { "mf", "mf", "mf", "mf", "mf", "mf", "mf", "ff", "pp", "pp", "pp", "pp" };
    for (size_t i = 0; i < zones().size(); ++i)
        items.add ("{\"note\": " + juce::String (zones()[i].note) + ", \"layer\": \"" + layers[i] + "\", \"sample\": \"" + zones()[i].sample + "\"}");
    f.getChildFile ("instrument.json").replaceWithText (dnatest::instrumentText (items.joinIntoString (", ")));
    if (ok)
        folder = f;
    return folder;
}

// Reads the result from instrument.json on disk at each call, so the tests check what the job
// saved and not what it holds in memory. A zone without a result gives a void value. The file must
// hold a zones array.
juce::var dnaOf (const juce::File& folder, size_t i)
{
    const auto root = juce::JSON::parse (folder.getChildFile ("instrument.json").loadFileAsString());
    return (*root.getProperty ("zones", {}).getArray())[(int) i].getProperty ("dna", {});
}
} // namespace

TEST (DnaRealNotes, GuitarBassAndPizzicatoAreMeasuredAndChordsEndCleanly)
{
    const auto folder = realFolder();
    ASSERT_NE (folder, juce::File()) << "TimGM6mb or lmms-common samples missing";
    juce::String error;
    const auto ins = DNAFolderWatcher::lireDossier (folder, error);
    ASSERT_NE (ins, nullptr) << error;
    ASSERT_EQ (ins->zones.size(), zones().size());

    DNAAnalysisJob job;
    job.lancer (ins, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 });
    EXPECT_TRUE (testsupport::waitFor ("the analysis of the twelve notes", [&] { return ! job.etat().running; }, 300000));
    // The job reports that it is no longer running separately from its thread ending, so both are
    // waited for.
    EXPECT_TRUE (job.waitForThreadToExit (10000)) << "the analysis thread did not end";
    const auto e = job.etat();
    // The chords count as done too, although nothing is asked of their measurements.
    EXPECT_EQ (e.done, 12);
    // Zones 6 and 7 are left out: a strummed chord has no single pitch to compare with its note.
    for (size_t i : { 0, 1, 2, 3, 4, 5, 8, 9, 10, 11 })
    {
        const auto dna = dnaOf (folder, i);
        ASSERT_TRUE (dna.isObject()) << zones()[i].sample << ": " << e.errors.joinIntoString (" | ");
        // The default of 1000 cents makes a missing property fail the test instead of passing as
        // perfectly in tune.
        EXPECT_LT (std::abs ((double) dna.getProperty ("centsFromNote", 1000)), 15.0) << zones()[i].sample;
        // Only FluidR3's notes have a real decay, so only they must show a measured T60 on partial
        // 1.
        if (i >= 8)
        {
            const auto first = (*dna.getProperty ("partials", {}).getArray())[0];
            EXPECT_EQ ((int) first.getProperty ("n", 0), 1) << zones()[i].sample;
            EXPECT_GT ((double) first.getProperty ("t60Ms", 0), 0.0) << zones()[i].sample;
        }
    }
    // Zone 5 is the pizzicato. The size is 0 for an empty list and also when the property is
    // absent.
    EXPECT_EQ (dnaOf (folder, 5).getProperty ("sympathetic", {}).size(), 0);
}

TEST (DnaRealNotes, ToolAnalysesTheGuitarZonesAndStopsOnCtrlC)
{
    const auto folder = realFolder();
    ASSERT_NE (folder, juce::File());
    // The analysis time is measured by BM_DnaAnalyse, not here.
    const auto run = testsupport::runProgram (toolBinary(), { "analyse", folder.getFullPathName(), "--zone", "0", "--zone", "1",
                                                              "--zone", "2", "--zone", "3" });
    EXPECT_EQ (run.exitCode, 0) << run.output;
    // Zone 0 is note 40, which is E2 when 60 is C4. The fraction counts the zones asked for, four
    // here, and not the twelve of the folder.
    EXPECT_TRUE (run.output.contains ("Analysing E2 mf (1/4)...")) << run.output;
    EXPECT_TRUE (run.output.contains ("Analysed 4 zone(s).")) << run.output;
    EXPECT_TRUE (run.output.contains ("E2 mf: f0 ")) << run.output;
    EXPECT_TRUE (run.output.contains ("cents from the note, B ")) << run.output;

    // A Ctrl-C once the first status line is out: "Stopped." and 130.
    const auto log = folder.getSiblingFile ("analyse.log");
    // The script starts the tool in the background, waits until its log shows a status line, then
    // sends the interrupt and prints the exit status and the log. The word sh after the script
    // fills $0, so the tool, the folder and the log become $1, $2 and $3. A shell without job
    // control starts background commands with the interrupt ignored, so the tool must install its
    // own handler for the signal to reach it.
    const juce::String script = "\"$1\" analyse \"$2\" > \"$3\" & pid=$!; "
                                "while ! grep -q Analysing \"$3\" 2>/dev/null; do sleep 0.02; done; "
                                "kill -INT $pid; wait $pid; echo \"exit=$?\"; cat \"$3\"";
    const auto stopped = testsupport::runProgram ({ "/bin/sh", "-c", script, "sh", toolBinary(), folder.getFullPathName(), log.getFullPathName() });
    // 130 is 128 + 2, the usual status for a program ended by SIGINT.
    EXPECT_TRUE (stopped.output.contains ("exit=130")) << stopped.output;
    EXPECT_TRUE (stopped.output.contains ("Stopped.")) << stopped.output;
}

TEST (DnaRealNotes, ANotePlayedBelowAFullScaleReferenceNeverClips)
{
    // lmms's slap bass brought to full scale: its zone plays the note itself, a fifth and an
    // octave below, at the velocity the tests of the level band use.
    auto folder = dnatest::freshFolder ("full-scale");
    const auto son = DNASampleLoader::lire (testsupport::systemFile ("/usr/share/lmms/samples/instruments/bassslap02.ogg"));
    ASSERT_TRUE (son.error.isEmpty()) << son.error;
    auto slap = son.mono();
    // Finds the largest absolute sample, then divides by it so that the loudest one is exactly at
    // full scale, the hardest case for clipping.
    float crete = 0.0f;
    for (const float v : slap)
        crete = std::max (crete, std::abs (v));
    ASSERT_GT (crete, 0.0f);
    for (auto& v : slap)
        v /= crete;
    ASSERT_TRUE (dnatest::writeWav (folder.getChildFile ("samples/slap.wav"), slap, son.sampleRate));
    folder.getChildFile ("instrument.json").replaceWithText (dnatest::instrumentText ("{\"note\": 36, \"layer\": \"mf\", \"sample\": \"samples/slap.wav\"}"));
    juce::String error;
    auto ins = DNAFolderWatcher::lireDossier (folder, error);
    ASSERT_NE (ins, nullptr) << error;
    {
        DNAAnalysisJob job;
        job.lancer (ins, { 0 });
        const auto limite = juce::Time::getMillisecondCounter() + 120000;
        while (job.etat().running && juce::Time::getMillisecondCounter() < limite)
            juce::Thread::sleep (10);
        // The loop above ends either when the job is finished or when the time is up; this tells
        // the two apart.
        ASSERT_FALSE (job.etat().running) << "the analysis of the slap bass did not end within 120 s";
        job.waitForThreadToExit (10000);
        ASSERT_TRUE (job.etat().errors.isEmpty()) << job.etat().errors.joinIntoString (" | ");
    }
    // The instrument read before the analysis has no parameters from it, so the folder is read
    // again.
    ins = DNAFolderWatcher::lireDossier (folder, error);
    ASSERT_NE (ins, nullptr) << error;
    ASSERT_TRUE (ins->zoneParams[0].valid) << ins->zoneStatus[0];
    // The headroom must be above 0 and at most 1: as a factor it may lower the note, but neither
    // silence nor raise it.
    EXPECT_GT (ins->zoneParams[0].headroom, 0.0f);
    EXPECT_LE (ins->zoneParams[0].headroom, 1.0f);

    for (const int key : { 36, 29, 24 })
    {
        SCOPED_TRACE (key);
        // A new engine for each key, so no voice from the previous key adds to the peak.
        DNAEngine e { false };
        e.prepare (48000.0, 512);
        e.dnaOn = true;
        e.slot.publier (ins);
        juce::AudioBuffer<float> buffer (2, 512);
        float peak = 0.0f;
        // 94 blocks of 512 samples are just over one second at 48 kHz. The key goes up at block
        // 90, so the attack, the held part and the start of the release all count in the peak.
        for (int b = 0; b < 94; ++b)
        {
            juce::MidiBuffer midi;
            if (b == 0)
                midi.addEvent (juce::MidiMessage::noteOn (2, key, (juce::uint8) 100), 0);
            if (b == 90)
                midi.addEvent (juce::MidiMessage::noteOff (2, key), 0);
            buffer.clear();
            // Takes up the instrument published above, and is called before each block is
            // processed.
            e.prendreInstrument();
            e.processBlock (buffer, midi, 512);
            peak = std::max (peak, buffer.getMagnitude (0, 512));
        }
        // The lower bound keeps a silent engine from passing. The upper one, 0.944, is about 0.5
        // dB below full scale.
        EXPECT_GT (peak, 0.1f);
        EXPECT_LE (peak, 0.944f);
    }
}
