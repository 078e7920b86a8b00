#pragma once
#include <juce_core/juce_core.h>

struct RenderOptions;

/** ondavell-render's beat-slot options. Thread: the render's main thread. */
namespace RenderBeatSlots
{
/** True when --fx-info was given. */
bool wantsInfo (const RenderOptions& options);

/** --fx-info TYPE: one line per parameter of a beat-slot type (index, name, steps, default, and
    the texts at the default, at 0 and at 1), tab-separated. Returns the exit code: 0, or 2 with a
    message for a type that is not 23..36. */
int printInfo (const RenderOptions& options);

/** Usage lines. */
juce::String usage();
} // namespace RenderBeatSlots
