// The browser's merged list of installed presets and catalogue sounds, and the favourite mark.
#include "online/SonsNavigateur.h"
#include "library/PluginPresetMeta.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
// A scratch library for one test, with a folder for presets and one for preview files. The path is
// fixed, so two of these alive at once would delete each other's files; each test makes just one.
struct Dossiers
{
    Dossiers()
    {
        // Clears what a run that ended before its destructor may have left, which would otherwise
        // appear as extra sounds.
        racine.deleteRecursively();
        presets.createDirectory();
        previews.createDirectory();
    }
    ~Dossiers() { racine.deleteRecursively(); }

    // Writes a minimal preset and, if text is given, its .pmeta sidecar under the same base name.
    // Empty text means no sidecar file at all, which is a different case from an unreadable one.
    // The preset's own file is returned, since that is what construire() and toggleFavourite()
    // take.
    juce::File preset (const juce::String& nom, const juce::String& sidecar = {})
    {
        auto f = testsupport::writeText (presets, nom + ".xml", "<OndavellPreset/>");
        if (sidecar.isNotEmpty())
            testsupport::writeText (presets, nom + ".pmeta", sidecar);
        return f;
    }

    // Declared before the two folders below because members are initialised in the order of
    // declaration and both paths are built from this one.
    juce::File racine = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("browser-list");
    juce::File presets = racine.getChildFile ("Presets");
    juce::File previews = racine.getChildFile ("WAV_Preview");
};

// A catalogue entry with a fixed description, so that a comment taken from the catalogue can be
// told from the pack's own. The previews are numbered from 0 in their address: three of them end
// in /0.wav, /1.wav and /2.wav.
CloudPreset item (const juce::String& name, const juce::String& tags = {}, int previews = 0)
{
    CloudPreset c;
    c.name = name;
    c.tags = tags;
    c.description = "from the site";
    for (int i = 0; i < previews; ++i)
        c.previews.add ({ "take", "http://127.0.0.1:1/previews/" + juce::String (i) + ".wav" });
    return c;
}

// Exact match, capitals included, so it also checks which spelling of a merged name was kept. The
// pointer leads into the array and holds only while that array lives unchanged; it is null if the
// name is absent.
const SonsNavigateur::Son* trouver (const juce::Array<SonsNavigateur::Son>& sons, const juce::String& nom)
{
    for (const auto& s : sons)
        if (s.nom == nom)
            return &s;
    return nullptr;
}
} // namespace

