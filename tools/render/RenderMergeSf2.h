#pragma once
#include <juce_core/juce_core.h>

class SamplerEngine;

/** The renderer's merge option: --merge-sf2 FILE [--merge-bank B] [--merge-program P] merges a
    SoundFont into sampler layer 1's bank after --sf2 and before the preset is chosen and the bank
    saved, as the sampler page's Merge SF2 does. Thread: the render's main thread only. */
namespace RenderMergeSf2
{
juce::String usage();
/** True for the option names (without "--") read here. */
bool handles (const juce::String& key);
/** Applies the merge when --merge-sf2 is given; false with an error on a bad value or a bank
    that does not read. */
bool apply (SamplerEngine& layer, const juce::StringPairArray& engine, juce::String& error);
} // namespace RenderMergeSf2
