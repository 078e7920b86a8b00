#pragma once
#include <juce_core/juce_core.h>

/** The quantities the SAX page's reed, throat and breath pictures draw, from live parameter
    values. Pure functions of their arguments. Thread: any. */
namespace SaxViewMath
{
/** The bite the slide gives now: clamp (bite + (timbre - 0.5) * slideBite, 0, 1). */
float biteNow (float bite, float slideBite, float timbre) noexcept;
/** The reed opening: clamp (1 - 0.6 * bite now - 0.4 * stiffness, 0, 1). */
float reedOpening (float stiff, float biteNow) noexcept;
/** The reed gap: 0.3 (pinched shut) to 0.7 (fully open). */
float reedGap (float opening) noexcept;
/** The air flow through a reed of gap `gap` under pressure q: positive from 0.15 until the
    reed shuts at 1.15, pushed back (negative) below 0.15. */
float reedFlow (float q, float gap) noexcept;
/** The pressure on the reed that breath level b (0..1) gives: 0.57 to 1.05. */
float breathPressure (float breathNow) noexcept;
/** The words under the reed curve for an opening. */
const char* reedCaption (float opening) noexcept;

/** The growl now: clamp (growl + pressure * pressGrowl, 0, 1). */
float growlNow (float growl, float pressGrowl, float pressure) noexcept;
/** The words under the throat picture: a clean tone below 0.01, else the growl rate in whole Hz. */
juce::String throatCaption (float growlNow, float rateHz);
/** The edge distance factor at time t (s) for growl g at r Hz: 1 + 0.45 g sin (2 pi r t). */
float throatSwell (float growlNow, float rateHz, float t) noexcept;

/** The spans the breath picture draws: the attack (3 x attack, at most 0.25 s) and the release
    (3 x release, at most 0.3 s, ending at 0.8 s). */
float attackSpan (float attackSeconds) noexcept;
float releaseSpan (float releaseSeconds) noexcept;
/** The level full pressure reaches: min (1, breath + (1 - breath) * press). */
float pressureCeiling (float breath, float press) noexcept;
/** The words under the breath picture. */
juce::String breathCaption (float breath, float press, float breathNow);
} // namespace SaxViewMath
