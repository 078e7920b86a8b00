#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;

/** The titles the mixer shows over its strips (strip numbers as in MixerStrips). Thread: message. */
namespace MixerTitles
{
/** The fallback title of a sampler strip ("L1" … "L4") or a synth strip ("SYNTH L1" …). */
juce::String fallback (int layer, bool synth);

/** The name of a physical model as its strip shows it: 1 "E.PIANO", 2 "SAX", 3 "PIANO", 4 "FLUTE",
    5 "BRASS", 6 "GUITAR", anything else "OBJECTS". */
juce::String physicalModel (int model);

/** The title of strip `strip` now: a sampler strip shows the user's name, else its current
    SoundFont preset's name, else its fallback; a synth strip the user's name, else its engine
    preset's name, else its fallback; a physical strip its model; the others "DNA", "MASTER",
    "GROUP A", "GROUP B". */
juce::String title (OndavellProcessor&, int strip);
} // namespace MixerTitles
