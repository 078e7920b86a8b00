/*
 * Checks how a preset's five MIDI takes are found, read, put in playing order, edited and given
 * file names. A test writes Pad.xml with chosen attributes, places MIDI files where the lookup
 * searches, and compares what PresetPreviewRenderer answers. Slots count from 0 in the code but
 * from 1 in attributes and file names, so slot 2 is demoMidiPath3 and Pad_take3.mid. Files stay on
 * disk until the test ends, so later steps in a test often depend on what earlier ones placed.
 */
#include "library/DemoTakes.h"
#include "core/settings/PluginSettings.h"
#include "core/settings/Produits.h"
#include "support/TestSupport.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <gtest/gtest.h>

namespace
{
// The takes are real MIDI files from the system's openttd-openmsx package, so the tests that read
// them depend on it being installed.
juce::File openmsx (const char* name)
{
    return testsupport::systemFile ((juce::String ("/usr/share/games/openttd/baseset/openmsx/") + name).toRawUTF8());
}

// Gives each test an empty folder with the path of a preset in it, and two different source takes.
// The preset itself does not exist until writePreset is called.
class DemoTakesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A file left in the MIDI folder by another test would be found as a take, so the
        // documents folder is cleared as well as the test's own.
        Produits::documents().deleteRecursively();
        root = testsupport::testHome().getChildFile ("takes");
        root.deleteRecursively();
        root.createDirectory();
        preset = root.getChildFile ("Pad.xml");
        take = openmsx ("5432gone_redfarn.mid");
        other = openmsx ("chemistry_lab.mid");
        // A fatal failure in SetUp keeps the test body from running, so a missing package is
        // reported once here and not as a string of odd mismatches.
        ASSERT_TRUE (take.existsAsFile()) << "openttd-openmsx is needed";
        ASSERT_TRUE (other.existsAsFile());
    }
    void TearDown() override
    {
        root.deleteRecursively();
        Produits::documents().deleteRecursively();
    }

    // Replaces the whole preset, so attributes from an earlier call are gone. The Mixer child is
    // there to show later that the setters keep content they do not deal with.
    void writePreset (std::initializer_list<std::pair<const char*, juce::String>> attributes)
    {
        juce::XmlElement xml ("OndavellPreset");
        for (const auto& a : attributes)
            xml.setAttribute (a.first, a.second);
        xml.createNewChildElement ("Mixer")->setAttribute ("masterVolume", 0.5);
        ASSERT_TRUE (xml.writeTo (preset));
    }

    juce::File midiFolderFile (const juce::String& name)
    {
        auto f = Produits::sousDossier ("MIDI").getChildFile (name);
        f.getParentDirectory().createDirectory();
        EXPECT_TRUE (take.copyFileTo (f));
        return f;
    }

    // Parses the preset afresh on each call, so it sees the last writePreset. The slot counts from
    // 0.
    juce::File found (int slot)
    {
        const auto xml = juce::XmlDocument::parse (preset);
        return PresetPreviewRenderer::demoMidiFileForPreset (preset, slot, xml.get());
    }

    juce::File root, preset, take, other;
};
} // namespace

TEST_F (DemoTakesTest, FindingATakeFollowsAttributeThenMidiFolderThenSibling)
{
    // An empty attribute means "no take" even when the default file exists.
    midiFolderFile ("Pad_take2.mid");
    writePreset ({ { "demoMidiPath2", "" } });
    EXPECT_EQ (found (1), juce::File());
    writePreset ({});
    // Without the attribute the default file counts: slot 1 leads to Pad_take2.mid, the same file
    // the empty attribute ruled out just before.
    EXPECT_EQ (found (1), Produits::sousDossier ("MIDI").getChildFile ("Pad_take2.mid"));

    // A sibling .mid is take 1 only.
    ASSERT_TRUE (take.copyFileTo (preset.withFileExtension ("mid")));
    EXPECT_EQ (found (0), preset.withFileExtension ("mid"));
    // Slot 1 is left out because Pad_take2.mid still lies in the MIDI folder and would be found
    // there.
    for (int slot : { 2, 3, 4 })
        EXPECT_EQ (found (slot), juce::File()) << slot;

    // The older single-take attribute counts for take 1 when demoMidiPath1 is absent ...
    writePreset ({ { "demoMidiPath", other.getFullPathName() } });
    EXPECT_EQ (found (0), other);
    // ... and not when demoMidiPath1 names a missing file: then the MIDI folder, then the sibling.
    writePreset ({ { "demoMidiPath", other.getFullPathName() },
                   { "demoMidiPath1", root.getChildFile ("gone.mid").getFullPathName() } });
    // The MIDI folder holds only take 2 so far, so the search for take 1 passes on to the sibling.
    // Once Pad_take1.mid is added below, it wins over the sibling, which is still in place.
    EXPECT_EQ (found (0), preset.withFileExtension ("mid"));
    const auto inFolder = midiFolderFile ("Pad_take1.mid");
    EXPECT_EQ (found (0), inFolder);

    // A relative path, a folder and a null root name no file of their own.
    writePreset ({ { "demoMidiPath3", "takes/take3.mid" }, { "demoMidiPath4", root.getFullPathName() } });
    // No default files exist for takes 3 and 4, so once their attributes are turned down the
    // search ends with an empty file.
    EXPECT_EQ (found (2), juce::File());
    EXPECT_EQ (found (3), juce::File());
    // With no XML root there are no attributes to consult, yet the default file in the MIDI folder
    // is still found.
    EXPECT_EQ (PresetPreviewRenderer::demoMidiFileForPreset (preset, 1, nullptr),
               Produits::sousDossier ("MIDI").getChildFile ("Pad_take2.mid"));
}

