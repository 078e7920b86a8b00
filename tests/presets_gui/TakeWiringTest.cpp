// The demo-take wiring with a recording bank panel: where a take goes, a written take referenced
// in the preset and its preview rendered again, a saved MIDI file re-rendering every take that
// uses it, and whose preview the audition player is playing.
#include "FakeBankPanel.h"
#include "instrument/EcouteHote.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/SongParts.h"
#include "sequencing/SeqSong.h"
#include "PresetEditorTest.h"
#include "render/RenderRun.h"
#include "support/TestSupport.h"
#include "core/settings/PluginSettings.h"
#include "core/settings/Produits.h"
#include "library/DemoTakes.h"
#include "instrument/document/PresetFile.h"
#include <gtest/gtest.h>

namespace
{
/** A fresh one-note MIDI file, its folder made. */
juce::File writeMidi (const juce::File& f)
{
    // The folder is made first because the target may lie in one that does not exist yet. An old
    // file is deleted so that nothing of an earlier run remains.
    f.getParentDirectory().createDirectory();
    f.deleteFile();
    return rendertest::writeMidi (f);
}

// Fixture that adds a saved preset, "Demo", and a bank panel that records the render and toggle
// calls it receives. The tests read side to see what the editor asked for, without any preview
// being rendered.
struct TakeWiringTest : PresetEditorTest
{
    void SetUp() override
    {
        PresetEditorTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be tested here
        // before h is used.
        if (IsSkipped())
            return;
        h->editor->getBankPanels().setBankPanels (&side, nullptr);
        // The save also makes "Demo" the current preset, which the take calls need in order to
        // know where a take belongs.
        ASSERT_TRUE (h->editor->getService().savePreset ("Demo", false, {}, {}, {}));
        preset = folder.getChildFile ("Demo.xml");
    }
    juce::String attribute (const juce::String& name)
    {
        juce::String reason;
        // The file is read from disk at each call, so the tests see what was really written. A
        // failed read gives "<unreadable>", which cannot be mistaken for an empty attribute.
        const auto root = PresetFile::lire (preset, reason);
        return root != nullptr ? root->getStringAttribute (name) : juce::String ("<unreadable>");
    }

