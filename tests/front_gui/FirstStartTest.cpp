// The first start on a fresh home, as a player meets it: the delivered sounds are installed once,
// recorded in sons-livres.xml, and the front panel opens on one of them; the next start installs
// nothing and keeps the record as it was.
#include "support/GuiTestSupport.h"
#include "core/settings/PluginSettings.h"
#include "core/settings/Produits.h"
#include <gtest/gtest.h>

TEST (FirstStart, InstallsTheDeliveredSoundsOnceAndOpensOnOne)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    const auto delivered = juce::File (ONDAVELL_APP_BINARY).getSiblingFile ("Sons");
    const auto packs = delivered.findChildFiles (juce::File::findFiles, false, "*.ovakpack");
    ASSERT_GE (packs.size(), 72) << delivered.getFullPathName();
    const auto presets = Produits::sousDossier ("Presets");
    const auto record = Produits::donnees().getChildFile ("sons-livres.xml");
    PluginSettings::getSettingsFile().deleteFile();
    presets.deleteRecursively();
    record.deleteFile();

    auto r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "front" });
    ASSERT_EQ (r.code, 0) << r.out;
    const auto son = guitest::treeNode (r.tree, "frontPanel")["props"]["son"].toString();
    EXPECT_TRUE (delivered.getChildFile (son + ".ovakpack").existsAsFile()) << "the panel opens on " << son;
    EXPECT_EQ (presets.findChildFiles (juce::File::findFiles, false, "*.xml").size(), packs.size());
    const auto written = record.loadFileAsString();
    const auto root = juce::parseXML (written);
    ASSERT_NE (root, nullptr) << record.getFullPathName();
    int installed = 0;
    for (auto* e : root->getChildWithTagNameIterator ("Son"))
        installed += e->getStringAttribute ("etat") == "installe" ? 1 : 0;
    EXPECT_EQ (installed, packs.size()) << written;

    presets.getChildFile (son + ".xml").deleteFile();   // the player deletes the first sound
    r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "front" });
    ASSERT_EQ (r.code, 0) << r.out;
    EXPECT_EQ (presets.findChildFiles (juce::File::findFiles, false, "*.xml").size(), packs.size() - 1) << "nothing installed again";
    EXPECT_EQ (record.loadFileAsString(), written);
    presets.deleteRecursively();
    record.deleteFile();
}
