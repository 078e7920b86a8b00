// What plays, named alike by every place of the editor that names the sound: a preset with its
// sidecar, then a SoundFont dropped on the window, then the preset again.
#include "support/EditorHarness.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "instrument/InstrumentService.h"
#include "instrument/PlayingSound.h"
#include "ui/editor/FrameActions.h"
#include "ui/editor/PluginEditor.h"
#include "ui/inspect/ComponentTree.h"
#include "ui/presetbar/PresetBar.h"
#include "ui/routing/MacroPanel.h"
#include "ui/sampler/SamplerPage.h"
#include "ui/savedialog/SaveDialogPage.h"
#include <gtest/gtest.h>

namespace
{
/** What each place shows of the sound. */
struct Shown
{
    juce::String bar, layerBar, macro, card, status, saveName, saveDescription;
};

Shown shown (guitest::EditorHarness& h)
{
    Shown s;
    auto& editor = *h.editor;
    s.bar = editor.getPresetBar().getCurrentName();
    s.layerBar = editor.getSamplerPage().layerPresetBar.nameButton.getButtonText();
    auto* macros = guitest::child<MacroPanel> (editor, "macroPanel");
    if (macros != nullptr)
    {
        s.macro = macros->presetNameLabel.getText();
        s.card = macros->cardNameLabel.getText();
    }
    s.status = editor.getStatusLine().getText();
    auto save = SaveDialogPage::build ("save", h.processor);
    if (auto* name = guitest::child<juce::TextEditor> (*save, "nameField"))
        s.saveName = name->getText();
    if (auto* description = guitest::child<juce::TextEditor> (*save, "descriptionField"))
        s.saveDescription = description->getText();
    return s;
}
} // namespace

TEST (PlayingSound, EveryPlaceNamesThePresetThenTheSoundFontThenThePresetAgain)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    const auto bank = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    if (! bank.existsAsFile())
        GTEST_SKIP() << "timgm6mb-soundfont is not installed";
    guitest::EditorHarness h;
    auto& service = h.editor->getService();

    // A preset with a sidecar, as a delivered or an installed catalogue sound arrives.
    ASSERT_TRUE (service.savePreset ("Amber Glass", false, "keys, bright", "A glass harp over a warm pad.", "Ulvan"));
    service.newPreset();
    service.loadPresetFromList (InstrumentService::presetsFolder().getChildFile ("Amber Glass.xml"));
    ASSERT_TRUE (guitest::runUntil ([&] { return PlayingSound::of (h.processor).name == "Amber Glass"; }, 5000));
    ASSERT_TRUE (guitest::runUntil ([&] { return shown (h).macro == "Amber Glass"; }, 5000)) << shown (h).macro;
    auto s = shown (h);
    EXPECT_EQ (PlayingSound::of (h.processor).from, PlayingSound::From::preset);
    EXPECT_EQ (PlayingSound::of (h.processor).designer, "Ulvan");
    EXPECT_EQ (s.bar, "Amber Glass");
    EXPECT_EQ (s.card, "Amber Glass");
    EXPECT_EQ (s.saveName, "Amber Glass");
    EXPECT_EQ (s.saveDescription, "A glass harp over a warm pad.");

    // A SoundFont dropped on the window: it is what plays, and no place keeps the preset's name,
    // description or designer.
    juce::StringArray out;
    juce::String error;
    ASSERT_TRUE (FrameActions::run (*h.editor, "drop", bank.getFullPathName(), out, error)) << error;
    ASSERT_TRUE (error.isEmpty()) << error;
    const auto playing = PlayingSound::of (h.processor);
    ASSERT_EQ (playing.from, PlayingSound::From::soundFont);
    EXPECT_TRUE (playing.name.isNotEmpty());
    EXPECT_NE (playing.name, "Amber Glass");
    s = shown (h);
    EXPECT_EQ (s.bar, playing.name);
    EXPECT_EQ (s.layerBar, playing.name);
    EXPECT_EQ (s.macro, playing.name);
    EXPECT_EQ (s.card, playing.name);
    EXPECT_EQ (s.saveName, playing.name);
    EXPECT_EQ (s.saveDescription, "");
    EXPECT_TRUE (s.status.contains ("TimGM6mb.sf2")) << s.status;

    // The preset again: every place follows back.
    service.loadPresetFromList (InstrumentService::presetsFolder().getChildFile ("Amber Glass.xml"));
    ASSERT_TRUE (guitest::runUntil ([&] { return shown (h).macro == "Amber Glass"; }, 5000)) << shown (h).macro;
    s = shown (h);
    EXPECT_EQ (s.bar, "Amber Glass");
    EXPECT_EQ (s.saveName, "Amber Glass");
    EXPECT_EQ (s.saveDescription, "A glass harp over a warm pad.");
}
