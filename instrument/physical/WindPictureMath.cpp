/*
 * Maps wind parameters to picture sizes, headlines and labels through fixed thresholds, each
 * function standing alone.
 */
#include "instrument/physical/WindPictureMath.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace WindPictureMath
{
// Logarithmic, so short times stay distinguishable: 0 s gives 0.06 and 1 s about 0.25.
float envelopeShare (float seconds) noexcept { return std::clamp (0.06f + 0.12f * std::log10 (1.0f + 40.0f * seconds), 0.04f, 0.3f); }

const char* fluteHeadline (float jet) noexcept
{
    if (jet >= 0.6f)
        return "THE NOTE";
    return jet >= 0.35f ? "IT HESITATES" : "THE OCTAVE";
}

// Uses the same limits as fluteHeadline, 0.35 and 0.6, so picture and headline agree; change them
// together.
int flutePartial (float jet) noexcept { return jet >= 0.6f ? 1 : jet < 0.35f ? 2 : 0; }

float fluteResponseCentre (float jet) noexcept { return 2.6f - 1.6f * std::clamp ((jet - 0.1f) / 0.6f, 0.0f, 1.0f); }

const char* brassHeadline (float jet) noexcept
{
    if (jet < 0.35f)
        return "UNDER THE NOTE";
    return jet > 0.65f ? "OVER THE NOTE" : "ON THE NOTE";
}

juce::String noiseColourLabel (float hz)
{
    if (hz < 1000.0f)
        return juce::String (juce::roundToInt (hz)) + " Hz";
    if (hz < 10000.0f)
        return juce::String (hz / 1000.0f, 1) + " kHz";
    char texte[32];
    // %g drops trailing zeros: 14000 gives "14", 12500 gives "12.5".
    std::snprintf (texte, sizeof (texte), "%g", (double) hz / 1000.0);
    return juce::String (texte) + " kHz";
}

bool partialShown (bool brass, int kind, int partial) noexcept { return brass || kind != 3 || partial % 2 == 1; }
} // namespace WindPictureMath
