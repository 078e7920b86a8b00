/*
 * Handles the command line's pack export: its help text, the test for the option, and the export
 * with its timing. The option's value names the preset, while the pack's path comes from the
 * shared outFile. Exit codes separate a missing output path (2) from an export that failed (1).
 */
#include "bench/render/RenderPack.h"
#include "bench/render/RenderOptions.h"
#include "library/OvakpackFormat.h"
#include <iostream>

juce::String RenderPack::usage()
{
    return "  --export-pack PRESET OUT  write the preset file PRESET with its samples, noises, takes, artwork and\n"
           "                          sidecar as the pack file OUT, print its size, and exit\n";
}

bool RenderPack::exportsOnly (const RenderOptions& options)
{
    return options.engine.containsKey ("export-pack");
}

int RenderPack::exportPack (const RenderOptions& options)
{
    // A relative preset path is taken from the working directory; an absolute one is used as it
    // is.
    const auto preset = juce::File::getCurrentWorkingDirectory().getChildFile (options.engine["export-pack"]);
    if (options.outFile == juce::File())
    {
        std::cerr << "--export-pack needs the pack file to write: --export-pack PRESET OUT\n";
        return 2;
    }
    const double start = juce::Time::getMillisecondCounterHiRes();
    if (! OvakpackFormat::exportPresetFile (preset, options.outFile))
    {
        std::cerr << "Could not write a pack of " << preset.getFullPathName() << " to "
                  << options.outFile.getFullPathName() << "\n";
        return 1;
    }
    // The floor keeps the rate finite. A pack of 52428800 bytes is 50 MB here (1024 x 1024 bytes
    // each), so 500 ms prints 100.0 MB/s.
    const double ms = juce::jmax (0.001, juce::Time::getMillisecondCounterHiRes() - start);
    const double mb = (double) options.outFile.getSize() / (1024.0 * 1024.0);
    std::cout << "pack: " << options.outFile.getFullPathName() << " (" << options.outFile.getSize() << " bytes) in "
              << juce::String (ms, 1) << " ms (" << juce::String (mb / (ms / 1000.0), 1) << " MB/s)\n";
    return 0;
}
