#pragma once

namespace Physique
{
/** The fade of a released guitar string that has gone quiet. Its loops keep the constant
    offset a pluck left in them for half a minute (the loss passes it almost whole), long after
    the vibration has died: once the swing about that offset has stayed under the floor for
    50 ms, the output fades out over `fadeSeconds` seconds and the string then counts as long
    silent, so that the voice ends. A plain value inside the string. Thread: audio. */
struct ReleaseFade
{
    /** The swing floor (full scale 1); 0 keeps every released string ringing on. */
    float quietThreshold = 0.00001f;
    float fadeSeconds = 0.02f;
    /** The fade's ramp (1 = none, 0 = faded out). */
    float fade = 1.0f;
    /** Samples of quiet so far. */
    int quietSamples = 0;

    /** No fade and no quiet counted (a note starts or the string is cleared). */
    void reset() noexcept
    {
        fade = 1.0f;
        quietSamples = 0;
    }
    /** The ramp's fall a sample at rate fe while it fades (0 otherwise). */
    float pas (float fe) const noexcept { return fade < 1.0f ? 1.0f / ((fadeSeconds < 0.001f ? 0.001f : fadeSeconds) * fe) : 0.0f; }
    /** Follows the swing (lowest to highest sample) of a string's output over one call of n
        samples (at most 32) at rate fe, while `relache`, and starts the fade once it has stayed
        under the floor for 50 ms. */
    void watch (bool relache, float bas, float haut, int n, float fe) noexcept
    {
        // The swing within one call leaves out the offset, which moves by far less over so few
        // samples; it reads a low partial short (a third of its height at 82 Hz), so the floor
        // stays 85 dB down there.
        if (! relache || n <= 0 || ! (quietThreshold > 0.0f) || haut - bas >= 2.0f * quietThreshold)
        {
            quietSamples = 0;
            return;
        }
        // 50 ms of quiet span four periods of the lowest open string (82 Hz), so that every
        // partial has shown its swing.
        quietSamples += n;
        if (fade >= 1.0f && quietSamples > (int) (0.05f * fe))
            fade = 1.0f - 1.0e-7f;
    }
};
} // namespace Physique
