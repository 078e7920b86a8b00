// Any bytes as each of the preset library's files (a preset sidecar, Packs.xml, tags.xml and a
// bank's metadata): every reader ends, an unreadable file changes nothing that was loaded, and a
// following change writes a file that reads back.
#include "library/PackStore.h"
#include "library/PluginPresetMeta.h"
#include "library/PresetMetaStore.h"
#include "library/TagStore.h"
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // tags.xml lives in the user's settings folder: keep the fuzzer's own.
    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("ondavell-fuzz-library-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_CONFIG_HOME");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("ondavell-fuzz-library");
    folder.createDirectory();

    const auto preset = folder.getChildFile ("P.xml");
    PluginPresetMeta::sidecarFor (preset).replaceWithData (data, size);
    PluginPresetMeta m;
    m.load (preset);
    if (! m.save (preset))
        std::abort();
    PluginPresetMeta back;
    back.load (preset);
    if (back != m)
        std::abort();

    PackStore::packsFile (folder).replaceWithData (data, size);
    const auto before = PackStore::allPacks (folder);
    if (! PackStore::setPack (folder, "P", "Fuzz"))
        std::abort();
    if (PackStore::packOf (folder, "P") != "Fuzz" || PackStore::allPacks (folder).size() > before.size() + 1)
        std::abort();

    TagStore::tagsFile().getParentDirectory().createDirectory();
    TagStore::tagsFile().replaceWithData (data, size);
    const auto known = TagStore::load();
    if (known.size() < TagStore::defaultTags().size() || ! TagStore::learn ({ "Fuzzed" }) || ! TagStore::load().contains ("Fuzzed", true))
        std::abort();

    const auto bank = folder.getChildFile ("B.sf2");
    bank.replaceWithText ("RIFF");
    PresetMetaStore::metaFileFor (bank).replaceWithData (data, size);
    PresetMetaStore store;
    store.load (bank);
    const auto count = store.entries.size();
    if (! store.save (bank))
        std::abort();
    store.load (bank);
    if (store.entries.size() != count)
        std::abort();
    return 0;
}
