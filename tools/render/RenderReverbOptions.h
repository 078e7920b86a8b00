#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;
class FxSlotChain;
struct RenderOptions;

/** The renderer's reverb options and its wait for built effects.
    Thread: the render's main thread, before the first block. */
namespace RenderReverbOptions
{
/** Usage lines of the options of this file. */
juce::String usage();

/** --ir FILE: the impulse file of every Conv Reverb slot of the master chain. */
bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error);

/** --ir FILE on one chain (the processor's master chain, or --input's chain). */
bool applyToChain (const RenderOptions& options, FxSlotChain& chain, juce::String& error);

/** Waits (at most 10 s in all) until every object the settings of every effect chain of the
    processor call for is built and in use: the render loop calls it before its first sample.
    False with the reason (a slot still waiting, or a refused or unreadable file). */
bool waitForBuiltEffects (OndavellProcessor& processor, juce::String& error);
} // namespace RenderReverbOptions
