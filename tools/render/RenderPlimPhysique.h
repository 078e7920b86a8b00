#pragma once
#include <juce_core/juce_core.h>

/** ondavell-render --plim-vary REF.xml [--recipe NAME] [--seed N] [--no-names] and
    ondavell-render --plim-create --model NAME [--recipe NAME] [--seed N] [--no-names]: a VARY of a
    physical preset (its model read from the file; tries beside it) or a CREATE for a model (tries
    in that model's presets folder), with the journal line, then the naming by the outside
    assistant when one is found. Prints each try's final file, one a line, and returns 0; prints
    the error and returns 1 when nothing was written (2 for bad arguments). Thread: the render's
    main thread. */
namespace RenderPlimPhysique
{
bool wants (const juce::StringArray& args);
int run (const juce::StringArray& args);
}
