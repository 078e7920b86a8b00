#pragma once
#include "core/dsp/Biquad.h"
#include "engines/physical/Vecteur4.h"

namespace Physique
{
/** Constant-peak band-pass (b0, a1, a2 and its states y1, y2, x1, x2), the piano stages' noise
    filter: the shared section, designed with every centre held at 0.45 of the rate. */
struct PasseBande : PeakBandPassSection<float>
{
};

/** Up to four band-passes fed the same input, one a lane, each lane taking PasseBande's steps:
    loaded from the filters for a block and stored back after it. */
struct PeakBandPassLanes : PeakBandPassSection<v4>
{
    /** Takes the coefficients and states of the first count filters into lanes 0 .. count - 1.
        Thread: audio (one owner). */
    void load (PasseBande* const* f, int count) noexcept
    {
        for (int k = 0; k < count; ++k)
        {
            b0[k] = f[k]->b0; a1[k] = f[k]->a1; a2[k] = f[k]->a2;
            y1[k] = f[k]->y1; y2[k] = f[k]->y2; x1[k] = f[k]->x1; x2[k] = f[k]->x2;
        }
    }
    /** Writes the states of lanes 0 .. count - 1 back into the first count filters.
        Thread: audio (one owner). */
    void store (PasseBande* const* f, int count) const noexcept
    {
        for (int k = 0; k < count; ++k)
        {
            f[k]->y1 = y1[k]; f[k]->y2 = y2[k]; f[k]->x1 = x1[k]; f[k]->x2 = x2[k];
        }
    }
    /** One input sample through every lane. Thread: audio (one owner). */
    v4 process (float x) noexcept { return PeakBandPassSection<v4>::process (v4 { x, x, x, x }); }
};
} // namespace Physique