TEST_F (DemoTakesTest, TakeStateReadsDefaultListenAndNotes)
{
    struct Case { const char* defaultTake; int slot; };
    // The attribute counts from 1 and the result from 0, held within the five slots: "3" gives 2,
    // "9" gives 4 and "-2" gives 0. Text that is no number, or empty, gives the first slot.
    for (auto c : { Case { "0", 0 }, Case { "-2", 0 }, Case { "9", 4 }, Case { "x", 0 }, Case { "3", 2 }, Case { "", 0 } })
    {
        writePreset ({ { "demoDefaultTake", c.defaultTake } });
        EXPECT_EQ (PresetPreviewRenderer::lireEtatPrises (preset).defaultTake, c.slot) << c.defaultTake;
    }

    writePreset ({ { "demoListen", " 2,2,7,x,1" }, { "demoMidiPath1", take.getFullPathName() },
                   { "demoMidiPath3", other.getFullPathName() } });
    const auto state = PresetPreviewRenderer::lireEtatPrises (preset);
    // From " 2,2,7,x,1" the second 2 is dropped as a repeat, 7 as out of range and x as no number.
    // The rest keep their order and count from 0, giving 1, 0.
    EXPECT_EQ (state.listen, juce::Array<int> ({ 1, 0 }));
    EXPECT_TRUE (state.prises[0].hasNotes);
    EXPECT_EQ (state.prises[0].midi, take);
    EXPECT_GT (state.prises[0].length, 10.0);
    EXPECT_TRUE (state.prises[2].hasNotes);
    EXPECT_FALSE (state.prises[1].hasNotes);
    EXPECT_EQ (state.prises[1].length, 0.0);

    // A preset that does not parse gives the empty state, even with a sibling take present.
    ASSERT_TRUE (take.copyFileTo (preset.withFileExtension ("mid")));
    preset.replaceWithText ("<OndavellPreset demoDefaultTake=\"3\" demoMidiPath1=\"/x.mid\">");   // cut short
    const auto broken = PresetPreviewRenderer::lireEtatPrises (preset);
    EXPECT_EQ (broken.prises[0].midi, juce::File());
    EXPECT_EQ (broken.defaultTake, 0);
}

TEST_F (DemoTakesTest, MidiFilesWithoutSoundingNotesHaveNoLength)
{
    // Writes a one-track file with no tempo event. A note-on with velocity 0 is a note-off in
    // MIDI, so the event at tick 960 makes no sound and only marks the end. With `sounding` false
    // neither event is a note, and the length must be 0 in spite of that later event.
    auto write = [this] (const char* name, bool sounding)
    {
        juce::MidiMessageSequence track;
        track.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) (sounding ? 90 : 0)), 0.0);
        track.addEvent (juce::MidiMessage::noteOn (3, 64, (juce::uint8) 0), 960.0);
        juce::MidiFile file;
        file.setTicksPerQuarterNote (480);
        file.addTrack (track);
        const auto f = root.getChildFile (name);
        juce::FileOutputStream out (f);
        file.writeTo (out);
        return f;
    };

    struct Case { juce::File file; bool notes; double length; };
    const auto garbage = root.getChildFile ("garbage.mid");
    garbage.replaceWithText ("MThd but not really");
    // With 480 ticks per quarter note, 960 ticks are two quarters of 0.5 s each at the default
    // tempo, so 1.0 s. Garbage, a folder and an empty path must all come back as no notes and no
    // length.
    for (const auto& c : { Case { write ("zero.mid", false), false, 0.0 },
                           Case { write ("one.mid", true), true, 1.0 },   // 960 ticks at 120 bpm
                           Case { garbage, false, 0.0 },
                           Case { root, false, 0.0 },
                           Case { juce::File(), false, 0.0 } })
    {
        EtatPrise p;
        p.midi = c.file;
        PresetPreviewRenderer::lireMidi (p);
        EXPECT_EQ (p.hasNotes, c.notes) << c.file.getFullPathName();
        EXPECT_NEAR (p.length, c.length, 1.0e-9) << c.file.getFullPathName();
    }
}

