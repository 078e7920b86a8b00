/*
 * Keeps a sound's files on disk in step with its entry in `sons` when it is renamed, duplicated,
 * deleted or retagged. Renaming, copying and deleting act on the sound's own file first and go on
 * to the sidecar, preview takes or pack entry once that has succeeded. The entry in memory is
 * changed last, so a failure reported through `erreur` leaves the list as it was. Duplicating does
 * not add to the list: the caller learns of the new file from the return value.
 */
#include "library/BibliothequeSons.h"
#include "core/files/CheckedCopy.h"
#include "core/files/DamagedFiles.h"
#include "core/settings/Produits.h"
#include "core/system/SystemeFichiers.h"
#include "library/DemoTakes.h"
#include "library/PackStore.h"
#include "library/PluginPresetMeta.h"
#include "library/VocabulaireTags.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"

namespace
{
constexpr int nombrePrises = 5;

// Sets the message, when the caller wants one, and gives the empty file that a failing method
// returns, in one statement.
juce::File refus (juce::String* erreur, const juce::String& texte)
{
    if (erreur != nullptr)
        *erreur = texte;
    return {};
}

/** Preview takes that exist, by slot. */
juce::Array<juce::File> prisesDe (const juce::File& preset)
{
    // All five paths go in, existing or not, so that the array index equals the slot. renommer
    // pairs the old and new arrays by that index, and callers test for existence themselves.
    juce::Array<juce::File> out;
    for (int slot = 0; slot < nombrePrises; ++slot)
        out.add (PresetPreviewRenderer::previewWavFileFor (preset, slot));
    return out;
}
} // namespace

juce::File BibliothequeSons::renommer (int index, const juce::String& nouveauNom, juce::String* erreur)
{
    if (index < 0 || index >= (int) sons.size())
        return {};
    auto& s = sons[(size_t) index];
    const auto nom = nouveauNom.trim();
    // createLegalFileName drops characters that file names cannot hold, so a name it alters is
    // refused instead of silently changed: "a/b" would come back as "ab".
    if (nom.isEmpty() || nom != juce::File::createLegalFileName (nom) || nom.startsWithChar ('.'))
        return refus (erreur, "\"" + nom + "\" cannot be the name of a sound.");
    const auto ancien = s.fichier;
    const auto cible = ancien.getSiblingFile (nom + ancien.getFileExtension());
    if (cible.getFullPathName() == ancien.getFullPathName())
        return ancien;
    const auto metaAncien = PluginPresetMeta::sidecarFor (ancien), metaCible = PluginPresetMeta::sidecarFor (cible);
    // An existing target passes when memeChemin takes it for the source itself. This matters for a
    // change of letter case, "bass" to "Bass", where a case-insensitive disk reports the new name
    // as taken.
    if (cible.exists() && ! Produits::memeChemin (cible, ancien))
        return refus (erreur, "A sound named \"" + nom + "\" already exists in \"" + ancien.getParentDirectory().getFullPathName() + "\".");
    // Checked before anything moves, because moveFileTo replaces a file that is already at its
    // target.
    if (metaCible.exists() && ! Produits::memeChemin (metaCible, metaAncien))
        return refus (erreur, "\"" + metaCible.getFullPathName() + "\" is in the way: nothing was renamed.");

    const auto prisesAvant = prisesDe (ancien);
    if (! ancien.moveFileTo (cible))
        return refus (erreur, "Could not rename \"" + ancien.getFullPathName() + "\".");
    if (metaAncien.existsAsFile())
        metaAncien.moveFileTo (metaCible);
    const auto prisesApres = prisesDe (cible);
    // A take already present under the new name is kept, and the old one then stays where it is,
    // unless both paths are the same file.
    for (int slot = 0; slot < nombrePrises; ++slot)
        if (prisesAvant[slot].existsAsFile()
            && (! prisesApres[slot].exists() || Produits::memeChemin (prisesAvant[slot], prisesApres[slot])))
            prisesAvant[slot].moveFileTo (prisesApres[slot]);

    const auto dossier = ancien.getParentDirectory();
    // s.nom must still be the old name here, since the pack entry is looked up by folder and name.
    const auto pack = PackStore::packOf (dossier, s.nom);
    if (pack.isNotEmpty())
    {
        PackStore::setPack (dossier, s.nom, {});
        PackStore::setPack (dossier, nom, pack);
    }
    lectures.oublier (ancien.getFullPathName());
    s.fichier = cible;
    s.nom = nom;
    return cible;
}

