// The full explorer's header in a real window: pack tabs, the count while filtered, tag tokens
// in the search capsule, type chips in their family colours, the sort button and its menu with
// the rating order, and the publishing item only where the site project is.
#include "ExplorerFixture.h"
#include <gtest/gtest.h>

using explorertest::LoggedExplorer;

namespace
{
struct ExplorerHeaderTest : explorertest::MenuTest
{
    static void rate (const juce::File& folder, const juce::String& name, int stars)
    {
        auto xml = juce::XmlDocument::parse (folder.getChildFile (name + ".pmeta"));
        ASSERT_NE (xml, nullptr);
        xml->setAttribute ("stars", stars);
        ASSERT_TRUE (xml->writeTo (folder.getChildFile (name + ".pmeta")));
    }
};
using explorertest::cible;
} // namespace

TEST_F (ExplorerHeaderTest, PackTabsCountTokensAndReset)
{
    LoggedExplorer e (folder);
    auto& n = *e.explorer;
    const auto tabs = [&n]
    {
        juce::StringArray out;
        for (const auto& t : n.header.getTiles())
            out.add (juce::String (t.role) + ":" + t.nom + ":" + juce::String (t.nombre));
        return out;
    };
    // At 768 the search keeps its room: the packs wait behind "More".
    EXPECT_EQ (tabs(), juce::StringArray ({ "0::5", "1::2", "3::2" }));
    // Wider, All sounds, Favorites, then one tab per pack.
    n.setSize (1000, 614);
    EXPECT_EQ (tabs(), juce::StringArray ({ "0::5", "1::2", "2:Low:1", "2:Pads:2" }));
    EXPECT_EQ (n.countText(), "5 sounds");
    EXPECT_EQ (cible (n, 9992), nullptr) << "Reset with nothing to reset";

    // A pack tab filters, and the count says how many of all are shown.
    const auto* pads = cible (n, 2003);
    ASSERT_NE (pads, nullptr);
    ASSERT_TRUE (guitest::click (n, pads->zone.getCentre().toInt()));
    EXPECT_EQ (n.library.filtrePack, "Pads");
    EXPECT_EQ (n.countText(), "2 of 5");
    ASSERT_TRUE (guitest::click (n, cible (n, 2003)->zone.getCentre().toInt()));
    EXPECT_TRUE (n.library.filtrePack.isEmpty());

    // A chosen tag shows as a token in the capsule, left of the typing room; a click removes it.
    n.library.pucesChoisies.insert ("Dark");
    n.filtrer();
    ASSERT_EQ (n.header.getTokens().size(), 1u);
    const auto token = n.header.getTokens()[0].zone;
    EXPECT_EQ (n.header.getTokens()[0].texte, "Dark");
    EXPECT_LE (token.getRight(), (float) n.searchField.editor.getX());
    EXPECT_EQ (n.countText(), "2 of 5");
    ASSERT_NE (cible (n, 9992), nullptr);
    ASSERT_TRUE (guitest::click (n, token.getCentre().toInt()));
    EXPECT_TRUE (n.library.pucesChoisies.empty());
    EXPECT_TRUE (n.header.getTokens().empty());

    // Reset clears the search and the tags together.
    n.chercher ("pad");
    n.library.pucesChoisies.insert ("Warm");
    n.filtrer();
    EXPECT_EQ (n.countText(), "1 of 5");
    ASSERT_TRUE (guitest::click (n, cible (n, 9992)->zone.getCentre().toInt()));
    EXPECT_EQ (n.countText(), "5 sounds");
    EXPECT_TRUE (n.searchField.editor.getText().isEmpty());

    // A chosen pack that would not fit in a narrow header still gets the last tab.
    n.setSize (560, 614);
    EXPECT_EQ (tabs(), juce::StringArray ({ "0::5", "1::2", "3::2" }));
    n.library.filtrePack = "Pads";
    n.filtrer();
    ASSERT_GE (n.header.getTiles().size(), 4u);
    EXPECT_EQ (n.header.getTiles()[2].nom, "Pads");
    ASSERT_TRUE (guitest::click (n, cible (n, 2003)->zone.getCentre().toInt()));
    ASSERT_EQ (menus.size(), 1u);
    EXPECT_EQ (texts (menus[0]), juce::StringArray ({ "Low  1" }));
}