// Three presets and four catalogue items give four sounds, sorted by name. "  warm pad " joins
// "Warm Pad" once trimmed and compared without capitals, "Broken" joins its namesake, " / " yields
// no sound and "Cloud One" stands alone.
TEST (BrowserList, InstalledAndCatalogueMergeIgnoringCase)
{
    Dossiers d;
    // The sidecar shows how loosely its values are read: fav="2" counts as a favourite, the third
    // number of the frame is its zoom, and in the notes each of the two line-break characters
    // becomes a space while the ends are trimmed, which gives "one  two".
    const auto warm = d.preset ("Warm Pad", "<PluginPresetMeta tags=\"pad, soft\" comment=\"the pack's own\" fav=\"2\" notes=\" one\r\ntwo \" recadrage=\"0.1,0.2,0.3\"/>");
    d.preset ("Plain", "<x fav=\"0\" recadrage=\"0.4,0.6\"/>");
    // Cut in the middle of an attribute. The preset must still be listed, with the catalogue's
    // tags in place of those that can't be read.
    d.preset ("Broken", "<PluginPresetMeta tags=");
    testsupport::writeText (d.presets, "Images/Warm Pad.png", "png");
    d.presets.getChildFile ("Images/Plain.jpg").createDirectory();   // a folder is no artwork
    testsupport::writeText (d.presets, "Images/Plain.png", "png");

    const auto sons = SonsNavigateur::construire ({ warm, d.presets.getChildFile ("Plain.xml"), d.presets.getChildFile ("Broken.xml") },
                                             { item ("  warm pad ", "lead"), item ("Broken", "a, \"b, c\",, d"), item (" / "),
                                               item ("Cloud One", "x") },
                                             d.previews);
    ASSERT_EQ (sons.size(), 4);
    EXPECT_EQ (sons[0].nom, "Broken");
    EXPECT_EQ (sons[1].nom, "Cloud One");
    const auto* w = trouver (sons, "Warm Pad");
    ASSERT_NE (w, nullptr);
    EXPECT_TRUE (w->installe && w->duSite);
    // The two sources are not mixed field by field in one direction: the sidecar's tags win over
    // the catalogue's "lead", but the catalogue's description wins over the pack's comment.
    EXPECT_EQ (w->tags, juce::StringArray ({ "pad", "soft" }));
    EXPECT_EQ (w->commentaire, "from the site");
    EXPECT_TRUE (w->fav);
    EXPECT_EQ (w->notes, "one  two");
    EXPECT_FLOAT_EQ (w->recadrage.zoom, 0.3f);
    EXPECT_TRUE (w->couverture.endsWith ("Warm Pad.png"));
    // Name, tags and comment as they stand after the merge, joined in lower case. It holds the
    // site's description, so a search finds the words the browser shows.
    EXPECT_EQ (w->texteRecherche, "warm pad pad soft from the site");

    const auto* plain = trouver (sons, "Plain");
    EXPECT_FALSE (plain->fav);
    // Plain's sidecar, with another root name and two numbers instead of three, leaves x at 0.5
    // and not at the 0.4 it gives.
    EXPECT_FLOAT_EQ (plain->recadrage.x, 0.5f);
    EXPECT_TRUE (plain->couverture.endsWith ("Plain.png"));
    EXPECT_FALSE (plain->duSite);

    const auto* broken = trouver (sons, "Broken");
    EXPECT_EQ (broken->tags, juce::StringArray ({ "a", "\"b, c\"", "d" }));
    EXPECT_TRUE (trouver (sons, "Cloud One")->couverture.isEmpty());
}

// Where a sound's takes and comment come from, for each mix of installed and listed. "B" gets no
// preset file below, so it exists only through the catalogue.
TEST (BrowserList, ACatalogueSoundPlaysTheCataloguesPreviewsAndSaysItsDescription)
{
    Dossiers d;
    juce::Array<juce::File> presets;
    for (const auto* n : { "A", "C", "D", "E", "F" })
    {
        presets.add (d.preset (n, "<PluginPresetMeta comment=\"the pack's own\"/>"));
        // Takes with gaps in their numbers. Takes 2 and 4 are found and 6 is left out, hence two
        // takes for the sounds that play their files.
        for (int k : { 2, 4, 6 })
            testsupport::writeText (d.previews, juce::String (n) + "_take" + juce::String (k) + "_preview.wav", "RIFF");
    }
    auto c = item ("C");
    // "C" has no list of previews, only this single address, which must become its one take.
    c.previewUrl = "http://127.0.0.1:1/previews/c.wav";
    auto dd = item ("D");
    // Without previews and without a description, "D" falls back to the pack on both counts
    // although the catalogue lists it.
    dd.description.clear();
    // F is the player's own copy, a newer version on offer: its own words, not the new version's.
    const auto sons = SonsNavigateur::construire (presets, { item ("A", {}, 3), item ("B", {}, 7), c, dd, item ("F") }, d.previews,
                                                  [] (const juce::String& nom) { return nom == "F"; });
    ASSERT_EQ (sons.size(), 6);
    struct Cas
    {
        const char* nom;
        int prises;
        const char* premiere;   ///< the end of the first take's address, or of its file
        const char* commentaire;
    };
    for (const auto& cas : { Cas { "A", 3, "/0.wav", "from the site" },                  // installed, in the catalogue
                             Cas { "B", 5, "/0.wav", "from the site" },                  // only in the catalogue, five at most
                             Cas { "C", 1, "/c.wav", "from the site" },                  // the one preview of the item
                             Cas { "D", 2, "D_take2_preview.wav", "the pack's own" },    // the catalogue gives neither
                             Cas { "E", 2, "E_take2_preview.wav", "the pack's own" },    // not in the catalogue
                             Cas { "F", 2, "F_take2_preview.wav", "the pack's own" } })  // the player's own copy
    {
        const auto* s = trouver (sons, cas.nom);
        ASSERT_NE (s, nullptr) << cas.nom;
        // Has to stop the test on a wrong size, because the next line takes a reference to the
        // first take.
        ASSERT_EQ (s->prises.size(), cas.prises) << cas.nom;
        const auto& p = s->prises.getReference (0);
        EXPECT_TRUE ((p.url.isNotEmpty() ? p.url : p.fichier).endsWith (cas.premiere)) << cas.nom << ": " << p.url << p.fichier;
        // A take has an address or a file, one of the two and not both.
        EXPECT_EQ (p.url.isEmpty(), p.fichier.isNotEmpty()) << cas.nom;
        EXPECT_EQ (s->commentaire, cas.commentaire) << cas.nom;
    }
    // For files the number comes from the file name, so the second take is 4; for catalogue
    // previews it is the position counted from 1, so the fifth of "B" is 5.
    EXPECT_EQ (trouver (sons, "D")->prises[1].numero, 4);
    EXPECT_EQ (trouver (sons, "B")->prises[4].numero, 5);
}

