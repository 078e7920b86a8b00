// The editor's pack import: the alerts of unreadable and incomplete packs, which artwork the
// presets folder gets, the pack's own folder kept with its samples, no unpack folder left, and a
// completion that finds the editor gone.
#include "presets_gui/PresetLoadFixture.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/document/DocumentSide.h"
#include "library/OvakpackFormat.h"
#include "ui/editor/FrameActions.h"
#include "online/Illustration.h"

namespace
{
// Encodes an 8x8 picture of one colour. The three colours used below (red, blue, green) give
// different bytes, so comparing a file's bytes with them tells which picture it holds.
juce::MemoryBlock imageBytes (juce::ImageFileFormat& format, juce::Colour colour)
{
    juce::Image image (juce::Image::RGB, 8, 8, true);
    image.clear (image.getBounds(), colour);
    juce::MemoryOutputStream out;
    format.writeImageToStream (image, out);
    return out.getMemoryBlock();
}

// Each test builds its own .ovakpack files in the fixture's directory and loads them through the
// editor's service. What an import did is read from three places: the status line, the recorded
// dialogs and the files on disk.
struct PackImportTest : PresetLoadFixture
{
    PackImportTest() : PresetLoadFixture ("packimport", { "/usr/share/lmms/samples/shapes/low_sine.wav" }) {}

    struct Contents
    {
        bool jpg = false, png = false;
        juce::String incompleteAttribute;   ///< "" leaves the attribute out
        bool missingSample = false;
    };

    /** A pack holding one preset whose sampler layer plays the recording as an imported zone. */
    juce::File pack (const juce::String& name, const Contents& c)
    {
        juce::XmlElement preset ("OndavellPreset");
        preset.setAttribute ("name", name);
        if (c.incompleteAttribute.isNotEmpty())
            preset.setAttribute ("ovakpackIncomplete", c.incompleteAttribute);
        auto* layer = preset.createNewChildElement ("Layers")->createNewChildElement ("Layer");
        layer->setAttribute ("i", 1);
        auto* zones = layer->createNewChildElement ("ImportedZones");
        // The path has to match the name of the zip entry added below, or the zone would count as
        // a missing sample.
        zones->createNewChildElement ("Zone")->setAttribute ("file", "samples/low_sine.wav");
        // This second zone names a file that is never added to the zip, which makes the pack
        // incomplete without any attribute saying so.
        if (c.missingSample)
            zones->createNewChildElement ("Zone")->setAttribute ("file", "samples/absent.wav");

        juce::ZipFile::Builder zip;
        auto add = [&zip] (const juce::MemoryBlock& data, const juce::String& entry)
        {
            // The stream keeps its own copy of the data (true), because the zip reads its entries
            // in writeToStream, when temporaries passed to add are already gone. The builder takes
            // ownership of the stream. Level 0 stores the entry uncompressed.
            zip.addEntry (new juce::MemoryInputStream (data, true), 0, entry, juce::Time::getCurrentTime());
        };
        const auto text = preset.toString();
        add (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()), "preset.xml");
        juce::MemoryBlock wav;
        sample.loadFileAsData (wav);
        add (wav, "samples/low_sine.wav");
        juce::JPEGImageFormat jpeg;
        juce::PNGImageFormat png;
        // The bytes are also kept in the fixture so that a test can compare them with the
        // installed file. The next pack built with a jpg replaces them, so compare before building
        // another.
        if (c.jpg)
            add (jpgBytes = imageBytes (jpeg, juce::Colours::red), "artwork.jpg");
        if (c.png)
            add (pngBytes = imageBytes (png, juce::Colours::blue), "artwork.png");
        juce::MemoryOutputStream out;
        zip.writeToStream (out, nullptr);
        auto block = out.getMemoryBlock();
        // A pack is the whole zip archive encrypted, so this has to come after the archive is
        // complete and before it is written to disk.
        OvakpackFormat::detail::encryptInPlace (block);
        const auto f = dir.getChildFile (name + ".ovakpack");
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not
        // compile in a function that returns a File.
        EXPECT_TRUE (f.replaceWithData (block.getData(), block.getSize()));
        return f;
    }

    juce::File packFolder (const juce::String& name) { return Produits::donnees().getChildFile ("Paquets/" + name); }

    // Searches the first level of the system's temporary directory by name ending. That directory
    // is shared, so a folder with this ending left there by another run counts too.
    static juce::StringArray leftoverUnpackFolders()
    {
        juce::StringArray names;
        for (const auto& f : juce::File::getSpecialLocation (juce::File::tempDirectory).findChildFiles (juce::File::findDirectories, false))
            if (f.getFileName().endsWith ("ovakpack_import"))
                names.add (f.getFileName());
        return names;
    }

