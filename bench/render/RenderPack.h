#pragma once
#include <juce_core/juce_core.h>

struct RenderOptions;

/** The renderer's pack options: --export-pack PRESET OUT writes a pack file and exits.
    Thread: the render's main thread. */
namespace RenderPack
{
/** Usage lines of the options of this file. */
juce::String usage();

/** True when the options ask for a pack export (and nothing is rendered). */
bool exportsOnly (const RenderOptions& options);

/** Writes the pack; prints its size and the time taken. Returns the exit code. */
int exportPack (const RenderOptions& options);
}
