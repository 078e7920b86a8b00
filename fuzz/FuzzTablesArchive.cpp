// libFuzzer target: any bytes as a built-in tables archive. The installer must neither crash nor
// write outside the folder it was given.
#include "engines/synth/InstallationTables.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const juce::File root = juce::File::createTempFile ("tables-fuzz");
    root.deleteRecursively();
    InstallationTables::installer ({ ArchiveTables { "KESTRUMATables-fuzz.zip", data, size } }, root);

    // Everything written lies inside root/KESTRUMA or is root/User.
    for (const auto& f : root.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
        if (! f.isAChildOf (root.getChildFile ("KESTRUMA")) && f != root.getChildFile ("KESTRUMA")
            && f != root.getChildFile ("User"))
            std::abort();
    return 0;
}
