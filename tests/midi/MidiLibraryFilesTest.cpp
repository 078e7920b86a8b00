// The MIDI library's list: take-file names, path order ignoring case with names differing only
// in case kept as two files, other extensions left out, the toggle's texts.
#include "sequencing/MidiLibraryFiles.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
using namespace Seq;

// Makes a folder under the test home, fills it with the named files and deletes it again when the
// object goes, so a test lists nothing but what it asked for.
struct Folder
{
    // The random 64-bit suffix keeps folders apart when two are alive at once, as f and twins are
    // below.
    juce::File dir = testsupport::testHome().getChildFile ("library-" + juce::String (juce::Random::getSystemRandom().nextInt64()));
    explicit Folder (std::initializer_list<const char*> names)
    {
        dir.createDirectory();
        // The content is a plain "x", not MIDI data, so the lists below can rest on the file names
        // alone.
        for (auto* n : names)
            dir.getChildFile (n).replaceWithText ("x");
    }
    ~Folder() { dir.deleteRecursively(); }
    juce::StringArray names (const juce::Array<juce::File>& files) const
    {
        juce::StringArray out;
        for (const auto& f : files)
            out.add (f.getFileName());
        return out;
    }
};
} // namespace

TEST (MidiLibraryFiles, TakeFileNames)
{
    // After "_take" comes one digit from 1 to 5, then the end of the name or an underscore and
    // digits; case does not count. In "a_take2_b_take4" the first "_take2" is followed by "_b", so
    // the match comes from "_take4" at the end.
    for (auto* take : { "Pad_take1.mid", "Pad_TAKE5_12.mid", "Verse_take3_0412.mid", "a_take2_b_take4.mid" })
        EXPECT_TRUE (MidiLibraryFiles::isTakeFile (juce::File ("/m").getChildFile (take))) << take;
    // The near misses: 6 is past the range, 12 has a second digit, and an underscore needs digits
    // and nothing else after it.
    for (auto* not_ : { "Pad_take6.mid", "Pad_take12.mid", "Pad_take1_.mid", "Pad_take1b.mid", "Pad_take.mid", "Verse_take3b.mid",
                        "Verse.mid", "Pad_take1_x2.mid" })
        EXPECT_FALSE (MidiLibraryFiles::isTakeFile (juce::File ("/m").getChildFile (not_))) << not_;
}

TEST (MidiLibraryFiles, PathOrderIgnoringCaseAndCaseTwinsKept)
{
    // Created out of order on purpose. A plain character order would put "B.midi" before "a.mid",
    // since capitals sort first.
    Folder f { "c.ondaseq", "B.midi", "a.mid", "notes.txt", "kick.wav" };
    EXPECT_EQ (f.names (MidiLibraryFiles::list (f.dir)), juce::StringArray ({ "a.mid", "B.midi", "c.ondaseq" }));
    Folder twins { "Song.mid", "song.mid" };
    EXPECT_EQ (MidiLibraryFiles::list (twins.dir).size(), 2) << "two files on a case-sensitive file system";
    EXPECT_TRUE (MidiLibraryFiles::list (f.dir.getChildFile ("missing")).isEmpty());
}

TEST (MidiLibraryFiles, TakeFilesHideBehindTheToggle)
{
    // "Verse_take7.mid" looks like a take but 7 is out of range, so it stays on view with
    // "Verse.mid" and two files are hidden.
    Folder f { "Verse.mid", "Verse_take3.mid", "Verse_take7.mid", "Song_take2_3.mid" };
    const auto files = MidiLibraryFiles::list (f.dir);
    int takes = 0;
    // visible() writes the number of take files into takes, which the toggle's text then needs:
    // with 0 the text is empty, even while takes are shown.
    EXPECT_EQ (f.names (MidiLibraryFiles::visible (files, false, takes)), juce::StringArray ({ "Verse.mid", "Verse_take7.mid" }));
    EXPECT_EQ (takes, 2);
    EXPECT_EQ (MidiLibraryFiles::toggleText (takes, false), "+ 2 take files");
    EXPECT_EQ (MidiLibraryFiles::visible (files, true, takes).size(), 4);
    EXPECT_EQ (MidiLibraryFiles::toggleText (takes, true), "Hide take files");
    EXPECT_EQ (MidiLibraryFiles::toggleText (0, true), "");
}
