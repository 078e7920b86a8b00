#include "engines/dna/DNAInstrumentIntegre.h"
#include "core/files/CheckedCopy.h"
#include "core/settings/Produits.h"
#include "OndavellResources.h"

namespace
{
/** True for a file of the instrument that a cut install left unusable: empty, or a recording
    shorter than the archive's. A file the player deleted stays deleted. */
bool isDamaged (const juce::File& f, const juce::ZipFile::ZipEntry& entry)
{
    if (! f.existsAsFile())
        return false;
    return f.getSize() == 0 || (entry.filename.startsWith ("samples/") && f.getSize() < entry.uncompressedSize);
}
} // namespace

juce::File DNAInstrumentIntegre::dossier()
{
    return Produits::sousDossier ("DNA").getChildFile ("AcousticGuitar");
}

bool DNAInstrumentIntegre::installer (const juce::File& folder)
{
    const char* data = nullptr;
    int size = 0;
    for (int i = 0; i < OndavellResources::namedResourceListSize; ++i)
        if (juce::String (OndavellResources::originalFilenames[i]) == "DNA-AcousticGuitar.zip")
            data = OndavellResources::getNamedResource (OndavellResources::namedResourceList[i], size);
    if (data == nullptr || size <= 0)
        return false;
    juce::MemoryInputStream stream (data, (size_t) size, false);
    juce::ZipFile zip (stream);
    if (zip.getNumEntries() <= 0)
        return false;

    // The files to put in place: all of them when the folder holds no instrument yet, else only
    // those an earlier cut install left unusable.
    const bool neuf = ! folder.getChildFile ("instrument.json").exists();
    juce::Array<int> toPlace;
    for (int i = 0; i < zip.getNumEntries(); ++i)
        if (const auto* e = zip.getEntry (i); e != nullptr && ! e->filename.endsWithChar ('/')
            && (neuf ? ! folder.getChildFile (e->filename).exists() : isDamaged (folder.getChildFile (e->filename), *e)))
            toPlace.add (i);
    if (toPlace.isEmpty())
        return false;

    // Unpacked into a hidden folder beside it and checked (each file as long as the archive says)
    // before anything moves into place, the instrument description last: a full disk or a kill
    // leaves no cut file under the instrument's name.
    const auto extractFolder = CheckedCopy::temporaryFor (folder);
    extractFolder.deleteRecursively();
    bool entier = extractFolder.createDirectory();
    for (const int i : toPlace)
    {
        if (! entier)
            break;
        const auto* e = zip.getEntry (i);
        entier = zip.uncompressEntry (i, extractFolder, true).wasOk()
                 && extractFolder.getChildFile (e->filename).getSize() == e->uncompressedSize;
    }
    if (entier)
    {
        juce::Array<int> ordre;
        for (const int i : toPlace)
            if (zip.getEntry (i)->filename != "instrument.json")
                ordre.add (i);
        for (const int i : toPlace)
            if (zip.getEntry (i)->filename == "instrument.json")
                ordre.add (i);
        for (const int i : ordre)
        {
            const auto name = zip.getEntry (i)->filename;
            const auto dest = folder.getChildFile (name);
            entier = entier && dest.getParentDirectory().createDirectory() && extractFolder.getChildFile (name).moveFileTo (dest);
        }
    }
    extractFolder.deleteRecursively();
    return entier;
}
