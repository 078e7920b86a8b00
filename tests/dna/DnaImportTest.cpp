/*
 * Drops synthetic and real recordings on a temporary instrument folder and checks what the
 * importer leaves there. The path under test runs from a file to its detected pitch and a layer
 * taken from its name, then to a copy in the samples folder and a zone in instrument.json. Results
 * are read in two places: the report returned by the import, and the JSON parsed again from disk.
 * Files that cannot be placed are refused or, when they hold two notes, handed back with a
 * question, and the folder then stays as it was.
 */
#include "engines/dna/DNAFolderWatcher.h"
#include "engines/dna/DNAPitchDetector.h"
#include "engines/dna/DNASampleImporter.h"
#include "engines/dna/DNASampleLoader.h"
#include "DnaRecordings.h"
#include "DnaSynth.h"
#include "DnaTestSupport.h"
#include <gtest/gtest.h>

namespace
{
std::vector<float> pluck (double f0, double seconds = 1.0, double a1 = 0.3)
{
    dnatest::SynthNote s;
    s.f0 = f0;
    s.seconds = seconds;
    s.a1 = a1;
    return s.render();
}

// Gives a braced list its vector type, so it can be used with auto.
std::vector<DNAInstrument::VelocityLayer> layers (std::initializer_list<DNAInstrument::VelocityLayer> l) { return l; }

/** An instrument folder (layers pp, mf, ff) and a folder of recordings to drop. */
struct DnaImport : ::testing::Test
{
    juce::File folder, drops;
    DNAInstrument ins;
    // Each test starts with fresh folders and an instrument without zones. The extra key "mine"
    // stands for content the importer does not know and has to keep. The layers are also set on
    // the object, since the tests do not load it from the JSON.
    void SetUp() override
    {
        folder = dnatest::freshFolder ("import-instrument");
        drops = dnatest::freshFolder ("import-drops");
        folder.getChildFile ("instrument.json").replaceWithText (dnatest::instrumentText ("", ", \"mine\": 5"));
        ins.folder = folder;
        ins.velocityLayers = layers ({ { "pp", 1, 42 }, { "mf", 43, 95 }, { "ff", 96, 127 } });
    }
    // The relative path may name a subfolder, which lets several recordings share one file name.
    juce::String drop (const juce::String& relative, const std::vector<float>& x)
    {
        const auto f = drops.getChildFile (relative);
        EXPECT_TRUE (dnatest::writeWav (f, x, 44100.0));
        return f.getFullPathName();
    }
    juce::var root() const { return juce::JSON::parse (folder.getChildFile ("instrument.json").loadFileAsString()); }
    // Reads the file anew on each call, so it shows what was written last. It dereferences the
    // array directly and therefore needs valid JSON with a zones list.
    juce::Array<juce::var> zones() const { return *root().getProperty ("zones", {}).getArray(); }
};
} // namespace

