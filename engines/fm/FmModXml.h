#pragma once
#include "app/core/ModAmounts.h"
#include <juce_core/juce_core.h>

/** The attribute group of one modulation record on an XML element, named prefix + "Cc74",
    "Pressure", "Pitchbend", "Velocity", "ModWheel", "KeyTrack", "KeyFollow" (only when not 0),
    "KeyCurve" (only when not the default; two lower-case hex digits per key), "SlewRise",
    "SlewFall", "Lfo0".."Lfo3", "Env0".."Env3". */
namespace FmModXml
{
/** Writes the group of `m` on `e`. Thread: message (allocates). */
void ecrire (juce::XmlElement& e, const juce::String& prefixe, const ModAmounts& m);

/** Reads the group into `m` (absent values read as 0, an absent or malformed curve as the
    default; values that are not finite read as 0). Thread: message. */
void lire (const juce::XmlElement& e, const juce::String& prefixe, ModAmounts& m);
} // namespace FmModXml
