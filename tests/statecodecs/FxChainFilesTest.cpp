// Effect-chain preset files: the round trip and the file's form, the folder listing in natural
// order, names made legal, lenient roots, slots a file lacks ending empty, the rate of a chain
// never prepared, and a failed write that leaves the old preset whole.
#include "engines/common/ChainModulationXml.h"
#include "effects/FxSlotChain.h"
#include "state/FxChainFiles.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include "effects/FxSlotParams.h"

namespace
{
// Removing the folder on both sides of a test lets the tests count files and expect an empty list
// whatever ran before them.
struct FxChainFilesTest : ::testing::Test
{
    void SetUp() override
    {
        FxChainFiles::folder().deleteRecursively();
    }
    void TearDown() override
    {
        FxChainFiles::folder().deleteRecursively();
    }
};

// Fields other than these three keep their values, so a test can set more of the slot before or
// after the call.
void setSlot (FxSlotChain& chain, int i, int type, bool on, float mix)
{
    auto& s = chain.slots[(size_t) i];
    s.type = type;
    s.enabled = on;
    s.mix = mix;
}

/** A small preset file whose chain names only the slots listed. */
juce::File writePreset (const juce::String& name, const juce::String& rootTag, std::initializer_list<int> slots)
{
    // The slots carry type 2 and a delay of 333, which differs from a fresh slot's 250, so a test
    // can tell a loaded value from a default.
    juce::String xml = "<?xml version=\"1.0\"?>\n<" + rootTag + " version=\"1\"><MasterFxChain>";
    for (int i : slots)
        xml << "<Slot i=\"" << i << "\" type=\"2\" enabled=\"1\" mix=\"0.25\" delayMs=\"333\"/>";
    xml << "</MasterFxChain></" << rootTag << ">";
    auto f = FxChainFiles::folder().getChildFile (name + ".fxchain");
    // SetUp has deleted the folder, so it must be made again before a file can be written into it.
    f.getParentDirectory().createDirectory();
    f.replaceWithText (xml);
    return f;
}
} // namespace

TEST_F (FxChainFilesTest, TheChainRoundTripsInAnFxChainPresetInTheDocumentsFolder)
{
    EXPECT_EQ (FxChainFiles::folder(), testsupport::testHome().getChildFile ("Documents/Tactivane/FX Chains"));
    FxSlotChain a;
    // The three used slots lie apart (0, 3 and 7) with gaps between them, so a loader that packed
    // slots together or ignored the index would fail below.
    setSlot (a, 0, 2, true, 0.3f);
    a.slots[0].delayMs = 480.0f;
    a.slots[0].knobMod1.pressure = 0.7f;
    a.slots[0].knobMod1.keyCurve[5] = 99;
    setSlot (a, 3, 16, false, 0.8f);
    a.slots[3].eqMidGain = -6.0f;
    setSlot (a, 7, 7, true, 0.6f);
    a.slots[7].irFile = "/somewhere/hall.wav";

    const auto target = FxChainFiles::fileForName ("  Wide Delay  ");
    EXPECT_EQ (target.getFileName(), "Wide Delay.fxchain");
    ASSERT_TRUE (FxChainFiles::save (a, target).wasOk());
    // Written whole in the framework's default text form, its folder created on the way: the
    // bytes of the framework's text of the file's tree.
    juce::XmlElement tree ("FxChainPreset");
    // The expected tree goes through the same chain writer as the file, so this comparison checks
    // the wrapper, the header and the line ends. The slot values are checked by loading the file
    // further down.
    tree.setAttribute ("version", 1);
    ChainModulationXml::writeFxChain (&tree, a);
    // Raw bytes are loaded so that the line ends take part in the comparison.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (target.loadFileAsData (bytes));
    EXPECT_EQ (bytes.toString(), tree.toString());
    const auto text = target.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_TRUE (text.contains ("<FxChainPreset version=\"1\">"));
    EXPECT_TRUE (text.contains ("<MasterFxChain"));

    FxSlotChain b;
    setSlot (b, 5, 1, true, 1.0f);   // not in use in the file's chain: ends empty
    ASSERT_TRUE (FxChainFiles::load (b, target));
    for (int i : { 0, 3, 7 })
    {
        EXPECT_EQ (b.slots[(size_t) i].type.load(), a.slots[(size_t) i].type.load()) << i;
        EXPECT_EQ (b.slots[(size_t) i].enabled.load(), a.slots[(size_t) i].enabled.load()) << i;
        EXPECT_FLOAT_EQ (b.slots[(size_t) i].mix.load(), a.slots[(size_t) i].mix.load()) << i;
    }
    EXPECT_FLOAT_EQ (b.slots[0].delayMs.load(), 480.0f);
    EXPECT_FLOAT_EQ (b.slots[0].knobMod1.pressure.load(), 0.7f);
    // The curve is read back through curve(), at the same key whose entry was set to 99 in the
    // source.
    EXPECT_EQ (b.slots[0].knobMod1.curve (5), 99);
    EXPECT_FLOAT_EQ (b.slots[3].eqMidGain.load(), -6.0f);
    EXPECT_EQ (b.slots[7].irFile, "/somewhere/hall.wav");
    EXPECT_EQ (b.slots[5].type.load(), 0);
    EXPECT_FALSE (b.slots[5].enabled.load());
}

