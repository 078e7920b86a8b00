/*
 * Saves and loads the engine's state as one XML file. Saving builds the whole tree in memory, then
 * swaps a temporary file in for the target; loading makes its checks before it touches the engine.
 * Both run the caller's extra step after the engine's own part.
 */
#include "engines/fm/FmPreset.h"
#include "core/files/LegalFileName.h"
#include "core/xml/XmlLecture.h"
#include "engines/fm/FmEngine.h"
#include "core/settings/Produits.h"

namespace FmPreset
{
const char* const texteIllisible = "This file is not an FM preset.";

namespace
{
// A preset holds one element of a few hundred attributes; anything far larger is not one.
constexpr juce::int64 tailleMax = 16 * 1024 * 1024;
} // namespace

juce::File dossierParDefaut()
{
    return Produits::sousDossier ("FMPresets");
}

juce::File fichierPour (const juce::File& dossier, const juce::String& nom)
{
    return dossier.getChildFile (legalFileName (nom) + ".xml");
}

juce::Result enregistrer (FmEngine& engine, const juce::File& dossier, const juce::String& nom,
                          const std::function<void (juce::XmlElement&)>& extra)
{
    const juce::String legal = legalFileName (nom);
    // Tested on the legal name, not on nom: a name emptied by the conversion would give a file
    // called just ".xml".
    if (legal.isEmpty())
        return juce::Result::fail ("The preset needs a name.");
    if (! dossier.isDirectory())
    {
        const auto r = dossier.createDirectory();
        if (r.failed())
            return r;
    }

    juce::XmlElement racine ("FMPreset");
    // Keeps the name as given, whereas charger names the preset after its file.
    racine.setAttribute ("name", nom);
    engine.ecrireTout (racine);
    if (extra)
        extra (racine);

    const juce::File cible = fichierPour (dossier, nom);
    juce::TemporaryFile temp (cible);
    // The second call runs only if the first succeeded, so a partly written file never replaces
    // the target.
    if (! racine.writeTo (temp.getFile()) || ! temp.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("Could not write " + cible.getFullPathName());
    engine.nomPreset = nom;
    return juce::Result::ok();
}

juce::Result charger (FmEngine& engine, const juce::File& fichier,
                      const std::function<void (const juce::XmlElement&)>& extra)
{
    if (! fichier.existsAsFile() || fichier.getSize() > tailleMax)
        return juce::Result::fail (texteIllisible);
    const auto doc = XmlLecture::parse (fichier.loadFileAsString());
    if (doc == nullptr || ! doc->getTagName().equalsIgnoreCase ("FMPreset"))
        return juce::Result::fail (texteIllisible);
    engine.lireTout (*doc);
    // Must follow lireTout, so that a preset saved with the engine off still turns it on.
    engine.params.set (FmIdx::enabled, 1.0f);
    engine.nomPreset = fichier.getFileNameWithoutExtension();
    if (extra)
        extra (*doc);
    return juce::Result::ok();
}
} // namespace FmPreset
