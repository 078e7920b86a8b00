// The explorers in the editor: the preset bar's explore button and the side panel's enlarge icon
// open the full-size explorer on the presets folder, Escape closes it, a chosen sound loads through
// the bar, "Takes..." shows the MIDI tab, and a rename reaches the bar's name.
#include "ExplorerFixture.h"
#include "support/EditorHarness.h"
#include "core/settings/PluginSettings.h"
#include "ui/editor/PluginEditor.h"
#include "ui/explorer/NavigateurHote.h"
#include "ui/explorer/PanneauPresets.h"
#include <gtest/gtest.h>
#include "ui/presetbar/PresetBar.h"

TEST (EditorExplorer, OpensLoadsShowsTakesAndClosesThroughTheEditor)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::FakeDialogs dialogs;
    PluginSettings::setPanneauPlie ("presets", false);
    const auto folder = PluginSettings::getMainPresetsFolder();
    explorertest::writeLibrary (folder);
    guitest::EditorHarness h;
    auto& editor = *h.editor;
    auto* host = guitest::child<NavigateurHote> (editor, "soundBrowserHost");
    auto* panel = guitest::child<PanneauPresets> (editor, "presetsPanel");
    ASSERT_NE (host, nullptr);
    ASSERT_NE (panel, nullptr);
    auto& browser = host->soundBrowser;
    EXPECT_FALSE (host->isVisible());

    ASSERT_TRUE (static_cast<bool> (editor.getPresetBar().onOpenExplore));
    editor.getPresetBar().onOpenExplore();
    EXPECT_TRUE (host->isVisible());
    EXPECT_EQ (host->getBounds(), editor.getLocalBounds());
    EXPECT_EQ ((int) browser.getProperties()["count"], 5);
    EXPECT_TRUE (browser.publicationPermise);
    EXPECT_TRUE (editor.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (host->isVisible());

    // The side panel's enlarge icon opens the same explorer.
    ASSERT_TRUE (static_cast<bool> (panel->navigateur.ouvrirExplore));
    panel->navigateur.ouvrirExplore();
    EXPECT_TRUE (host->isVisible());

    // A double click loads through the bar and closes.
    const auto& rows = *browser.getProperties()["rows"].getArray();
    const int deep = rows.indexOf ("Deep Bass");
    ASSERT_GE (deep, 0);
    browser.choisirLigne (deep);
    browser.fermer();
    EXPECT_FALSE (host->isVisible());
    EXPECT_EQ (editor.getPresetBar().currentFile(), folder.getChildFile ("Deep Bass.xml"));
    guitest::runUntil ([&] { return panel->navigateur.getProperties()["current"].toString() == "Deep Bass"; });
    EXPECT_EQ (panel->navigateur.getProperties()["current"].toString(), "Deep Bass");

    // A rename of the current sound reaches the bar's name.
    dialogs.name = "Sub Bass";
    ASSERT_TRUE (guitest::choose (panel->navigateur.menus.soundMenu (panel->navigateur.library.indexDuNom ("Deep Bass")), "Rename..."));
    EXPECT_EQ (editor.getPresetBar().currentFile(), folder.getChildFile ("Sub Bass.xml"));
    EXPECT_EQ (editor.getPresetBar().getCurrentName(), "Sub Bass");

    // "Takes..." loads a sound that is not current, hides the host and shows the MIDI tab.
    editor.getPresetBar().onOpenExplore();
    ASSERT_TRUE (static_cast<bool> (browser.ouvrirPrises));
    browser.ouvrirPrises (folder.getChildFile ("Glass Bells.xml"));
    EXPECT_FALSE (host->isVisible());
    EXPECT_EQ (editor.getCurrentTab(), 4);
    EXPECT_EQ (editor.getPresetBar().currentFile(), folder.getChildFile ("Glass Bells.xml"));
}

TEST (EditorExplorer, ASavedPresetShowsUpInTheSidePanel)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    PluginSettings::setPanneauPlie ("presets", false);
    const auto folder = PluginSettings::getMainPresetsFolder();
    explorertest::writeLibrary (folder);
    guitest::EditorHarness h;
    h.editor->switchTab (0);
    auto* panel = guitest::child<PanneauPresets> (*h.editor, "presetsPanel");
    ASSERT_NE (panel, nullptr);
    // The editor hosts its SoundFont list in the panel; without it the compact explorer shows.
    panel->setContent (nullptr);
    ASSERT_TRUE (panel->navigateur.isShowing());
    EXPECT_EQ ((int) panel->navigateur.getProperties()["count"], 5);
    ASSERT_TRUE (static_cast<bool> (h.editor->getPresetBar().onSave));
    h.editor->getPresetBar().onSave ("Fresh Saw", false, "Lead", {}, {});
    guitest::runUntil ([&] { return (int) panel->navigateur.getProperties()["count"] == 6; });
    EXPECT_EQ ((int) panel->navigateur.getProperties()["count"], 6);
}
