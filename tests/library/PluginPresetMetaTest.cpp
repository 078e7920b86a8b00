/*
 * Checks how PluginPresetMeta reads and writes the record of one preset, held as attributes of a
 * .pmeta file beside it. Tests plant that sidecar as text or let save create it, and address it
 * through the preset's path, from which sidecarFor derives its name. The preset file itself is
 * never created, since only its path is needed. Attribute order and raw text are checked on the
 * parsed XML, values on the struct after a load. The last test also changes the designer entry in
 * PluginSettings, which outlives the test.
 */
#include "LibraryTestUtil.h"
#include "library/PluginPresetMeta.h"
#include "core/settings/PluginSettings.h"

using librarytest::freshFolder;
using librarytest::writeText;

namespace
{
// The file name is fixed, so a test reaches this sidecar only by loading or saving "Warm Keys.xml"
// in the same folder.
juce::File sidecarWith (const juce::File& folder, const juce::String& attributes)
{
    return writeText (folder.getChildFile ("Warm Keys.pmeta"),
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<PluginPresetMeta " + attributes + "/>\r\n");
}
} // namespace

TEST (PluginPresetMeta, RoundTripKeepsForeignAttributesAndUpdatesTheRecordInPlace)
{
    const auto folder = freshFolder ("pmeta");
    const auto preset = folder.getChildFile ("Warm Keys.xml");
    // profil, reference and idee stand in for attributes the record does not manage. They must
    // come through a save unchanged.
    sidecarWith (folder, "profil=\"doux\" fav=\"0\" stars=\"1\" tags=\"\" comment=\"\" notes=\"\" designer=\"\" "
                         "reference=\"Old Pad\" idee=\"3\" recadrage=\"0.1,0.2,1.5\"");

    PluginPresetMeta m;
    m.load (preset);
    EXPECT_EQ (m.stars, 1);
    EXPECT_EQ (m.recadrage, "0.1,0.2,1.5");

    m.fav = true;
    m.stars = 7;   // nothing clamps it
    m.tags = "Keys, Warm";
    m.comment = "Round and soft";
    m.notes = "Play with pressure";
    m.designer = "Ana";
    // An emptied recadrage removes its attribute, whereas an empty tags or comment is still
    // written as an empty attribute.
    m.recadrage = {};
    ASSERT_TRUE (m.save (preset));

    const auto root = librarytest::parse (PluginPresetMeta::sidecarFor (preset));
    ASSERT_NE (root, nullptr);
    // The old order holds, with profil still first and fav second, because save updates the
    // existing element. Building a new one from the struct would lose profil, reference and idee.
    EXPECT_EQ (librarytest::attributeNames (*root),
               juce::StringArray ({ "profil", "fav", "stars", "tags", "comment", "notes", "designer", "reference", "idee" }));
    EXPECT_EQ (root->getStringAttribute ("profil"), "doux");
    EXPECT_EQ (root->getStringAttribute ("reference"), "Old Pad");
    EXPECT_EQ (root->getStringAttribute ("idee"), "3");
    EXPECT_EQ (root->getStringAttribute ("fav"), "1");
    EXPECT_EQ (root->getStringAttribute ("stars"), "7");

    PluginPresetMeta back;
    back.load (preset);
    EXPECT_EQ (back, m);

    // The framework's default text form: declaration and CR LF line ends.
    const auto text = PluginPresetMeta::sidecarFor (preset).loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml"));
    EXPECT_TRUE (text.contains ("\r\n"));
}

TEST (PluginPresetMeta, NewSidecarWritesEveryTextAndTheFramingLast)
{
    const auto folder = freshFolder ("pmeta");
    const auto preset = folder.getChildFile ("Lead.xml");

    // A record with nothing set still writes six attributes. recadrage is the one left out while
    // empty.
    PluginPresetMeta empty;
    ASSERT_TRUE (empty.save (preset));
    auto root = librarytest::parse (folder.getChildFile ("Lead.pmeta"));
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "PluginPresetMeta");
    EXPECT_EQ (librarytest::attributeNames (*root),
               juce::StringArray ({ "fav", "stars", "tags", "comment", "notes", "designer" }));

    // This saves over the sidecar just written, so recadrage is added to an existing element and
    // lands after designer.
    PluginPresetMeta framed;
    framed.recadrage = "0.500,0.250,2.000";
    ASSERT_TRUE (framed.save (preset));
    root = librarytest::parse (folder.getChildFile ("Lead.pmeta"));
    EXPECT_EQ (librarytest::attributeNames (*root).strings.getLast(), "recadrage");
}

