/*
 * Scans the offered preset files into records, then filters, sorts and looks them up by their
 * index in sons. relire comes first and filtrer after it, because lignes holds positions in sons
 * that a new scan makes stale. The scan reads sidecars and pack indexes through the lectures cache
 * and derives the type, pack and tag lists from them. passe and avant hold the filter and order
 * rules; filtrer applies passe to the visible rows and again, with one filter lifted, to the
 * choices still on offer. marquerFavori writes to disk first and then brings cache and record into
 * line.
 */
#include "library/BibliothequeSons.h"
#include "core/settings/Produits.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"
#include "library/FichiersIllustration.h"
#include "library/PluginPresetMeta.h"
#include "library/TagStore.h"
#include "library/VocabulaireTags.h"
#include <algorithm>

namespace
{
bool contientSansCasse (const juce::StringArray& list, const juce::String& s)
{
    return list.contains (s, true);
}
} // namespace

BibliothequeSons::BibliothequeSons()
    : registreCatalogue (Produits::donnees().getChildFile ("sons-du-site.xml"))
{
    vocabulaireTypes = VocabulaireTags::liste (0);
    // Only families 1 to 3 are filled; the type words of family 0 live in vocabulaireTypes.
    for (int f = 1; f <= 3; ++f)
        vocabulaires[f] = VocabulaireTags::liste (f);
}

juce::File BibliothequeSons::dossierLivre (const juce::String& nom)
{
    const auto dossierExe = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
    // Resources is looked for next to the executable's folder, as in a macOS bundle
    // (Contents/MacOS beside Contents/Resources), before the executable's own folder. The first
    // existing directory wins.
    for (const auto& f : { dossierExe.getSiblingFile ("Resources").getChildFile (nom), dossierExe.getChildFile (nom) })
        if (f.isDirectory())
            return f;
    return {};
}

juce::File BibliothequeSons::fichierImage (const juce::File& preset, const juce::String& nom, const juce::String& pack)
{
    const auto dossier = preset.getParentDirectory();
    const auto propre = FichiersIllustration::trouver (dossier, nom);
    // The pack's picture is tried only when the sound has none of its own and belongs to a pack.
    if (propre.existsAsFile() || pack.isEmpty())
        return propre;
    return FichiersIllustration::trouver (dossier, pack, "Banks");
}

juce::String BibliothequeSons::signatureImage (const juce::File& image)
{
    // A negative size marks a path with no usable file, which gets the empty key.
    const auto e = SidecarCache::fileState (image);
    if (e.taille < 0)
        return {};
    return image.getFullPathName() + "@" + juce::String (e.modifie) + "/" + juce::String (e.taille);
}

juce::File BibliothequeSons::dossierSonsLivres() { return dossierLivre ("Sons"); }

