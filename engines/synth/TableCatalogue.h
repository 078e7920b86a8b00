#pragma once
#include <juce_core/juce_core.h>

/** The list of wavetable files a synth page steps through and offers in its browser: every
    `*.wav` under a root folder, in natural order of the path below the root ("Pad 2" before
    "Pad 10"), letter case ignored. Thread: message or worker (reads the folder tree). */
namespace TableCatalogue
{
/** Every table file under `root` (sub-folders included); empty when the folder is missing. */
juce::Array<juce::File> scan (const juce::File& root);

/** A number that changes when a folder at or below `root` is added, removed or modified (a file
    added to it, removed or renamed); 0 when `root` is missing. Walks the folders only. */
juce::int64 signature (const juce::File& root);

/** The index a "<" (forward false) or ">" (forward true) step leads to in a list of `count`
    entries from `index` (-1: none): "<" goes from 0 to the last entry and from none to 0, ">"
    from none to 0; an index at or past the end becomes 0. -1 when the list is empty.
    Thread: any. */
int step (int index, int count, bool forward) noexcept;
} // namespace TableCatalogue
