/*
 * Tries the three spellings in order and loads the alphabetically first file of the first spelling
 * that has one.
 */
#include "instrument/FirstSoundbank.h"
#include "engines/sampler/SamplerEngine.h"
#include "core/settings/Produits.h"

void FirstSoundbank::loadInto (SamplerEngine& layer)
{
    const auto folder = Produits::sousDossier ("Soundbank");
    for (const char* pattern : { "*.sf2", "*.Sf2", "*.SF2" })
    {
        auto files = folder.findChildFiles (juce::File::findFiles, false, pattern);
        // A file system that ignores case returns every spelling, so each pattern keeps its exact
        // matches: b.sf2 wins over A.SF2.
        files.removeIf ([pattern] (const juce::File& f) { return ! f.getFileName().matchesWildcard (pattern, false); });
        if (files.isEmpty())
            continue;
        files.sort();
        juce::String ignored;
        layer.loadSF2 (files[0], ignored);
        break;
    }
}
