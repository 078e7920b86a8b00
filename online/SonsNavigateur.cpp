/*
 * Merges installed preset files and catalogue items into one list of sounds, then supplies the
 * state and time texts drawn beside them and flips a sound's favourite mark. The merge runs in
 * three passes over one map keyed by lower-case name: files and their sidecars, then catalogue
 * items, then the choice of previews once both sources are known. The methods share no state. The
 * list holds copies, so a favourite flipped on disk shows in it only after it is built again.
 */
#include "online/SonsNavigateur.h"
#include "core/files/WriteFailure.h"
#include "library/PluginPresetMeta.h"
#include <map>

juce::StringArray SonsNavigateur::lireTags (const juce::String& texte)
{
    juce::StringArray r;
    juce::String morceau;
    // An unclosed quote keeps later commas inside the tag up to the end of the text. For example,
    // warm, "pad, soft", , lead gives three tags: warm, "pad, soft" and lead.
    bool guillemets = false;
    auto finir = [&]
    {
        if (morceau.trim().isNotEmpty())
            r.add (morceau.trim());
        morceau.clear();
    };
    for (auto p = texte.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c == '"')
            guillemets = ! guillemets;
        if (c == ',' && ! guillemets)
            finir();
        else
            morceau += juce::String::charToString (c);
    }
    // The last piece has no comma after it, so it is closed here.
    finir();
    return r;
}

juce::File SonsNavigateur::takeFile (const juce::File& dossierPreview, const juce::String& nom, int numero)
{
    return dossierPreview.getChildFile (nom + "_take" + juce::String (numero) + "_preview.wav");
}

juce::Array<SonsNavigateur::Son> SonsNavigateur::construire (const juce::Array<juce::File>& fichiers, const juce::Array<CloudPreset>& site,
                                                   const juce::File& dossierPreview,
                                                   const std::function<bool (const juce::String&)>& isOwnCopy)
{
    // The map sorts by key, which gives the list its order, and "Pad.xml" and a catalogue "pad"
    // meet in one entry.
    std::map<juce::String, Son> entrees;
    for (const auto& f : fichiers)
    {
        const auto nom = f.getFileNameWithoutExtension();
        auto& e = entrees[nom.toLowerCase()];
        e.nom = nom;
        e.fichier = f;
        e.installe = true;
        if (const auto xml = juce::XmlDocument::parse (PluginPresetMeta::sidecarFor (f)))
        {
            e.tags = lireTags (xml->getStringAttribute ("tags"));
            e.commentaire = xml->getStringAttribute ("comment");
            e.fav = xml->getStringAttribute ("fav").getIntValue() != 0;
            e.note = juce::jlimit (0, 5, xml->getStringAttribute ("stars").getIntValue());
            // Each line-break character becomes one space, so the notes stay on a single line.
            e.notes = xml->getStringAttribute ("notes").replaceCharacters ("\r\n", "  ").trim();
            const auto r = juce::StringArray::fromTokens (xml->getStringAttribute ("recadrage"), ",", {});
            // Anything but exactly three values keeps the default framing.
            if (r.size() == 3)
                e.recadrage = { (float) r[0].getDoubleValue(), (float) r[1].getDoubleValue(), (float) r[2].getDoubleValue() };
        }
        // Files whose names differ only in case share an entry; the reset keeps the earlier one's
        // picture from staying with the later file.
        e.couverture = {};
        for (const auto* ext : { ".jpg", ".jpeg", ".png" })
            if (const auto image = f.getSiblingFile ("Images").getChildFile (nom + ext); image.existsAsFile())
            {
                e.couverture = image.getFullPathName();
                break;
            }
    }

    for (const auto& item : site)
    {
        // Catalogue names become legal file names first, so that their key can match that of an
        // installed file.
        const auto legal = juce::File::createLegalFileName (item.name.trim());
        if (legal.isEmpty())
            continue;
        auto& e = entrees[legal.toLowerCase()];
        if (e.nom.isEmpty())
            e.nom = legal;
        e.duSite = true;
        e.cloud = item;
        // Zero counts as unrated, so the player's own rating wins; a catalogue rating of 7 would
        // be held to 5.
        if (e.note == 0)
            e.note = juce::jlimit (0, 5, item.rating);
        if (e.tags.isEmpty())
            e.tags = lireTags (item.tags);
        // The card of a catalogue sound says what the catalogue says of it, not what the pack
        // it was installed from said; but the player's own copy beside a newer version (on
        // offer, or declined) is described by its own words.
        const bool ownCopy = e.installe && isOwnCopy != nullptr && isOwnCopy (e.nom);
        // An empty catalogue description never erases a local one.
        if (e.commentaire.isEmpty() || (item.description.isNotEmpty() && ! ownCopy))
            e.commentaire = item.description;
    }

    juce::Array<Son> sons;
    sons.ensureStorageAllocated ((int) entrees.size());
    for (auto& [cle, e] : entrees)
    {
        e.indexer();
        e.prises.clear();
        // A catalogue sound plays the catalogue's previews (its list, else its one preview);
        // the local takes play for the others and for a catalogue sound that has none.
        if (e.duSite)
        {
            for (int i = 0; i < juce::jmin (maxTakes, e.cloud.previews.size()); ++i)
                e.prises.add ({ i + 1, {}, e.cloud.previews.getReference (i).wavUrl });
            if (e.prises.isEmpty() && e.cloud.previewUrl.isNotEmpty())
                e.prises.add ({ 1, {}, e.cloud.previewUrl });
        }
        // Takes keep the number in their file name: with only takes 1 and 3 on disk, the list
        // holds 1 and 3.
        if (e.prises.isEmpty())
            for (int n = 1; n <= maxTakes; ++n)
                if (const auto p = takeFile (dossierPreview, e.nom, n); p.existsAsFile())
                    e.prises.add ({ n, p.getFullPathName(), {} });
        sons.add (e);
    }
    return sons;
}

juce::String SonsNavigateur::texteEtat (const Son& son, bool enCours, bool aEchoue, bool miseAJour)
{
    // The first match wins, so a retry under way reads as downloading.
    if (enCours)
        return "Downloading";
    // A failed install or update says so before any offer.
    if (aEchoue)
        return "Retry";
    if (miseAJour && son.installe)
        return updateText;
    if (son.installe || ! son.duSite)
        return {};
    return juce::String (juce::CharPointer_UTF8 ("\xe2\x86\x93 Get"));
}

juce::String SonsNavigateur::texteTemps (double secondes)
{
    // Rounding comes before the split: 59.6 gives 60 and so "1:00", not "0:60".
    const auto s = juce::roundToInt (secondes);
    const int minutes = s / 60;
    return juce::String (minutes) + ":" + juce::String (s - 60 * minutes).paddedLeft ('0', 2);
}

bool SonsNavigateur::toggleFavourite (const juce::File& preset, juce::String& erreur)
{
    const auto sidecar = PluginPresetMeta::sidecarFor (preset);
    // Tested before anything is saved, because the save writes the whole sidecar and would replace
    // the unreadable one. A missing sidecar passes.
    if (sidecar.exists() && juce::XmlDocument::parse (sidecar) == nullptr)
    {
        erreur = sidecar.getFileName() + ": the sidecar cannot be read, so it was left as it is.";
        return false;
    }
    PluginPresetMeta meta;
    // Loaded first so that the other fields are written back with the flipped mark.
    meta.load (preset);
    meta.fav = ! meta.fav;
    if (! meta.save (preset))
    {
        erreur = WriteFailure::withReason (sidecar.getFileName() + ": the sidecar could not be written", sidecar, 4096) + ".";
        return false;
    }
    return true;
}
