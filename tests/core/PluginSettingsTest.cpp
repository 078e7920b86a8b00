/*
 * Checks that user settings survive the trip through one XML file on disk, and what happens when
 * that file is absent, foreign, unreadable or can't be written. The fixture deletes the whole data
 * folder around each test, so a test starts with no file and then calls a setter or plants raw
 * text with write(). The getters are compared with what was stored, and loadXml gives the parsed
 * root where the tag or the raw attributes matter. Calibration also passes into process-wide
 * values, which outlive a test and which the fixture doesn't reset.
 */
#include "core/midi/InputCalibration.h"
#include "core/settings/PluginSettings.h"
#include "core/settings/Produits.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <thread>

namespace
{
// Each test starts without a settings folder under the test HOME.
class PluginSettingsTest : public ::testing::Test
{
protected:
    // Deleted before as well as after, so that files left by an aborted run can't turn a test of
    // defaults into a test of old values.
    void SetUp() override { Produits::donnees().deleteRecursively(); }
    void TearDown() override { Produits::donnees().deleteRecursively(); }

    static juce::File file() { return PluginSettings::getSettingsFile(); }
    static void write (const juce::String& text)
    {
        // SetUp has deleted this folder, and replaceWithText doesn't create missing parents.
        file().getParentDirectory().createDirectory();
        file().replaceWithText (text);
    }
};
} // namespace

TEST_F (PluginSettingsTest, FileLivesInProductDataFolder)
{
    EXPECT_EQ (file(), testsupport::testHome().getChildFile (".config/Tactivane/settings.xml"));
}

TEST_F (PluginSettingsTest, DefaultsWithoutFile)
{
    EXPECT_EQ (PluginSettings::getMainPresetsFolder(), testsupport::testHome().getChildFile ("Documents/Tactivane/Presets"));
    EXPECT_EQ (PluginSettings::getSynthPresetsFolder(), Produits::sousDossier ("MoogPresets"));
    EXPECT_EQ (PluginSettings::getLayerLibraryFolder(), Produits::sousDossier ("SamplerLayers"));
    EXPECT_EQ (PluginSettings::getDnaInstrumentFolder(), Produits::sousDossier ("DNA").getChildFile ("AcousticGuitar"));
    // With nothing stored this is the null File rather than a default path, so a caller can tell
    // that no folder was chosen.
    EXPECT_EQ (PluginSettings::getExportFolder(), juce::File());
    EXPECT_FALSE (PluginSettings::getDnaOn());
    // The style is stored as a name and read as an index: 0 without a file, 1 for "army", 2 for
    // "DAW".
    EXPECT_EQ (PluginSettings::getStyle(), 0);
    EXPECT_FALSE (PluginSettings::getPanneauPlie ("mpe"));
    EXPECT_EQ (PluginSettings::getEchelle ("facade"), 0.0f);
    const auto v = PluginSettings::getVelociteEntree();
    EXPECT_EQ (v.courbe, 0.0f); EXPECT_EQ (v.mini, 0.0f); EXPECT_EQ (v.maxi, 100.0f);
    const auto p = PluginSettings::getPressionEntree();
    EXPECT_EQ (p.debut, 0.0f); EXPECT_EQ (p.niveau, 25.0f); EXPECT_EQ (p.courbe, 0.0f); EXPECT_EQ (p.maximum, 100.0f);
    // loadXml gives an empty root with the default tag when there is no file, which is why its
    // result is dereferenced here without a null check.
    EXPECT_EQ (PluginSettings::loadXml()->getTagName(), juce::String ("OndavellSettings"));
    EXPECT_FALSE (file().exists());   // reading creates nothing
    EXPECT_FALSE (Produits::sousDossier ("Presets").exists());
}

