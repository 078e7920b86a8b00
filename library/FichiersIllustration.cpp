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
} // namespace FichiersIllustration