void BibliothequeSons::relire()
{
    sons.clear();
    const auto offerts = fichiers ? fichiers() : juce::Array<juce::File>();
    vocabulaireTypes = TagStore::vocabulary (0);
    // A type word's place in the vocabulary, by its lower-case spelling (the first place wins).
    std::unordered_map<juce::String, int, SidecarCache::StringHash> rangDuType;
    for (int i = 0; i < vocabulaireTypes.size(); ++i)
        rangDuType.emplace (vocabulaireTypes[i].toLowerCase(), i);

    // Each folder keeps its own pack index: every distinct one is looked at once per scan.
    std::set<juce::String> dossiersVus;

    juce::StringArray livres, catalogue;
    if (dossierLivres.isDirectory())
        for (const auto& f : dossierLivres.findChildFiles (juce::File::findFiles, false, "*.ovakpack"))
            livres.add (f.getFileNameWithoutExtension());
    if (auto reg = XmlLecture::parseFile (registreCatalogue))
        for (auto* c : reg->getChildIterator())
            if (c->getTagName().equalsIgnoreCase ("Son"))
                catalogue.add (c->getStringAttribute ("nom"));

    // One flag per vocabulary position, so typesPresents can be built later in vocabulary order,
    // whatever order the files come in.
    std::vector<char> typePresent ((size_t) vocabulaireTypes.size(), 0);
    // These pointers are read again in the tag pass at the end, so the records handed out by
    // lectures must keep their addresses until relire returns.
    std::vector<const SidecarCache::SidecarMeta*> metas;
    metas.reserve ((size_t) offerts.size());
    sons.reserve ((size_t) offerts.size());
    for (const auto& f : offerts)
    {
        Son s;
        s.fichier = f;
        const auto& chemin = f.getFullPathName();
        const int barre = chemin.lastIndexOfChar (juce::File::getSeparatorChar());
        const auto nomFichier = chemin.substring (barre + 1);
        // Only the last dot cuts the name: "Bass.v2.x" gives "Bass.v2". A leading dot doesn't
        // count, so ".x" keeps its full name instead of becoming empty.
        const int point = nomFichier.lastIndexOfChar ('.');
        s.nom = point > 0 ? nomFichier.substring (0, point) : nomFichier;
        const auto& m = lectures.meta (f, s.nom);
        metas.push_back (&m);
        s.fav = m.fav;
        s.note = m.note;
        // A name found in both lists counts as delivered (1), since that test comes first. With
        // both lists empty the searches are skipped and every sound is 0.
        s.origine = livres.isEmpty() && catalogue.isEmpty() ? 0
                  : contientSansCasse (livres, s.nom) ? 1 : contientSansCasse (catalogue, s.nom) ? 2 : 0;
        s.modifie = SidecarCache::fileState (f).modifie;
        s.comment = m.comment;
        s.designer = m.designer;
        s.tags = m.tags;
        // The lowest vocabulary place wins, not the first tag: tags at places 5 and 2 give the
        // type at place 2. -1 means that no tag is a type word, and the type stays empty.
        int rang = -1;
        for (const auto& bas : m.lowerCaseTags)
        {
            const auto r = rangDuType.find (bas);
            if (r != rangDuType.end() && (rang < 0 || r->second < rang))
                rang = r->second;
        }
        if (rang >= 0)
        {
            s.type = vocabulaireTypes[rang];
            typePresent[(size_t) rang] = 1;
        }
        // jmax covers a path without a separator, where barre is -1. dossiersVus is shared by the
        // whole loop, so that a folder's index is checked for changes once per scan, not once per
        // file.
        const auto& index = lectures.packIndex (chemin.substring (0, juce::jmax (0, barre)), dossiersVus);
        const auto pack = index.find (s.nom.toLowerCase());
        s.pack = pack != index.end() ? pack->second : juce::String();
        s.texteRecherche = m.texteRecherche;
        sons.push_back (std::move (s));
    }

    typesPresents.clear();
    for (int i = 0; i < vocabulaireTypes.size(); ++i)
        if (typePresent[(size_t) i] && ! typesPresents.contains (vocabulaireTypes[i]))
            typesPresents.add (vocabulaireTypes[i]);

    packs.clear();
    nombreParPack.clear();
    nombreFavoris = 0;
    for (const auto& s : sons)
    {
        if (s.pack.isNotEmpty())
        {
            // operator[] starts a new pack at 0, so the test is true at its first sound only and
            // each pack is listed once.
            if (nombreParPack[s.pack]++ == 0)
                packs.add (s.pack);
        }
        nombreFavoris += s.fav ? 1 : 0;
    }
    packs.sort (true);

    // Starts again from the base lists; otherwise words learned in an earlier scan would stay
    // after their last sound had gone.
    for (int fam = 1; fam <= 3; ++fam)
        vocabulaires[fam] = VocabulaireTags::liste (fam);
    const auto appris = TagStore::learnedFamilies();
    std::unordered_map<juce::String, char, SidecarCache::StringHash> vus; // each tag is placed once, at its first occurrence
    for (const auto* lue : metas)
    {
        const auto& m = *lue;
        for (int k = 0; k < m.tags.size(); ++k)
        {
            // lowerCaseTags runs parallel to tags, so k names the same tag in both. A tag that was
            // already placed is skipped.
            if (! vus.emplace (m.lowerCaseTags[k], 0).second)
                continue;
            const auto& t = m.tags[k];
            bool fixe = false;
            // Family 0 is included so that type words are not added to the chip lists; words of
            // families 1 to 3 are there already.
            for (int fam = 0; fam <= 3 && ! fixe; ++fam)
                fixe = VocabulaireTags::liste (fam).contains (t, true);
            if (fixe)
                continue;
            const int fam = TagStore::familyOf (t, appris);
            if (fam >= 1 && fam <= 3 && ! vocabulaires[fam].contains (t, true))
                vocabulaires[fam].add (t);
        }
    }

    // Drops chosen chips whose word has left the vocabularies; passe would otherwise go on
    // demanding a tag that no chip list offers. erase returns the next iterator, so the loop
    // advances in one place only.
    for (auto it = pucesChoisies.begin(); it != pucesChoisies.end();)
    {
        const bool reste = vocabulaires[1].contains (*it, true) || vocabulaires[2].contains (*it, true)
                        || vocabulaires[3].contains (*it, true);
        it = reste ? std::next (it) : pucesChoisies.erase (it);
    }
}

// All active conditions must hold together. Chosen chips add up: with two chosen, a sound needs
// both tags. An empty type, pack or search text filters nothing.
bool BibliothequeSons::passe (const Son& son, bool sansType, bool sansPack) const
{
    const auto q = requete.trim().toLowerCase();
    if (favorisSeuls && ! son.fav)
        return false;
    if (! sansType && filtreType.isNotEmpty() && son.type != filtreType)
        return false;
    if (! sansPack && filtrePack.isNotEmpty() && son.pack != filtrePack)
        return false;
    for (const auto& p : pucesChoisies)
        if (! son.tags.contains (p, true))
            return false;
    return q.isEmpty() || son.texteRecherche.contains (q);
}