// Marking a favourite rewrites the sidecar, so the test looks at what survives: the tags, and the
// attribute "profil", which is read from the raw XML.
TEST (BrowserList, HeartNeverRewritesAnUnreadableSidecar)
{
    Dossiers d;
    const auto bon = d.preset ("Good", "<PluginPresetMeta tags=\"keys\" profil=\"kept\"/>");
    juce::String erreur;
    ASSERT_TRUE (SonsNavigateur::toggleFavourite (bon, erreur)) << erreur;
    PluginPresetMeta m;
    m.load (bon);
    EXPECT_TRUE (m.fav);
    EXPECT_EQ (m.tags, "keys");
    EXPECT_TRUE (juce::XmlDocument::parse (PluginPresetMeta::sidecarFor (bon))->hasAttribute ("profil"));

    // The toggle has to refuse, name the file and leave its text as it was; writing a new sidecar
    // here would lose what could still be recovered by hand.
    const auto casse = d.preset ("Cut", "<PluginPresetMeta tags=\"ke");
    EXPECT_FALSE (SonsNavigateur::toggleFavourite (casse, erreur));
    EXPECT_TRUE (erreur.contains ("Cut.pmeta"));
    EXPECT_EQ (PluginPresetMeta::sidecarFor (casse).loadFileAsString(), "<PluginPresetMeta tags=\"ke");

    // A missing sidecar is no error: one is created to hold the mark.
    const auto sans = d.preset ("None");
    ASSERT_TRUE (SonsNavigateur::toggleFavourite (sans, erreur));
    // Reset first, since `m` still says favourite from the first preset and would pass the check
    // below even if nothing were loaded.
    m = {};
    m.load (sans);
    EXPECT_TRUE (m.fav);
}

// Alto keeps its own 2 over the catalogue's 5, Bass is limited to 5, Cello takes the catalogue's 4
// and Drum, rated nowhere, counts as 0. Order 2 then gives 5, 4, 2, 0.
TEST (BrowserList, RatingsComeFromTheSidecarElseTheCatalogueAndSortHighestFirst)
{
    Dossiers d;
    const auto a = d.preset ("Alto", "<PluginPresetMeta stars=\"2\"/>");
    const auto b = d.preset ("Bass", "<PluginPresetMeta stars=\"9\"/>");   // beyond 5: read as 5
    auto cloud = item ("Cello");
    cloud.rating = 4;
    auto mien = item ("Alto");
    mien.rating = 5;                                                          // the player's own rating wins
    const auto sons = SonsNavigateur::construire ({ a, b }, { cloud, mien, item ("Drum") }, d.previews);
    ASSERT_EQ (sons.size(), 4);
    juce::Array<ClassementSons::Fiche> fiches;
    // lignes() works on cards, so each sound is added as its Fiche.
    for (const auto& s : sons)
        fiches.add (s);
    juce::StringArray noms, notes;
    for (int i : ClassementSons::lignes (fiches, {}, 2))
    {
        noms.add (fiches[i].nom);
        notes.add (juce::String (fiches[i].note));
    }
    EXPECT_EQ (noms, juce::StringArray ({ "Bass", "Cello", "Alto", "Drum" }));
    EXPECT_EQ (notes, juce::StringArray ({ "5", "4", "2", "0" }));
}
