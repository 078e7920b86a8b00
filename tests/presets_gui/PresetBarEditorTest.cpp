// The preset bar inside the real editor window: on every tab, painted, driven by Ctrl+Z and
// Ctrl+Shift+Z through the window's peer, following the service's loads, and from a batch run.
#include "PresetEditorTest.h"
#include "instrument/EditingSide.h"
#include "support/TestSupport.h"
#include "ui/editor/PageTable.h"
#include "ui/kit/PeerInput.h"
#include "ui/kit/MoogEnginePresetBar.h"
#include "ui/style/SynthLAF.h"
#include <gtest/gtest.h>
#include "ui/presetbar/PresetBar.h"
#include "ui/routing/MacroPanel.h"

namespace
{
// Uses the bar that belongs to the real editor, already connected to the service, in contrast to a
// bar built alone with fake callbacks.
struct PresetBarEditorTest : PresetEditorTest
{
    PresetBar& bar() { return ed().getPresetBar(); }
};
} // namespace

TEST_F (PresetBarEditorTest, ShowsOnEveryTabWithItsPlayButtonPainted)
{
    EXPECT_EQ (h->find ("presetBar"), &bar());
    // The tab count comes from the page table, so a page added there is covered without a change
    // here.
    for (int n = 0; n < (int) pageRows().size(); ++n)
    {
        ed().switchTab (n);
        EXPECT_TRUE (bar().isShowing()) << "tab " << n;
        EXPECT_GT (bar().nameButton.getWidth(), 40) << "tab " << n;
    }
    // The play triangle is drawn in its green.
    const auto image = guitest::paint (bar());
    const auto area = bar().playButton.getBounds();
    // Counts pixels close to the green instead of testing one point, because the edges of the
    // triangle are blended with the background.
    int green = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (guitest::near (image.getPixelAt (x, y), juce::Colour (0xff4ade80), 40))
                ++green;
    EXPECT_GT (green, 4);
    EXPECT_EQ (bar().nameButton.getButtonText(), PresetBar::noPresetText());
}

TEST_F (PresetBarEditorTest, TheNameHasTheRoomItNeedsAtLargeAndSmallWindows)
{
    // SoundFont names run to 20 letters; these are among the widest of Debian's banks.
    const char* const names[] = { "Tenor Sax (TB) v2.3", "Acoustic Grand Piano", "Synth Strings 2" };
    // One large and one small window: the name's room shrinks with the bar, so the small size is
    // the harder case.
    for (const auto& [w, hgt] : { std::pair { 1920, 1080 }, { 1000, 700 } })
    {
        ed().setSize (w, hgt);
        const auto size = juce::String (w) + "x" + juce::String (hgt);
        // The bar must lie inside its parent and the button inside the bar, or the width measured
        // below would include parts nobody can see.
        ASSERT_TRUE (bar().getParentComponent()->getLocalBounds().contains (bar().getBounds())) << size;
        ASSERT_TRUE (bar().getLocalBounds().contains (bar().nameButton.getBounds())) << size;
        for (const auto* name : names)
        {
            bar().setCurrentName (name);
            // Asks the look and feel for the font and area it uses to draw the name, so the
            // measurement follows the drawing code and not a guess made here.
            const auto text = SynthLAF::selectorName (bar().nameButton);
            EXPECT_TRUE (bar().nameButton.getLocalBounds().toFloat().contains (text.area)) << size;
            EXPECT_LE (text.font.getStringWidthFloat (name), text.area.getWidth()) << name << " at " << size;
        }
    }
}

