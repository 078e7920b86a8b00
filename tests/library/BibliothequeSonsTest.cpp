/*
 * Checks the sound library against real files in fresh folders, from reading them to filtering,
 * renaming, copying and deleting. The fixture offers preset files through a callback; relire turns
 * them, with their sidecars and Packs.xml, into the entries of sons, and filtrer turns the query,
 * sort, chips and favourites switch into lignes, a list of indexes into sons. The editing calls
 * take an index into sons too and change the disk as well as the list. A file rewritten by a test
 * itself shows up only after another relire.
 */
#include "LibraryTestUtil.h"
#include "library/BibliothequeSons.h"
#include "library/PluginPresetMeta.h"
#include "library/VocabulaireTags.h"
#include "library/DemoTakes.h"
#include "library/PackStore.h"
#include <cstdlib>

namespace
{
using librarytest::freshFolder;
using librarytest::writeText;

/** A preset file with an optional sidecar body (attributes of the root). */
juce::File preset (const juce::File& folder, const juce::String& name, const juce::String& metaAttributes = {})
{
    // With no attributes there is no sidecar at all, which is a different case from a sidecar with
    // empty tags.
    auto f = writeText (folder.getChildFile (name + ".xml"), "<OndavellPreset/>");
    if (metaAttributes.isNotEmpty())
        writeText (PluginPresetMeta::sidecarFor (f), "<PluginPresetMeta " + metaAttributes + "/>");
    return f;
}

// A library wired to folders of its own, so that nothing installed on the machine can change an
// origin. The callback captures this, so an instance must stay where it was built and not be
// copied or moved.
struct Bibliotheque
{
    BibliothequeSons b;
    juce::Array<juce::File> offerts;
    juce::File livres = freshFolder ("livres");

    Bibliotheque()
    {
        b.fichiers = [this] { return offerts; };
        b.dossierLivres = livres;
        // Only the folder is made; the registry file itself is absent until a test writes it, and
        // a scan has to work without it.
        b.registreCatalogue = freshFolder ("registre").getChildFile ("sons-du-site.xml");
    }

    /** One sound in a fresh folder whose Packs.xml puts it in `pack`; the library read. */
    juce::File seulEnPack (const juce::String& dossier, const juce::String& nom, const juce::String& meta,
                           const juce::String& pack)
    {
        // offerts is added to, not replaced: on a new fixture the sound is therefore at index 0,
        // the index its callers use.
        const auto d = freshFolder (dossier);
        const auto f = preset (d, nom, meta);
        writeText (d.getChildFile ("Packs.xml"), "<Packs><P name=\"" + nom + "\" pack=\"" + pack + "\"/></Packs>");
        offerts.add (f);
        b.relire();
        return f;
    }

    // Sets the query and sort, filters, and gives the names in row order. The chips and the
    // favourites switch are left as they are, so a caller sets them beforehand and they stay in
    // force for later calls.
    juce::StringArray rangees (const juce::String& q = {}, int tri = BibliothequeSons::nomAZ)
    {
        b.requete = q;
        b.tri = tri;
        b.filtrer();
        juce::StringArray r;
        for (int i : b.lignes)
            r.add (b.sons[(size_t) i].nom);
        return r;
    }
};
} // namespace

TEST (BibliothequeSons, NothingOfferedReadsNothing)
{
    Bibliotheque t;
    // An empty callback is a valid state that relire has to notice before calling it. The three
    // vocabularies, numbered from 1, then hold exactly their built-in lists.
    t.b.fichiers = nullptr;
    t.b.relire();
    EXPECT_TRUE (t.b.sons.empty());
    EXPECT_TRUE (t.b.typesPresents.isEmpty());
    EXPECT_TRUE (t.b.packs.isEmpty());
    for (int f = 1; f <= 3; ++f)
        EXPECT_EQ (t.b.vocabulaires[f], VocabulaireTags::liste (f));
}

