/*
 * Writes each input sample to a ring and adds back a copy read a varying distance behind it, so a
 * moving value sweeps the delay.
 */
#include "effects/beatslots/qel/ShaperFlangerStage.h"
#include "effects/beatslots/qel/ShaperDsp.h"
#include <algorithm>

namespace qel
{
void ShaperFlangerStage::clear() noexcept { std::fill (ring.get(), ring.get() + 2 * kRing, 0.0f); }

void ShaperFlangerStage::run (const float* value, int n, float depth, float sr, float* L, float* R) noexcept
{
    float* ringL = ring.get();
    float* ringR = ringL + kRing;
    // At 48 kHz this is 576 samples; the cap of 4094 keeps the read within the 4096-sample ring at
    // very high rates.
    const float maxDelay = std::min (0.012f * sr, 4094.0f);
    for (int i = 0; i < n; ++i)
    {
        const float D = std::max (1.0f, value[i] * depth * maxDelay);
        const int w = write & (kRing - 1);
        ringL[w] = L[i]; ringR[w] = R[i];
        ++write;
        const double at = (double) w - D;
        L[i] = (ringAt (ringL, kRing, at) + L[i]) * 0.7f;
        R[i] = (ringAt (ringR, kRing, at) + R[i]) * 0.7f;
    }
}
} // namespace qel