TEST_F (PresetBarEditorTest, CtrlZAndCtrlShiftZStepTheHistoryThroughThePeer)
{
    auto& history = bar().getHistory();
    const auto now = history.photo();
    ASSERT_TRUE (now.isNotEmpty());
    // Starts the history again from the present state, so its length is known: this state, the
    // changed one and this state once more make three entries, positions 0 to 2.
    history.repartirDe (now);
    auto other = juce::parseXML (now);
    // The extra attribute makes the document differ, since an entry equal to the present one would
    // not be added.
    other->setAttribute ("historyProbe", 1);
    history.ajouterSiChange (other->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));
    history.ajouterSiChange (now);
    ASSERT_EQ (history.getSize(), 3);
    EXPECT_TRUE (bar().undoButton.isEnabled());
    EXPECT_FALSE (bar().redoButton.isEnabled());

    // The key goes through the window's peer, so it takes the route of a real key press, including
    // focus and key handling in the editor.
    EXPECT_TRUE (PeerInput::press (ed(), juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_EQ (history.getPosition(), 1);
    EXPECT_TRUE (bar().redoButton.isEnabled());
    // The step back is still being applied when the position has already changed, so the redo
    // waits until the history has nothing pending.
    ASSERT_TRUE (guitest::runUntil ([&] { return ! history.enAttente(); }, 5000));
    EXPECT_TRUE (PeerInput::press (ed(), juce::KeyPress ('z', juce::ModifierKeys::commandModifier
                                                                            | juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_EQ (history.getPosition(), 2);
    // The position is also published as a component property, which is where a dump of the
    // component tree can read it.
    EXPECT_EQ (bar().getProperties()["historyPos"].toString(), "2");
}

TEST_F (PresetBarEditorTest, FollowsTheServiceLoadsAndSaves)
{
    ASSERT_TRUE (ed().getService().savePreset ("Alpha", false, {}, {}, {}));
    EXPECT_EQ (bar().getPresets().size(), 1) << "a save re-lists the folder";
    ed().getService().loadPresetFromFile (folder.getChildFile ("Alpha.xml"));
    // The bar takes the name once the load has completed, hence the wait.
    ASSERT_TRUE (guitest::runUntil ([&] { return bar().getCurrentName() == "Alpha"; }, 5000));
    EXPECT_EQ (bar().getCurrentIndex(), 0);
    EXPECT_EQ (bar().nameButton.getButtonText(), "Alpha");

    // The macro face steps the same bar.
    ASSERT_TRUE (ed().getService().savePreset ("Beta", false, {}, {}, {}));
    auto* macros = guitest::child<MacroPanel> (ed(), "macroPanel");
    ASSERT_NE (macros, nullptr);
    // The panel has no preset list of its own. The editor has to connect this callback to the bar,
    // and an unset callback would throw when called.
    ASSERT_TRUE (macros->onStepPreset != nullptr);
    // From Alpha, index 0, one step forward reaches Beta. The name changes within the call, so no
    // wait is needed.
    macros->onStepPreset (1);
    EXPECT_EQ (bar().getCurrentName(), "Beta");
}

TEST_F (PresetBarEditorTest, BatchStepsAndDumpsTheBar)
{
    ASSERT_TRUE (ed().getService().savePreset ("Alpha", false, {}, {}, {}));
    ASSERT_TRUE (ed().getService().savePreset ("Beta", false, {}, {}, {}));
    // The batch run is a separate process that finds the two presets saved above on disk. It
    // starts without a current preset, so the first step lands on Alpha and the second on Beta.
    const auto run = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "sampler", "--do", "bar-step:1", "--do", "bar-step:1" });
    EXPECT_EQ (run.code, 0) << run.out;
    EXPECT_TRUE (run.out.contains ("bar: Beta index 1 of 2")) << run.out;
    EXPECT_TRUE (run.out.contains ("status: Preset: Beta")) << run.out;
    const auto node = guitest::treeNode (run.tree, "presetBar");
    EXPECT_EQ (node["props"]["current"].toString(), "Beta");
    EXPECT_EQ (node["props"]["count"].toString(), "2");
    // Looks inside the bar's own node, so the button must be a descendant of the bar in the dumped
    // tree.
    EXPECT_TRUE (guitest::treeNode (node, "compareButton").isObject());
}

// Exports the present state through a file chosen without its extension, then imports the
// resulting pack through the same bar.
TEST_F (PresetBarEditorTest, OvakpackRoundTripThroughTheBar)
{
    guitest::FakeDialogs dialogs;
    const auto pack = testsupport::testHome().getChildFile ("round").getChildFile ("Round Trip.ovakpack");
    pack.getParentDirectory().createDirectory();
    dialogs.file = pack.withFileExtension ("");   // typed without extension
    bar().getFileActions().continueExportOvakpack ("Round Trip");
    ASSERT_TRUE (pack.existsAsFile()) << "the extension is forced";
    // The same fake chooser now answers the import, so it has to point at the file that was really
    // written.
    dialogs.file = pack;
    bar().getFileActions().startImportOvakpack();
    ASSERT_TRUE (guitest::runUntil ([&] { return bar().getCurrentName() == "Round Trip"; }, 5000));
    EXPECT_EQ (bar().getCurrentIndex(), -1) << "a pack has no file in the presets folder";
    EXPECT_TRUE (ed().getStatusLine().getText().contains ("Round Trip")) << ed().getStatusLine().getText();
}

TEST_F (PresetBarEditorTest, ANewSynthPresetsFolderIsListedByTheSynthBar)
{
    const auto folder = testsupport::testHome().getChildFile ("other-synth-presets");
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (folder.getChildFile ("Warm Bass.xml").replaceWithText ("<MoogPreset/>"));
    ASSERT_TRUE (PluginSettings::setSynthPresetsFolder (folder));
    EditingSide editing (h->processor);
    // The edited layer already carries the name of a preset that exists in the new folder alone,
    // so the synth bar can make it current once it lists that folder.
    editing.engineName[(size_t) editing.editSynthLayer.load()] = "Warm Bass";

    ASSERT_TRUE (ed().getPageOpener().open ("synth"));
    auto* synthBar = dynamic_cast<MoogEnginePresetBar*> (h->find ("synthPresetBar"));
    ASSERT_NE (synthBar, nullptr);
    ASSERT_TRUE (static_cast<bool> (bar().onSynthPresetsFolderChanged));
    // Called directly, as the bar does after the folder has been changed. The synth bar exists
    // because its page was opened first.
    bar().onSynthPresetsFolderChanged();
    EXPECT_EQ (synthBar->explorerCurrent(), folder.getChildFile ("Warm Bass.xml"))
        << "the new folder is listed and the edited layer's preset is current";
}