TEST (BibliothequeSons, ScanReadsSidecarsPacksAndOrigins)
{
    // The checks by index rely on sons keeping the order in which the files were offered, across
    // both folders.
    Bibliotheque t;
    const auto a = freshFolder ("a"), b = freshFolder ("b");
    // tags repeated in two letter cases with an empty piece between commas
    t.offerts.add (preset (a, "Warm Pad", "fav=\"1\" tags=\"pad,, PAD ,Warm\" comment=\"Soft\" designer=\"Ana\""));
    // No sidecar, pack, delivered file or registry entry: this sound shows the defaults, an empty
    // pack and origin 0.
    t.offerts.add (preset (a, "Lead 2"));
    t.offerts.add (preset (b, "Bass Deep", "fav=\"0\" tags=\"Bass\" other=\"kept\""));
    t.offerts.add (preset (b, "From Site"));
    // The second entry is a lower-case p element and still counts, so element names are matched in
    // any case.
    writeText (a.getChildFile ("Packs.xml"),
               "<Packs><P name=\"Warm Pad\" pack=\"Old\"/><p name=\"Warm Pad\" pack=\"Ambient\"/></Packs>");
    writeText (b.getChildFile ("Packs.xml"), "<Packs><P name=\"Bass Deep\" pack=\"Low\"/></Packs>");
    // The content is no real pack: the file name alone marks the sound as delivered. The registry
    // below names Warm Pad as well, which sets the two origins against each other.
    writeText (t.livres.getChildFile ("warm PAD.ovakpack"), "x");
    writeText (t.b.registreCatalogue, "<SonsDuSite><Son nom=\"from site\"/><Son nom=\"Warm Pad\"/></SonsDuSite>");

    t.b.relire();
    ASSERT_EQ (t.b.sons.size(), 4u);
    const auto& pad = t.b.sons[0];
    // "pad,, PAD ,Warm" is split at the commas and trimmed, the empty piece is dropped and PAD
    // merges with pad, which leaves two tags.
    EXPECT_EQ (pad.tags.size(), 2);
    EXPECT_EQ (pad.tags.indexOf ("pad", true), pad.tags.indexOf ("PAD", true));
    EXPECT_TRUE (pad.fav);
    EXPECT_EQ (pad.comment, "Soft");
    EXPECT_EQ (pad.designer, "Ana");
    EXPECT_EQ (pad.pack, "Ambient") << "a later P wins";
    EXPECT_EQ (pad.origine, 1) << "delivered wins over the catalogue, letter case ignored";
    EXPECT_TRUE (t.b.vocabulaireTypes.contains (pad.type)) << pad.type;
    EXPECT_EQ (t.b.sons[1].pack, "");
    EXPECT_EQ (t.b.sons[1].origine, 0);
    EXPECT_EQ (t.b.sons[2].pack, "Low") << "each folder's own Packs.xml";
    EXPECT_FALSE (t.b.sons[2].fav);
    EXPECT_EQ (t.b.sons[3].origine, 2);
    // Old is missing because its entry was overridden: the list holds packs that sounds really
    // have, not each name found in a Packs.xml.
    EXPECT_EQ (t.b.packs, juce::StringArray ({ "Ambient", "Low" }));
    EXPECT_EQ (t.b.nombreFavoris, 1);
    EXPECT_GT (t.b.sons[0].modifie, 0);
}

