#pragma once
#include <juce_core/juce_core.h>

/** The nine scales the microtonal page offers without a file: 12-, 19-, 22-, 24-, 31- and 53-tone
    equal temperaments, Just Major, Just Minor and Pythagorean, as Scala texts. Thread: any. */
namespace BuiltinScales
{
constexpr int count = 9;
/** The list text of scale i (0..8): "12-TET" … "Pythagorean"; empty outside. */
juce::String name (int i);
/** The Scala text of scale i; empty outside. */
juce::String text (int i);
} // namespace BuiltinScales
