/*
 * Records the input and reads it back at a speed that glides towards a target set by the stage's
 * value. Slowing down leaves the reader behind the writer, and once the target is back at full
 * speed a crossfade brings the sound to the live input.
 */
#include "effects/beatslots/qel/ShaperTapeStage.h"
#include "effects/beatslots/qel/ShaperDsp.h"
#include <algorithm>

namespace qel
{
void ShaperTapeStage::run (float* L, float* R, const float* value, int n, float depth, float tapeStart, float tapeStop,
                           float sr) noexcept
{
    float* ringL = ring.get();
    float* ringR = ringL + kRing;
    const float catchUp = smoothStep (0.03f, sr);
    for (int i = 0; i < n; ++i)
    {
        const float l = L[i], r = R[i];
        ringL[write & (kRing - 1)] = l;
        ringR[write & (kRing - 1)] = r;
        const float target = std::clamp (1.0f - (1.0f - value[i]) * depth, 0.0f, 1.0f);
        const float t = speed <= target ? tapeStart : tapeStop;
        // The time grows with the square of the setting: 0.3 passes 0.185 to smoothStep.
        speed += (target - speed) * smoothStep (2.0f * t * t + 0.005f, sr);
        read += speed;
        const double written = (double) write;
        if (written - read > 262140.0) read = written - 262140.0;
        read = std::min (read, written);
        // Below a quarter of full speed the level falls with the speed, so a stopped tape is
        // silent.
        const float g = std::min (4.0f * speed, 1.0f);
        float yl = ringAt (ringL, kRing, read) * g;
        float yr = ringAt (ringR, kRing, read) * g;
        if (target >= 0.999f && written - read > 4.0)
        {
            fade = std::min (1.0f, fade + catchUp);
            yl = fade * l + (1.0f - fade) * yl;
            yr = fade * r + (1.0f - fade) * yr;
            // The speed never exceeds 1, so the reader cannot catch up by itself; it jumps to the
            // writer when only live sound is heard.
            if (fade >= 1.0f) { read = written; fade = 0.0f; }
        }
        else
            fade = 0.0f;
        L[i] = yl; R[i] = yr;
        ++write;
    }
}
} // namespace qel