TEST (BibliothequeSons, FilterAndSortTable)
{
    Bibliotheque t;
    const auto d = freshFolder ("tri");
    t.offerts.add (preset (d, "Pad 10", "tags=\"Pad,Warm\" designer=\"zed\""));
    t.offerts.add (preset (d, "pad 2", "tags=\"Pad\" designer=\"Ana\""));
    t.offerts.add (preset (d, "Bass", "tags=\"Bass\" comment=\"warm and deep\" designer=\"ana\""));
    t.offerts.add (preset (d, "Keys", "designer=\"Bob\""));
    t.b.relire();

    // The name sorts ignore case and compare digits as numbers: "pad 2" comes before "Pad 10"
    // since 2 < 10, where a plain text comparison would put "1" first. A query of spaces filters
    // nothing. Each word of a query has to match, so "pad warm" leaves out pad 2, which has no
    // Warm, and Bass, which has no pad.
    struct Cas { const char* requete; int tri; juce::StringArray attendu; };
    const Cas cas[] = {
        { "", BibliothequeSons::nomAZ, { "Bass", "Keys", "pad 2", "Pad 10" } },
        { "   ", BibliothequeSons::nomZA, { "Pad 10", "pad 2", "Keys", "Bass" } },
        { "PAD", BibliothequeSons::nomAZ, { "pad 2", "Pad 10" } },
        { "pad warm", BibliothequeSons::nomAZ, { "Pad 10" } },     // across two tags
        { "warm", BibliothequeSons::nomAZ, { "Bass", "Pad 10" } }, // a tag or a comment
        { "ana", BibliothequeSons::nomAZ, { "Bass", "pad 2" } },   // designer
        // "Ana" and "ana" differ only in case: neither goes first, file order kept
        { "", BibliothequeSons::parDesigner, { "pad 2", "Bass", "Keys", "Pad 10" } },
        { "nothing", BibliothequeSons::nomAZ, {} },
    };
    for (const auto& c : cas)
        EXPECT_EQ (t.rangees (c.requete, c.tri), c.attendu) << c.requete << " / " << c.tri;

    // A chip is compared with tags only, ignoring case. Bass has "warm" in its comment and was
    // found by the text query, but the chip does not pick it.
    t.b.pucesChoisies.insert ("warm");
    EXPECT_EQ (t.rangees(), juce::StringArray ({ "Pad 10" }));
    t.b.pucesChoisies.clear();
    // The chips are cleared first, so the empty result comes from the favourites switch alone: no
    // sidecar here sets fav.
    t.b.favorisSeuls = true;
    EXPECT_TRUE (t.rangees().isEmpty());
}

TEST (BibliothequeSons, SortKeysRoundTrip)
{
    // Coming back to the same number also proves that no two of the five sorts share a key. An
    // unknown key gives -1, which can't be mistaken for sort 0.
    for (int k = 0; k <= 4; ++k)
        EXPECT_EQ (BibliothequeSons::triDeCle (BibliothequeSons::cleDuTri (k)), k);
    EXPECT_EQ (BibliothequeSons::triDeCle ("nonsense"), -1);
}

TEST (BibliothequeSons, ChosenChipsSurviveOnlyWhileInAVocabulary)
{
    Bibliotheque t;
    const auto d = freshFolder ("puces");
    const auto f = preset (d, "One", "tags=\"Zzquirk\"");
    t.offerts.add (f);
    t.b.relire();
    // The tag is in no built-in list; it enters vocabulary 3 only because a scanned sound carries
    // it.
    ASSERT_TRUE (t.b.vocabulaires[3].contains ("Zzquirk", true));
    t.b.pucesChoisies = { "Zzquirk", VocabulaireTags::liste (1)[0] };
    // With the tag gone from its one sound, the rescan drops it from the vocabulary and its chip
    // with it. The other chip stays although no sound has that tag, since it belongs to a built-in
    // list.
    writeText (PluginPresetMeta::sidecarFor (f), "<PluginPresetMeta tags=\"\"/>");
    t.b.relire();
    EXPECT_EQ (t.b.pucesChoisies, (std::set<juce::String> { VocabulaireTags::liste (1)[0] }));
}

