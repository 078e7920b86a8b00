/*
 * Stateless formulas for three pictures, meant to be chained. A bite from biteNow goes into
 * reedOpening, whose result sets both reedGap and reedCaption, and that gap scales the curve of
 * reedFlow. In the same way growlNow supplies the growl that throatCaption and throatSwell take.
 */
#include "instrument/physical/SaxViewMath.h"
#include <algorithm>
#include <cmath>

namespace SaxViewMath
{
float biteNow (float bite, float slideBite, float timbre) noexcept { return std::clamp (bite + (timbre - 0.5f) * slideBite, 0.0f, 1.0f); }

float reedOpening (float stiff, float biteNow) noexcept { return std::clamp (1.0f - 0.6f * biteNow - 0.4f * stiff, 0.0f, 1.0f); }

float reedGap (float opening) noexcept { return 0.3f + 0.4f * opening; }

float reedFlow (float q, float gap) noexcept
{
    // Pressure above the 0.15 threshold; both branches below reach 0 at d = 0, so the curve has no
    // jump there.
    const float d = q - 0.15f;
    if (d >= 1.0f)
        return 0.0f;
    // With q = 0.4 and gap 0.5, d is 0.25 and the flow is 0.5 * 0.75 * 0.5 = 0.1875.
    if (d >= 0.0f)
        return gap * (1.0f - d) * std::sqrt (d);
    // Here d is negative, so the root takes -d; std::sqrt (d) would give NaN.
    return -gap * (1.0f - d) * std::sqrt (-d);
}

float breathPressure (float breathNow) noexcept { return 0.57f + 0.48f * breathNow; }

const char* reedCaption (float opening) noexcept
{
    if (opening > 0.66f)
        return "open reed: big, round, easy";
    if (opening > 0.33f)
        return "a medium reed";
    return "pinched reed: thin, edgy";
}

float growlNow (float growl, float pressGrowl, float pressure) noexcept { return std::clamp (growl + pressure * pressGrowl, 0.0f, 1.0f); }

juce::String throatCaption (float growlNow, float rateHz)
{
    if (growlNow < 0.01f)
        return "GROWL at 0: a clean tone";
    return "the throat hums at " + juce::String ((int) std::nearbyint (rateHz)) + " Hz";
}

float throatSwell (float growlNow, float rateHz, float t) noexcept
{
    // At full growl the factor swings between 0.55 and 1.45, so it stays positive.
    return 1.0f + 0.45f * growlNow * std::sin (2.0f * juce::MathConstants<float>::pi * rateHz * t);
}

float attackSpan (float attackSeconds) noexcept { return std::min (3.0f * attackSeconds, 0.25f); }

float releaseSpan (float releaseSeconds) noexcept { return std::min (3.0f * releaseSeconds, 0.3f); }

float pressureCeiling (float breath, float press) noexcept { return std::min (1.0f, breath + (1.0f - breath) * press); }

juce::String breathCaption (float breath, float press, float breathNow)
{
    if (breath < 0.01f && press > 0.01f)
        return "LEVEL at 0: only pressure blows";
    return "breath now " + juce::String (breathNow, 2);
}
} // namespace SaxViewMath
