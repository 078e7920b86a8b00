#pragma once
#include <cmath>

namespace Physique
{
/** A blown note's vibrato: a sine on the pitch and, a little, on the breath, faded in after a
    delay from the note's start. A plain value inside the tube. Thread: audio (one owner). */
class WindVibrato
{
public:
    /** `breathShare`: the breath's swing per cent of pitch depth. */
    explicit WindVibrato (float breathShare = 0.003f) noexcept : breathShare (breathShare) {}
    /** The note's start: the delay and the phase begin again. */
    void restart() noexcept { tempsVibrato = phaseVibrato = 0.0f; }
    /** One control step of 32 samples at rate sr with depth (cents; off at or under 0.05), rate
        (Hz) and delay (s): the pitch factor. */
    float step (float vibDepth, float vibRate, float vibDelay, float sr) noexcept
    {
        tempsVibrato += 32.0f / sr;
        if (vibDepth > 0.05f)
        {
            constexpr float twoPi = 2.0f * 3.14159265358979323846f;
            phaseVibrato += twoPi * 32.0f * (vibRate >= 0.1f ? (vibRate <= 20.0f ? vibRate : 20.0f) : 0.1f) / sr;
            if (phaseVibrato > twoPi)
                phaseVibrato -= twoPi;
            const float t = (tempsVibrato - vibDelay) / 0.3f;
            const float fadeIn = t >= 0.0f ? (t <= 1.0f ? t : 1.0f) : 0.0f;
            const float s = std::sin (phaseVibrato);
            souffleVibrato = breathShare * vibDepth * fadeIn * s;
            return std::exp2 (vibDepth * fadeIn * s / 1200.0f);
        }
        souffleVibrato = 0.0f;
        return 1.0f;
    }
    /** Seconds since the note started, by control steps. */
    float time() const noexcept { return tempsVibrato; }
    /** The breath's share of the vibrato at the current step. */
    float breath() const noexcept { return souffleVibrato; }

private:
    float breathShare;
    float tempsVibrato = 0.0f, phaseVibrato = 0.0f, souffleVibrato = 0.0f;
};
} // namespace Physique
