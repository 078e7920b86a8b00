#pragma once
#include <juce_core/juce_core.h>

/** ondavell-render --count-onsets FILE: prints how many notes start in a recording, found as the
    peaks of its spectral flux; the compare scripts print it for both sides, so a render that
    sounds fewer notes cannot pass as a faster one. Returns 1 when FILE cannot be read.
    Thread: the render's main thread. */
namespace RenderOnsets
{
bool wants (const juce::StringArray& args);
int run (const juce::StringArray& args);
juce::String usage();
}
