// The corpus: make-corpus.sh renders every engine and effect type and writes every file kind the
// program writes; each output's hash must equal the one recorded in expected.sha256. Renders are
// compared only on a machine with the processor features the manifest was recorded with.
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <map>

namespace
{
struct Manifest
{
    juce::String cpuFlags;                       // the "# cpu flags: ..." line's value
    std::map<juce::String, juce::String> hashes; // output name -> sha256
};

Manifest parse (const juce::String& text)
{
    Manifest m;
    for (const auto& raw : juce::StringArray::fromLines (text))
    {
        const auto line = raw.trim();
        if (line.startsWith ("# cpu flags:"))
            m.cpuFlags = line.fromFirstOccurrenceOf (":", false, false).trim();
        const auto name = line.upToFirstOccurrenceOf (" ", false, false);
        const auto hash = line.fromLastOccurrenceOf (" ", false, false);
        if (! line.startsWith ("#") && hash.length() == 64 && hash.containsOnly ("0123456789abcdef"))
            m.hashes[name] = hash;
    }
    return m;
}

bool isRender (const juce::String& name) { return name.startsWith ("render/"); }

/** The script run once for the whole suite, into this area's own HOME. */
class Corpus : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const auto dir = juce::File (ONDAVELL_CORPUS_DIR);
        expected = parse (dir.getChildFile ("expected.sha256").loadFileAsString());
        const auto work = testsupport::testHome().getChildFile ("corpus");
        const auto bin = juce::File (ONDAVELL_RENDER_BINARY).getParentDirectory();
        // The script keeps its own HOME and TMPDIR inside its work folder.
        setenv ("ONDAVELL_RENDER", ONDAVELL_RENDER_BINARY, 1);
        setenv ("ONDAVELL_LIBRARY", bin.getChildFile ("ondavell-library").getFullPathName().toRawUTF8(), 1);
        setenv ("TACTIVANE_APP", ONDAVELL_APP_BINARY, 1);
        run = testsupport::runProgram ({ "/bin/bash", dir.getChildFile ("make-corpus.sh").getFullPathName(),
                                         work.getFullPathName() });
        actual = parse (run.output);
    }

    /** Names of one kind whose hash differs, is missing from the run or is not in the manifest. */
    static juce::StringArray differences (bool renders)
    {
        juce::StringArray out;
        for (const auto& [name, hash] : expected.hashes)
        {
            if (isRender (name) != renders)
                continue;
            const auto it = actual.hashes.find (name);
            if (it == actual.hashes.end())
                out.add (name + " (not written)");
            else if (it->second != hash)
                out.add (name);
        }
        for (const auto& [name, hash] : actual.hashes)
            if (isRender (name) == renders && expected.hashes.count (name) == 0)
                out.add (name + " (not in the manifest)");
        return out;
    }

    static inline Manifest expected, actual;
    static inline testsupport::ProgramRun run {};
};

TEST_F (Corpus, ManifestAndRunAreWhole)
{
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_FALSE (expected.cpuFlags.isEmpty()) << "expected.sha256 has no \"# cpu flags:\" line";
    // Every engine, effect type and file kind: a manifest that lost its entries would pass anything.
    for (const char* name : { "render/sf2.wav", "render/synth.wav", "render/fm.wav", "render/dna.wav",
                              "render/physical-guitar.wav", "render/fx-43.wav", "render/song.wav", "render/arp.wav",
                              "file/preset.xml", "file/state.blob", "file/layer.ovak", "file/chain.fxchain",
                              "file/pack.ovakpack", "file/fm-preset.xml", "file/presets/Packs.xml" })
        EXPECT_EQ (expected.hashes.count (name), 1u) << name;
}

TEST_F (Corpus, WrittenFilesAreByteIdentical)
{
    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto differ = differences (false);
    EXPECT_TRUE (differ.isEmpty()) << "written files that differ from the corpus:\n  " << differ.joinIntoString ("\n  ");
}

TEST_F (Corpus, RendersAreSampleIdentical)
{
    ASSERT_EQ (run.exitCode, 0) << run.output;
    if (actual.cpuFlags != expected.cpuFlags)
        GTEST_SKIP() << "render hashes not compared: the manifest was recorded on a processor with \""
                     << expected.cpuFlags << "\", this one has \"" << actual.cpuFlags
                     << "\" (the floating-point results may differ)";
    const auto differ = differences (true);
    EXPECT_TRUE (differ.isEmpty()) << "renders that differ from the corpus:\n  " << differ.joinIntoString ("\n  ");
}
} // namespace
