#pragma once
#include <juce_core/juce_core.h>

class FxSlotChain;
struct RenderOptions;

/** ondavell-render's effect options: --fx-set on a chain's slots, and --input (an audio file run
    through one master-style chain instead of the instrument). Thread: the render's main thread. */
namespace RenderInput
{
/** Applies each "SLOT:NAME=VALUE[,NAME=VALUE...]" to the chain's slots (1..8) by the slot's
    attribute names, each value clamped to its field's range. False with an error that lists the
    valid names for an unknown name, or the valid slots for a bad slot. */
bool applyFxSets (FxSlotChain& chain, const juce::StringArray& specs, juce::String& error);

/** Renders opts.inputFile through a chain set up by --master-fx and --fx-set, at the file's rate
    and --block, into opts.outFile; prints the processing time. Returns the exit code. */
int render (const RenderOptions& opts);

/** Usage lines of these options. */
juce::String usage();
} // namespace RenderInput
