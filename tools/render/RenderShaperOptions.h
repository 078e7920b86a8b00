#pragma once
#include <juce_core/juce_core.h>

class FxSlotChain;
struct RenderOptions;

/** The renderer's Shaper state options. Thread: the render's main thread. */
namespace RenderShaperOptions
{
/** Usage lines. */
juce::String usage();

/** True for the option names of this file (they go with --input too). */
bool isOwnOption (const juce::String& name);

/** --shaper-state SLOT:FILE: the file's bytes become the `bsState` of master slot SLOT (1..8, of
    type 35) and its generation moves. Before the chain builds its effects. */
bool apply (const RenderOptions& options, FxSlotChain& chain, juce::String& error);

/** --save-shaper-state SLOT:FILE: after the render, the live Shaper's state of slot SLOT written
    to FILE (through a temporary file beside it). */
bool save (const RenderOptions& options, FxSlotChain& chain, juce::String& error);
} // namespace RenderShaperOptions
