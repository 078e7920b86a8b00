// The presets side panel: the fold round trip through the settings, a hosted component in the
// compact explorer's place, the header's buttons, and the editor's Ctrl+Alt+B and 22-pixel rail.
#include "support/EditorHarness.h"
#include "core/settings/PluginSettings.h"
#include "ui/editor/PluginEditor.h"
#include "ui/explorer/PanneauPresets.h"
#include <gtest/gtest.h>

namespace
{
struct PanneauPresetsTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        PluginSettings::setPanneauPlie ("presets", false);
    }
};

TEST_F (PanneauPresetsTest, FoldRoundTripIsKeptInTheSettings)
{
    int plies = 0;
    {
        PanneauPresets panel;
        panel.onPlie = [&] { ++plies; };
        panel.setSize (252, 600);
        EXPECT_FALSE (panel.isFolded());
        EXPECT_TRUE (panel.navigateur.isVisible());
        panel.setPlie (false); // the same value: nothing written, nobody told
        EXPECT_EQ (plies, 0);
        panel.setPlie (true);
        EXPECT_EQ (plies, 1);
        EXPECT_FALSE (panel.navigateur.isVisible());
        EXPECT_TRUE ((bool) panel.getProperties()["folded"]);
        EXPECT_TRUE (PluginSettings::getPanneauPlie ("presets"));
    }
    // A new panel (the next run) starts folded; a click anywhere on the rail unfolds it.
    PanneauPresets again;
    again.onPlie = [&] { ++plies; };
    EXPECT_TRUE (again.isFolded());
    guitest::TestWindow window (again, 22, 600);
    ASSERT_TRUE (guitest::click (again, { 11, 400 }));
    EXPECT_FALSE (again.isFolded());
    EXPECT_EQ (plies, 2);
    EXPECT_FALSE (PluginSettings::getPanneauPlie ("presets"));
}

TEST_F (PanneauPresetsTest, EscapeInTheCompactExplorerFoldsThePanel)
{
    PanneauPresets panel;
    guitest::TestWindow window (panel, 252, 600);
    EXPECT_TRUE (panel.navigateur.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (panel.isFolded());
}

TEST_F (PanneauPresetsTest, HostedComponentTakesTheExplorersPlace)
{
    juce::Component hosted;
    int agrandi = 0;
    PanneauPresets panel;
    guitest::TestWindow window (panel, 252, 600);
    panel.setContent (&hosted);
    EXPECT_FALSE (panel.navigateur.isVisible());
    EXPECT_TRUE (hosted.isVisible());
    EXPECT_EQ (hosted.getBounds(), juce::Rectangle<int> (0, 30, 252, 570));

    // Without onAgrandir the enlarge corner is no button.
    EXPECT_EQ (panel.buttonAt ({ 240.0f, 15.0f }), 0);
    panel.onAgrandir = [&] { ++agrandi; };
    EXPECT_EQ (panel.buttonAt ({ 240.0f, 15.0f }), 2);
    EXPECT_EQ (panel.buttonAt ({ 15.0f, 15.0f }), 1);
    EXPECT_EQ (panel.buttonAt ({ 120.0f, 15.0f }), 0);
    ASSERT_TRUE (guitest::click (panel, { 240, 15 }));
    EXPECT_EQ (agrandi, 1);

    // The fold button folds; unfolding shows the hosted component again, not the explorer.
    ASSERT_TRUE (guitest::click (panel, { 15, 15 }));
    EXPECT_TRUE (panel.isFolded());
    EXPECT_FALSE (hosted.isVisible());
    panel.setPlie (false);
    EXPECT_TRUE (hosted.isVisible());
    EXPECT_FALSE (panel.navigateur.isVisible());

    // Taking it away brings the explorer back.
    panel.setContent (nullptr);
    EXPECT_TRUE (panel.navigateur.isVisible());
    EXPECT_EQ (hosted.getParentComponent(), nullptr);
}

TEST_F (PanneauPresetsTest, CtrlAltBFoldsThePanelOffTheMidiTab)
{
    guitest::EditorHarness h;
    auto& editor = *h.editor;
    editor.switchTab (0);
    auto* found = dynamic_cast<PanneauPresets*> (h.find ("presetsPanel"));
    ASSERT_NE (found, nullptr);
    auto& panel = *found;
    ASSERT_FALSE (panel.isFolded());
    EXPECT_EQ (panel.getWidth(), PanneauPresets::largeur);
    const juce::KeyPress key ('b', juce::ModifierKeys::commandModifier | juce::ModifierKeys::altModifier, 0);
    EXPECT_TRUE (editor.keyPressed (key));
    EXPECT_TRUE (panel.isFolded());
    EXPECT_EQ (panel.getWidth(), PanneauPresets::foldedWidth);
    EXPECT_TRUE (editor.keyPressed (key));
    EXPECT_FALSE (panel.isFolded());
    EXPECT_EQ (panel.getWidth(), PanneauPresets::largeur);
}
} // namespace
