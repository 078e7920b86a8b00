// The preset bar's work on the whole instrument through the editor: save (demo takes and sidecar
// fields carried over, names that try to leave the folder, a write that fails), export with
// samples (the running instrument unchanged afterwards), pack export, new preset against RESET,
// and the batch actions.
#include "PresetEditorTest.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "instrument/document/DocumentSide.h"
#include "engines/sampler/SamplerEngine.h"
#include "support/TestSupport.h"
#include "core/modulation/MacroManager.h"
#include "core/settings/PluginSettings.h"
#include "library/OvakpackFormat.h"
#include "library/PluginPresetMeta.h"
#include "instrument/document/PresetFile.h"
#include "library/TagStore.h"
#include "ui/presetbar/PresetBar.h"
#include "ui/kit/PresetSaveOverlay.h"
#include "ui/savedialog/PresetSaveBox.h"
#include <gtest/gtest.h>
#include <cmath>
#include <thread>

namespace
{
// Gives null when the file cannot be read as a preset and drops the reason, so callers check the
// pointer before using it.
std::unique_ptr<juce::XmlElement> readPreset (const juce::File& f)
{
    juce::String reason;
    return PresetFile::lire (f, reason);
}

// Looks at direct children only, ignores case in the tag, and returns the first match or null. The
// pointer belongs to e and must not outlive it.
const juce::XmlElement* child (const juce::XmlElement& e, const juce::String& tag)
{
    for (auto* c : e.getChildIterator())
        if (c->getTagName().equalsIgnoreCase (tag))
            return c;
    return nullptr;
}

/** A path no folder can be made at: below a regular file. */
juce::File unreachable (const juce::String& leaf)
{
    // A regular file in the middle of the path makes folder creation fail whatever the user's
    // rights, which a read-only folder would not do for root.
    auto blocker = testsupport::testHome().getChildFile ("a-plain-file");
    blocker.replaceWithText ("x");
    // Two levels below the file, so a caller can also check that the parent "below" was not made.
    return blocker.getChildFile ("below").getChildFile (leaf);
}

struct SaveExportTest : PresetEditorTest
{
    SoundEngines engines() { return p(); }
    FrontPanelSide panel() { return p(); }
    DocumentSide document() { return p(); }

