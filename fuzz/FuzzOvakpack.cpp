// libFuzzer target: any bytes as the archive inside a pack file. The import must neither crash
// nor write anywhere but the pack's folder, "Noises" and its own temporary folder.
#include "library/OvakpackFormat.h"
#include "core/settings/Produits.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const juce::File home = []
    {
        auto h = juce::File::createTempFile ("ovakpack-fuzz-home");
        h.createDirectory();
        setenv ("HOME", h.getFullPathName().toRawUTF8(), 1);
        return h;
    }();
    static const juce::File pack = home.getSiblingFile (home.getFileName() + ".ovakpack");

    home.deleteRecursively();
    home.createDirectory();
    juce::MemoryBlock block (data, size);
    OvakpackFormat::detail::encryptInPlace (block);
    pack.replaceWithData (block.getData(), block.getSize());

    juce::File unpackFolder;
    OvakpackFormat::importPresetFile (pack, unpackFolder);

    const auto paquets = Produits::donnees().getChildFile ("Paquets");
    const auto noises = Produits::sousDossier ("Noises");
    for (const auto& f : home.findChildFiles (juce::File::findFiles, true, "*"))
        if (! f.isAChildOf (paquets) && ! f.isAChildOf (noises))
            std::abort();
    return 0;
}
