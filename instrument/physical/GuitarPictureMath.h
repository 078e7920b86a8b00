#pragma once
#include <juce_core/juce_core.h>

/** The quantities the GUITAR page's framed pictures draw (the string over time, its partials,
    what the body adds), from parameter values. Pure functions of their arguments. Thread: any. */
namespace GuitarPictureMath
{
/** The string's ring time: 0.3 x 100^decay s (decay clamped to 0..1): 0.3 s to 30 s. */
float ringTime (float decay) noexcept;
/** The time span the OVER TIME picture shows: 1 s while 0.6 T is under 1 s, else 0.6 T up to 12 s. */
float shownSpan (float ringTime) noexcept;
/** The ring time of the highs: T x (0.6 - 0.5 x damping). */
float highsRingTime (float ringTime, float damping) noexcept;
/** The knock: falls 60 dB over 0.6 T. */
float knock (float t, float ringTime) noexcept;
/** The note's envelope at t (0..1, exactly 1 at 0): knock and song mixed by the pull angle,
    swelled by the beating. */
float noteEnvelope (float t, float ringTime, float angle, float beat) noexcept;

/** Where partial n of a string of stiffness `stiff` sits, as a ratio to the fundamental:
    n sqrt (1 + B n^2) / sqrt (1 + B) with B = 0.016 stiff^2. */
float stretchedRatio (int n, float stiff) noexcept;
/** The height (0..1) of partial n's bar: a gentle fall, the comb of the pluck position and the
    damping of the highs. */
float partialHeight (int n, float position, float damping) noexcept;
/** The end-view caption for a pull angle. */
const char* angleCaption (float angle) noexcept;

/** The body's size factor: 2^((0.5 - size) x 0.8) (a bigger box, lower modes). */
float bodySizeFactor (float size) noexcept;
/** The amplitude (1 = the dry string) the body gives at f Hz for body kind `body` (rounded;
    other than 1..3: classical), with SIZE, AIR, TOP and MIX. */
float bodyResponse (float hz, int body, float size, float air, float top, float mix) noexcept;
} // namespace GuitarPictureMath
