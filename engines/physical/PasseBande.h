#pragma once
#include "engines/physical/Vecteur4.h"

namespace Physique
{
/** Constant-peak band-pass (b0, a1, a2 and its states), the piano stages' noise filter. */
struct PasseBande
{
    float b0 = 0, a1 = 0, a2 = 0, y1 = 0, y2 = 0, x1 = 0, x2 = 0;

    /** Coefficients for a centre fc (held at 0.45 of the rate) and a quality q; states untouched. */
    void regler (float fc, float q, float sampleRate) noexcept;
    void effacer() noexcept { y1 = y2 = x1 = x2 = 0.0f; }
    float operator() (float x) noexcept
    {
        const float y = b0 * (x - x2) - a1 * y1 - a2 * y2;
        x2 = x1; x1 = x; y2 = y1; y1 = y;
        return y;
    }
};

/** Up to four band-passes fed the same input, one a lane, each lane taking PasseBande's steps:
    loaded from the filters for a block and stored back after it. */
struct PasseBandes
{
    v4 b0 {}, a1 {}, a2 {}, y1 {}, y2 {}, x1 {}, x2 {};

    void charger (PasseBande* const* f, int nb) noexcept
    {
        for (int k = 0; k < nb; ++k)
        {
            b0[k] = f[k]->b0; a1[k] = f[k]->a1; a2[k] = f[k]->a2;
            y1[k] = f[k]->y1; y2[k] = f[k]->y2; x1[k] = f[k]->x1; x2[k] = f[k]->x2;
        }
    }
    void ranger (PasseBande* const* f, int nb) const noexcept
    {
        for (int k = 0; k < nb; ++k)
        {
            f[k]->y1 = y1[k]; f[k]->y2 = y2[k]; f[k]->x1 = x1[k]; f[k]->x2 = x2[k];
        }
    }
    v4 operator() (float x) noexcept
    {
        const v4 xv = { x, x, x, x };
        const v4 y = b0 * (xv - x2) - a1 * y1 - a2 * y2;
        x2 = x1; x1 = xv; y2 = y1; y1 = y;
        return y;
    }
};
} // namespace Physique