    FakeBankPanel side;
    juce::File preset;
};

TEST_F (TakeWiringTest, WritingTakeThreeReferencesItAndRendersItsPreviewAgain)
{
    // Slots count from 0 in the code and from 1 for the user: slot 2 is attribute demoMidiPath3
    // and "Take 3" in the status line.
    const auto target = ed().getService().takes().takeFileFor (2);
    EXPECT_TRUE (target.isAChildOf (Produits::sousDossier ("MIDI"))) << target.getFullPathName();
    const auto midi = writeMidi (target);
    const auto oldPreview = PresetPreviewRenderer::previewWavFileFor (preset, 2);
    // Any content will do, since only the file's existence is checked. The outdated preview must
    // be gone once the new take is referenced, and as the panel merely records the render, nothing
    // puts it back.
    oldPreview.replaceWithText ("old preview");

    ed().getService().takes().onTakeWritten (2, midi);

    EXPECT_EQ (attribute ("demoMidiPath3"), midi.getFullPathName());
    EXPECT_FALSE (oldPreview.exists());
    ASSERT_EQ (side.renders.size(), 1u);
    EXPECT_EQ (side.renders[0].preset, preset);
    EXPECT_EQ (side.renders[0].slot, 2);
    EXPECT_TRUE (side.renders[0].play);
    EXPECT_EQ (ed().getStatusLine().getText(), "Take 3 : " + midi.getFileName());
    // The slot now names its own take: it is where the next recording goes.
    EXPECT_EQ (ed().getService().takes().takeFileFor (2), midi);

    // A take found outside the takes folder (another preset's, a download's) is never the target.
    const auto foreign = writeMidi (testsupport::testHome().getChildFile ("elsewhere/foreign.mid"));
    // Slot 1 now refers to a file outside the takes folder. Recording onto that path would
    // overwrite a file that may belong to something else, so a new target is expected.
    ASSERT_TRUE (PresetPreviewRenderer::setDemoMidiPathInPreset (preset, 1, foreign));
    const auto second = ed().getService().takes().takeFileFor (1);
    EXPECT_NE (second, foreign);
    EXPECT_TRUE (second.isAChildOf (Produits::sousDossier ("MIDI")));

    // Without a current preset: nowhere to store, only the status.
    FrontPanelSide (p()).presetFacade.clear();
    EXPECT_EQ (ed().getService().takes().takeFileFor (0), juce::File());
    ed().getService().takes().onTakeWritten (0, midi);
    // Still the one render from the first part: a take without a preset asks for none.
    EXPECT_EQ (side.renders.size(), 1u);
    EXPECT_EQ (ed().getStatusLine().getText(), "Take 1 : " + midi.getFileName());
}

TEST_F (TakeWiringTest, SavingAMidiFileRendersEveryTakeThatUsesItInSlotOrder)
{
    const auto shared = writeMidi (Produits::sousDossier ("MIDI").getChildFile ("shared.mid"));
    const auto other = writeMidi (Produits::sousDossier ("MIDI").getChildFile ("other.mid"));
    // Slot 3 is set before slot 0, so the order 0, 3 expected below comes from the slots and not
    // from the order of the calls. Slot 2 uses another file and must be left out.
    ASSERT_TRUE (PresetPreviewRenderer::setDemoMidiPathInPreset (preset, 3, shared));
    ASSERT_TRUE (PresetPreviewRenderer::setDemoMidiPathInPreset (preset, 0, shared));
    ASSERT_TRUE (PresetPreviewRenderer::setDemoMidiPathInPreset (preset, 2, other));

    // Paths compare ignoring case.
    ed().getService().takes().onMidiFileSaved (
        juce::File (shared.getFullPathName().replace ("shared.mid", "SHARED.MID")));
    ASSERT_EQ (side.renders.size(), 2u);
    EXPECT_EQ (side.renders[0].slot, 0);
    EXPECT_EQ (side.renders[1].slot, 3);

    side.renders.clear();
    ed().getService().takes().onMidiFileSaved (writeMidi (Produits::sousDossier ("MIDI").getChildFile ("unused.mid")));
    // Slot 1 was given no path here, so an empty file must not be taken as a match for a slot
    // without a take.
    ed().getService().takes().onMidiFileSaved ({});
    EXPECT_TRUE (side.renders.empty());

    // A current preset that is gone: nothing.
    preset.deleteFile();
    ed().getService().takes().onMidiFileSaved (shared);
    EXPECT_TRUE (side.renders.empty());
}

TEST_F (TakeWiringTest, APreviewPlaysOnlyWhileThisPanelOwnsTheAuditionPlayer)
{
    const auto wav = PresetPreviewRenderer::previewWavFileFor (preset, 0);
    wav.replaceWithText ("RIFF");
    // Neither a missing file nor a folder reaches the panel; only an existing file is passed on.
    ed().getBankPanels().togglePreview (folder.getChildFile ("missing.wav"));
    ed().getBankPanels().togglePreview (folder);
    EXPECT_TRUE (side.toggled.empty());
    ed().getBankPanels().togglePreview (wav);
    ASSERT_EQ (side.toggled.size(), 1u);

    // Five seconds at 48 kHz, 240000 silent samples, so that the sound does not run out during the
    // checks.
    juce::AudioBuffer<float> sound (1, 48000 * 5);
    sound.clear();
    side.hasSource = true;
    // The player identifies its user by address. Passing &side makes the panel the owner, as if it
    // had started the preview itself.
    FrontPanelSide (p()).auditionPlayer.jouer (&side, sound, 48000.0);
    ASSERT_TRUE (FrontPanelSide (p()).auditionPlayer.isPlaying());
    EXPECT_TRUE (ed().getBankPanels().isPreviewPlaying (wav));
    EXPECT_TRUE (ed().getBankPanels().isPreviewPlaying (juce::File (wav.getFullPathName().replace ("Demo_take1", "DEMO_TAKE1"))));
    // The preview of the neighbouring slot is not reported, so the file must match as well as the
    // owner.
    EXPECT_FALSE (ed().getBankPanels().isPreviewPlaying (PresetPreviewRenderer::previewWavFileFor (preset, 1)));

    // Another component (the preset bar's preview, the explorer) takes the player: even the same
    // file is not this panel's sound any more.
    const int otherOwner = 0;
    FrontPanelSide (p()).auditionPlayer.jouer (&otherOwner, sound, 48000.0);
    EXPECT_FALSE (ed().getBankPanels().isPreviewPlaying (wav));

    FrontPanelSide (p()).auditionPlayer.jouer (&side, sound, 48000.0);
    // The panel owns the player again but has no source loaded, and that alone is enough for the
    // answer to be no.
    side.hasSource = false;
    EXPECT_FALSE (ed().getBankPanels().isPreviewPlaying (wav));
    // Playback ends while side and sound, both passed to the player, still exist.
    FrontPanelSide (p()).auditionPlayer.stop();
}

TEST_F (TakeWiringTest, SavingTheSongAsATakeReportsItsResult)
{
    guitest::FakeDialogs dialogs;
    // An empty song has nothing to save.
    EXPECT_FALSE (ed().getService().takes().saveMidiTake (testsupport::testHome().getChildFile ("takes/empty.mid")));
    EXPECT_EQ (dialogs.asked.back().title, "Error");
    {
        // The song is changed under its lock, and the inner block releases it before the save. The
        // note runs from 0.5 to 1.5, well inside the clip of length 4.
        const juce::ScopedLock sl (SongParts (p()).song.lock);
        auto& clip = SongParts (p()).song.addClip (0, 0.0, 4.0);
        Seq::Note n;
        n.start = 0.5;
        n.length = 1.0;
        n.pitch = 64;
        clip.notes.push_back (n);
    }
    // The test does not make the folder "takes/new" itself; the save has to cope with that.
    const auto file = testsupport::testHome().getChildFile ("takes/new/song.mid");
    EXPECT_TRUE (ed().getService().takes().saveMidiTake (file));
    EXPECT_TRUE (file.existsAsFile());
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().title, "Demo MIDI saved");
    EXPECT_EQ (dialogs.asked.back().text, "Saved to:\n" + file.getFullPathName());

    // A plain file stands where the folder should be, so the write must fail and be reported with
    // an error dialog.
    auto blocker = testsupport::testHome().getChildFile ("plain");
    blocker.replaceWithText ("x");
    EXPECT_FALSE (ed().getService().takes().saveMidiTake (blocker.getChildFile ("song.mid")));
    EXPECT_EQ (dialogs.asked.back().title, "Error");
    EXPECT_EQ (dialogs.asked.back().text, "Could not save the MIDI file.");
}
} // namespace
