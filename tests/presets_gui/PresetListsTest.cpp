// The preset lists and the macro face: the bank panels re-pointed at the edited layer with its
// current SoundFont preset selected, the caption, first tag, artwork and heart read from the
// preset's sidecar, the heart's toggle, and a rename of the current preset.
#include "FakeBankPanel.h"
#include "engines/sampler/SamplerEngine.h"
#include "PresetEditorTest.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/SoundEngines.h"
#include "support/TestSupport.h"
#include "core/settings/PluginSettings.h"
#include "library/PluginPresetMeta.h"
#include <gtest/gtest.h>
#include "ui/sampler/SamplerPage.h"

namespace
{
struct PresetListsTest : PresetEditorTest
{
    void SetUp() override
    {
        PresetEditorTest::SetUp();
        if (IsSkipped())
            return;
        folder.createDirectory();
        h->editor->getBankPanels().setBankPanels (&side, &overlay);
    }

    juce::File preset (const juce::String& name)
    {
        const auto f = folder.getChildFile (name + ".xml");
        juce::XmlElement root ("OndavellPreset");
        root.setAttribute ("name", name);
        root.writeTo (f);
        return f;
    }

    FakeBankPanel side, overlay;
};

TEST_F (PresetListsTest, RefreshPresetListSelectsTheEditedLayersCurrentSoundFontPreset)
{
    const auto sf2 = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    if (! sf2.existsAsFile())
        GTEST_SKIP() << "timgm6mb-soundfont missing";

    // A layer without a bank: both panels follow it, no selection is touched.
    ed().getSamplerPage().layerBar.switchEditLayer (1);
    side.calls.clear();
    ed().getBankPanels().refreshPresetList();
    EXPECT_EQ (side.engine, &SoundEngines (p()).samplerLayers[1]);
    EXPECT_EQ (overlay.engine, &SoundEngines (p()).samplerLayers[1]);
    EXPECT_EQ (side.calls.joinIntoString (","), "setEngine,refresh");
    EXPECT_EQ (side.selected, -2);

    juce::String error;
    ASSERT_TRUE (SoundEngines (p()).samplerLayers[2].loadSF2 (sf2, error)) << error;
    SoundEngines (p()).samplerLayers[2].selectPreset (5);
    ed().getSamplerPage().layerBar.switchEditLayer (2);
    side.calls.clear();
    overlay.calls.clear();
    side.rows = { 0, 3, 5, 9 };
    ed().getBankPanels().refreshPresetList();
    EXPECT_EQ (side.engine, &SoundEngines (p()).samplerLayers[2]);
    EXPECT_EQ (overlay.engine, &SoundEngines (p()).samplerLayers[2]);
    EXPECT_EQ (side.calls.joinIntoString (","), "setEngine,refresh,select 5");
    EXPECT_EQ (side.selected, 2);
    EXPECT_FALSE (overlay.calls.contains ("select 5")) << "the overlay keeps its own list";

    // A preset that no row carries (a filter hides it): the selection is cleared.
    side.rows = { 0, 3 };
    ed().getBankPanels().refreshPresetList();
    EXPECT_EQ (side.selected, -1);

    // The SAMPLER page's notifications.
    side.rows = { 0, 3, 7 };
    ed().getBankPanels().onPresetAdded (7);
    EXPECT_EQ (side.selected, 2);
    ed().getBankPanels().onBankReplaced (2);
    EXPECT_TRUE (side.calls.contains ("clearFilters"));
    EXPECT_TRUE (overlay.calls.contains ("clearFilters"));

    // The full-screen button: the overlay asked for its SoundFont list, the current preset selected.
    overlay.calls.clear();
    overlay.rows = { 5 };
    ed().getBankPanels().openFullScreenBrowser();
    ed().getBankPanels().openFullScreenBrowser();
    EXPECT_TRUE (ed().getBankPanels().isBrowserOverlayShown());
    EXPECT_EQ (overlay.calls.joinIntoString (","), "showSf2List,refresh,select 5,selectLoaded,showSf2List,refresh,select 5,selectLoaded");
    EXPECT_EQ (overlay.selected, 0);
}

TEST_F (PresetListsTest, TheMacroFaceReadsCaptionTagHeartAndArtworkFromThePresetAndItsSidecar)
{
    ed().getPresetBarLinks().updateMacroBackgroundForPreset ({});
    EXPECT_EQ (ed().getMacroFace().caption, "No preset loaded");
    EXPECT_TRUE (ed().getMacroFace().firstTag.isEmpty());
    EXPECT_FALSE (ed().getMacroFace().favourite);
    EXPECT_FALSE (ed().getMacroFace().artwork.isValid());

    const auto f = preset ("Glass Bells");
    PluginPresetMeta meta;
    meta.fav = true;
    meta.tags = "  shimmer , bell, pad";
    ASSERT_TRUE (meta.save (f));
    folder.getChildFile ("Images").createDirectory();
    juce::Image picture (juce::Image::RGB, 6, 4, true);
    {
        juce::FileOutputStream jpg (folder.getChildFile ("Images/Glass Bells.jpg"));
        ASSERT_TRUE (juce::JPEGImageFormat().writeImageToStream (picture, jpg));
    }
    ed().getPresetBarLinks().updateMacroBackgroundForPreset (f);
    EXPECT_EQ (ed().getMacroFace().caption, "Glass Bells");
    EXPECT_EQ (ed().getMacroFace().firstTag, "shimmer");
    EXPECT_TRUE (ed().getMacroFace().favourite);
    EXPECT_EQ (ed().getMacroFace().artwork.getWidth(), 6);

    // A preset whose sidecar cannot be read: caption from the name, no tag, heart off.
    const auto g = preset ("Broken");
    PluginPresetMeta::sidecarFor (g).replaceWithText ("<PluginPresetMeta fav=\"1\"");
    ed().getPresetBarLinks().updateMacroBackgroundForPreset (g);
    EXPECT_EQ (ed().getMacroFace().caption, "Broken");
    EXPECT_TRUE (ed().getMacroFace().firstTag.isEmpty());
    EXPECT_FALSE (ed().getMacroFace().favourite);
    EXPECT_FALSE (ed().getMacroFace().artwork.isValid());
}

TEST_F (PresetListsTest, TheHeartTogglesTheSidecarFavouriteAndSurvivesASave)
{
    // No current preset: nothing happens, nothing is written.
    ed().getService().toggleFavourite();
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, "*.pmeta"), 0);

    ASSERT_TRUE (ed().getService().savePreset ("Heart", false, "keys", {}, {}));
    const auto f = folder.getChildFile ("Heart.xml");
    ed().getService().toggleFavourite();
    PluginPresetMeta meta;
    meta.load (f);
    EXPECT_TRUE (meta.fav);
    EXPECT_TRUE (ed().getMacroFace().favourite);
    EXPECT_EQ (ed().getMacroFace().firstTag, "keys");

    // The heart lives in the sidecar, so a batch save over the preset keeps it.
    ASSERT_TRUE (ed().getService().savePreset ("Heart", meta.fav, meta.tags, meta.comment, meta.designer));
    ed().getPresetBarLinks().updateMacroBackgroundForPreset (f);
    EXPECT_TRUE (ed().getMacroFace().favourite);

    ed().getService().toggleFavourite();
    meta.load (f);
    EXPECT_FALSE (meta.fav);
    EXPECT_FALSE (ed().getMacroFace().favourite);

    // A current preset that no longer exists: nothing happens.
    f.deleteFile();
    const auto sidecar = PluginPresetMeta::sidecarFor (f).loadFileAsString();
    ed().getService().toggleFavourite();
    EXPECT_EQ (PluginPresetMeta::sidecarFor (f).loadFileAsString(), sidecar);
}

TEST_F (PresetListsTest, ARenameMovesTheCurrentPresetOnlyWhenItWasThatFile)
{
    const auto a = preset ("Alpha"), b = preset ("Beta");
    FrontPanelSide (p()).presetFacade = a.getFullPathName();
    ed().getService().onPresetRenamed (b, folder.getChildFile ("Gamma.xml"));
    EXPECT_EQ (FrontPanelSide (p()).presetFacade, a.getFullPathName());
    ed().getService().onPresetRenamed (folder.getChildFile ("ALPHA.xml"), folder.getChildFile ("Omega.xml"));
    EXPECT_EQ (FrontPanelSide (p()).presetFacade, folder.getChildFile ("Omega.xml").getFullPathName());
    EXPECT_EQ (ed().getService().currentPresetFile(), folder.getChildFile ("Omega.xml"));
}
} // namespace