TEST (BibliothequeSons, FavouriteWritesOnlyFavAndKeepsForeignAttributes)
{
    Bibliotheque t;
    const auto d = freshFolder ("fav");
    const auto sans = preset (d, "Bare");
    const auto avec = preset (d, "Dressed", "profil=\"p1\" tags=\"Pad\"");
    t.offerts.addArray ({ sans, avec });
    t.b.relire();

    // Bare has no sidecar yet, so marking it creates one, and fav must be its only attribute: no
    // empty tags or comment are written along.
    ASSERT_TRUE (t.b.marquerFavori (0, true));
    const auto nu = librarytest::parse (PluginPresetMeta::sidecarFor (sans));
    ASSERT_NE (nu, nullptr);
    EXPECT_EQ (librarytest::attributeNames (*nu), juce::StringArray ({ "fav" }));
    EXPECT_EQ (nu->getIntAttribute ("fav"), 1);

    ASSERT_TRUE (t.b.marquerFavori (1, true));
    const auto habille = librarytest::parse (PluginPresetMeta::sidecarFor (avec));
    EXPECT_EQ (habille->getStringAttribute ("profil"), "p1");
    EXPECT_EQ (habille->getStringAttribute ("tags"), "Pad");
    // No relire has run since the two marks, so marquerFavori keeps the count up to date itself.
    EXPECT_EQ (t.b.nombreFavoris, 2);

    t.b.relire(); // the sidecar cache sees the new files
    EXPECT_TRUE (t.b.sons[0].fav);
    EXPECT_TRUE (t.b.sons[1].fav);
    ASSERT_TRUE (t.b.marquerFavori (1, false));
    t.b.relire();
    EXPECT_FALSE (t.b.sons[1].fav);
    EXPECT_EQ (t.b.nombreFavoris, 1);
}

TEST (BibliothequeSons, RenameMovesSidecarPreviewsAndPack)
{
    Bibliotheque t;
    const auto d = freshFolder ("renommer");
    const auto f = preset (d, "Pad", "tags=\"Pad\"");
    const auto autre = preset (d, "Other");
    writeText (d.getChildFile ("Packs.xml"), "<Packs><P name=\"Pad\" pack=\"Soft\"/></Packs>");
    // Preview files are found by a name derived from the preset's file and a take number, so they
    // have to move with a rename or the sound loses them.
    const auto prise0 = writeText (PresetPreviewRenderer::previewWavFileFor (f, 0), "take0");
    const auto prise1 = writeText (PresetPreviewRenderer::previewWavFileFor (f, 1), "take1");
    // a preview already under the new name is never replaced
    const auto dejaLa = writeText (PresetPreviewRenderer::previewWavFileFor (d.getChildFile ("Glass.xml"), 1), "theirs");
    t.offerts.addArray ({ f, autre });
    t.b.relire();

    juce::String erreur;
    // A refused rename returns an empty File and fills the error text. Index 0 is Pad although
    // Other sorts before it by name: the index goes into sons, not into the sorted rows.
    EXPECT_EQ (t.b.renommer (0, "Other", &erreur), juce::File());
    EXPECT_TRUE (erreur.contains ("already exists")) << erreur;
    EXPECT_TRUE (f.existsAsFile());

    const auto neuf = t.b.renommer (0, "Glass", &erreur);
    ASSERT_EQ (neuf, d.getChildFile ("Glass.xml"));
    EXPECT_FALSE (f.exists());
    EXPECT_TRUE (PluginPresetMeta::sidecarFor (neuf).existsAsFile());
    EXPECT_FALSE (PluginPresetMeta::sidecarFor (f).exists());
    // Takes move one by one: take 0 finds its new name free and moves, while take 1 finds it
    // occupied and stays behind, without making the rename fail.
    EXPECT_EQ (PresetPreviewRenderer::previewWavFileFor (neuf, 0).loadFileAsString(), "take0");
    EXPECT_FALSE (prise0.exists());
    EXPECT_EQ (dejaLa.loadFileAsString(), "theirs");
    EXPECT_TRUE (prise1.existsAsFile()) << "the old take stays rather than replacing one";
    // The pack entry follows the sound: the new name has it and the old one no longer does.
    EXPECT_EQ (PackStore::packOf (d, "Glass"), "Soft");
    EXPECT_EQ (PackStore::packOf (d, "Pad"), "");

    // letter case alone renames
    const auto casse = t.b.renommer (0, "glass", &erreur);
    // The same index is renamed again without a rescan, so the first rename must have left sons[0]
    // on Glass.xml. The names are compared as text because juce::File ignores letter case when
    // comparing on platforms whose file names do.
    EXPECT_EQ (casse.getFileName(), "glass.xml");
    EXPECT_TRUE (casse.existsAsFile());
    EXPECT_EQ (t.b.sons[0].nom, "glass");
}

