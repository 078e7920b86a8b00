#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;

/** The renderer's DNA options: --dna FOLDER. */
namespace RenderDna
{
/** True for the option names this file handles (without the leading dashes). */
bool owns (const juce::String& key);
/** --dna FOLDER: loads FOLDER through the folder watcher, switches the DNA engine on (without
    touching the settings) and plays it alone. False with the watcher's text when it does not load. */
bool apply (OndavellProcessor& processor, const juce::StringPairArray& options, juce::String& error);
/** The usage lines. */
juce::String usage();
} // namespace RenderDna
