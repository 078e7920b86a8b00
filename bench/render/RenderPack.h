#pragma once
#include <juce_core/juce_core.h>

struct RenderOptions;

/** The renderer's pack options: --export-pack PRESET OUT writes a pack file and exits;
    --preview PRESET --midi TAKE --out FILE renders the take's offline preview and exits.
    Thread: the render's main thread. */
namespace RenderPack
{
/** Usage lines of the options of this file. */
juce::String usage();

/** True when the options ask for a pack export (and nothing is rendered). */
bool exportsOnly (const RenderOptions& options);

/** Writes the pack; prints its size and the time taken. Returns the exit code. */
int exportPack (const RenderOptions& options);

/** True when the options ask for an offline preview (and nothing else is rendered). */
bool previewsOnly (const RenderOptions& options);

/** Renders the preview with the renderer's defaults; prints its length and speed. Returns the exit code. */
int preview (const RenderOptions& options);
}
