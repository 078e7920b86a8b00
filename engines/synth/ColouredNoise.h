#pragma once

/** White, pink and brown noise from a stream of white values. Thread: audio (owner only). */
struct ColouredNoise
{
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;  ///< pink filter
    float brown = 0.0f;                     ///< brown integrator

    /** Colour 1 pink, 2 brown, any other value white. Thread: audio. */
    inline float next (float w, int colour) noexcept
    {
        if (colour == 2)
        {
            brown = (0.02f * w + brown) / 1.02f;
            return 3.5f * brown;
        }
        if (colour == 1)
        {
            b0 = 0.99765f * b0 + 0.099046f * w;
            b1 = 0.963f * b1 + 0.2965164f * w;
            b2 = 0.57f * b2 + 1.0526913f * w;
            return 0.25f * (b0 + b1 + b2 + 0.1848f * w);
        }
        return w;
    }
};
