#pragma once
#include <juce_core/juce_core.h>

/** The texts and quantities the FLUTE and BRASS pages' pictures draw, from parameter values.
    Pure functions of their arguments. Thread: any. */
namespace WindPictureMath
{
/** The share (0.04..0.3) of the breath picture's width the attack or release of `seconds` takes. */
float envelopeShare (float seconds) noexcept;
/** The headline of the flute's "what sounds" picture for `windJet`. */
const char* fluteHeadline (float jet) noexcept;
/** The partial the flute's jet speaks on (1 the note, 2 the octave), 0 while it hesitates. */
int flutePartial (float jet) noexcept;
/** The centre of the flute jet's response, as a harmonic ratio: 2.6 (short jet) down to 1. */
float fluteResponseCentre (float jet) noexcept;
/** The headline of the brass "lips · tube" picture for `windJet`. */
const char* brassHeadline (float jet) noexcept;
/** The breath-noise colour as the noise picture labels it: "450 Hz", "3.0 kHz", "14 kHz". */
juce::String noiseColourLabel (float hertz);
/** The partials the partials picture draws for a kind: closed pipes (flute kind 3) only odd ones. */
bool partialShown (bool brass, int kind, int partial) noexcept;
} // namespace WindPictureMath
