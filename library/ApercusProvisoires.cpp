/*
 * Builds a take's preview path from the preset's name, counting takes from 1 (slot 0 gives
 * "_take1") and touching no file.
 */
#include "library/ApercusProvisoires.h"
#include "library/FichiersBibliotheque.h"
#include "app/core/Produits.h"

juce::File ApercusProvisoires::previewWavFileFor (const juce::File& presetFile, int slot)
{
    const auto name = presetFile.getFileNameWithoutExtension();
    if (! FichiersBibliotheque::estNomSimple (name))
        return {};
    return Produits::sousDossier ("WAV_Preview")
        .getChildFile (name + "_take" + juce::String (slot + 1) + "_preview.wav");
}
