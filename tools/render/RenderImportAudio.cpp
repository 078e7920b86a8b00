/*
 * Maps audio files named on the command line onto the first sampler layer and can list the
 * resulting zones. apply does the work on a processor it is given; fileOnly tells main that the
 * run ends after it.
 */
#include "tools/render/RenderImportAudio.h"
#include "instrument/SoundEngines.h"
#include "tools/render/RenderOptions.h"
#include "engines/sampler/AudioFileMapping.h"
#include "engines/sampler/SamplerEngine.h"
#include <iostream>

namespace RenderImportAudio
{
juce::String usage()
{
    return "  --import-audio FILE[,FILE...]  map audio files on sampler layer 1 as the sampler page does\n"
           "                         (with --midi and --out, that layer is rendered alone)\n"
           "  --print-zones          with --import-audio: print sampler layer 1's zones, one line each\n";
}

bool isOwnOption (const juce::String& key)
{
    return key == "import-audio" || key == "print-zones";
}

bool fileOnly (const RenderOptions& options)
{
    return options.engine.containsKey ("import-audio") && options.outFile == juce::File()
        && options.midiFile == juce::File() && options.inputFile == juce::File();
}

bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    const SoundEngines engines (processor);
    if (! options.engine.containsKey ("import-audio"))
    {
        // --print-zones alone is an error, not an empty list.
        if (! options.engine.containsKey ("print-zones"))
            return true;
        error = "--print-zones goes with --import-audio";
        return false;
    }
    juce::StringArray paths;
    // Names are split at each comma, so a file name cannot contain one. Blank entries are dropped:
    // "a.wav, ,b.wav" gives two paths. Relative names are taken from the working directory.
    for (const auto& name : juce::StringArray::fromTokens (options.engine["import-audio"], ",", ""))
        if (name.trim().isNotEmpty())
            paths.add (juce::File::getCurrentWorkingDirectory().getChildFile (name.trim()).getFullPathName());
    if (paths.isEmpty())
    {
        error = "--import-audio needs at least one audio file";
        return false;
    }
    auto& layer = engines.samplerLayers[0];
    const auto result = AudioFileMapping::importAudioFiles (layer, paths);
    // The zones are printed before failures are looked at, so a partly failed import still shows
    // what the layer holds.
    if (options.engine.containsKey ("print-zones"))
        for (int i = 0; i < (int) layer.layerZones.size(); ++i)
        {
            const auto& z = layer.layerZones[(size_t) i];
            std::cout << "zone " << i << ": keys " << z.keyLo << "-" << z.keyHi << " vel " << z.velLo << "-" << z.velHi
                      << " root " << z.rootKey << " sample " << z.sampleIndex << "\n";
        }
    // Open questions about a file's root go to standard error and do not fail the run.
    for (const auto& q : result.twoNotes)
        std::cerr << "--import-audio: " << q.question << "\n";
    // One failed file makes the whole call false, with the failures joined by "; ". Nothing
    // already mapped is taken back here.
    if (result.failed.isEmpty())
        return true;
    error = "--import-audio: " + result.failed.joinIntoString ("; ");
    return false;
}
} // namespace RenderImportAudio