TEST (BibliothequeSons, DuplicateNumbersCopiesAndStopsAt99)
{
    Bibliotheque t;
    const auto d = t.seulEnPack ("copie", "Keys", "fav=\"1\"", "Set").getParentDirectory();
    // The first copy has no number and the second starts at 2. The source stays at index 0, so
    // repeated calls copy Keys and not the newest copy.
    EXPECT_EQ (t.b.dupliquer (0).getFileName(), "Keys copy.xml");
    EXPECT_EQ (t.b.dupliquer (0).getFileName(), "Keys copy 2.xml");
    EXPECT_TRUE (PluginPresetMeta::sidecarFor (d.getChildFile ("Keys copy.xml")).existsAsFile());
    EXPECT_EQ (PackStore::packOf (d, "Keys copy 2"), "Set");

    // Together with the two real copies this takes every name up to "Keys copy 99". Their content
    // doesn't matter, only that the files exist.
    for (int n = 3; n <= 99; ++n)
        writeText (d.getChildFile ("Keys copy " + juce::String (n) + ".xml"), "x");
    // Folders and hidden files are counted too, so a sidecar or temporary file left by the refused
    // copy would show.
    const auto avant = d.getNumberOfChildFiles (juce::File::findFilesAndDirectories);
    juce::String erreur;
    EXPECT_EQ (t.b.dupliquer (0, &erreur), juce::File());
    EXPECT_EQ (erreur, "No free name for a copy of Keys.");
    EXPECT_EQ (d.getNumberOfChildFiles (juce::File::findFilesAndDirectories), avant);
}

TEST (BibliothequeSons, DeleteGoesToTheTrashOrNothingGoes)
{
    Bibliotheque t;
    const auto f = t.seulEnPack ("effacer", "Gone Pad", "tags=\"Pad\"", "Soft");
    const auto d = f.getParentDirectory();

    // no usable Trash: a file stands where its folder would be made
    const auto bloque = writeText (freshFolder ("xdg").getChildFile ("data"), "not a folder");
    setenv ("XDG_DATA_HOME", bloque.getFullPathName().toRawUTF8(), 1);
    juce::String erreur;
    EXPECT_FALSE (t.b.effacer (0, &erreur));
    EXPECT_EQ (erreur, "Could not move \"Gone Pad\" to the Trash. Nothing was deleted.");
    // A failed move leaves all four in place: the preset, its sidecar, its pack entry and its row
    // in the list.
    EXPECT_TRUE (f.existsAsFile());
    EXPECT_TRUE (PluginPresetMeta::sidecarFor (f).existsAsFile());
    EXPECT_EQ (PackStore::packOf (d, "Gone Pad"), "Soft");
    EXPECT_EQ (t.b.sons.size(), 1u);

    const auto xdg = freshFolder ("xdg-ok");
    // The same library object now succeeds, so the variable has to be read at each deletion and
    // not kept from the first.
    setenv ("XDG_DATA_HOME", xdg.getFullPathName().toRawUTF8(), 1);
    ASSERT_TRUE (t.b.effacer (0, &erreur)) << erreur;
    unsetenv ("XDG_DATA_HOME");
    EXPECT_FALSE (f.exists());
    EXPECT_TRUE (xdg.getChildFile ("Trash/files/Gone Pad.xml").existsAsFile());
    // The Trash needs a pair of files: the info file carries the trashed file's name plus
    // .trashinfo. Its path is percent-encoded, hence %20 for the space. Only the presence of the
    // date is checked, as its value changes with each run.
    const auto fiche = xdg.getChildFile ("Trash/info/Gone Pad.xml.trashinfo").loadFileAsString();
    EXPECT_TRUE (fiche.startsWith ("[Trash Info]\nPath=")) << fiche;
    EXPECT_TRUE (fiche.contains ("Gone%20Pad.xml\nDeletionDate=")) << fiche;
    // The sidecar goes to the Trash with the preset rather than being erased, so its tags can
    // still be recovered.
    EXPECT_TRUE (xdg.getChildFile ("Trash/files/Gone Pad.pmeta").existsAsFile());
    EXPECT_EQ (PackStore::packOf (d, "Gone Pad"), "");
    EXPECT_TRUE (t.b.sons.empty());
}

