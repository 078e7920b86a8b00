#pragma once
#include <juce_core/juce_core.h>

/** The whole-instrument preset files of a presets folder: the regular "*.xml" files directly in
    it, without the pack file (exactly "Packs.xml") and without hidden files (editors' back-ups,
    the temporary files of a save). Thread: any (reads the folder). */
namespace PresetListing
{
/** In the order of the folder listing. */
juce::Array<juce::File> presetFiles (const juce::File& folder);
/** Sorted by full path, ignoring case, character by character. */
juce::Array<juce::File> sortedPresetFiles (const juce::File& folder);
} // namespace PresetListing
