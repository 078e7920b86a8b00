/*
 * Splits the phase into columns and, inside a column with a count above 1, records the first slice
 * while it plays and then replays it from the buffer. The column, the position in it and the slice
 * length persist across calls, so a step may span many blocks.
 */
#include "effects/beatslots/qel/ShaperRepeatStage.h"
#include "effects/beatslots/qel/ShaperCurve.h"
#include <algorithm>

namespace qel
{
void ShaperRepeatStage::freeze() noexcept
{
    if (! frozen)
    {
        // No column has index -1, so the first sample after thawing starts a new step.
        step = -1;
        pos = 0;
        recorded = 0;
    }
    frozen = true;
}

void ShaperRepeatStage::run (const ShaperSettings& s, int d, const float* phase, int n, float bpm, float sr, float* L, float* R) noexcept
{
    if (frozen) return;
    const int cols = std::clamp (s.repeatColumns, 1, kShaperColumns);
    float* bufL = buffer.get();
    float* bufR = bufL + kRing;
    for (int i = 0; i < n; ++i)
    {
        const int k = std::clamp ((int) (phase[i] * (float) cols), 0, cols - 1);
        const int count = s.repeatCounts[d][k];
        if (k != step)
        {
            const int reps = std::clamp (count, 1, 8);
            // Four beats at 120 bpm and 48 kHz last 96000 samples; with 4 columns and 2 repeats a
            // slice is 12000.
            const double len = divisionBeats (d) * 60.0 / bpm * sr / cols / reps;
            slice = (int) std::min (len, (double) kRing);
            step = k;
            pos = 0;
            recorded = 0;
        }
        // The lower limit on the slice also keeps the division below from dividing by zero.
        if (count <= 1 || slice < 32) { ++pos; continue; }
        float& l = L[i];
        float& r = R[i];
        const int q = pos / slice, rr = pos % slice;
        if (q == 0)
        {
            bufL[rr] = l; bufR[rr] = r;
            recorded = rr + 1;
        }
        else if (rr < recorded) { l = bufL[rr]; r = bufR[rr]; }
        else l = r = 0.0f;
        const float F = std::min ((float) slice * 0.25f, 0.002f * sr);
        if (F >= 1.0f)
        {
            float g = 1.0f;
            if ((float) rr < F) g = (float) rr / F;
            else if ((float) (slice - rr) < F) g = std::max (0.0f, (float) (slice - rr) / F);
            // The gain comes after the recording, so repeats are faded once and not twice.
            l *= g; r *= g;
        }
        ++pos;
    }
}
} // namespace qel