TEST_F (FxChainFilesTest, TheListHoldsOnlyPresetsDirectlyInTheFolderInNaturalOrder)
{
    EXPECT_TRUE (FxChainFiles::list().isEmpty());   // no folder yet: an empty list, nothing created
    EXPECT_FALSE (FxChainFiles::folder().exists());
    // A plain text sort would put "pad 10" ahead of "Pad 2", because the digit 1 comes before 2.
    // Natural order compares 2 with 10 as numbers, and the lower-case p must not move the name
    // either.
    for (auto name : { "Pad 2", "pad 10", "Pad 1", "Bass" })
        writePreset (name, "FxChainPreset", { 0 });
    // Three things the list has to leave out: a file with another extension, a subfolder, and a
    // preset that lies inside that subfolder.
    FxChainFiles::folder().getChildFile ("notes.txt").replaceWithText ("x");
    FxChainFiles::folder().getChildFile ("Sub").createDirectory();
    FxChainFiles::folder().getChildFile ("Sub/Deep.fxchain").replaceWithText ("<FxChainPreset/>");
    juce::StringArray names;
    for (const auto& f : FxChainFiles::list())
        names.add (f.getFileNameWithoutExtension());
    EXPECT_EQ (names.joinIntoString ("|"), "Bass|Pad 1|Pad 2|pad 10");
}

TEST_F (FxChainFilesTest, NamesAreTrimmedAndMadeLegalAndNothingLeftGivesNoFile)
{
    // A slash is dropped, not replaced, so "a/b" becomes "ab". When nothing is left, as with
    // "///", the result has an empty file name and no bare ".fxchain" appears.
    const std::pair<const char*, const char*> cases[] = {
        { "  My Chain ", "My Chain.fxchain" },
        { "a/b", "ab.fxchain" },
        { "   ", "" },
        { "", "" },
        { "///", "" },
    };
    for (auto [typed, expected] : cases)
        EXPECT_EQ (FxChainFiles::fileForName (typed).getFileName(), juce::String (expected)) << typed;
}

TEST_F (FxChainFilesTest, BadFilesLeaveTheChainUntouchedAndLowerCaseRootsAreAccepted)
{
    FxSlotChain chain;
    // Type 13 marks the chain: the files below only hold type 2, so a partial load would show at
    // once.
    setSlot (chain, 0, 13, true, 0.9f);
    const auto notXml = FxChainFiles::folder().getChildFile ("broken.fxchain");
    notXml.getParentDirectory().createDirectory();
    notXml.replaceWithText ("<FxChainPreset><MasterFxChain>");   // cut short
    // Well-formed XML with a usable chain inside, refused for its root tag alone.
    const auto otherRoot = writePreset ("other", "OndavellPreset", { 0, 1 });
    for (const auto& f : { notXml, otherRoot, FxChainFiles::folder().getChildFile ("missing.fxchain"), FxChainFiles::folder() })
    {
        EXPECT_FALSE (FxChainFiles::load (chain, f)) << f.getFullPathName();
        EXPECT_EQ (chain.slots[0].type.load(), 13);
        EXPECT_TRUE (chain.slots[0].enabled.load());
    }
    // The same kind of file loads once the root matches apart from case, and type 2 replaces the
    // marker.
    EXPECT_TRUE (FxChainFiles::load (chain, writePreset ("lower", "fxchainpreset", { 0 })));
    EXPECT_EQ (chain.slots[0].type.load(), 2);
    EXPECT_FLOAT_EQ (chain.slots[0].delayMs.load(), 333.0f);
}

