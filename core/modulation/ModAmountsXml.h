#pragma once
#include "core/modulation/ModAmounts.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlAttributes.h"
#include <juce_core/juce_core.h>
#include <array>

/** The XML form of a ModAmounts record: a group of attributes on an element the caller owns,
    named prefix + "Cc74", "Pressure", "Pitchbend", "Velocity", "ModWheel", "KeyTrack",
    "KeyFollow" (only when not 0), "KeyCurve" (only when not the default curve 127 - key; 256
    lower-case hexadecimal characters, two per key, key 0 first), "SlewRise", "SlewFall",
    "Lfo0".."Lfo3", "Env0".."Env3". Every file of the program stores its records this way.
    Thread: the caller's (message thread, or a preview renderer's own thread); no shared state. */

/** Sets the group of `amounts` on `element` (must not be null). An attribute already there keeps
    its place and takes the new value; new ones are appended. Allocates. */
void saveModAmounts (juce::XmlElement* element, const juce::String& prefix, const ModAmounts& amounts);

/** The same through a writer of the element (writers of many groups on one element, or of text). */
void saveModAmounts (XmlLecture::AttributeSink& element, const juce::String& prefix, const ModAmounts& amounts);

/** Overwrites every field of `amounts` from the group on `element` (must not be null): an absent
    attribute reads as 0, an absent or malformed key curve as the default, each hexadecimal pair
    held in 0..127. A depth or slew that is not finite (NaN, infinity, beyond the float range)
    reads as 0, so it can never reach a voice. */
void loadModAmounts (const juce::XmlElement* element, const juce::String& prefix, ModAmounts& amounts);

/** The same through an attribute index of the element (readers of many groups on one element). */
void loadModAmounts (const XmlLecture::Index& element, const juce::String& prefix, ModAmounts& amounts);

/** The 18 attribute names of the group `prefix`: prefix + "Cc74" ... "Env3" in the order above,
    then prefix + "KeyCurve". Made once per prefix and thread. */
const std::array<juce::Identifier, 18>& modAmountsNames (const juce::String& prefix);

/** The same from the group's attribute texts, found by the caller: texts[i] for the name
    modAmountsNames (prefix)[i], null when absent. */
void loadModAmounts (const juce::String* const* texts, ModAmounts& amounts);

/** True when the record moves nothing: every depth at most 1e-6 in magnitude (single precision)
    and the default key curve. The slews are not looked at; a NaN depth counts as not above the
    threshold. Thread: any. */
bool isNeutral (const ModAmounts& amounts) noexcept;

/** The writer of a group stored only when in use: writes it when the record is not neutral or
    when either slew is not 0 (a group whose only settings are its slews would otherwise be lost
    at the next save). Returns whether it was written. */
bool saveModAmountsIfUsed (juce::XmlElement* element, const juce::String& prefix, const ModAmounts& amounts);
bool saveModAmountsIfUsed (XmlLecture::AttributeSink& element, const juce::String& prefix, const ModAmounts& amounts);