void BibliothequeSons::filtrer()
{
    lignes.clearQuick();
    for (int i = 0; i < (int) sons.size(); ++i)
        if (passe (sons[(size_t) i], false, false))
            lignes.add (i);
    ordonner (lignes);

    tagsVisibles.clear();
    for (const int i : lignes)
        for (const auto& t : sons[(size_t) i].tags)
            tagsVisibles.insert (t.toLowerCase());

    typesDisponibles.clear();
    packsDisponibles.clear();
    nombreParType.clear();
    // The type filter is lifted to collect types and the pack filter to collect packs, so choosing
    // one type doesn't empty the list of the others. The remaining filters still count, and sounds
    // without a type or pack enter under the empty string.
    for (const auto& s : sons)
    {
        if (passe (s, true, false))
        {
            typesDisponibles.insert (s.type);
            ++nombreParType[s.type];
        }
        if (passe (s, false, true))
            packsDisponibles.insert (s.pack);
    }
}

// Equal types, designers, times and ratings fall back to the natural name order, where "Pad 2"
// comes before "Pad 10". Each case must stay a strict ordering, false for equal sounds, because
// std::stable_sort relies on it.
bool BibliothequeSons::avant (const Son& a, const Son& b) const
{
    const auto parNom = [] (const Son& x, const Son& y) { return x.nom.compareNatural (y.nom) < 0; };
    switch (tri)
    {
        // Swapping the arguments reverses the order and still gives false for equal names;
        // negating the result would not.
        case nomZA: return parNom (b, a);
        case parType:
            return a.type != b.type ? a.type.compareNatural (b.type) < 0 : parNom (a, b);
        case parDesigner:
            return a.designer != b.designer ? a.designer.compareNatural (b.designer) < 0 : parNom (a, b);
        case recents:
            return a.modifie != b.modifie ? a.modifie > b.modifie : parNom (a, b);
        case parNote:
            return a.note != b.note ? a.note > b.note : parNom (a, b);
        default: return parNom (a, b);
    }
}

void BibliothequeSons::ordonner (juce::Array<int>& rows) const
{
    std::stable_sort (rows.begin(), rows.end(),
                      [this] (int a, int b) { return avant (sons[(size_t) a], sons[(size_t) b]); });
}

int BibliothequeSons::indexDe (const juce::File& fichier) const
{
    for (size_t i = 0; i < sons.size(); ++i)
        if (Produits::memeChemin (sons[i].fichier, fichier))
            return (int) i;
    return -1;
}

int BibliothequeSons::indexDuNom (const juce::String& nom) const
{
    for (size_t i = 0; i < sons.size(); ++i)
        if (sons[i].nom.equalsIgnoreCase (nom))
            return (int) i;
    return -1;
}

bool BibliothequeSons::marquerFavori (int index, bool fav, juce::String* erreur)
{
    if (index < 0 || index >= (int) sons.size())
        return false;
    auto& s = sons[(size_t) index];
    // Starts from the attributes already stored, so that writing the file back changes only the
    // favourite mark.
    auto xml = SidecarCache::lireMeta (s.fichier);
    xml.setAttribute ("fav", fav ? 1 : 0);
    const auto sidecar = PluginPresetMeta::sidecarFor (s.fichier);
    // Nothing in memory has changed yet, so a failed write leaves record and counter as they were.
    if (! XmlLecture::writeFile (xml, sidecar))
    {
        if (erreur != nullptr)
            *erreur = "Could not write \"" + sidecar.getFullPathName() + "\": the favourite mark was not changed.";
        return false;
    }
    // Forgets the cached reading, so that the next relire takes the mark from the file just
    // written.
    lectures.oublier (s.fichier.getFullPathName());
    // The counter moves only on a real change; marking a favourite twice must not count it twice.
    // lignes is left alone, so a favourites-only view needs filtrer afterwards.
    if (s.fav != fav)
        nombreFavoris += fav ? 1 : -1;
    s.fav = fav;
    return true;
}

juce::String BibliothequeSons::cleDuTri (int t)
{
    switch (t)
    {
        case nomZA: return "za";
        case parType: return "type";
        case parDesigner: return "designer";
        case recents: return "recent";
        case parNote: return "rating";
        default: return "az";
    }
}

int BibliothequeSons::triDeCle (const juce::String& cle)
{
    // Searches through cleDuTri, so both directions share one table. The bounds need nomAZ to stay
    // the first sort and parNote the last. Case and outer spaces are ignored: " Recent " gives
    // recents.
    for (int t = nomAZ; t <= parNote; ++t)
        if (cleDuTri (t).equalsIgnoreCase (cle.trim()))
            return t;
    return -1;
}
