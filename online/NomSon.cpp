/*
 * Turns a sound's name into its file name, and tells whether that name may be installed and which
 * preset already has it.
 */
#include "online/NomSon.h"
#include "library/FichiersBibliotheque.h"

namespace NomSon
{
juce::String pour (const juce::String& name)
{
    return juce::File::createLegalFileName (name.trim());
}

bool installable (const juce::String& nom)
{
    return FichiersBibliotheque::estNomSimple (nom) && nom.length() <= longueurMaximale
        && ! nom.startsWithChar ('.') && ! nom.startsWithChar ('-');
}

juce::File presetExistant (const juce::File& presets, const juce::String& nom)
{
    if (nom.isEmpty())
        return {};
    // The exact name is tried first: it spares listing the folder, and wins over a variant in
    // other letter case.
    const auto exact = presets.getChildFile (nom + ".xml");
    if (exact.existsAsFile())
        return exact;
    for (const auto& f : presets.findChildFiles (juce::File::findFiles, false, "*.xml"))
        if (f.getFileNameWithoutExtension().equalsIgnoreCase (nom) && f.hasFileExtension ("xml"))
            return f;
    return {};
}
} // namespace NomSon
