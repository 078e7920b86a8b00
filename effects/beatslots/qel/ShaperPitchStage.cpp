/*
 * Records the input into a ring and reads it back at a rate set by the stage's value, then blends
 * the result over the input. Band 1 moves one reader through the ring and slows it near the ring's
 * limits; the other bands crossfade two grains half a window apart. Ring, write position and
 * reader state carry over between calls.
 */
#include "effects/beatslots/qel/ShaperPitchStage.h"
#include "effects/beatslots/qel/ShaperDsp.h"
#include <algorithm>
#include <cmath>

namespace qel
{
void ShaperPitchStage::run (float* L, float* R, const float* value, int n, float depth, int band) noexcept
{
    float* ringL = ring.get();
    float* ringR = ringL + kRing;
    const int W = std::clamp (grainWindow, 64, 16384);
    const double piOverW = 3.141592653589793 / W;
    for (int i = 0; i < n; ++i)
    {
        float& l = L[i];
        float& r = R[i];
        ringL[write & (kRing - 1)] = l;
        ringR[write & (kRing - 1)] = r;
        ++write;
        const double w = (double) write;
        const float semis = (value[i] - 0.5f) * 2.0f * depth * 12.0f;
        // The shifted sound fades in between 0.05 and 0.35 semitones, so passing through the
        // centre makes no click.
        const float k = std::clamp ((std::abs (semis) - 0.05f) / 0.3f, 0.0f, 1.0f);
        if (k <= 0.0f)
        {
            // Without a shift the reader is put back at its starting distance, so the next shift
            // begins with room on both sides.
            read = band == 1 ? w - 1024.0 : w - W;
            grainOffset = 0.0;
            continue;
        }
        const double ratio = std::exp2 (semis / 12.0);
        float shL, shR;
        if (band == 1)
        {
            const double distance = w - read;
            const double room = ratio > 1.0 ? distance - 2.0 : 32764.0 - distance;
            // Within 4096 samples of the limit the rate bends towards 1: at ratio 2 with 2048
            // samples of room the reader moves 1.5 per sample.
            const double rr = room < 4096.0 ? 1.0 + (ratio - 1.0) * std::max (0.0, room / 4096.0) : ratio;
            read += rr;
            if (w - read < 2.0) read = w - 2.0;
            else if (w - read > 32764.0) read = w - 32764.0;
            shL = ringAt (ringL, kRing, read);
            shR = ringAt (ringR, kRing, read);
        }
        else
        {
            // The base already moves one sample per sample, so only ratio - 1 is added; the wrap's
            // jump falls where this grain's window is zero.
            double g = grainOffset + ratio - 1.0;
            g -= std::floor (g / W) * W;
            grainOffset = g;
            double g2 = g + W * 0.5;
            if (g2 >= W) g2 -= W;
            const double base = w - W - 2.0;
            // The second grain is half a window on: its sin^2 window is the first one's cos^2.
            const double s1 = std::sin (piOverW * g);
            const float w1 = (float) (s1 * s1);
            const float w2 = (float) (1.0 - s1 * s1);
            shL = w1 * ringAt (ringL, kRing, base + g) + w2 * ringAt (ringL, kRing, base + g2);
            shR = w1 * ringAt (ringR, kRing, base + g) + w2 * ringAt (ringR, kRing, base + g2);
        }
        l += k * (shL - l);
        r += k * (shR - r);
    }
}
} // namespace qel
