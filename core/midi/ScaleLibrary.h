#pragma once
#include <juce_core/juce_core.h>

/** The Scala files the microtonal page lists: every "*.scl" file below the product's "Scales"
    folder (created when missing) and below its "Ressources" folder, sorted by full path compared
    byte by byte as UTF-8. Thread: any (reads the file system; run it off the message thread). */
namespace ScaleLibrary
{
/** The files below the given folders, in library order. */
juce::Array<juce::File> scan (const juce::Array<juce::File>& folders);
/** The product's two folders, the first created when missing. */
juce::Array<juce::File> productFolders();
} // namespace ScaleLibrary