    // The layer counts from 0. A missing soundfont and a failed load both give false, which the
    // callers turn into a skip, or into a failure where the bank has already loaded once.
    bool loadBank (int layer)
    {
        const auto f = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
        juce::String error;
        return f.existsAsFile() && engines().samplerLayers[(size_t) layer].loadSF2 (f, error);
    }

};

TEST_F (SaveExportTest, SavingOverAPresetKeepsItsTakesAndTheSidecarsOwnFields)
{
    // The old preset and its sidecar are planted by hand before the editor saves, so anything
    // found afterwards beyond the arguments of savePreset was carried over from these files.
    folder.createDirectory();
    const auto file = folder.getChildFile ("Keys.xml");
    juce::XmlElement old ("OndavellPreset");
    old.setAttribute ("name", "Keys");
    // The numbered takes run from 1 to 5 and stand beside the unnumbered demoMidiPath; both forms
    // have to survive.
    for (int n = 1; n <= 5; ++n)
        old.setAttribute ("demoMidiPath" + juce::String (n), "/takes/k" + juce::String (n) + ".mid");
    old.setAttribute ("demoMidiPath", "/takes/single.mid");
    old.setAttribute ("demoDefaultTake", 3);
    old.setAttribute ("demoListen", "1,3");
    ASSERT_TRUE (old.writeTo (file));
    // Stars, notes and recadrage are not arguments of savePreset, so they must come through from
    // the old sidecar. The tags are an argument, so "old" must give way to "warm, pad".
    PluginPresetMeta before;
    before.stars = 4;
    before.notes = "private";
    before.recadrage = "0.1,0.2,1.5";
    before.tags = "old";
    ASSERT_TRUE (before.save (file));
    MacroManager::get().setName (1, "Brightness");

    // The arguments after the name are the favourite flag, tags, comment and designer, as the
    // sidecar checks below show.
    ASSERT_TRUE (ed().getService().savePreset ("Keys", true, "warm, pad", "a comment", "Ana"));

    const auto root = readPreset (file);
    ASSERT_NE (root, nullptr);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ (root->getStringAttribute ("demoMidiPath" + juce::String (n)), "/takes/k" + juce::String (n) + ".mid");
    EXPECT_EQ (root->getStringAttribute ("demoMidiPath"), "/takes/single.mid");
    EXPECT_EQ (root->getIntAttribute ("demoDefaultTake"), 3);
    EXPECT_EQ (root->getStringAttribute ("demoListen"), "1,3");
    const auto* macros = child (*root, "Macros");
    ASSERT_NE (macros, nullptr) << "a saved preset carries its macros";
    EXPECT_TRUE (macros->toString().contains ("Brightness"));

    PluginPresetMeta after;
    after.load (file);
    EXPECT_TRUE (after.fav);
    EXPECT_EQ (after.tags, "warm, pad");
    EXPECT_EQ (after.comment, "a comment");
    EXPECT_EQ (after.designer, "Ana");
    EXPECT_EQ (after.stars, 4);
    EXPECT_EQ (after.notes, "private");
    EXPECT_EQ (after.recadrage, "0.1,0.2,1.5");
    // A successful save also makes the file the current preset, unlike an export.
    EXPECT_EQ (panel().presetFacade, file.getFullPathName());
    EXPECT_EQ (ed().getStatusLine().getText(), "Saved: Keys");

    // Under a new name: no takes, a sidecar with default stars and notes.
    ASSERT_TRUE (ed().getService().savePreset ("Fresh", false, {}, {}, {}));
    // No file of this name existed, so there was nothing to carry over. The checks also show that
    // the takes and the 4 stars of "Keys", saved just before, do not leak into the next preset.
    const auto fresh = readPreset (folder.getChildFile ("Fresh.xml"));
    ASSERT_NE (fresh, nullptr);
    EXPECT_FALSE (fresh->hasAttribute ("demoMidiPath1"));
    EXPECT_FALSE (fresh->hasAttribute ("demoDefaultTake"));
    PluginPresetMeta freshMeta;
    freshMeta.load (folder.getChildFile ("Fresh.xml"));
    EXPECT_EQ (freshMeta.stars, 0);
    EXPECT_TRUE (freshMeta.notes.isEmpty());
}

TEST_F (SaveExportTest, TheSaveDialogWritesTheTagsThePlayerTickedAndNoOthers)
{
    struct Case { const char* name; juce::StringArray ticks; };
    // The untagged case matters as much as the tagged one: with nothing ticked, nothing may be
    // written, not even a tag the dialog might have ticked by itself.
    const Case cases[] = { { "Untagged", {} }, { "Tagged", { "Pad", "Warm" } } };
    for (const auto& c : cases)
    {
        auto* bar = dynamic_cast<PresetBar*> (h->find ("presetBar"));
        ASSERT_NE (bar, nullptr);
        bar->getFileActions().openSaveDialog();
        ASSERT_NE (bar->getFileActions().getSaveOverlay(), nullptr) << c.name;
        auto* box = dynamic_cast<PresetSaveBox*> (bar->getFileActions().getSaveOverlay()->getContent());
        ASSERT_NE (box, nullptr) << c.name;
        // familyOf selects the row where the tag's chip should be, and the text is compared
        // without case. A tag with no chip fails here by name instead of showing up later as a
        // wrong list.
        for (const auto& tag : c.ticks)
        {
            bool found = false;
            for (auto* chip : box->getTagPage().getRow (TagStore::familyOf (tag, {})).getChips())
                if (chip->getButtonText().equalsIgnoreCase (tag))
                {
                    chip->triggerClick();
                    found = true;
                }
            ASSERT_TRUE (found) << c.name << ": no chip " << tag;
        }
        // A button's triggerClick only posts a message, so the loop has to run before the ticks
        // are read or the dialog is confirmed.
        guitest::runFor (30);
        juce::StringArray shown;
        // Collects the ticks of all four rows, not just those clicked, so that an unexpected tick
        // elsewhere is caught.
        for (int family = 0; family < 4; ++family)
            shown.addArray (box->getTagPage().getRow (family).ticked());
        box->setTypedName (c.name);
        // The ticks were read before this call because confirming closes the dialog. The sidecar
        // is read right afterwards, so the save must take place within confirm itself.
        box->confirm();

        PluginPresetMeta written;
        written.load (folder.getChildFile (juce::String (c.name) + ".xml"));
        // Turns "Pad, Warm" into the entries "Pad" and "Warm". Removing empty entries makes an
        // empty tag text compare equal to no ticks.
        auto stored = juce::StringArray::fromTokens (written.tags, ",", {});
        stored.trim();
        stored.removeEmptyStrings();
        auto chosen = c.ticks;
        // The three lists are sorted because the order of tags is not part of what is tested.
        chosen.sort (true);
        stored.sort (true);
        shown.sort (true);
        EXPECT_EQ (stored, chosen) << c.name << ": written \"" << written.tags << "\"";
        EXPECT_EQ (shown, chosen) << c.name << ": the dialog showed other ticks than the chosen ones";
        // The next pass opens a dialog of its own, so this one has to be gone first.
        ASSERT_TRUE (guitest::runUntil ([&] { return bar->getFileActions().getSaveOverlay() == nullptr; })) << c.name << ": the dialog closing";
    }
}

TEST_F (SaveExportTest, TypedNamesNeverLeaveThePresetsFolderAndThePresetKeepsItsName)
{
    struct Case { const char* typed; const char* file; };
    // Separators and the colon vanish, leading dots are dropped and a line break becomes a space.
    // A dot inside the name stays: "My.Sound" must give My.Sound.xml, not My.xml, so the extension
    // is added and does not replace what follows the last dot.
    const Case cases[] = { { "Lead/Bass", "LeadBass.xml" }, { "../../escape", "escape.xml" }, { ".hidden", "hidden.xml" },
                           { "two\nlines", "two lines.xml" }, { "Pad: warm", "Pad warm.xml" }, { "My.Sound", "My.Sound.xml" } };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (ed().getService().savePreset (c.typed, false, {}, {}, {})) << c.typed;
        const auto file = folder.getChildFile (c.file);
        ASSERT_TRUE (file.existsAsFile()) << c.typed;
        EXPECT_TRUE (PluginPresetMeta::sidecarFor (file).existsAsFile()) << c.typed;
        const auto root = readPreset (file);
        ASSERT_NE (root, nullptr);
        // Only the file name is adapted. The name attribute keeps the typed text, and even the
        // line break must survive writing and reading.
        EXPECT_EQ (root->getStringAttribute ("name"), c.typed);
        EXPECT_EQ (panel().presetFacade, file.getFullPathName());
    }
    // This is where "../../escape" would land if the dots were followed from the presets folder:
    // two levels up.
    EXPECT_FALSE (folder.getParentDirectory().getParentDirectory().getChildFile ("escape.xml").exists());
    juce::Array<juce::File> found;
    // Searches the parent recursively, so a preset written beside the folder or into a subfolder
    // of it would also be found.
    folder.getParentDirectory().findChildFiles (found, juce::File::findFiles, true, "*.xml");
    for (const auto& f : found)
        EXPECT_EQ (f.getParentDirectory(), folder) << f.getFullPathName();
}