    // The load finishes after the call returns, so the status line serves as the signal. Give each
    // pack in a test its own name: with a repeated name the old text would already satisfy the
    // check, before the second load was done.
    bool loadAndWait (const juce::File& f)
    {
        h->editor->getService().loadOvakpackFile (f);
        return guitest::runUntil ([&] { return h->editor->getStatusLine().getText() == "Preset: " + f.getFileNameWithoutExtension(); }, 5000);
    }

    const juce::File sample = testsupport::systemFile ("/usr/share/lmms/samples/shapes/low_sine.wav");
    juce::MemoryBlock jpgBytes, pngBytes;
};
} // namespace

// Two failures, a file with the wrong content and a file that does not exist, must give the same
// single alert and leave the current preset and the document's change counter as they were.
TEST_F (PackImportTest, AnUnreadablePackAlertsAndChangesNothing)
{
    guitest::FakeDialogs dialogs;
    FrontPanelSide panel (h->processor);
    DocumentSide document (h->processor);
    // A made-up path that no import would write, so finding it again at the end shows the failed
    // loads left it alone.
    panel.presetFacade = "/x/Current.xml";
    const int counter = document.stateChangeCounter.load();
    const auto junk = dir.getChildFile ("junk.ovakpack");
    ASSERT_TRUE (junk.replaceWithText ("not a pack at all, just text of some length"));
    for (const auto& f : { junk, dir.getChildFile ("absent.ovakpack") })
    {
        // Cleared for each file, so the count of one below belongs to this file and not to the one
        // before.
        dialogs.asked.clear();
        h->editor->getService().loadOvakpackFile (f);
        ASSERT_EQ (dialogs.asked.size(), 1u) << f.getFileName();
        EXPECT_EQ (dialogs.asked[0].title, "Import failed");
        EXPECT_EQ (dialogs.asked[0].text, "Could not read this .ovakpack (corrupt or wrong format).");
    }
    // Leaves time for anything a failed import might have posted to the message loop, so the two
    // checks below would also catch a late change.
    guitest::runFor (300);
    EXPECT_EQ (document.stateChangeCounter.load(), counter);
    EXPECT_EQ (panel.presetFacade, "/x/Current.xml");
}

TEST_F (PackImportTest, ThePackPlaysFromItsOwnFolderAndOnlyAnIncompletePackAlerts)
{
    struct Case { const char* name; Contents contents; bool alerts; };
    // The attribute counts by its value and not by its presence: "0" imports silently, "1" alerts.
    // A missing sample alerts even when the attribute is absent.
    const Case cases[] = {
        { "Complete", { false, false, "", false }, false },
        { "Marked Zero", { false, false, "0", false }, false },
        { "Marked One", { false, false, "1", false }, true },
        { "Missing Sample", { false, false, "", true }, true },
    };
    auto& presetFacade = FrontPanelSide (h->processor).presetFacade;
    for (const auto& c : cases)
    {
        guitest::FakeDialogs dialogs;
        // Filled with an old path each round, so an empty value after the load shows that this
        // import cleared it.
        presetFacade = "/x/Current.xml";
        ASSERT_TRUE (loadAndWait (pack (c.name, c.contents))) << c.name << ": " << h->editor->getStatusLine().getText();
        EXPECT_TRUE (presetFacade.isEmpty()) << c.name;
        // A sample missing from the pack is also reported by the refresh; the pack's own alert comes last.
        const bool alerted = ! dialogs.asked.empty() && dialogs.asked.back().title == "Preset partially loaded";
        EXPECT_EQ (alerted, c.alerts) << c.name;
        if (alerted)
        {
            EXPECT_EQ (dialogs.asked.back().text, "Some samples or SF2s referenced by this .ovakpack were missing when it was exported, "
                                                  "so this preset may sound incomplete.");
        }
        // Written as i + 1 < size because size() is unsigned: with no dialogs, size() - 1 would
        // wrap to a huge number and the loop would read past the end.
        for (size_t i = 0; i + 1 < dialogs.asked.size(); ++i)
            EXPECT_NE (dialogs.asked[i].title, "Preset partially loaded") << c.name << ": once";
        // The pack's folder stays with the samples the layer plays.
        EXPECT_TRUE (packFolder (c.name).getChildFile ("low_sine.wav").existsAsFile()) << c.name;
        // Besides the sample, the unpacked preset document itself is kept in the pack's folder.
        EXPECT_TRUE (packFolder (c.name).getChildFile ("preset.xml").existsAsFile()) << c.name;
    }
    // Checked after all four imports, so the complete and the incomplete packs alike must have
    // removed their temporary folder.
    EXPECT_TRUE (leftoverUnpackFolders().isEmpty()) << leftoverUnpackFolders().joinIntoString (", ");
}

