#pragma once

namespace Physique
{
/** The accent of the piano hammer's force on the strings: the force plus its change since the
    last sample, scaled more in the low keys. A plain value inside the piano. Thread: audio. */
class HammerAccent
{
public:
    /** A strike of key k. */
    void strike (float k) noexcept
    {
        const float x = (70.0f - k) / 45.0f;
        gain = 8.0f * (x >= 0.0f ? (x <= 1.0f ? x : 1.0f) : 0.0f);
        precedente = 0;
    }
    /** The accented force of the next sample under the hammer's force Fs. */
    __attribute__ ((always_inline)) float next (float Fs) noexcept
    {
        const float Fe = Fs + (Fs - precedente) * gain;
        precedente = Fs;
        return Fe;
    }
    /** No change is left to accent. */
    bool resting() const noexcept { return precedente == 0.0f; }

private:
    float gain = 0, precedente = 0;
};
} // namespace Physique