TEST_F (SaveExportTest, AFailedSaveIsReportedWritesNoSidecarAndKeepsTheCurrentPreset)
{
    // Makes a real preset current first, so the checks below can tell "kept" from "was empty
    // anyway".
    ASSERT_TRUE (ed().getService().savePreset ("Current", false, {}, {}, {}));
    const auto current = panel().presetFacade;

    // A name with nothing legal in it, and a preset whose place is taken by a folder.
    folder.getChildFile ("Blocked.xml").createDirectory();
    // ".." and "/" have no characters left once dots and separators are removed. "Blocked" is a
    // legal name but fails later, at the write, because a folder stands at Blocked.xml; the two
    // kinds give different reasons.
    for (const juce::String name : { "..", "Blocked", "/" })
    {
        EXPECT_FALSE (ed().getService().savePreset (name, true, "t", {}, {})) << name;
        // The reason follows the name.
        EXPECT_TRUE (ed().getStatusLine().getText().startsWith ("Save failed: " + name + " (")) << ed().getStatusLine().getText();
        // Only the start and end of the message are compared, so whatever stands between the
        // bracket and the write failure's reason is left open.
        EXPECT_TRUE (ed().getStatusLine().getText().endsWith (name == "Blocked" ? ": not a file that can be written)" : "no legal file name)"))
            << ed().getStatusLine().getText();
        EXPECT_EQ (panel().presetFacade, current) << name;
    }
    // The favourite flag and the tag "t" were passed, so there was something to write; the sidecar
    // must still not appear when the preset itself failed.
    EXPECT_FALSE (folder.getChildFile ("Blocked.pmeta").exists());
}