TEST_F (PackImportTest, JpgArtworkBeatsPngAndArtworkAlreadyThereIsKept)
{
    const auto presets = PluginSettings::getMainPresetsFolder();
    guitest::FakeDialogs dialogs;

    ASSERT_TRUE (loadAndWait (pack ("Both", { true, true, "", false })));
    auto art = Illustration::trouver (presets, "Both");
    EXPECT_EQ (art.getFileExtension(), ".jpg");
    juce::MemoryBlock installed;
    art.loadFileAsData (installed);
    // Equal bytes mean the picture was copied as it was in the pack, not decoded and encoded
    // again.
    EXPECT_EQ (installed, jpgBytes);

    ASSERT_TRUE (loadAndWait (pack ("Png Only", { false, true, "", false })));
    EXPECT_EQ (Illustration::trouver (presets, "Png Only").getFileExtension(), ".png");

    // The user's own picture for that name stays.
    const auto own = presets.getChildFile ("Images/Mine.png");
    own.getParentDirectory().createDirectory();
    juce::PNGImageFormat png;
    // Green occurs in no pack, so an overwrite by the pack's red or blue picture would show in the
    // comparison below.
    const auto ownBytes = imageBytes (png, juce::Colours::green);
    ASSERT_TRUE (own.replaceWithData (ownBytes.getData(), ownBytes.getSize()));
    ASSERT_TRUE (loadAndWait (pack ("Mine", { true, true, "", false })));
    EXPECT_EQ (Illustration::trouver (presets, "Mine"), own);
    juce::MemoryBlock kept;
    own.loadFileAsData (kept);
    EXPECT_EQ (kept, ownBytes);
    // A jpg installed beside the user's png would compete with it for the same preset name, so
    // leaving the png untouched is not enough.
    EXPECT_FALSE (presets.getChildFile ("Images/Mine.jpg").exists());

    // The artwork stays in the pack's folder too: nothing there was deleted.
    EXPECT_TRUE (packFolder ("Both").getChildFile ("artwork.jpg").existsAsFile());
    EXPECT_TRUE (leftoverUnpackFolders().isEmpty());
    EXPECT_TRUE (dialogs.asked.empty());
}

TEST_F (PackImportTest, ACompletionAfterTheEditorIsGoneInstallsAndAlertsNothing)
{
    // A second editor on the same processor, so that it can be destroyed in the middle of a load
    // while the fixture's own editor lives on.
    auto own = std::make_unique<OndavellEditor> (h->processor);
    std::vector<std::function<void()>> completions;
    // Replaces the step that applies the preset: nothing is applied and the completion is kept,
    // which holds the import open until the test chooses to finish it.
    own->getService().smoothApplier = [&] (const juce::XmlElement&, std::function<void()> done) { completions.push_back (std::move (done)); };
    guitest::FakeDialogs dialogs;
    // The pack has artwork and is marked incomplete, so a completion that still went through would
    // leave both traces the test looks for: an installed picture and an alert.
    own->getService().loadOvakpackFile (pack ("Orphan", { true, false, "1", false }));
    ASSERT_EQ (completions.size(), 1u);
    own = nullptr;
    // Runs from the message loop after the editor is destroyed, as a late completion would. It has
    // to notice that its editor is gone before touching it.
    juce::MessageManager::callAsync (completions[0]);
    guitest::runFor (100);
    EXPECT_TRUE (dialogs.asked.empty());
    // An empty File is what the lookup gives when no picture exists for the name.
    EXPECT_EQ (Illustration::trouver (PluginSettings::getMainPresetsFolder(), "Orphan"), juce::File());
}

TEST_F (PackImportTest, TheBatchImportAction)
{
    juce::StringArray out;
    juce::String erreur;
    // Without a file the action fails, and the error text is its usage line.
    EXPECT_FALSE (FrameActions::run (*h->editor, "import-pack", "", out, erreur));
    EXPECT_EQ (erreur, "import-pack:FILE");

    const auto f = pack ("Batch Pack", { false, false, "", false });
    // Starts the real application as a separate process with two imports in one run, the second of
    // a file that does not exist.
    const auto r = testsupport::runProgram ({ ONDAVELL_APP_BINARY, "--do", "import-pack:" + f.getFullPathName(), "--do",
                                              "import-pack:" + dir.getChildFile ("none.ovakpack").getFullPathName(), "--quit" });
    // A failed import is reported in the output but does not change the exit code.
    EXPECT_EQ (r.exitCode, 0) << r.output;
    EXPECT_TRUE (r.output.contains ("status: Preset: Batch Pack")) << r.output;
    EXPECT_TRUE (r.output.contains ("alert: Import failed: Could not read this .ovakpack (corrupt or wrong format).")) << r.output;
}
