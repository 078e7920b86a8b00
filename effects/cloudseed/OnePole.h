#pragma once
#include <cmath>

namespace Cloudseed
{
/** Coefficients of the reverb's one-pole filters for a cutoff at a rate: a cutoff at or above
    half the rate is replaced (and kept) as 0.499 x the rate. Thread: any. */
inline void onePoleCoefficients (float& cutoffHz, int sampleRate, float& a, float& b) noexcept
{
    const double fs = sampleRate > 0 ? sampleRate : 48000;
    if (cutoffHz >= fs * 0.5)
        cutoffHz = (float) (0.499 * fs);
    const double c = std::cos (2.0 * 3.14159265358979323846 * cutoffHz / fs);
    const double y = 2.0 - c;
    b = (float) (y - std::sqrt (y * y - 1.0));
    a = 1.0f - b;
}

/** One-pole low-pass; an exact-zero input with a tiny memory settles to exact zero. Thread: audio. */
struct Lp1
{
    int sampleRate = 48000;
    float a = 1.0f, b = 0.0f, cutoffHz = 1000.0f, memory = 0.0f;

    void setCutoff (float hz) noexcept { cutoffHz = hz; onePoleCoefficients (cutoffHz, sampleRate, a, b); }
    void clear() noexcept { memory = 0.0f; }

    void process (float* x, int n) noexcept
    {
        float m = memory;
        for (int i = 0; i < n; ++i)
        {
            if (x[i] == 0.0f && m < 1.0e-7f)
                m = 0.0f;
            else
                m = a * x[i] + b * m;
            x[i] = m;
        }
        memory = m;
    }
};

/** One-pole high-pass (input minus a one-pole low-pass of it); an exact-zero input with a tiny
    memory gives exact zero and leaves the memory as it is. Thread: audio. */
struct Hp1
{
    int sampleRate = 48000;
    float a = 1.0f, b = 0.0f, memory = 0.0f, cutoffHz = 20.0f, output = 0.0f;

    void setCutoff (float hz) noexcept { cutoffHz = hz; onePoleCoefficients (cutoffHz, sampleRate, a, b); }
    void clear() noexcept { memory = 0.0f; output = 0.0f; }

    void process (float* x, int n) noexcept
    {
        float m = memory, o = output;
        for (int i = 0; i < n; ++i)
        {
            if (x[i] == 0.0f && m < 1.0e-6f)
                o = 0.0f;
            else
            {
                m = b * m + a * x[i];
                o = x[i] - m;
            }
            x[i] = o;
        }
        memory = m;
        output = o;
    }
};
} // namespace Cloudseed