TEST_F (SaveExportTest, ExportingPadWritesItsSamplesAndLeavesTheInstrumentAsItWas)
{
    // Layers 0 and 2 are filled and layer 1 is left empty, so the export has a gap that its file
    // numbering must respect.
    if (! loadBank (0) || ! loadBank (2))
        GTEST_SKIP() << "timgm6mb-soundfont missing";
    auto& layer = engines().samplerLayers[0];
    ASSERT_FALSE (layer.layerSamples.empty());
    layer.layerSamples[0].replaced = true;   // a sample the user replaced from a file
    // The bank, file names and replaced flags are copied before the export, as the reference for
    // the comparison afterwards.
    const auto bank = layer.sf2;
    std::vector<juce::String> files;
    std::vector<bool> flags;
    for (const auto& s : layer.layerSamples)
    {
        files.push_back (s.file);
        flags.push_back (s.replaced);
    }
    // Gives the macros something worth saving, so the missing block in the exported file is a
    // choice of the export.
    MacroManager::get().setName (0, "Drive");
    const auto target = testsupport::testHome().getChildFile ("exports");
    target.createDirectory();
    const auto facade = panel().presetFacade;

    ASSERT_TRUE (ed().getService().exportPresetWithSamples ("Pad", target));

    EXPECT_EQ (ed().getStatusLine().getText(), "Exported: Pad_Samples/ + Pad.xml");
    const auto samples = target.getChildFile ("Pad_Samples");
    // The number in the file name is the layer index plus 1: layers 0 and 2 give L1_ and L3_, and
    // the empty layer 1 gives no L2_ file.
    EXPECT_GT (samples.getNumberOfChildFiles (juce::File::findFiles, "L1_*.wav"), 0);
    EXPECT_GT (samples.getNumberOfChildFiles (juce::File::findFiles, "L3_*.wav"), 0);
    EXPECT_EQ (samples.getNumberOfChildFiles (juce::File::findFiles, "L2_*.wav"), 0);
    const auto root = readPreset (target.getChildFile ("Pad.xml"));
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (child (*root, "Macros"), nullptr) << "an export carries no macros";
    const auto* layers = child (*root, "Layers");
    ASSERT_NE (layers, nullptr);
    // No exported sampler may still name a soundfont; the samples have to be found through the WAV
    // files. Layers without a Sampler child are passed over.
    for (auto* l : layers->getChildIterator())
        if (const auto* sampler = child (*l, "Sampler"))
            EXPECT_TRUE (sampler->getStringAttribute ("sf2").isEmpty()) << sampler->toString();
    EXPECT_TRUE (root->toString().contains (samples.getFullPathName()));
    PluginPresetMeta meta;
    meta.load (target.getChildFile ("Pad.xml"));
    // The sidecar holds only defaults. Since meta starts out with defaults, this equality alone
    // would not prove that a file was written, hence the existence check after it.
    EXPECT_EQ (meta, PluginPresetMeta());
    EXPECT_TRUE (PluginPresetMeta::sidecarFor (target.getChildFile ("Pad.xml")).existsAsFile());

    // The running instrument still plays its own files.
    EXPECT_EQ (layer.sf2, bank);
    // Asserted before the loop, which indexes the current samples by the saved count.
    ASSERT_EQ (layer.layerSamples.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i)
    {
        EXPECT_EQ (layer.layerSamples[i].file, files[i]) << i;
        EXPECT_EQ (layer.layerSamples[i].replaced, flags[i]) << i;
    }
    // No entry may remain here once the export has returned, or the layer would not be as it was
    // before.
    EXPECT_TRUE (layer.exportClearedIndices.empty());
    EXPECT_EQ (panel().presetFacade, facade);

    // The exported preset plays from its WAV files alone.
    OwnedProcessor fresh;
    // A second processor that has loaded no bank, so any sound source it reports comes from the
    // exported preset. applyStateXml takes effect before it returns, so no wait is needed, and
    // zero missing samples means the WAV paths were resolved.
    DocumentSide freshDocument (*fresh);
    freshDocument.applyStateXml (*root);
    EXPECT_TRUE (SoundEngines (*fresh).samplerLayers[0].hasSoundSource());
    EXPECT_EQ (freshDocument.layerMissingSamples[0], 0);
}