TEST_F (DemoTakesTest, PlayersFollowListenDefaultThenSlotsWithoutRepeatingAFile)
{
    // Builds the state in memory. The paths under /takes need not exist, as the order is worked
    // out from the slots' fields, and equal names stand for the same file.
    auto make = [] (juce::Array<int> listen, int defaultTake, std::array<const char*, 5> files)
    {
        EtatPrises s;
        s.listen = listen;
        s.defaultTake = defaultTake;
        for (size_t i = 0; i < 5; ++i)
            if (files[i] != nullptr)
            {
                s.prises[i].midi = juce::File (juce::String ("/takes/") + files[i]);
                s.prises[i].hasNotes = true;
                s.prises[i].length = 3.0;
            }
        return s;
    };
    struct Case { EtatPrises state; juce::Array<int> expected; };
    // Listen slots come first, then the default, then the slots in order, up to three. In the
    // first case 4 is taken once, 0 follows, 1 is passed over because it has the same file "a",
    // and 2 completes the three. In the fourth, slots 0 and 4 have files but the three places are
    // already filled. Slots without a file or outside 0 to 4, such as 9 and -1, are passed over.
    for (const auto& c : { Case { make ({ 4 }, 4, { "a", "a", "c", "d", "e" }), { 4, 0, 2 } },
                           Case { make ({}, 2, { nullptr, nullptr, nullptr, "d", nullptr }), { 3 } },
                           Case { make ({}, 0, { nullptr, nullptr, nullptr, nullptr, nullptr }), {} },
                           Case { make ({ 2, 1 }, 3, { "a", "b", "c", "d", "e" }), { 2, 1, 3 } },
                           Case { make ({ 9, -1 }, 0, { "a", "b", nullptr, nullptr, nullptr }), { 0, 1 } } })
        EXPECT_EQ (c.state.lecteurs(), c.expected);
}

TEST_F (DemoTakesTest, SettersRewriteTheWholeFileAndKeepEverythingElse)
{
    writePreset ({ { "demoListen", "1" } });
    EXPECT_TRUE (PresetPreviewRenderer::setDemoMidiPathInPreset (preset, 2, take));
    struct Case { int slot; const char* written; };
    // The default slot is held in range before it is written, counting from 1: 7 becomes "5" and
    // -1 becomes "1".
    for (auto c : { Case { 7, "5" }, Case { -1, "1" }, Case { 3, "4" } })
    {
        EXPECT_TRUE (PresetPreviewRenderer::setDefaultTakeSlot (preset, c.slot));
        EXPECT_EQ (juce::XmlDocument::parse (preset)->getStringAttribute ("demoDefaultTake"), c.written);
    }
    EXPECT_TRUE (PresetPreviewRenderer::setListenSlots (preset, { 2, 0, 6 }));

    const auto xml = juce::XmlDocument::parse (preset);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("demoMidiPath3"), take.getFullPathName());
    // Unlike the default slot, listen slots are written without a range check, so 6 becomes 7. It
    // is the reader that drops such a number.
    EXPECT_EQ (xml->getStringAttribute ("demoListen"), "3,1,7");
    ASSERT_NE (xml->getChildByName ("Mixer"), nullptr);
    EXPECT_EQ (xml->getChildByName ("Mixer")->getDoubleAttribute ("masterVolume"), 0.5);
    EXPECT_TRUE (preset.loadFileAsString().contains ("\r\n"));
    EXPECT_TRUE (PresetPreviewRenderer::setListenSlots (preset, {}));
    // An empty list leaves the attribute in place and does not remove it.
    EXPECT_TRUE (juce::XmlDocument::parse (preset)->hasAttribute ("demoListen"));

    // Nothing is written over a preset that does not parse, nor beside it.
    const juce::String broken ("<OndavellPreset demoListen=\"1\"><Mixer masterVolume=\"0.5\"/>");   // cut short
    preset.replaceWithText (broken);
    EXPECT_FALSE (PresetPreviewRenderer::setDemoMidiPathInPreset (preset, 0, take));
    EXPECT_FALSE (PresetPreviewRenderer::setDefaultTakeSlot (preset, 0));
    EXPECT_FALSE (PresetPreviewRenderer::setListenSlots (preset, { 1 }));
    EXPECT_EQ (preset.loadFileAsString(), broken);
    // The preset must be the only file in the folder, so a refused write may leave neither a
    // temporary file nor a copy set aside.
    EXPECT_EQ (root.getNumberOfChildFiles (juce::File::findFiles), 1);
    EXPECT_FALSE (PresetPreviewRenderer::setDefaultTakeSlot (root.getChildFile ("missing.xml"), 0));
    // Setting a value on a preset that does not exist must fail without creating the file.
    EXPECT_FALSE (root.getChildFile ("missing.xml").exists());
}

