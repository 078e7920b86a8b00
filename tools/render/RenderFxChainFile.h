#pragma once
#include <juce_core/juce_core.h>

class FxSlotChain;
struct RenderOptions;

/** The renderer's --master-fxchain FILE: the master chain read from an effect-chain preset file
    (".fxchain"), as the chain editor's LOAD reads it. Thread: the render's main thread. */
namespace RenderFxChainFile
{
/** Usage line of the option. */
juce::String usage();

/** True for the option's key ("master-fxchain"). */
bool isOwnOption (const juce::String& key);

/** Reads the file into the chain when the option is given; false with the reason when the file is
    missing or not an effect-chain preset. */
bool apply (const RenderOptions& options, FxSlotChain& chain, juce::String& error);
} // namespace RenderFxChainFile