TEST_F (SaveExportTest, ExportFailuresAreReportedAndEmptyNamesDoNothing)
{
    // Kept to show that an empty or blank name returns false without any message, unlike the real
    // failures further down, which do report.
    const auto status = ed().getStatusLine().getText();
    const auto target = testsupport::testHome().getChildFile ("exports2");
    target.createDirectory();
    EXPECT_FALSE (ed().getService().exportPresetWithSamples ("", target));
    EXPECT_FALSE (ed().getService().exportPresetPack ("  ", target.getChildFile ("x.ovakpack")));
    EXPECT_EQ (ed().getStatusLine().getText(), status);
    EXPECT_EQ (target.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    // A folder that cannot receive the samples.
    const auto blocked = unreachable ("out");
    EXPECT_FALSE (ed().getService().exportPresetWithSamples ("Pad", blocked));
    EXPECT_EQ (ed().getStatusLine().getText(), "Export failed for: Pad");
    // The parent's absence shows that the failed export left nothing behind on that path.
    EXPECT_FALSE (blocked.getParentDirectory().exists());

    // The preset's place taken by a folder: nothing but the samples folder is written.
    target.getChildFile ("Held.xml").createDirectory();
    EXPECT_FALSE (ed().getService().exportPresetWithSamples ("Held", target));
    EXPECT_EQ (ed().getStatusLine().getText(), "Export failed for: Held");
    EXPECT_FALSE (target.getChildFile ("Held.pmeta").exists());
}

TEST_F (SaveExportTest, APackExportCarriesTheMacrosAndAFailedOneLeavesNoTemporaryFile)
{
    if (! loadBank (0))
        GTEST_SKIP() << "timgm6mb-soundfont missing";
    // Records the boxes that a pack export opens and answers them, so the test does not wait for a
    // user and can check kind, title and text.
    guitest::FakeDialogs dialogs;
    MacroManager::get().setName (2, "Space");
    const auto out = testsupport::testHome().getChildFile ("packs").getChildFile ("Live.ovakpack");
    out.getParentDirectory().createDirectory();

    ASSERT_TRUE (ed().getService().exportPresetPack ("Live", out));
    EXPECT_EQ (ed().getStatusLine().getText(), "Exported .ovakpack: Live");
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().kind, "information");
    EXPECT_EQ (dialogs.asked.back().title, "Exported");
    EXPECT_EQ (dialogs.asked.back().text, "Saved to:\n" + out.getFullPathName());
    juce::File unpacked;
    // Reads the pack back through the importer, so the checks cover what a receiver of the file
    // would get. The result is null when the pack cannot be read.
    const auto packed = OvakpackFormat::importPresetFile (out, unpacked);
    ASSERT_NE (packed, nullptr);
    const auto* macros = child (*packed, "Macros");
    ASSERT_NE (macros, nullptr) << "a pack carries the macros";
    EXPECT_TRUE (macros->toString().contains ("Space"));
    EXPECT_EQ (packed->getStringAttribute ("name"), "Live");

    // Counts entries instead of expecting none, because the temporary folder is shared and may
    // already hold some that match.
    auto temporaries = [] {
        return juce::File::getSpecialLocation (juce::File::tempDirectory)
            .getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*ovakpack_live_export*");
    };
    // Counted after the successful export, so the comparison below measures the failed one alone.
    const int before = temporaries();
    const auto blocked = unreachable ("Dead.ovakpack");
    EXPECT_FALSE (ed().getService().exportPresetPack ("Dead", blocked));
    EXPECT_EQ (ed().getStatusLine().getText(), "Ovakpack export failed: Dead");
    EXPECT_EQ (dialogs.asked.back().kind, "message");
    EXPECT_EQ (dialogs.asked.back().title, "Error");
    EXPECT_EQ (dialogs.asked.back().text, "Could not export this preset - check it has valid samples/SF2s.");
    EXPECT_EQ (temporaries(), before);
    EXPECT_FALSE (blocked.exists());
    // Only Live.ovakpack may be in the folder, so no partial or helper file was left beside it.
    EXPECT_EQ (out.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (SaveExportTest, NewPresetClearsThePresetAndArtworkWhereResetKeepsThem)
{
    // Layer 1 gets a sound source so that a reset has something visible to remove.
    if (! loadBank (1))
        GTEST_SKIP() << "timgm6mb-soundfont missing";
    guitest::FakeDialogs dialogs;
    ASSERT_TRUE (ed().getService().savePreset ("Art", false, {}, {}, {}));
    const auto file = folder.getChildFile ("Art.xml");
    juce::Image picture (juce::Image::RGB, 8, 8, true);
    picture.clear (picture.getBounds(), juce::Colours::orange);
    folder.getChildFile ("Images").createDirectory();
    juce::FileOutputStream png (folder.getChildFile ("Images/Art.png"));
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, png));
    // The stream is still open here and buffers its output, so without the flush the picture could
    // be read back incomplete.
    png.flush();
    ed().getPresetBarLinks().updateMacroBackgroundForPreset (file);
    // Asserted now, so that the invalid image at the end really means the artwork was cleared and
    // not that it never loaded.
    ASSERT_TRUE (ed().getMacroFace().artwork.isValid());

    // RESET clicked and answered "Cancel": nothing changes.
    dialogs.answer = false;
    const auto status = ed().getStatusLine().getText();
    auto* resetButton = h->find ("resetAllButton");
    ASSERT_NE (resetButton, nullptr);
    // Goes through the real button to prove that it leads to the question. The confirmed case
    // below calls the service directly.
    ASSERT_TRUE (guitest::click (*resetButton));
    guitest::runFor (100);
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().title, "Reset All");
    EXPECT_EQ (dialogs.lastOkText, "Reset");
    EXPECT_TRUE (engines().samplerLayers[1].hasSoundSource());
    EXPECT_EQ (ed().getStatusLine().getText(), status);

    // RESET confirmed: the instrument is reset, the preset and artwork stay.
    dialogs.answer = true;
    // The reset is complete when confirmResetAll returns, so the counter and the layer are checked
    // without waiting.
    const int counter = document().stateChangeCounter.load();
    ed().getService().confirmResetAll();
    EXPECT_FALSE (engines().samplerLayers[1].hasSoundSource());
    EXPECT_GT (document().stateChangeCounter.load(), counter);
    EXPECT_EQ (ed().getStatusLine().getText(), "Everything reset - only Synth L1 active");
    EXPECT_EQ (panel().presetFacade, file.getFullPathName());
    EXPECT_TRUE (ed().getMacroFace().artwork.isValid());

    // New preset: the same reset, without the preset or its artwork.
    ASSERT_TRUE (loadBank (1));
    // The bank was loaded again just above because the reset had emptied layer 1; otherwise the
    // check after this call would hold without newPreset doing anything.
    ed().getService().newPreset();
    EXPECT_FALSE (engines().samplerLayers[1].hasSoundSource());
    EXPECT_TRUE (panel().presetFacade.isEmpty());
    EXPECT_FALSE (ed().getMacroFace().artwork.isValid());
    EXPECT_EQ (ed().getStatusLine().getText(), "New preset - everything reset");
}