juce::File BibliothequeSons::dupliquer (int index, juce::String* erreur)
{
    if (index < 0 || index >= (int) sons.size())
        return {};
    const auto& s = sons[(size_t) index];
    juce::File cible;
    // Tries "Pad copy", "Pad copy 2" and so on to "Pad copy 99". A name counts as free when
    // neither the sound nor its sidecar exists, so the copy cannot pick up a leftover sidecar.
    for (int n = 1; n <= 99 && cible == juce::File(); ++n)
    {
        const auto essai = s.fichier.getSiblingFile (s.nom + " copy" + (n == 1 ? juce::String() : " " + juce::String (n))
                                                     + s.fichier.getFileExtension());
        if (! essai.exists() && ! PluginPresetMeta::sidecarFor (essai).exists())
            cible = essai;
    }
    if (cible == juce::File())
        return refus (erreur, "No free name for a copy of " + s.nom + ".");
    juce::String why;
    if (! CheckedCopy::copyFile (s.fichier, cible, &why))
        return refus (erreur, "Could not copy \"" + s.fichier.getFullPathName() + "\" to \"" + cible.getFullPathName() + "\": " + why);
    const auto meta = PluginPresetMeta::sidecarFor (s.fichier);
    // The sound itself is already copied, so a sidecar that fails to copy is reported but the
    // duplicate stands.
    if (meta.existsAsFile() && ! CheckedCopy::copyFile (meta, PluginPresetMeta::sidecarFor (cible), &why))
        DamagedFiles::report (why);
    if (s.pack.isNotEmpty())
        PackStore::setPack (cible.getParentDirectory(), cible.getFileNameWithoutExtension(), s.pack);
    return cible;
}

bool BibliothequeSons::effacer (int index, juce::String* erreur)
{
    if (index < 0 || index >= (int) sons.size())
        return false;
    const auto s = sons[(size_t) index];
    juce::String raison;
    // The sound's file goes first: if this fails, no companion has been touched yet and the
    // message holds true.
    if (! SystemeFichiers::corbeille (s.fichier, &raison))
    {
        if (erreur != nullptr)
            *erreur = "Could not move \"" + s.nom + "\" to the Trash. Nothing was deleted.";
        return false;
    }
    const auto meta = PluginPresetMeta::sidecarFor (s.fichier);
    if (meta.existsAsFile())
        SystemeFichiers::corbeille (meta);
    for (const auto& prise : prisesDe (s.fichier))
        if (prise.existsAsFile())
            SystemeFichiers::corbeille (prise);
    if (PackStore::packOf (s.fichier.getParentDirectory(), s.nom).isNotEmpty())
        PackStore::setPack (s.fichier.getParentDirectory(), s.nom, {});
    lectures.oublier (s.fichier.getFullPathName());
    // Later entries move down by one, so indexes a caller kept beyond this one now name other
    // sounds.
    sons.erase (sons.begin() + index);
    return true;
}

bool BibliothequeSons::ecrireTags (int index, const juce::String& tags, juce::String* erreur)
{
    if (index < 0 || index >= (int) sons.size())
        return false;
    auto& s = sons[(size_t) index];
    juce::StringArray propres;
    for (const auto& piece : juce::StringArray::fromTokens (tags, ",", ""))
    {
        const auto t = VocabulaireTags::canonique (piece);
        if (t.isNotEmpty() && ! propres.contains (t, true))
            propres.add (t);
    }
    // Changes one attribute on the XML read for this sound instead of starting a new document, so
    // whatever else it holds is written back too.
    auto xml = SidecarCache::lireMeta (s.fichier);
    xml.setAttribute ("tags", propres.joinIntoString (","));
    const auto sidecar = PluginPresetMeta::sidecarFor (s.fichier);
    if (! XmlLecture::writeFile (xml, sidecar))
    {
        refus (erreur, "Could not write \"" + sidecar.getFullPathName() + "\": the tags were not changed.");
        return false;
    }
    lectures.oublier (s.fichier.getFullPathName());
    s.tags = propres;
    return true;
}