TEST (PluginPresetMeta, ReadingTable)
{
    // Both values are read as integers. For fav anything but zero is true, so "2" is on while
    // "true" reads as 0. For stars the digits stop at the first other character, so "3.9" gives 3,
    // and negative values pass through.
    struct Case { const char* attributes; bool fav; int stars; };
    const Case cases[] = {
        { "fav=\"1\"", true, 0 },
        { "fav=\"2\"", true, 0 },
        { "fav=\"true\"", false, 0 },    // an integer reading: words are off
        { "fav=\"yes\"", false, 0 },
        { "", false, 0 },
        { "stars=\"7\"", false, 7 },
        { "stars=\"3.9\"", false, 3 },
        { "stars=\"x\"", false, 0 },
        { "stars=\"-2\"", false, -2 },
    };
    const auto folder = freshFolder ("pmeta");
    for (const auto& c : cases)
    {
        sidecarWith (folder, c.attributes);
        PluginPresetMeta m;
        // Each field starts at a value the case does not expect. With no attributes at all, fav
        // must go from true to false and stars from 99 to 0, which a load that skipped absent
        // attributes would fail.
        m.fav = ! c.fav;
        m.stars = 99;
        m.load (folder.getChildFile ("Warm Keys.xml"));
        EXPECT_EQ (m.fav, c.fav) << c.attributes;
        EXPECT_EQ (m.stars, c.stars) << c.attributes;
    }
}

TEST (PluginPresetMeta, ReadableSidecarReplacesEveryFieldAndUnreadableOneNone)
{
    const auto folder = freshFolder ("pmeta");
    const auto preset = folder.getChildFile ("Warm Keys.xml");

    // Another root tag still loads, and an absent designer empties the field.
    writeText (folder.getChildFile ("Warm Keys.pmeta"), "<Other tags=\"Pad\" stars=\"4\"/>");
    PluginPresetMeta m;
    m.designer = "Someone";
    m.load (preset);
    EXPECT_EQ (m.tags, "Pad");
    EXPECT_EQ (m.stars, 4);
    EXPECT_EQ (m.designer, "");

    // None of these parses: empty, plain text, an unclosed tag and mismatched tags. load then
    // leaves the record as it was, whereas PresetMetaStore::load empties its entries in the same
    // situation.
    const char* unreadable[] = { "", "not xml at all", "<PluginPresetMeta stars=\"2\"", "<a><b></a>" };
    for (const auto* text : unreadable)
    {
        writeText (folder.getChildFile ("Warm Keys.pmeta"), text);
        PluginPresetMeta kept;
        kept.designer = "Someone";
        kept.stars = 5;
        kept.load (preset);
        EXPECT_EQ (kept.designer, "Someone") << text;
        EXPECT_EQ (kept.stars, 5) << text;
    }

    // A folder in the sidecar's place: nothing loads, and a save fails without harm.
    folder.getChildFile ("Pad.pmeta").createDirectory();
    PluginPresetMeta d;
    d.stars = 3;
    d.load (folder.getChildFile ("Pad.xml"));
    EXPECT_EQ (d.stars, 3);
    EXPECT_FALSE (d.save (folder.getChildFile ("Pad.xml")));
    EXPECT_TRUE (folder.getChildFile ("Pad.pmeta").isDirectory());
}

TEST (PluginPresetMeta, SidecarNameReplacesTheLastExtension)
{
    const auto folder = freshFolder ("pmeta");
    EXPECT_EQ (PluginPresetMeta::sidecarFor (folder.getChildFile ("Warm Keys.xml")).getFileName(), "Warm Keys.pmeta");
    // Only the part after the last dot is replaced. Cutting at the first dot would give "Keys
    // v1.pmeta", which "Keys v1.3.xml" would share.
    EXPECT_EQ (PluginPresetMeta::sidecarFor (folder.getChildFile ("Keys v1.2.xml")).getFileName(), "Keys v1.2.pmeta");
}

TEST (PluginPresetMeta, FailedWriteLeavesTheOldSidecarWhole)
{
    const auto folder = freshFolder ("pmeta-ro");
    const auto preset = folder.getChildFile ("Warm Keys.xml");
    PluginPresetMeta m;
    m.stars = 2;
    ASSERT_TRUE (m.save (preset));
    // Taken while the folder is still writable, as the reference for the failed save below.
    const auto before = PluginPresetMeta::sidecarFor (preset).loadFileAsString();

    librarytest::ReadOnlyFolder ro (folder);
    ASSERT_TRUE (ro.effective());
    m.stars = 5;
    EXPECT_FALSE (m.save (preset));
    EXPECT_EQ (PluginPresetMeta::sidecarFor (preset).loadFileAsString(), before);
    // The single file is the sidecar, since the preset was never written. Hidden files are counted
    // too, because the search flags do not exclude them.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*").size(), 1);   // no temporary left
}

TEST (PluginPresetMeta, DefaultDesignerComesFromTheSettings)
{
    // Settings persist between tests, so a designer left by an earlier one must go before the
    // empty case can be checked.
    PluginSettings::modifier ([] (juce::XmlElement& r) { r.removeAttribute ("designer"); });
    PluginPresetMeta m;
    m.completerDesigner();
    EXPECT_EQ (m.designer, "");

    ASSERT_TRUE (PluginSettings::setValeur ("designer", "Ana Lys"));
    // The field is still empty after the first call, so the same object now picks up the setting.
    m.completerDesigner();
    EXPECT_EQ (m.designer, "Ana Lys");

    PluginPresetMeta own;
    // A designer already present wins over the setting, which is still "Ana Lys" at this point.
    own.designer = "Bo";
    own.completerDesigner();
    EXPECT_EQ (own.designer, "Bo");
    // Clears the entry again so that later tests do not inherit this name.
    PluginSettings::modifier ([] (juce::XmlElement& r) { r.removeAttribute ("designer"); });
}