TEST_F (SaveExportTest, ResetAndNewPresetWhileAnotherThreadRendersTheInstrument)
{
    if (! loadBank (0) || ! loadBank (3))
        GTEST_SKIP() << "timgm6mb-soundfont missing";
    guitest::FakeDialogs dialogs;
    // Shared by both threads, hence atomic. finite only ever goes from true to false, so one bad
    // sample is remembered to the end.
    std::atomic<bool> stop { false }, finite { true };
    std::atomic<int> blocks { 0 };
    juce::AudioProcessor& road = audioProcessor (p());
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        for (int b = 0; ! stop.load(); ++b)
        {
            midi.clear();
            // Notes start in block 0 of each group of eight and end in block 5, so most blocks
            // have held notes and the rest cover the release. Channel 1 plays note 48 + 5 = 53,
            // channel 4 note 68.
            if (b % 8 == 0)
                for (int ch = 1; ch <= 4; ++ch)
                    midi.addEvent (juce::MidiMessage::noteOn (ch, 48 + ch * 5, (juce::uint8) 100), 0);
            if (b % 8 == 5)
                for (int ch = 1; ch <= 4; ++ch)
                    midi.addEvent (juce::MidiMessage::noteOff (ch, 48 + ch * 5), 0);
            buffer.clear();
            road.processBlock (buffer, midi);
            // Looks at each sample of both channels, since a NaN or infinity from a half-reset
            // engine may last only a moment.
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 512; ++i)
                    if (! std::isfinite (buffer.getSample (c, i)))
                        finite = false;
            ++blocks;
        }
    });
    for (int round = 0; round < 6; ++round)
    {
        const int seen = blocks.load();
        // Waits until at least five more blocks have been rendered: from 10 seen, it goes on at
        // 15. This makes the reset fall into running audio; after 2 seconds the round goes on
        // regardless.
        guitest::runUntil ([&] { return blocks.load() > seen + 4; }, 2000);
        if (round % 2 == 0)
            ed().getService().confirmResetAll();
        else
            ed().getService().newPreset();
        // Refills layer 0 while the audio thread keeps rendering, so the next round again has a
        // source to remove and loading is exercised alongside it.
        loadBank (0);
    }
    stop = true;
    // The thread uses locals of this test by reference, so it must have ended before they go away
    // and before the results are read.
    audio.join();
    EXPECT_TRUE (finite.load());
    // Guards against a pass in which hardly any audio ran. Six rounds of at least five blocks give
    // 30 when no wait times out.
    EXPECT_GT (blocks.load(), 20);
}

