/*
 * Checks the XML record that keeps one element per noted sound: reading it under an expected root
 * name, adding, looking up and removing elements, and writing it back. The first test covers
 * reading alone, the second builds one record in memory and carries it through each step to disk.
 * Its steps depend on order, since later counts and lookups rest on what earlier ones left.
 */
#include "online/Registres.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
juce::File fichier (const juce::String& nom, const juce::String& texte = {})
{
    // Without text the disk is left alone, so a call with just a name gives the path, for example
    // to delete the file.
    auto f = testsupport::testHome().getChildFile ("registres").getChildFile (nom);
    f.getParentDirectory().createDirectory();
    if (texte.isNotEmpty())
        f.replaceWithText (texte);
    return f;
}

CloudPreset son (const juce::String& id, const juce::String& packAt = {})
{
    CloudPreset p;
    p.id = id;
    p.name = "Sound " + id;
    p.packAt = packAt;
    return p;
}
} // namespace

TEST (Registres, ReadsItsOwnRootInAnyCaseAndNothingElse)
{
    struct Cas { juce::String texte; int enfants; };
    for (const auto& c : { Cas { "<sonsdusite><Son id=\"1\" nom=\"A\" etat=\"local\"/></sonsdusite>", 1 },
                           Cas { "<Other><Son id=\"1\"/></Other>", 0 },
                           Cas { "<SonsDuSite><Son id=", 0 },
                           Cas { "", 0 } })
    {
        const auto r = Registres::lire (fichier ("r.xml", c.texte), "SonsDuSite");
        EXPECT_TRUE (r.getTagName().equalsIgnoreCase ("SonsDuSite")) << c.texte;
        EXPECT_EQ (r.getNumChildElements(), c.enfants) << c.texte;
        // A file left by one case would otherwise still be there for a later case that writes
        // none.
        fichier ("r.xml").deleteFile();
    }
}

TEST (Registres, NotesForgetsAndFindsWhatTheServiceInstalled)
{
    juce::XmlElement r ("SonsDuSite");
    Registres::noter (r, son ("1"), "One", "local");
    Registres::noter (r, son ("2", "v1"), "Two", "installe");
    // Noting an id again adds a second element instead of replacing the first, and the lookup
    // below answers with the first one, "v1".
    Registres::noter (r, son ("2", "v2"), "Two", "installe");
    Registres::noter (r, son ("3"), "Three", "installe");

    const auto* premier = r.getChildElement (0);
    EXPECT_EQ (premier->getStringAttribute ("nom"), "One");
    EXPECT_FALSE (premier->hasAttribute ("paquet"));
    EXPECT_TRUE (premier->getStringAttribute ("le").containsChar ('T'));
    EXPECT_TRUE (juce::Time::fromISO8601 (premier->getStringAttribute ("le")).toMilliseconds() > 0);

    struct Cas { juce::String id; bool trouve; juce::String paquet; };
    for (const auto& c : { Cas { "1", false, "unchanged" }, Cas { "2", true, "v1" }, Cas { "3", true, "" },
                           Cas { "4", false, "unchanged" } })
    {
        // The starting value shows whether the lookup wrote to its output: a miss leaves it as it
        // was, a hit without a pack empties it.
        juce::String paquet = "unchanged";
        EXPECT_EQ (Registres::installeParNous (r, c.id, paquet), c.trouve) << c.id;
        EXPECT_EQ (paquet, c.paquet) << c.id;
    }
    // The etat compares exactly.
    r.getChildElement (3)->setAttribute ("etat", "Installe");
    juce::String paquet;
    EXPECT_FALSE (Registres::installeParNous (r, "3", paquet));

    Registres::oublier (r, "");
    EXPECT_EQ (r.getNumChildElements(), 4);
    Registres::oublier (r, "2");
    // Both elements of id 2 go in one call, which takes the count from 4 to 2.
    EXPECT_EQ (r.getNumChildElements(), 2);
    EXPECT_EQ (Registres::noms (r, "local"), juce::StringArray { "One" });

    const auto f = fichier ("ecrit.xml");
    ASSERT_TRUE (Registres::ecrire (r, f));
    EXPECT_TRUE (f.loadFileAsString().contains ("\r\n"));
    EXPECT_TRUE (Registres::lire (f, "SonsDuSite").isEquivalentTo (&r, false));
    EXPECT_TRUE (f.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*tmp*").isEmpty());
}
