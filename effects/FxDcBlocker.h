#pragma once
#include <cmath>

/** A first-order high-pass at a few hertz that takes out the offset a non-linear or rectifying
    stage leaves: y[n] = x[n] - x[n-1] + pole y[n-1]. Thread: audio (prepare: any); none allocates. */
struct FxDcBlocker
{
    float pole = 0.9995f;
    float x1 = 0.0f, y1 = 0.0f;

    /** Sets the corner (hertz) for a rate; a rate that is not positive keeps the last pole. */
    void prepare (double sampleRate, double cornerHz = 8.0) noexcept
    {
        if (sampleRate > 0.0)
            pole = (float) std::exp (-6.283185307179586 * cornerHz / sampleRate);
    }

    void reset() noexcept { x1 = y1 = 0.0f; }

    float process (float x) noexcept
    {
        const float y = x - x1 + pole * y1;
        if (! std::isfinite (y))
        {
            reset();
            return 0.0f;
        }
        x1 = x;
        y1 = std::abs (y) > 1.0e-20f ? y : 0.0f;
        return y1;
    }
};