TEST_F (DemoTakesTest, NewTakeFilesAreNumberedAndRecordingsNeverOverwriteForeignFiles)
{
    writePreset ({});
    midiFolderFile ("Pad_take1.mid");
    midiFolderFile ("Pad_take1_2.mid");
    const auto midi = Produits::sousDossier ("MIDI");
    // Pad_take1.mid and Pad_take1_2.mid are taken, so the next free number is 3. Take 5 has no
    // file yet and gets the plain name without a number.
    EXPECT_EQ (PresetPreviewRenderer::defaultDemoMidiTargetFor (preset, 0), midi.getChildFile ("Pad_take1_3.mid"));
    EXPECT_EQ (PresetPreviewRenderer::defaultDemoMidiTargetFor (preset, 4), midi.getChildFile ("Pad_take5.mid"));

    const auto ownInMidi = midiFolderFile ("Pad_take2_7.mid");
    const auto downloaded = root.getChildFile ("Downloads/some_take.mid");
    downloaded.getParentDirectory().createDirectory();
    take.copyFileTo (downloaded);
    take.copyFileTo (preset.withFileExtension ("mid"));
    // This text begins with the MIDI folder's path but climbs out of it, so comparing the start of
    // the path alone would wrongly count it as inside.
    const auto escape = midi.getFullPathName() + "/../../../takes/Pad.mid";
    struct Case { int slot; juce::String attribute; juce::File expected; };
    // A recording may reuse a file only if the preset names it and it lies inside the MIDI folder.
    // Otherwise it gets a new name: for slot 0 without an attribute, Pad_take1.mid and the sibling
    // both exist, and the target is still Pad_take1_3.mid.
    for (const auto& c : { Case { 1, ownInMidi.getFullPathName(), ownInMidi },                           // its own file
                           Case { 1, downloaded.getFullPathName(), midi.getChildFile ("Pad_take2.mid") }, // elsewhere
                           Case { 0, {}, midi.getChildFile ("Pad_take1_3.mid") },        // default place or sibling found
                           Case { 0, escape, midi.getChildFile ("Pad_take1_3.mid") },    // ".." out of the folder
                           Case { 2, midi.getFullPathName(), midi.getChildFile ("Pad_take3.mid") } })   // the folder itself
    {
        // An empty text in the table means the attribute is left out, since writing it empty would
        // mean "no take". The choice of attribute name below covers slots 0 to 2 only, so a case
        // for a higher slot needs it extended.
        if (c.attribute.isEmpty())
            writePreset ({});
        else
            writePreset ({ { c.slot == 0 ? "demoMidiPath1" : (c.slot == 1 ? "demoMidiPath2" : "demoMidiPath3"), c.attribute } });
        EXPECT_EQ (PresetPreviewRenderer::cibleEnregistrementPrise (preset, c.slot), c.expected) << c.attribute;
    }
}

TEST_F (DemoTakesTest, PreviewFilesOfSameNamedPresetsInOtherFoldersKeepApart)
{
    const auto main = PluginSettings::getMainPresetsFolder();
    const auto a = PresetPreviewRenderer::previewWavFileFor (main.getChildFile ("Pad.xml"), 1);
    const auto b = PresetPreviewRenderer::previewWavFileFor (root.getChildFile ("one/Pad.xml"), 1);
    const auto c = PresetPreviewRenderer::previewWavFileFor (root.getChildFile ("two/Pad.xml"), 1);
    EXPECT_EQ (a, Produits::sousDossier ("WAV_Preview").getChildFile ("Pad_take2_preview.wav"));
    // The folder must exist as soon as the name has been asked for, before any preview is written.
    EXPECT_TRUE (a.getParentDirectory().isDirectory());
    EXPECT_NE (b, c);
    EXPECT_NE (a, b);
    // A preset in the main folder keeps the plain name. One from elsewhere gets eight more
    // characters that differ between folders "one" and "two", so their previews cannot overwrite
    // each other.
    EXPECT_TRUE (b.getFileName().matchesWildcard ("Pad_????????_take2_preview.wav", false)) << b.getFileName();
    // The same preset must get the same name each time, or a preview already made could not be
    // found again.
    EXPECT_EQ (b, PresetPreviewRenderer::previewWavFileFor (root.getChildFile ("one/Pad.xml"), 1));   // stable
}
