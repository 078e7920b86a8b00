#pragma once
#include <juce_core/juce_core.h>

struct RenderOptions;

/** --import-audio FILE[,FILE...] [--print-zones]: the sampler page's audio import on sampler layer
    1 (one file: a full-range zone rooted from its name, else from its pitch, else at 60; several:
    spread over the keyboard by their roots), then, with --print-zones, one line per zone:
    "zone I: keys LO-HI vel LO-HI root R sample S". A file that cannot be read is named on standard
    error and the run ends with 1. Thread: the render's main thread. */
namespace RenderImportAudio
{
juce::String usage();
/** True when the run asks for the import. */
bool requested (const RenderOptions& options);
int run (const RenderOptions& options);
} // namespace RenderImportAudio
