/*
 * Records the input all the time, whatever the value, so that reversed sound is ready when the
 * gate opens, and crossfades between the input and the previous span read backwards.
 */
#include "effects/beatslots/qel/ShaperReverseStage.h"
#include "effects/beatslots/qel/ShaperCurve.h"
#include "effects/beatslots/qel/ShaperDsp.h"
#include <algorithm>

namespace qel
{
void ShaperReverseStage::run (const float* value, int d, int n, float bpm, float sr, float* L, float* R) noexcept
{
    float* ringL = ring.get();
    float* ringR = ringL + kRing;
    const int span = std::clamp ((int) (divisionBeats (d) * 60.0 / bpm * sr), 64, 131072);
    const float step = smoothStep (0.003f, sr);
    for (int i = 0; i < n; ++i)
    {
        const int w = write;
        ringL[w & (kRing - 1)] = L[i];
        ringR[w & (kRing - 1)] = R[i];
        // With a span of 100, sample 200 reads 199 and sample 299 reads 100. The span limit of
        // half the ring keeps the farthest read from being overwritten.
        const int at = (w - 2 * (w % span) - 1) & (kRing - 1);
        const float gate = value[i] >= 0.5f ? 1.0f : 0.0f;
        fade += (gate - fade) * step;
        L[i] = fade * ringL[at] + (1.0f - fade) * L[i];
        R[i] = fade * ringR[at] + (1.0f - fade) * R[i];
        ++write;
    }
}
} // namespace qel