TEST (DnaImportLayer, FromTheFileName)
{
    // One set has no mf layer, to show the fallback: without a usable velocity the name gives mf,
    // or the first layer if there is no mf.
    const auto pf = layers ({ { "p", 1, 64 }, { "f", 65, 127 } });
    const auto pmf = layers ({ { "p", 1, 42 }, { "mf", 43, 95 }, { "f", 96, 127 } });
    struct Case { const char* stem; const std::vector<DNAInstrument::VelocityLayer>* l; const char* layer; };
    // A velocity is a v of either case, not preceded by a letter, with digits not followed by a
    // letter. v100 falls in 65 to 127 and gives f, V30 falls in 1 to 64 and gives p. The last row
    // has more digits than an integer can hold and must select nothing.
    const Case cases[] = {
        { "Guitar_C4_v100", &pf, "f" },
        { "Guitar_C4_V30", &pf, "p" },
        { "Vibes_C4", &pmf, "mf" },        // V followed by a letter
        { "Vibes_C4", &pf, "p" },          // no mf: the first layer
        { "dev100x", &pmf, "mf" },         // v after a letter
        { "note_v100x", &pmf, "mf" },      // digits followed by a letter
        { "note_v", &pmf, "mf" },          // v last
        { "x_v200_v20", &pmf, "p" },       // 200 selects nothing, the next v does
        { "v99999999999999999999", &pmf, "mf" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (DNASampleImporter::coucheDuNom (c.stem, *c.l), c.layer) << c.stem;
    // With no layers the result is the empty name, whatever velocity the file name carries.
    EXPECT_EQ (DNASampleImporter::coucheDuNom ("Guitar_v100", {}), "");
}

TEST_F (DnaImport, NotesLayersCopiesAnchorsAndOrder)
{
    // The name has a note letter but no octave, so 69 has to come from the pitch. v120 lies in 96
    // to 127 and selects ff; e4.wav has no velocity and goes to mf.
    const auto a4 = drop ("Harp_A_v120.wav", pluck (440.0));
    const auto e4 = drop ("e4.wav", pluck (329.63));
    auto b = DNASampleImporter::importer (ins, { a4, e4 });
    EXPECT_EQ (b.added, 2);
    EXPECT_EQ (b.replaced, 0);
    EXPECT_TRUE (b.refused.isEmpty()) << b.refused.joinIntoString ("|");
    // The report keeps the order of the drop, while the zones in the file are sorted by note.
    EXPECT_EQ (b.imported, juce::StringArray ({ "Harp_A_v120.wav -> A4 (69) ff", "e4.wav -> E4 (64) mf" }));
    EXPECT_EQ (DNASampleImporter::ligneEtat (b), "Imported 2 sample(s).");

    auto z = zones();
    ASSERT_EQ (z.size(), 2);
    EXPECT_EQ ((int) z[0].getProperty ("note", {}), 64);   // sorted by note
    EXPECT_EQ (z[1].getProperty ("sample", {}).toString(), "samples/Harp_A_v120.wav");
    const auto& props = z[1].getDynamicObject()->getProperties();
    // Both the number and the order of the keys are checked. The fourth, dna, is written as null.
    ASSERT_EQ (props.size(), 6);
    EXPECT_EQ (props.getName (3).toString(), "dna");
    EXPECT_TRUE (props.getValueAt (3).isVoid());
    // The unknown key survives the rewrite of the file.
    EXPECT_EQ ((int) root().getProperty ("mine", {}), 5);
    // The grid's anchors are the notes of the zones, so they have to be updated along with them.
    const auto anchors = *root().getProperty ("grid", {}).getProperty ("anchors", {}).getArray();
    EXPECT_EQ (anchors, juce::Array<juce::var> (64, 69));
    EXPECT_TRUE (folder.getChildFile ("samples/e4.wav").existsAsFile());

    // The same file again: no copy, the zone is replaced.
    b = DNASampleImporter::importer (ins, { e4 });
    EXPECT_EQ (b.added, 0);
    EXPECT_EQ (b.replaced, 1);
    EXPECT_EQ (DNASampleImporter::ligneEtat (b), "Imported 1 sample(s) (1 replaced).");
    // Still two files: an identical recording is recognised and its existing copy is used again.
    EXPECT_EQ (folder.getChildFile ("samples").getNumberOfChildFiles (juce::File::findFiles), 2);
    EXPECT_EQ (zones().size(), 2);

    // The copy in samples itself, dropped again: nothing copied either.
    b = DNASampleImporter::importer (ins, { folder.getChildFile ("samples/e4.wav").getFullPathName() });
    EXPECT_EQ (b.replaced, 1);
    EXPECT_EQ (folder.getChildFile ("samples").getNumberOfChildFiles (juce::File::findFiles), 2);

    // The loader takes the written file.
    juce::String error;
    // Closes the loop: what the importer writes must be readable by the code that loads instrument
    // folders.
    const auto loaded = DNAFolderWatcher::lireDossier (folder, error);
    ASSERT_NE (loaded, nullptr) << error;
    EXPECT_EQ (loaded->zones.size(), 2u);
}

TEST_F (DnaImport, DifferentRecordingsOfOneNameAreBothKept)
{
    // Equal length, different takes; then a third whose name differs only in case.
    const auto one = drop ("one/C4.wav", pluck (261.63, 1.0, 0.3));
    const auto two = drop ("two/C4.wav", pluck (261.63, 1.0, 0.2));
    // With equal sizes, only a comparison of the contents can tell the two takes apart.
    ASSERT_EQ (juce::File (one).getSize(), juce::File (two).getSize());
    const auto three = drop ("three/c4.wav", pluck (261.63, 1.0, 0.25));
    // All four have the same note and layer, so they compete for one zone: the first adds it, the
    // other three replace it. The second take becomes C4_2.wav because C4.wav is taken by
    // different content, and the last drop finds its own copy again, so no C4_3.wav appears.
    const auto b = DNASampleImporter::importer (ins, { one, two, three, one });
    EXPECT_EQ (b.added, 1);
    EXPECT_EQ (b.replaced, 3);
    const auto samples = folder.getChildFile ("samples");
    EXPECT_TRUE (samples.getChildFile ("C4.wav").existsAsFile());
    EXPECT_TRUE (samples.getChildFile ("C4_2.wav").existsAsFile());
    EXPECT_TRUE (samples.getChildFile ("c4.wav").existsAsFile());
    EXPECT_FALSE (samples.getChildFile ("C4_3.wav").exists());
    EXPECT_TRUE (samples.getChildFile ("C4_2.wav").hasIdenticalContentTo (juce::File (two)));
    const auto z = zones();
    ASSERT_EQ (z.size(), 1);
    EXPECT_EQ (z[0].getProperty ("sample", {}).toString(), "samples/C4.wav");   // the last drop was the first take
}

TEST_F (DnaImport, RefusedFiles)
{
    const auto brief = pluck (440.0, 0.1 + 0.05);   // 100 ms after the onset
    const auto silence = drop ("silence.wav", std::vector<float> (44100, 0.0f));
    const auto tooShort = drop ("short.wav", brief);
    // Refused for its type: the message names the accepted formats, not the pitch.
    const auto ogg = drops.getChildFile ("x.ogg");
    ogg.replaceWithText ("OggS");
    // The extension is accepted but the content cannot be read. The rest of that message is left
    // open, so only its start is checked.
    const auto broken = drops.getChildFile ("broken.wav");
    broken.replaceWithText ("RIFF....WAVE");
    // Kept to compare the whole text later, which would reveal even a rewrite with the same
    // meaning.
    const auto before = folder.getChildFile ("instrument.json").loadFileAsString();
    const auto b = DNASampleImporter::importer (ins, { silence, tooShort, ogg.getFullPathName(), broken.getFullPathName() });
    EXPECT_EQ (b.added + b.replaced, 0);
    ASSERT_EQ (b.refused.size(), 4);
    EXPECT_EQ (b.refused[0], "silence.wav: no clear pitch");
    EXPECT_EQ (b.refused[1], "short.wav: no clear pitch");
    EXPECT_EQ (b.refused[2], "x.ogg: not a WAV / AIFF / FLAC file");
    EXPECT_TRUE (b.refused[3].startsWith ("broken.wav: ")) << b.refused[3];
    EXPECT_EQ (folder.getChildFile ("instrument.json").loadFileAsString(), before);   // nothing imported: not rewritten
    // The status line goes on to list the refused files; 35 characters reach just into the first
    // name.
    EXPECT_EQ (DNASampleImporter::ligneEtat (b).substring (0, 35), "Imported 0 sample(s), 4 refused: si");
}

TEST_F (DnaImport, BrokenInstrumentJsonCopiesNothing)
{
    const auto a4 = drop ("a4.wav", pluck (440.0));
    // Cut off in the middle, as a file caught during an edit would be. The import gives a single
    // refusal for the JSON instead of one per file, leaves no stray copy in samples and does not
    // overwrite the unfinished text.
    folder.getChildFile ("instrument.json").replaceWithText ("{\"zones\": [");
    const auto b = DNASampleImporter::importer (ins, { a4 });
    EXPECT_EQ (b.refused, juce::StringArray ("instrument.json is not valid right now"));
    EXPECT_TRUE (b.imported.isEmpty());
    EXPECT_FALSE (folder.getChildFile ("samples/a4.wav").exists());
    EXPECT_EQ (folder.getChildFile ("instrument.json").loadFileAsString(), "{\"zones\": [");
}

// Needs the sound files of the system packages and fails with a message naming what is missing.
// All seven notes differ, so no zone replaces another.
TEST_F (DnaImport, RealRecordingsImportAtTheirNotes)
{
    struct Real { const char* path; int note; };
    const Real lmms[] = { { "/usr/share/lmms/samples/instruments/bassslap02.ogg", 36 },
                          { "/usr/share/lmms/samples/instruments/violin_pizzicato01.ogg", 67 },
                          { "/usr/share/lmms/samples/instruments/piano01.ogg", 60 } };
    juce::StringArray files;
    std::vector<int> expected;
    for (const auto& r : lmms)
    {
        // The names carry no usable note, so the number in the report can only come from the
        // detected pitch.
        const auto out = drops.getChildFile (juce::File (r.path).getFileNameWithoutExtension() + ".wav");
        ASSERT_TRUE (dnatest::writeLmmsNote (r.path, out)) << r.path << " missing (lmms-common)";
        files.add (out.getFullPathName());
        expected.push_back (r.note);
    }
    for (const int key : { 40, 52, 64, 76 })
    {
        const auto out = drops.getChildFile ("nylon" + juce::String (key) + ".wav");
        ASSERT_TRUE (dnatest::writeGuitarNote ("/usr/share/sounds/sf2/TimGM6mb.sf2", key, 2.0, out)) << "TimGM6mb missing";
        files.add (out.getFullPathName());
        expected.push_back (key);
    }
    const auto b = DNASampleImporter::importer (ins, files);
    EXPECT_TRUE (b.refused.isEmpty()) << b.refused.joinIntoString ("|");
    ASSERT_EQ (b.imported.size(), (int) expected.size());
    // Imported lines follow the order of the files, so entry i belongs to expected note i. The
    // parentheses keep 60 from matching digits in a file name.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE (b.imported[(int) i].contains ("(" + juce::String (expected[i]) + ")")) << b.imported[(int) i];
}

TEST_F (DnaImport, ARecordingHoldingTwoNotesNamesBothAndWaitsForTheNote)
{
    const auto lire = [] (const char* path)
    {
        const auto son = DNASampleLoader::lire (testsupport::systemFile (path));
        EXPECT_TRUE (son.error.isEmpty()) << path << ": " << son.error;
        return son.mono();
    };
    // G3, then C4 at half its level over G3's ring: the louder note first.
    std::vector<float> g3, c4;
    // Also returns each note alone, to check further down that neither is taken for two.
    const auto deux = dnatest::twoNoteRecording (&g3, &c4);
    ASSERT_FALSE (deux.empty()) << "lmms-common missing";
    // Start of the second note in samples: 0.7 s at 44.1 kHz.
    const int debut = 30870;

    const auto two = DNAPitchDetector::twoNotes (deux, 44100.0);
    ASSERT_EQ (two.size(), 2u);
    EXPECT_EQ (two[0].note.note, 55);
    EXPECT_EQ (two[1].note.note, 60);
    EXPECT_GT (two[0].peak, two[1].peak);
    // The onset may be off by 30 ms, three steps of 441 samples.
    EXPECT_NEAR (two[1].sample, debut, 441 * 3);

    // One note, however it rings, is one note.
    for (const auto& one : { g3, c4, lire ("/usr/share/lmms/samples/instruments/piano02.ogg"), lire ("/usr/share/lmms/samples/instruments/bassslap02.ogg"),
                             lire ("/usr/share/lmms/samples/instruments/violin_pizzicato01.ogg"), pluck (329.63, 2.0) })
        EXPECT_TRUE (DNAPitchDetector::twoNotes (one, 44100.0).empty());

    const auto file = drop ("deux.wav", deux);
    // Without a given note the file counts as neither imported nor refused; it waits in twoNotes
    // and no zone is written.
    auto b = DNASampleImporter::importer (ins, { file });
    EXPECT_EQ (b.added + b.replaced, 0);
    EXPECT_TRUE (b.imported.isEmpty());
    ASSERT_EQ (b.twoNotes.size(), 1u);
    EXPECT_EQ (b.twoNotes[0].file, file);
    EXPECT_EQ (DNASampleImporter::question (b.twoNotes[0]), "deux.wav holds two notes: G3 (55), the louder, then C4 (60). Which note is it?");
    EXPECT_EQ (DNASampleImporter::ligneEtat (b), "Imported 0 sample(s), 1 holding two notes.");
    EXPECT_EQ (zones().size(), 0);

    // The third argument answers the question. It wins over the louder note: the zone is written
    // at 60 although G3 has the higher peak.
    b = DNASampleImporter::importer (ins, { file }, 60);
    EXPECT_TRUE (b.twoNotes.empty());
    EXPECT_EQ (b.imported, juce::StringArray ("deux.wav -> C4 (60) mf"));
    ASSERT_EQ (zones().size(), 1);
    EXPECT_EQ ((int) zones()[0].getProperty ("note", {}), 60);
}