TEST_F (FxChainFilesTest, SlotsTheFileLacksEndEmptyAndOff)
{
    FxSlotChain chain;
    // Filling all eight slots first makes the last two meaningful: 6 and 7 can only end as type 0
    // if loading clears what the file does not mention.
    for (int i = 0; i < 8; ++i)
        setSlot (chain, i, 13, true, 0.9f);
    ASSERT_TRUE (FxChainFiles::load (chain, writePreset ("six", "FxChainPreset", { 0, 1, 2, 3, 4, 5 })));
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (chain.slots[(size_t) i].type.load(), i < 6 ? 2 : 0) << i;
        EXPECT_EQ (chain.slots[(size_t) i].enabled.load(), i < 6) << i;
    }
}

TEST_F (FxChainFilesTest, AChainNeverPreparedIsReadAtFortyFourOneAndAPreparedOneAtItsRate)
{
    FxSlotChain fresh;
    // Before prepare has run, chainRate falls back to 44100, and the load that follows leaves the
    // chain at that rate.
    EXPECT_EQ (FxChainFiles::chainRate (fresh), 44100.0);
    ASSERT_TRUE (FxChainFiles::load (fresh, writePreset ("one", "FxChainPreset", { 0 })));
    EXPECT_EQ (fresh.getSampleRate(), 44100.0);

    FxSlotChain prepared;
    // With 96000 already set, loading must keep it and not drop to the fallback.
    prepared.prepare (96000.0, 256);
    EXPECT_EQ (FxChainFiles::chainRate (prepared), 96000.0);
    ASSERT_TRUE (FxChainFiles::load (prepared, writePreset ("one", "FxChainPreset", { 0 })));
    EXPECT_EQ (prepared.getSampleRate(), 96000.0);
}

TEST_F (FxChainFilesTest, AFailedWriteSaysCouldNotWriteAndKeepsTheOldPreset)
{
    FxSlotChain chain;
    setSlot (chain, 0, 2, true, 0.5f);
    const auto target = FxChainFiles::fileForName ("Keep");
    ASSERT_TRUE (FxChainFiles::save (chain, target).wasOk());
    // Kept to show later that the file still holds the type 2 chain, since the save that fails
    // carries type 16.
    const auto before = target.loadFileAsString();

    // A file-size limit below the chain's text makes the write fail half way, whoever runs the test.
    setSlot (chain, 0, 16, true, 0.5f);
    // Going past the limit raises SIGXFSZ, which by default ends the process. While it is ignored,
    // the write returns an error that save can report.
    auto* const previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    rlimit old {};
    getrlimit (RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again without special rights.
    small.rlim_cur = 2048;
    setrlimit (RLIMIT_FSIZE, &small);
    const auto result = FxChainFiles::save (chain, target);
    // Both settings go back before the first expectation, because the limit holds for the whole
    // process and would also cut other files written by this run. The limit goes first, while the
    // signal is still ignored.
    setrlimit (RLIMIT_FSIZE, &old);
    std::signal (SIGXFSZ, previousHandler);

    EXPECT_TRUE (result.failed());
    EXPECT_EQ (result.getErrorMessage(), "Could not write " + target.getFullPathName());
    EXPECT_EQ (target.loadFileAsString(), before);
    EXPECT_EQ (FxChainFiles::folder().findChildFiles (juce::File::findFiles, false).size(), 1);   // no temporary left

    // A folder in the target's place is refused the same way.
    const auto folderTarget = FxChainFiles::fileForName ("Folder");
    // A directory named like a preset cannot be replaced by a file, so save has to fail and leave
    // it standing.
    folderTarget.createDirectory();
    EXPECT_EQ (FxChainFiles::save (chain, folderTarget).getErrorMessage(), "Could not write " + folderTarget.getFullPathName());
    EXPECT_TRUE (folderTarget.isDirectory());
}
