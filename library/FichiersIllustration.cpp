/*
 * Builds artwork paths from a presets folder and a preset name, refusing a name that is not a
 * single path component; only trouver looks at the disk.
 */
#include "library/FichiersIllustration.h"
#include "library/FichiersBibliotheque.h"

namespace FichiersIllustration
{
juce::File dossier (const juce::File& presetsFolder)
{
    return presetsFolder.getChildFile ("Images");
}

juce::File fichier (const juce::File& presetsFolder, const juce::String& presetName, const char* extension)
{
    if (! FichiersBibliotheque::estNomSimple (presetName))
        return {};
    return dossier (presetsFolder).getChildFile (presetName + extension);
}

juce::File trouver (const juce::File& presetsFolder, const juce::String& presetName, const juce::String& sub)
{
    // An empty sub is allowed, but "a/b" gives an empty File.
    if (! FichiersBibliotheque::estNomSimple (presetName) || (sub.isNotEmpty() && ! FichiersBibliotheque::estNomSimple (sub)))
        return {};
    const auto lieu = sub.isEmpty() ? dossier (presetsFolder) : dossier (presetsFolder).getChildFile (sub);
    // With both N.jpg and N.png present, N.jpg is returned, since the array's order decides.
    for (const auto* ext : extensions)
    {
        const auto f = lieu.getChildFile (presetName + ext);
        if (f.existsAsFile())
            return f;
    }
    return {};
}
} // namespace FichiersIllustration