TEST (BibliothequeSons, RescanSeesChangedPacksAndSidecars)
{
    Bibliotheque t;
    const auto f = t.seulEnPack ("relire", "Keys", "tags=\"Keys\"", "One");
    ASSERT_EQ (t.b.sons[0].pack, "One");
    // Both rewrites follow closely on the first scan, when file times may hardly have moved. The
    // new texts also differ in length from the old ones; keep that when editing them.
    writeText (f.getSiblingFile ("Packs.xml"), "<Packs><P name=\"keys\" pack=\"Second\"/></Packs>");
    writeText (PluginPresetMeta::sidecarFor (f), "<PluginPresetMeta fav=\"1\" tags=\"Keys, Warm\"/>");
    t.b.relire();
    EXPECT_EQ (t.b.sons[0].pack, "Second") << "pack entries match names ignoring case";
    EXPECT_TRUE (t.b.sons[0].fav);
    EXPECT_EQ (t.b.sons[0].tags.size(), 2);
    // A missing Packs.xml means no pack: the value read earlier must not linger.
    f.getSiblingFile ("Packs.xml").deleteFile();
    t.b.relire();
    EXPECT_EQ (t.b.sons[0].pack, "");
}

TEST (BibliothequeSons, ArtworkOfTheSoundThenOfItsPack)
{
    const auto d = freshFolder ("images");
    const auto f = preset (d, "Keys");
    // The search goes from the sound's own picture in Images to its pack's picture in
    // Images/Banks, and ends in an empty File when neither exists.
    EXPECT_EQ (BibliothequeSons::fichierImage (f, "Keys", ""), juce::File());
    EXPECT_EQ (BibliothequeSons::fichierImage (f, "Keys", "Set"), juce::File()) << "the pack has none either";
    const auto duPack = writeText (d.getChildFile ("Images/Banks/Set.png"), "png");
    EXPECT_EQ (BibliothequeSons::fichierImage (f, "Keys", "Set"), duPack);
    const auto propre = writeText (d.getChildFile ("Images/Keys.jpeg"), "jpeg");
    EXPECT_EQ (BibliothequeSons::fichierImage (f, "Keys", "Set"), propre);
    // The sound's own picture is found first, so an unusable pack name makes no difference here.
    EXPECT_EQ (BibliothequeSons::fichierImage (f, "Keys", "../Set"), propre);
    // Seen from Images/Banks, "../Banks/Set" would lead back to the existing Set.png. The empty
    // result therefore shows that the name itself is refused, not that the picture is missing.
    EXPECT_EQ (BibliothequeSons::fichierImage (f, "Other", "../Banks/Set"), juce::File()) << "no path outside the folder";

    // The key starts with the path and ends with the size, 4 for the bytes of "jpeg". Rewriting
    // the file with 12 bytes changes the key even if the file time stays the same. What is not a
    // regular file, a folder or a missing path, has an empty key.
    const auto cle = BibliothequeSons::signatureImage (propre);
    EXPECT_TRUE (cle.startsWith (propre.getFullPathName() + "@")) << cle;
    EXPECT_TRUE (cle.endsWith ("/4")) << cle;
    writeText (propre, "jpeg, larger");
    EXPECT_NE (BibliothequeSons::signatureImage (propre), cle);
    EXPECT_EQ (BibliothequeSons::signatureImage (d), "");
    EXPECT_EQ (BibliothequeSons::signatureImage (d.getChildFile ("missing.png")), "");
}