TEST_F (ExplorerHeaderTest, TypeChipsTakeTheirFamilyColourOnTheBandsBrightness)
{
    LoggedExplorer e (folder);
    auto& n = *e.explorer;
    auto pal = n.getPalette();
    pal[11] = juce::Colour (0xff0e151b);
    n.setPalette (pal);
    EXPECT_EQ (n.header.couleurFamille ("Bass"), juce::Colour (0xffe5806a));
    EXPECT_EQ (n.header.couleurFamille ("BASS"), juce::Colour (0xffe5806a));
    EXPECT_EQ (n.header.couleurFamille ("Drums"), juce::Colour (0xff7dc48a));
    EXPECT_EQ (n.header.couleurFamille ("Bass Guitar"), pal[10]);

    // The Bass chip's dot is drawn in its family colour.
    int j = -1;
    for (size_t i = 0; i < n.header.getTypeChips().size(); ++i)
        if (n.header.getTypeChips()[i].nom == "Bass")
            j = (int) i;
    ASSERT_GE (j, 0);
    const auto z = n.header.getTypeChips()[(size_t) j].zone;
    const auto image = guitest::paint (n);
    const float y1 = z.getY() + (z.getHeight() - 22.0f) / 2.0f;
    const auto dot = image.getPixelAt (juce::roundToInt (z.getX() + 9.5f), juce::roundToInt (y1 + 11.0f));
    EXPECT_TRUE (guitest::near (dot, juce::Colour (0xffe5806a), 40)) << guitest::hex (dot);

    // On a white band the dark shade is used.
    pal[11] = juce::Colours::white;
    n.setPalette (pal);
    EXPECT_EQ (n.header.couleurFamille ("bass"), juce::Colour (0xffb4513c));
}

TEST_F (ExplorerHeaderTest, SortButtonMenuAndTheRatingOrder)
{
    rate (folder, "Pad 10", 5);
    rate (folder, "Deep Bass", 3);
    rate (folder, "Glass Bells", 3);
    LoggedExplorer e (folder);
    auto& n = *e.explorer;
    EXPECT_EQ (ExplorerHeader::sortLabel (n.library.tri), "A-Z");
    const auto* tri = cible (n, 9991);
    ASSERT_NE (tri, nullptr);
    EXPECT_EQ (tri->zone, juce::Rectangle<float> (768.0f - 74.0f, 12.0f, 60.0f, 30.0f));
    ASSERT_TRUE (guitest::click (n, tri->zone.getCentre().toInt()));
    ASSERT_EQ (menus.size(), 1u);
    EXPECT_EQ (texts (menus[0]), juce::StringArray ({ "SORT BY", "Name, A to Z", "Name, Z to A", "Type", "Designer", "Newest first",
                                                      "Rating, highest first" }));
    ASSERT_TRUE (guitest::choose (menus[0], "Rating, highest first"));
    // Highest first, equal ratings by name, unrated last.
    EXPECT_EQ (e.rows(), juce::StringArray ({ "Pad 10", "Deep Bass", "Glass Bells", "Pad 2", "Warm Pad" }));
    EXPECT_EQ (n.getProperties()["sort"].toString(), "rating");
    EXPECT_EQ (ExplorerHeader::sortLabel (n.library.tri), "Rating");
    EXPECT_EQ (n.library.sons[(size_t) n.library.indexDuNom ("Pad 10")].note, 5);

    // A rating changed on disk is read again with the library.
    rate (folder, "Warm Pad", 4);
    n.relire();
    n.filtrer();
    EXPECT_EQ (e.rows()[1], "Warm Pad");
}

TEST_F (ExplorerHeaderTest, PublishingIsOfferedWhereTheSiteProjectIs)
{
    LoggedExplorer e (folder);
    auto& n = *e.explorer;
    n.publicationPermise = true;
    const auto script = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                            .getChildFile ("kestruma/scripts/publish-onda-presets.mjs");
    script.deleteFile();
    const int i = n.library.indexDuNom ("Warm Pad");
    EXPECT_FALSE (texts (n.menus.soundMenu (i)).contains ("Publish to site..."));
    ASSERT_TRUE (script.getParentDirectory().createDirectory());
    ASSERT_TRUE (script.replaceWithText ("// upload\n"));
    EXPECT_TRUE (texts (n.menus.soundMenu (i)).contains ("Publish to site..."));
    n.publicationPermise = false;
    EXPECT_FALSE (texts (n.menus.soundMenu (i)).contains ("Publish to site..."));
    script.getParentDirectory().getParentDirectory().deleteRecursively();
}
