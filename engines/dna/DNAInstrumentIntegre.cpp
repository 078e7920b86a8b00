#include "engines/dna/DNAInstrumentIntegre.h"
#include "core/settings/Produits.h"
#include "OndavellResources.h"

juce::File DNAInstrumentIntegre::dossier()
{
    return Produits::sousDossier ("DNA").getChildFile ("AcousticGuitar");
}

bool DNAInstrumentIntegre::installer (const juce::File& folder)
{
    if (folder.getChildFile ("instrument.json").exists())
        return false;
    const char* data = nullptr;
    int size = 0;
    for (int i = 0; i < OndavellResources::namedResourceListSize; ++i)
        if (juce::String (OndavellResources::originalFilenames[i]) == "DNA-AcousticGuitar.zip")
            data = OndavellResources::getNamedResource (OndavellResources::namedResourceList[i], size);
    if (data == nullptr || size <= 0 || ! folder.createDirectory())
        return false;
    juce::MemoryInputStream stream (data, (size_t) size, false);
    juce::ZipFile zip (stream);
    return zip.getNumEntries() > 0 && zip.uncompressTo (folder, false).wasOk();
}