TEST_F (PluginSettingsTest, EveryKeyRoundTripsInOneFile)
{
    const auto home = testsupport::testHome();
    // Every key is written before the first is read back, so a setter that rewrote the file with
    // its own key alone would fail the checks below.
    ASSERT_TRUE (PluginSettings::setMainPresetsFolder (home.getChildFile ("a")));
    ASSERT_TRUE (PluginSettings::setSynthPresetsFolder (home.getChildFile ("b")));
    ASSERT_TRUE (PluginSettings::setLayerLibraryFolder (home.getChildFile ("c")));
    ASSERT_TRUE (PluginSettings::setExportFolder (home.getChildFile ("d")));
    ASSERT_TRUE (PluginSettings::setDnaInstrumentFolder (home.getChildFile ("e")));
    ASSERT_TRUE (PluginSettings::setDnaOn (true));
    ASSERT_TRUE (PluginSettings::setStyle ("army"));
    ASSERT_TRUE (PluginSettings::setPanneauPlie ("mpe", true));
    ASSERT_TRUE (PluginSettings::setEchelle ("moteur", 1.5f));
    // The first group is pressure, in the order debut, niveau, courbe, maximum; the second is
    // velocity, as courbe, mini, maxi.
    ASSERT_TRUE (PluginSettings::setCalibration ({ 10, 30, -20, 90 }, { 40, 5, 95 }));

    EXPECT_EQ (PluginSettings::getMainPresetsFolder(), home.getChildFile ("a"));
    EXPECT_EQ (PluginSettings::getSynthPresetsFolder(), home.getChildFile ("b"));
    EXPECT_EQ (PluginSettings::getLayerLibraryFolder(), home.getChildFile ("c"));
    EXPECT_EQ (PluginSettings::getExportFolder(), home.getChildFile ("d"));
    EXPECT_EQ (PluginSettings::getDnaInstrumentFolder(), home.getChildFile ("e"));
    EXPECT_TRUE (PluginSettings::getDnaOn());
    EXPECT_EQ (PluginSettings::getStyle(), 1);
    EXPECT_TRUE (PluginSettings::getPanneauPlie ("mpe"));
    // Each panel has its own key: folding "mpe" leaves "presets" at its default.
    EXPECT_FALSE (PluginSettings::getPanneauPlie ("presets"));
    EXPECT_FLOAT_EQ (PluginSettings::getEchelle ("moteur"), 1.5f);
    const auto v = PluginSettings::getVelociteEntree();
    EXPECT_EQ (v.courbe, 40.0f); EXPECT_EQ (v.mini, 5.0f); EXPECT_EQ (v.maxi, 95.0f);
    const auto p = PluginSettings::getPressionEntree();
    EXPECT_EQ (p.debut, 10.0f); EXPECT_EQ (p.niveau, 30.0f); EXPECT_EQ (p.courbe, -20.0f); EXPECT_EQ (p.maximum, 90.0f);

    const auto text = file().loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml")) << text;
    EXPECT_TRUE (text.contains ("\r\n"));
    // With the CRLF pairs taken out no bare LF may remain, so the line endings are CRLF throughout
    // and not just in one place.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
    EXPECT_TRUE (text.contains ("plie_mpe=\"1\""));
    EXPECT_EQ (PluginSettings::loadXml()->getTagName(), juce::String ("OndavellSettings"));
    // Nothing but the file is left beside it (the temporary file was moved into place).
    EXPECT_EQ (file().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (PluginSettingsTest, ForeignRootIsReadAndKept)
{
    write ("<?xml version=\"1.0\"?>\n<Other style=\"DAW\" fenetre_facade=\"1440x1056\" dnaOn=\"yes\"/>");
    EXPECT_EQ (PluginSettings::getStyle(), 2);
    // The width is the number before the x, so "1440x1056" gives 1440; a window without a stored
    // size gives 0.
    EXPECT_EQ (PluginSettings::getFenetreLargeur ("facade"), 1440);
    EXPECT_EQ (PluginSettings::getFenetreLargeur ("moteur"), 0);
    // A write must change one key in the tree that was read, not build a new one: the foreign tag
    // and the style beside the new key both have to come through.
    ASSERT_TRUE (PluginSettings::setPanneauPlie ("prises", true));
    const auto root = PluginSettings::loadXml();
    EXPECT_EQ (root->getTagName(), juce::String ("Other"));
    EXPECT_EQ (root->getStringAttribute ("style"), juce::String ("DAW"));
}

TEST_F (PluginSettingsTest, BooleansAndNumbersReadAsText)
{
    struct Case { const char* text; bool expected; };
    // Letter case and a leading space don't matter, so " True" is true, while an empty value
    // counts as false.
    for (auto c : { Case { "yes", true }, { " True", true }, { "1", true }, { "Y", true },
                    { "0", false }, { "no", false }, { "", false }, { "false", false } })
    {
        PluginSettings::setValeur ("dnaOn", c.text);
        EXPECT_EQ (PluginSettings::getDnaOn(), c.expected) << c.text;
    }
    // Text that isn't a number reads as 0. For "nan" only finiteness is checked, because a NaN
    // would spread through every later calculation; which number takes its place is left open.
    PluginSettings::setValeur ("velociteCourbe", "abc");
    PluginSettings::setValeur ("velociteMax", "nan");
    const auto v = PluginSettings::getVelociteEntree();
    EXPECT_EQ (v.courbe, 0.0f);
    EXPECT_TRUE (std::isfinite (v.maxi));
}

TEST_F (PluginSettingsTest, CalibrationLoadersClamp)
{
    // This root exists only in memory, so the first half tests chargerDepuis without the file.
    juce::XmlElement root ("OndavellSettings");
    root.setAttribute ("pressionDebut", 500);
    root.setAttribute ("pressionNiveau", -3);
    root.setAttribute ("pressionCourbe", "abc");
    root.setAttribute ("pressionMax", 5);
    EntreePression::chargerDepuis (root);
    // 500 is held to 120, -3 to 0, and 5 is raised to 10, the floor of the maximum; "abc" counts
    // as 0.
    EXPECT_EQ (EntreePression::debut.load(), 120.0f);
    EXPECT_EQ (EntreePression::niveau.load(), 0.0f);
    EXPECT_EQ (EntreePression::courbe.load(), 0.0f);
    EXPECT_EQ (EntreePression::maximum.load(), 10.0f);

    // A root without keys must bring back the defaults, not leave the 120, 0 and 10 of the
    // previous load in place.
    EntreePression::chargerDepuis (juce::XmlElement ("OndavellSettings"));
    EXPECT_EQ (EntreePression::debut.load(), 0.0f);
    EXPECT_EQ (EntreePression::niveau.load(), 25.0f);
    EXPECT_EQ (EntreePression::maximum.load(), 100.0f);

    // The velocity keys are read as stored and clamped when taken into the process-wide values.
    PluginSettings::setCalibration ({}, { 250, 90, 4 });
    EXPECT_EQ (PluginSettings::getVelociteEntree().mini, 90.0f);
    EntreeVelocite::charger();
    // Each value is clamped to its own range: 250 to 100, 90 to 60 and 4 to 10.
    EXPECT_EQ (EntreeVelocite::courbe.load(), 100.0f);
    EXPECT_EQ (EntreeVelocite::mini.load(), 60.0f);
    EXPECT_EQ (EntreeVelocite::maxi.load(), 10.0f);
    // Puts the neutral curve back, since later tests in the same process would otherwise see the
    // clamped values.
    EntreeVelocite::store (0.0f, 0.0f, 100.0f);
}

//==============================================================================
class UnreadableSettings : public PluginSettingsTest, public ::testing::WithParamInterface<int> {};

TEST_P (UnreadableSettings, FileIsKeptAsideNotOverwritten)
{
    juce::String content;
    switch (GetParam())
    {
        case 0: content = "<OndavellSettings style=\"Army\" dnaOn=\"1\""; break;   // cut short
        case 1: content = "\x01\x02 not xml at all"; break;
        // The run of x alone is tailleMaximale long, so the tag around it takes the file over that
        // length. The XML is well formed: the file is refused for its size, not its syntax.
        case 2: content = "<OndavellSettings a=\"" + juce::String::repeatedString ("x", (int) PluginSettings::tailleMaximale) + "\"/>"; break;
        default: break;
    }
    write (content);

    // Reading neither fails nor moves anything.
    EXPECT_EQ (PluginSettings::loadXml()->getNumAttributes(), 0);
    EXPECT_FALSE (PluginSettings::getDnaOn());
    ASSERT_TRUE (file().exists());

    // The first write is what moves the bad file aside. It must still succeed and leave a new
    // settings file holding the key just set.
    ASSERT_TRUE (PluginSettings::setExportFolder (testsupport::testHome()));
    const auto aside = file().getSiblingFile ("settings.unreadable.xml");
    ASSERT_TRUE (aside.existsAsFile());
    EXPECT_EQ (aside.loadFileAsString(), content);
    EXPECT_EQ (PluginSettings::getExportFolder(), testsupport::testHome());

    // A second unreadable file is kept beside the first, under a new name.
    write ("<broken");
    ASSERT_TRUE (PluginSettings::setDnaOn (true));
    EXPECT_TRUE (file().getSiblingFile ("settings.unreadable (2).xml").existsAsFile());
    EXPECT_EQ (aside.loadFileAsString(), content);
}

INSTANTIATE_TEST_SUITE_P (Contents, UnreadableSettings, ::testing::Values (0, 1, 2));

TEST_F (PluginSettingsTest, SaveXmlAlsoKeepsUnreadableFileAside)
{
    write ("garbage");
    const auto root = PluginSettings::loadXml();
    root->setAttribute ("style", "DAW");
    // loadXml turned the garbage into an empty root, which looks like any other once it is saved.
    // saveXml therefore has to look at the file on disk itself, or the text would be lost here.
    ASSERT_TRUE (PluginSettings::saveXml (*root));
    EXPECT_EQ (file().getSiblingFile ("settings.unreadable.xml").loadFileAsString(), juce::String ("garbage"));
    EXPECT_EQ (PluginSettings::getStyle(), 2);
}

TEST_F (PluginSettingsTest, FailedWriteIsReportedAndLeavesNoFile)
{
    // The settings folder is a plain file: nothing can be written.
    Produits::donnees().getParentDirectory().createDirectory();
    Produits::donnees().replaceWithText ("in the way");
    EXPECT_FALSE (PluginSettings::setDnaOn (true));
    // A failed write must not leave the new value visible to the getter.
    EXPECT_FALSE (PluginSettings::getDnaOn());
    Produits::donnees().deleteFile();
}

TEST_F (PluginSettingsTest, ConcurrentWritesLoseNoKey)
{
    // Each setValeur reads, changes and rewrites the same file, so two overlapping calls would
    // lose a key unless they exclude each other. All 300 keys, 150 from each thread, have to be
    // there at the end.
    constexpr int perThread = 150;
    auto writer = [] (const char* prefix)
    {
        for (int i = 0; i < perThread; ++i)
            PluginSettings::setValeur (juce::String (prefix) + juce::String (i), juce::String (i));
    };
    std::thread a (writer, "a"), b (writer, "b");
    a.join();
    b.join();

    const auto root = PluginSettings::loadXml();
    int missing = 0;
    for (auto prefix : { "a", "b" })
        for (int i = 0; i < perThread; ++i)
            if (root->getStringAttribute (juce::String (prefix) + juce::String (i)) != juce::String (i))
                ++missing;
    EXPECT_EQ (missing, 0);
    // A file caught half written would count as unreadable and be moved aside, so this name must
    // not appear.
    EXPECT_FALSE (file().getSiblingFile ("settings.unreadable.xml").exists());
}
