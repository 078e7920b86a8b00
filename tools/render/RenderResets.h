#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;
struct RenderOptions;

/** The renderer's reset options, run right after --preset-file and before every other option:
    --reset-all       the whole instrument back to the init patch;
    --reset-layer N   layer pair N (1..4) back to its start (after --reset-all when both are given).
    Thread: the render's main thread. */
namespace RenderResets
{
juce::String usage();

/** True for the option names of this file (without the leading dashes). */
bool isOwnOption (const juce::String& name);

/** Runs the resets the options ask for; false with `error` for a layer outside 1..4. */
bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error);
} // namespace RenderResets