TEST (PresetActions, SaveExportAndResetFromOutside)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    const auto home = testsupport::testHome();
    const auto out = home.getChildFile ("batch-out");
    out.createDirectory();
    // The actions run in one process in the order given, so the instrument is saved and exported
    // before the two resets clear it.
    const auto r = testsupport::runProgram (ONDAVELL_APP_BINARY,
                                            { "--do", "save:Batch/One", "--do", "export:Two:" + out.getFullPathName(),
                                              "--do", "reset-all", "--do", "new-preset", "--quit" },
                                            60000);
    ASSERT_EQ (r.exitCode, 0) << r.output;
    EXPECT_TRUE (r.output.contains ("status: Saved: Batch/One")) << r.output;
    // The status shows the name as typed, "Batch/One", while the file loses the separator and
    // becomes BatchOne.xml.
    EXPECT_TRUE (InstrumentService::presetsFolder().getChildFile ("BatchOne.xml").existsAsFile());
    EXPECT_TRUE (r.output.contains ("status: Exported: Two_Samples/ + Two.xml")) << r.output;
    EXPECT_TRUE (out.getChildFile ("Two.xml").existsAsFile());
    // In a batch run the question appears as an alert line in the output and the reset goes ahead,
    // as the next status shows.
    EXPECT_TRUE (r.output.contains ("alert: Reset All: This will remove the SF2")) << r.output;
    EXPECT_TRUE (r.output.contains ("status: Everything reset - only Synth L1 active")) << r.output;
    EXPECT_TRUE (r.output.contains ("status: New preset - everything reset")) << r.output;

    // A name that had to change says how.
    const auto dots = testsupport::runProgram (ONDAVELL_APP_BINARY, { "--do", "save:../../escape3", "--quit" }, 30000);
    EXPECT_EQ (dots.exitCode, 0) << dots.output;
    EXPECT_TRUE (dots.output.contains ("status: Saved: ../../escape3 (As \"escape3\": removed the path separators and the "
                                       "leading dots.)")) << dots.output;
    EXPECT_TRUE (InstrumentService::presetsFolder().getChildFile ("escape3.xml").existsAsFile());

    const auto bad = testsupport::runProgram (ONDAVELL_APP_BINARY, { "--do", "save:..", "--quit" }, 30000);
    // A failed action ends with 2, as does a malformed one below, whereas an unreadable file given
    // to --load ends with 1.
    EXPECT_EQ (bad.exitCode, 2);
    EXPECT_TRUE (bad.output.contains ("error: Save failed: ..")) << bad.output;
    // The action lacks its output path, so the program answers with the expected form instead of
    // exporting.
    const auto usage = testsupport::runProgram (ONDAVELL_APP_BINARY, { "--do", "export-pack:OnlyName", "--quit" }, 30000);
    EXPECT_EQ (usage.exitCode, 2);
    EXPECT_TRUE (usage.output.contains ("export-pack:NAME:OUT")) << usage.output;
}
} // namespace
