#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;
struct RenderOptions;

/** ondavell-render's physical-engine options: --physical MODEL, --physical-layers A,B,C,D and
    --physical-set ID=VALUE[,...], with the physical presets (RenderPhysiquePreset) and the
    capture (RenderCapture). Thread: the render's main thread. */
namespace RenderPhysique
{
/** True for an option this part reads. */
bool isOwnOption (const juce::String& name);
/** The options' usage lines. */
juce::String usage();
/** Applies the options after the other engines'; false with `error` on a refusal. */
bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error);
}
