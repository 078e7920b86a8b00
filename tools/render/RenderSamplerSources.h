#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;
struct RenderOptions;

/** ondavell-render's sampler sources on sampler layer 1. Thread: the render's main thread. */
namespace RenderSamplerSources
{
/** True for an option this part reads. */
bool isOwnOption (const juce::String& name);
/** --sf2 FILE with --preset N, or --program P [--bank B], and the bank merges
    (RenderMergeSf2); false with `error` on a refusal. */
bool applyBank (const RenderOptions& options, OndavellProcessor& processor, juce::String& error);
/** --sfz, --akp, --sample [--root], then --save-sf2; false with `error` on a refusal. */
bool applyFiles (const RenderOptions& options, OndavellProcessor& processor, juce::String& error);
}
