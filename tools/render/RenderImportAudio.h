#pragma once
#include <juce_core/juce_core.h>

struct RenderOptions;
class OndavellProcessor;

/** --import-audio FILE[,FILE...] [--print-zones]: the sampler page's audio import on sampler layer
    1 (one file: a full-range zone rooted from its name, else from its pitch, else at 60; several:
    spread over the keyboard by their roots), then, with --print-zones, one line per zone:
    "zone I: keys LO-HI vel LO-HI root R sample S". With --midi and --out the imported layer plays
    alone and is rendered (and --export-layer writes it); without them the run ends after the
    import. A file that cannot be read is named on standard error and the run ends with 1.
    Thread: the render's main thread. */
namespace RenderImportAudio
{
juce::String usage();
/** True for the options this part reads (the render's option check skips them). */
bool isOwnOption (const juce::String& key);
/** True when the run asks for the import and nothing to render. */
bool fileOnly (const RenderOptions& options);
/** Imports the files named by --import-audio (nothing without it); false sets `error`. */
bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error);
} // namespace RenderImportAudio
