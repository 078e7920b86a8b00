#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;
class RenderOptions;

/** ondavell-render's capture options.
    --analyse-capture FILE: analyses FILE alone (no processor) and prints one JSON object (ok,
    message, root, ring, count, ratios, rings, levels, hitCount, name); returns 0 when a table was
    made, 1 on a refusal.
    --capture FILE [--capture-hard FILE] [--capture-object a|b]: with --physical objects, makes FILE
    the SOFT (and the other the HARD) capture of object A or B before rendering.
    Thread: the render's main thread. */
namespace RenderCapture
{
bool wants (const juce::StringArray& args);
int run (const juce::StringArray& args);

juce::String usage();
/** Applies --capture / --capture-hard to the objects engine; false with `error` on a refusal. */
bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error);
}
