#include "tools/render/RenderImportAudio.h"
#include "tools/render/RenderOptions.h"
#include "engines/sampler/AudioFileMapping.h"
#include "instrument/PluginProcessor.h"
#include <iostream>

namespace RenderImportAudio
{
juce::String usage()
{
    return "  --import-audio FILE[,FILE...]  map audio files on sampler layer 1 as the sampler page does\n"
           "  --print-zones          with --import-audio: print sampler layer 1's zones, one line each\n";
}

bool requested (const RenderOptions& options)
{
    return options.engine.containsKey ("import-audio");
}

int run (const RenderOptions& options)
{
    juce::StringArray paths;
    for (const auto& name : juce::StringArray::fromTokens (options.engine["import-audio"], ",", ""))
        if (name.trim().isNotEmpty())
            paths.add (juce::File::getCurrentWorkingDirectory().getChildFile (name.trim()).getFullPathName());
    return options.runFileWork ([&] (OndavellProcessor& processor, juce::String& error)
    {
        auto& layer = processor.samplerLayers[0];
        const auto result = AudioFileMapping::importAudioFiles (layer, paths);
        if (options.engine.containsKey ("print-zones"))
            for (int i = 0; i < (int) layer.layerZones.size(); ++i)
            {
                const auto& z = layer.layerZones[(size_t) i];
                std::cout << "zone " << i << ": keys " << z.keyLo << "-" << z.keyHi << " vel " << z.velLo << "-" << z.velHi
                          << " root " << z.rootKey << " sample " << z.sampleIndex << "\n";
            }
        if (result.failed.isEmpty())
            return true;
        error = "--import-audio: " + result.failed.joinIntoString ("; ");
        return false;
    });
}
} // namespace RenderImportAudio
