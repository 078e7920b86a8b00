/*
 * Collects the facts about one preset into a single value: takes, pack, artwork, description,
 * crop, tag line and the controls it responds to. lire is the entry point; it reads the takes and
 * pack, then the sidecar, then finds the artwork and last walks the preset's XML to set the
 * response flags. A sidecar or preset that cannot be parsed leaves the fields read from it at
 * their defaults, so a partly filled result is normal.
 */
#include "library/FicheSon.h"
#include "library/PackStore.h"
#include "library/PluginPresetMeta.h"
#include "library/VocabulaireTags.h"
#include "core/xml/XmlLecture.h"
#include <cmath>

namespace
{
juce::File premierFichier (const juce::File& dossier, const juce::String& base)
{
    // The order is the preference: with both Pad.jpg and Pad.png present, Pad.jpg is returned.
    for (const char* ext : { ".jpg", ".jpeg", ".png" })
    {
        const auto f = dossier.getChildFile (base + ext);
        if (f.existsAsFile())
            return f;
    }
    return {};
}

bool finitPar (const juce::String& texte, const char* fin)
{
    return texte.endsWithIgnoreCase (fin);
}
} // namespace

juce::int64 FicheSon::dateDe (const juce::File& f)
{
    // 0 stands for no file, so the stamp also changes when a file appears or disappears.
    return f.existsAsFile() ? f.getLastModificationTime().toMilliseconds() : 0;
}

juce::String FicheSon::packDe (const juce::File& preset)
{
    if (preset == juce::File())
        return {};
    return PackStore::packOf (preset.getParentDirectory(), preset.getFileNameWithoutExtension());
}

juce::File FicheSon::fichierPochette (const juce::File& preset)
{
    if (preset == juce::File())
        return {};
    const auto images = preset.getParentDirectory().getChildFile ("Images");
    // The preset's own picture wins; the pack's picture is the fallback.
    if (auto f = premierFichier (images, preset.getFileNameWithoutExtension()); f != juce::File())
        return f;
    const auto pack = packDe (preset);
    // The pack name becomes a file name below, so one that createLegalFileName would alter, such
    // as "A/B", gives no picture.
    if (pack.isEmpty() || ! juce::File::createLegalFileName (pack).equalsIgnoreCase (pack))
        return {};
    return premierFichier (images.getChildFile ("Banks"), pack);
}

juce::String FicheSon::nettoyerDescription (const juce::String& comment)
{
    auto texte = comment.replaceCharacters ("\r\n", "  ").trim();
    // One pass only halves a run of spaces, so it repeats until none is left: four become two,
    // then one.
    while (texte.contains ("  "))
        texte = texte.replace ("  ", " ");
    return texte;
}

juce::String FicheSon::ligneDeTags (const juce::String& tags)
{
    juce::StringArray pris;
    // The quote character keeps a comma inside quotes from splitting a tag; the quotes themselves
    // come off below.
    for (const auto& morceau : juce::StringArray::fromTokens (tags, ",", "\""))
    {
        const auto tag = VocabulaireTags::canonique (morceau.unquoted().trim());
        if (tag.isEmpty() || pris.contains (tag, true))
            continue;
        pris.add (tag);
        if (pris.size() == 3)
            break;
    }
    return pris.joinIntoString (juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 "))).toUpperCase();
}

void FicheSon::parcourir (const juce::XmlElement& element)
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        const auto nom = element.getAttributeName (i);
        const auto valeur = element.getAttributeValue (i);
        // Text that is not a number reads as 0 and so counts as no response, while a negative
        // amount such as -0.5 counts.
        if (std::abs (valeur.getDoubleValue()) > 1e-6)
        {
            if (nom.endsWith ("Pressure")) repondPression = true;
            if (nom.endsWith ("Cc74")) repondCc74 = true;
            if (nom.endsWith ("Pitchbend")) repondPitchbend = true;
        }
        // A value that ends like a sample or sound font file also sets the pitch bend flag; the
        // search is skipped once the flag is set.
        if (! repondPitchbend)
            for (const char* ext : { ".wav", ".aif", ".aiff", ".flac", ".sf2" })
                if (finitPar (valeur, ext))
                    repondPitchbend = true;
    }
    // Flags are set along the way and not cleared, so the walk has to start on a fresh object, as
    // it does in lire.
    for (auto* enfant : element.getChildIterator())
        parcourir (*enfant);
}

juce::Array<juce::File> FicheSon::prisesDe (const EtatPrises& etat, juce::Array<int>& slots)
{
    // Both arrays follow the order of lecteurs, so entry i of `slots` belongs to file i.
    slots = etat.lecteurs();
    juce::Array<juce::File> fichiers;
    for (const int s : slots)
        fichiers.add (etat.prises[(size_t) s].midi);
    return fichiers;
}

juce::String FicheSon::minutesSecondes (double secondes)
{
    // Rounds down and stops at zero: 59.9 gives "0:59", 65.2 gives "1:05" and a negative length
    // gives "0:00".
    const int s = juce::jmax (0, (int) std::floor (secondes));
    return juce::String (s / 60) + ":" + juce::String (s % 60).paddedLeft ('0', 2);
}

juce::String FicheSon::texteMenuPrise (int slot, const EtatPrise& prise)
{
    auto texte = "Take " + juce::String (slot + 1);
    if (prise.hasNotes && prise.length > 0.0)
        return texte + juce::String (juce::CharPointer_UTF8 ("  \xc2\xb7  ")) + minutesSecondes (prise.length);
    // "(none)" means that the slot has no MIDI file; "(empty)" means that it has one, but without
    // notes or with a length of 0.
    return texte + (prise.midi == juce::File() ? "  (none)" : "  (empty)");
}

FicheSon FicheSon::lire (const juce::File& preset)
{
    FicheSon f;
    f.preset = preset;
    if (preset == juce::File())
        return f;
    f.etatPrises = PresetPreviewRenderer::lireEtatPrises (preset);
    f.prises = prisesDe (f.etatPrises, f.slotsPrises);
    f.pack = packDe (preset);

    const auto sidecar = PluginPresetMeta::sidecarFor (preset);
    if (auto meta = XmlLecture::parseFile (sidecar))
    {
        f.description = nettoyerDescription (meta->getStringAttribute ("comment"));
        const auto cadre = juce::StringArray::fromTokens (meta->getStringAttribute ("recadrage"), ",", "");
        // The crop is taken as a whole: "0.5,0.4,1.2" sets x, y and zoom, and any other count of
        // parts leaves all three at their defaults.
        if (cadre.size() == 3)
        {
            f.cadrageX = (float) cadre[0].getDoubleValue();
            f.cadrageY = (float) cadre[1].getDoubleValue();
            f.zoom = (float) cadre[2].getDoubleValue();
        }
        f.ligneTags = ligneDeTags (meta->getStringAttribute ("tags"));
    }
    f.pochette = fichierPochette (preset);
    f.datePochette = dateDe (f.pochette);
    f.dateMeta = dateDe (sidecar);
    // The preset is parsed a second time because lireEtatPrises hands back the state of the takes
    // and not the tree.
    if (auto racine = XmlLecture::parseFile (preset))
        f.parcourir (*racine);
    return f;
}
