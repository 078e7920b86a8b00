// The front panel run by the application in batch mode: the window sizes of its faces, the click at
// design coordinates (the logo shows the full editor), the panel's props in the tree, and the full
// editor's pages still reached inside the top-level editor.
#include "support/GuiTestSupport.h"
#include "core/settings/PluginSettings.h"
#include "core/settings/Produits.h"
#include <gtest/gtest.h>

namespace
{
juce::var bounds (const guitest::BatchRun& r) { return r.tree["bounds"]; }
} // namespace

TEST (FrontPageBatch, SizesClickAtAndProps)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    PluginSettings::getSettingsFile().deleteFile();
    const auto folder = Produits::sousDossier ("Presets");
    folder.deleteRecursively();
    folder.createDirectory();
    folder.getChildFile ("Warm.xml").replaceWithText ("<OndavellPreset/>");
    folder.getChildFile ("Warm.pmeta").replaceWithText (R"(<PluginPresetMeta fav="1" tags="Pad, Warm" comment="Soft."/>)");
    guitest::deliveredSoundsHandled (ONDAVELL_APP_BINARY);

    auto r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "front" });
    ASSERT_EQ (r.code, 0) << r.out;
    EXPECT_EQ ((int) bounds (r)[2], 998);
    EXPECT_EQ ((int) bounds (r)[3], 798);
    const auto panel = guitest::treeNode (r.tree, "frontPanel");
    EXPECT_EQ (panel["props"]["son"].toString(), "Warm");
    EXPECT_EQ ((int) panel["props"]["index"], 0);
    EXPECT_EQ (panel["props"]["tags"].toString(), juce::String (juce::CharPointer_UTF8 ("PAD \xc2\xb7 WARM")));
    EXPECT_EQ (panel["props"]["description"].toString(), "Soft.");
    EXPECT_TRUE ((bool) panel["props"]["aime"]);
    EXPECT_EQ ((int) panel["props"]["echelle"], 130);
    EXPECT_EQ (guitest::treeNode (panel, "macroKnob3")["props"]["valeur"].toString(), "50%");

    auto xml = PluginSettings::loadXml();
    xml->setAttribute ("echelle_facade", "0.75");
    PluginSettings::saveXml (*xml);
    r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "front" });
    EXPECT_EQ ((int) bounds (r)[2], 576);
    EXPECT_EQ ((int) bounds (r)[3], 460);

    // The logo, at design coordinates: the full editor at its own scale.
    PluginSettings::getSettingsFile().deleteFile();
    r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "front", "--do", "click-at:60:24" });
    ASSERT_EQ (r.code, 0) << r.out;
    EXPECT_EQ (r.tree["name"].toString(), "OndavellEditor");
    EXPECT_EQ ((int) bounds (r)[2], 1200);
    EXPECT_EQ ((int) bounds (r)[3], 880);

    // A page of the full editor shows it at its scale, and its actions reach it.
    r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "sampler", "--do", "menu:windowSizeButton" });
    ASSERT_EQ (r.code, 0) << r.out;
    EXPECT_TRUE (r.out.contains ("100% [ticked]")) << r.out;
    EXPECT_EQ ((int) bounds (r)[2], 1200);

    r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "front", "--do", "click-at:x" });
    EXPECT_EQ (r.code, 2);
    folder.deleteRecursively();
}
