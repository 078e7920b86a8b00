#pragma once
#include "tools/render/RenderOptions.h"

struct ArpData;

/** The renderer's arpeggiator options: --arp PRESET, --arp-set NAME=VALUE[,...] and
    --save-arp OUT.xml. Thread: the render's main thread only. */
namespace RenderArp
{
juce::String usage();
/** True for the option names (without "--") read here. */
bool handles (const juce::String& key);
/** Applies --arp and --arp-set to a record; false with an error on a bad value. */
bool applyTo (ArpData& data, const juce::StringPairArray& engine, juce::String& error);
/** True when --save-arp is given: the run writes the record and renders nothing. */
bool savesOnly (const RenderOptions& opts);
/** --save-arp: the record of --arp and --arp-set written as an arp preset file; the exit code. */
int save (const RenderOptions& opts);
} // namespace RenderArp
