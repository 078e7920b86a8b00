#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;
struct RenderOptions;

/** --find-loop free|2|3|4|8 [--loop-end FRAME]: AUTO FIND's search on sample 0 of sampler layer 1
    (after --sample or --sf2), from FRAME or the sample's own loop end, applied with the loop on;
    prints "loop START END period P quality Q search MS" (P is 0 for a free search). A note then
    plays the found loop. Thread: the render's main thread. */
namespace RenderFindLoop
{
juce::String usage();
bool isOwnOption (const juce::String& name);
bool requested (const RenderOptions& options);
/** Runs the search when asked; false with `error` for a bad value or a layer without sample 0. */
bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error);
} // namespace RenderFindLoop
