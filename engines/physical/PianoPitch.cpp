/*
 * Builds the pitch of each sub-block by multiplying the note's frequency by the glide, the
 * stretch, the tuning and the vibrato, then bounding it. next moves the glide, the time and the
 * vibrato by a fixed 32 samples, so it has to run once per sub-block. A strike restarts time and
 * vibrato, while a legato glide leaves both running.
 */
#include "engines/physical/PianoPitch.h"
#include "engines/physical/Glisse.h"
#include "engines/physical/PianoNotes.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
void PianoPitch::strike (float from, float to, float glideMs, float rate) noexcept
{
    reglerGlisse (from, to, glideMs, 0.5f, rate, rapportGlisse, pasGlisse);
    temps = 0;
    phaseVibrato = 0;
}

void PianoPitch::glide (float from, float to, float glideMs, float rate) noexcept
{
    reglerGlisse (from, to, glideMs, 0.5f, rate, rapportGlisse, pasGlisse);
}

float PianoPitch::next (const ReglagesPiano& r, float frequence, float note, int modele, float sB, bool debut, float rate) noexcept
{
    constexpr float twoPi = 6.283185307179586f;
    avancerGlisse (rapportGlisse, pasGlisse);
    float f = rapportGlisse * frequence;
    f *= stretchMemo (PianoNotes::etirement (note, modele) * sB / 1200.0f, [] (float c) noexcept { return std::exp2 (c); });
    if (r.accordNote != 0.0f)
        f *= std::exp2 (r.accordNote / 1200.0f);
    if (! debut)
        temps += 32.0f / rate;
    if (r.vibDepth > 0.05f)
    {
        // The vibrato fades in over 0.3 s: with a delay of 0.5 s it reaches half depth at 0.65 s.
        // Its phase already turns during the delay.
        const float x = (temps - r.vibDelay) / 0.3f;
        const float fadeIn = x >= 0.0f ? (x <= 1.0f ? x : 1.0f) : 0.0f;
        const float rho = r.vibRate < 0.1f ? 0.1f : std::min (20.0f, r.vibRate);
        phaseVibrato += rho * twoPi * 32.0f / rate;
        if (phaseVibrato > twoPi)
            phaseVibrato -= twoPi;
        f *= std::exp2 (std::sin (phaseVibrato) * r.vibDepth * fadeIn / 1200.0f);
    }
    return f < 20.0f ? 20.0f : std::min (f, 0.3f * rate);
}
} // namespace Physique
