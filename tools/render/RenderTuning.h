#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;
struct RenderOptions;

/** ondavell-render's tuning options: --scl FILE [--root NOTE] [--root-hz HZ] plays in a Scala
    tuning. Thread: the render's main thread. */
namespace RenderTuning
{
/** True for an option this part reads. */
bool isOwnOption (const juce::String& name);
/** Loads and switches on the tuning; false with `error` when the file is not read, the root is
    out of range, or --root-hz comes without --scl (--root also goes with --sample). */
bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error);
}
