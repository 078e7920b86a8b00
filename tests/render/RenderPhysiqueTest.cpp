// ondavell-render's physical options, run as a user runs them.
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
// What one run gave: its exit code, or -1 when the program could not be started, and its printed
// text.
struct Sortie { int code; juce::String texte; };

// Runs the renderer as a child process with the arguments as separate strings, so paths with
// spaces need no quoting.
Sortie lancer (const juce::StringArray& args)
{
    juce::StringArray cmd { ONDAVELL_RENDER_BINARY };
    cmd.addArray (args);
    juce::ChildProcess p;
    // Both streams are read into one text, so a case finds its words whether they went to standard
    // output or to standard error.
    if (! p.start (cmd, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return { -1, {} };
    // Read before waiting: a child that fills its output pipe blocks until someone empties it. The
    // read lasts until the child closes its output, so the 60 seconds below only cover its exit.
    auto out = p.readAllProcessOutput();
    p.waitForProcessToFinish (60000);
    return { (int) p.getExitCode(), out };
}

// A score from the source tree, found from the fixtures folder by going up two levels.
juce::File partition()
{
    return juce::File (ONDAVELL_TEST_FIXTURES_DIR).getParentDirectory().getParentDirectory().getChildFile ("bench/scores/chord16.mid");
}
} // namespace

TEST (RenderPhysique, ModelsAndParameters)
{
    const auto dossier = testsupport::testHome().getChildFile ("physique");
    dossier.createDirectory();
    const auto wav = dossier.getChildFile ("p.wav");
    const juce::String midi = partition().getFullPathName();

    // Each row holds the options, the exit code and a text the output must contain. A refusal has
    // to name what was wrong: with "aDecay=2,nope=1" the valid first setting does not hide the
    // unknown second one. A number as large as aDecay=99 is accepted, while the word in
    // aDecay=loud is refused.
    struct Cas { juce::StringArray args; int code; const char* texte; } cas[] = {
        { { "--physical", "flute", "--physical-set", "playMono=0,windKind=3" }, 0, "rendered" },
        { { "--physical", "brass", "--physical-set", "playMono=0,windMute=4,windCrack=1" }, 0, "rendered" },
        { { "--physical", "sax", "--physical-set", "playMono=0,saxGrowl=1" }, 0, "rendered" },
        { { "--physical", "banjo" }, 1, "unknown physical model banjo" },
        { { "--physical", "objects", "--physical-set", "aDecay=2,nope=1" }, 1, "nope" },
        { { "--physical", "objects", "--physical-set", "aDecay=loud" }, 1, "aDecay" },
        { { "--physical-layers", "objects,none,epiano" }, 1, "four models" },
        { { "--physical", "objects", "--physical-set", "aDecay=99,bOn=0" }, 0, "rendered" },
        { { "--physical", "epiano", "--physical-layers", "epiano,none,none,piano" }, 0, "rendered" },
        { { "--physical", "piano", "--physical-set", "pianoModel=1,pianoStiff=0,pianoBoard=1" }, 0, "rendered" } };
    for (const auto& c : cas)
    {
        // Score, output and length are the same for all rows, so a difference in result comes from
        // the row's own options. The WAV itself is not read.
        juce::StringArray args { "--midi", midi, "--out", wav.getFullPathName(), "--seconds", "0.5" };
        args.addArray (c.args);
        const auto r = lancer (args);
        EXPECT_EQ (r.code, c.code) << c.args.joinIntoString (" ") << "\n" << r.texte;
        EXPECT_TRUE (r.texte.contains (c.texte)) << r.texte;
    }
}

TEST (RenderPhysique, PhysicalPresetFiles)
{
    // The folder and the preset name contain spaces on purpose of the checks below: the path must
    // survive as one argument and the name must come back whole.
    const auto dossier = testsupport::testHome().getChildFile ("presets physiques");
    dossier.createDirectory();
    const auto chemin = [&] (const char* nom) { return dossier.getChildFile (nom).getFullPathName(); };
    const auto wav = chemin ("p.wav");
    const juce::String midi = partition().getFullPathName();

    // File work only: the engine of --physical, set, saved.
    auto r = lancer ({ "--physical", "epiano", "--physical-set", "gain=0.5,ampDepth=0.25", "--save-physical-preset", chemin ("Soft Tines.xml") });
    // Stops the test here, since all that follows needs the saved file.
    ASSERT_EQ (r.code, 0) << r.texte;
    auto sauve = juce::parseXML (juce::File (chemin ("Soft Tines.xml")));
    ASSERT_NE (sauve, nullptr);
    EXPECT_EQ (sauve->getTagName(), "PhysicalPreset");
    // The name must be the first attribute, not merely present.
    EXPECT_EQ (sauve->getAttributeName (0), "name");
    // The name comes from the file name without its extension: "Soft Tines.xml" gives "Soft
    // Tines".
    EXPECT_EQ (sauve->getStringAttribute ("name"), "Soft Tines");
    EXPECT_EQ (sauve->getStringAttribute ("model"), "epiano");
    // Compared as text, so 0.5 must be written in just this form, without trailing digits.
    EXPECT_EQ (sauve->getStringAttribute ("gain"), "0.5");

    // Loaded again and saved under another name: the same state.
    r = lancer ({ "--physical-preset", chemin ("Soft Tines.xml"), "--save-physical-preset", chemin ("copy.xml") });
    ASSERT_EQ (r.code, 0) << r.texte;
    auto copie = juce::parseXML (juce::File (chemin ("copy.xml")));
    ASSERT_NE (copie, nullptr);
    EXPECT_EQ (copie->getStringAttribute ("name"), "copy");
    // The name follows the file, so it is the one attribute expected to differ; it is made equal
    // before the comparison.
    copie->setAttribute ("name", "Soft Tines");
    // With false, the order of the attributes counts as well as their values.
    EXPECT_TRUE (copie->isEquivalentTo (sauve.get(), false));

    juce::File (chemin ("words.xml")).replaceWithText ("no markup here");
    juce::File (chemin ("object.xml")).replaceWithText ("<PhysicalObjectPreset name=\"x\"/>");
    // 17 MB, just over the 16 MB limit named in the expected message. The block is not
    // initialised, as only its size matters to this case.
    juce::MemoryBlock grand (17 * 1024 * 1024);
    juce::File (chemin ("big.xml")).replaceWithData (grand.getData(), grand.getSize());

    // Here all of a row's texts must appear. A preset together with --physical is accepted when
    // both name the same model; epiano against sax is refused, and the message has to name both.
    struct Cas { juce::StringArray args; int code; juce::StringArray textes; } cas[] = {
        { { "--physical-preset", chemin ("Soft Tines.xml") }, 0, { "rendered" } },
        { { "--physical", "epiano", "--physical-preset", chemin ("Soft Tines.xml") }, 0, { "rendered" } },
        { { "--physical", "sax", "--physical-preset", chemin ("Soft Tines.xml") }, 1, { "epiano", "sax" } },
        { { "--physical-preset", chemin ("absent.xml") }, 1, { "does not exist" } },
        { { "--physical-preset", chemin ("words.xml") }, 1, { "not an XML document" } },
        { { "--physical-preset", chemin ("object.xml") }, 1, { "PhysicalObjectPreset", "not PhysicalPreset" } },
        { { "--physical-preset", chemin ("big.xml") }, 1, { "larger than 16 MB" } } };
    for (const auto& c : cas)
    {
        juce::StringArray args { "--midi", midi, "--out", wav, "--seconds", "0.5" };
        args.addArray (c.args);
        r = lancer (args);
        EXPECT_EQ (r.code, c.code) << c.args.joinIntoString (" ") << "\n" << r.texte;
        for (const auto& t : c.textes)
            EXPECT_TRUE (r.texte.contains (t)) << t << "\n" << r.texte;
    }
}

// Compares the saved files as plain text, so any change in value, order or formatting between the
// two saves fails.
TEST (RenderPhysique, PresetOfRepeatedModelsReadsBackWhatItWrote)
{
    // Save, load and save again: the second file is the first, for layers that repeat a model or
    // have none.
    const auto dossier = testsupport::testHome().getChildFile ("couches");
    for (const char* layers : { "objects,objects,objects,objects", "guitar,none,guitar,none" })
    {
        // Clears the round before, so a save that fails cannot pass on an older file.
        dossier.deleteRecursively();
        // The same file name in two folders: anything taken from the file name is then equal in
        // both.
        const auto a = dossier.getChildFile ("a/Q.xml"), b = dossier.getChildFile ("b/Q.xml");
        a.getParentDirectory().createDirectory();
        b.getParentDirectory().createDirectory();
        // Saves without --midi or --out.
        auto r = lancer ({ "--physical-layers", layers, "--save-preset", a.getFullPathName() });
        ASSERT_EQ (r.code, 0) << r.texte;
        r = lancer ({ "--preset-file", a.getFullPathName(), "--save-preset", b.getFullPathName() });
        ASSERT_EQ (r.code, 0) << r.texte;
        EXPECT_EQ (b.loadFileAsString(), a.loadFileAsString()) << layers;
    }
}
