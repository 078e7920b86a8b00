/*
 * Builds early reflections by writing a width-adjusted stereo pair into two circular delay lines
 * and summing seven taps from each. prepare sizes the lines, design then sets delays and gains
 * within that size, and run needs both. The write position carries over between calls, so
 * consecutive blocks join without a gap.
 */
#include "engines/physical/EarlyReflections.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
// The first seven taps read line A and the last seven line B; the differing times and signs keep
// the two sides from matching.
constexpr float tapsMs[14] = { 2, 3, 5.6f, 10, 13, 15, 16.5f, 2.5f, 4.9f, 6, 8, 10.5f, 12.4f, 13.7f };
constexpr float tapsGain[14] = { 0.55f, -0.45f, 0.38f, 0.32f, -0.27f, 0.22f, 0.18f, -0.5f, 0.48f, 0.36f, -0.3f, 0.28f, 0.21f, -0.17f };
} // namespace

// lp must be a power of two, since lp - 1 serves as the mask that wraps positions.
void EarlyReflections::prepare (int lp)
{
    // Three more samples past the end repeat the first three, so four in a row read across the end.
    for (auto& l : lignesPrecoces)
        l.assign ((size_t) lp + 3, 0.0f);
    masquePrecoce = lp - 1;
}

void EarlyReflections::clear() noexcept
{
    for (auto& l : lignesPrecoces)
        std::fill (l.begin(), l.end(), 0.0f);
    ecriturePrecoce = 0;
    etatsPrecoces[0] = etatsPrecoces[1] = 0;
}

void EarlyReflections::design (float m, float sr) noexcept
{
    const float a = 0.7f * m + 0.5f, dm = 0.5f * m + 0.8f;
    float squares = 0;
    for (int k = 0; k < 14; ++k)
    {
        // A 10 ms tap at m = 0.4 and 48 kHz comes to about 480 samples. The cap of masquePrecoce -
        // 1 also leaves run a stretch of at least two samples, so its loop always advances.
        retardsPrecoces[k] = std::min (std::max (1, (int) (tapsMs[k] * dm * 0.001f * sr)), masquePrecoce - 1);
        gainsPrecoces[k] = tapsGain[k] * a * 0.7f;
        if (k < 7)
            squares += gainsPrecoces[k] * gainsPrecoces[k];
    }
    // Falls as the taps get louder, to offset the level they add: about 0.946 at m = 0. Only line
    // A's taps are counted, and run does not apply the factor itself.
    normePrecoce = 1.0f / std::sqrt (1.0f + 1.06f * squares);
}

// The reflections only delay A and B: A and B of a stretch go into their lines first, then each
// sample's taps are summed in tap order, four samples side by side. A stretch is short enough
// that the longest tap still finds its sample in the line.
PHYSIQUE_AVX2_OU_SIMPLE void EarlyReflections::run (const float* equalisedL, const float* equalisedR, float largeur, int m, float* As,
                                                    float* Bs, float* tAs, float* tBs) noexcept
{
    float* const lineA = lignesPrecoces[0].data();
    float* const lineB = lignesPrecoces[1].data();
    // With a line of 1024 and a longest delay of 800, a stretch is 224 samples; one more would
    // overwrite the oldest sample the first output still needs.
    const int earlyStep = masquePrecoce + 1 - *std::max_element (retardsPrecoces, retardsPrecoces + 14);
    const auto load4 = [] (const float* x) noexcept { v4 v; __builtin_memcpy (&v, x, sizeof (v)); return v; };
    for (int i0 = 0; i0 < m; i0 += earlyStep)
    {
        const int stretchEnd = std::min (m, i0 + earlyStep);
        for (int i = i0; i < stretchEnd; ++i)
        {
            const float eL = equalisedL[i], eR = equalisedR[i];
            // largeur scales only the difference between the channels: 0 makes A and B equal, 1
            // keeps the input's width.
            const float mid = 0.5f * (eL + eR), side = 0.5f * (eL - eR) * largeur;
            const float A = mid + side, B = mid - side;
            As[i] = A;
            Bs[i] = B;
            const int q = (ecriturePrecoce + i - i0) & masquePrecoce;
            lineA[q] = A;
            lineB[q] = B;
            // Keeps the three repeated samples past the end current; otherwise a four-sample read
            // starting near the end would pick up old values.
            if (q < 3)
            {
                lineA[q + masquePrecoce + 1] = A;
                lineB[q + masquePrecoce + 1] = B;
            }
        }
        int i = i0;
        for (; i + 4 <= stretchEnd; i += 4)
        {
            // Only the start of each group is masked, the repeated samples covering the wrap.
            // Delays shorter than four read samples of this same group, which is why the whole
            // stretch is written beforehand.
            const int w = ecriturePrecoce + i - i0;
            v4 tA {}, tB {};
#pragma GCC unroll 7
            for (int k = 0; k < 7; ++k)
                tA += gainsPrecoces[k] * load4 (lineA + ((w - retardsPrecoces[k]) & masquePrecoce));
#pragma GCC unroll 7
            for (int k = 7; k < 14; ++k)
                tB += gainsPrecoces[k] * load4 (lineB + ((w - retardsPrecoces[k]) & masquePrecoce));
            __builtin_memcpy (tAs + i, &tA, sizeof (v4));
            __builtin_memcpy (tBs + i, &tB, sizeof (v4));
        }
        // The up to three samples left over are summed singly.
        for (; i < stretchEnd; ++i)
        {
            const int w = ecriturePrecoce + i - i0;
            float tA = 0, tB = 0;
            for (int k = 0; k < 7; ++k)
                tA += gainsPrecoces[k] * lineA[(w - retardsPrecoces[k]) & masquePrecoce];
            for (int k = 7; k < 14; ++k)
                tB += gainsPrecoces[k] * lineB[(w - retardsPrecoces[k]) & masquePrecoce];
            tAs[i] = tA;
            tBs[i] = tB;
        }
        // Advanced once per stretch, so every position above is an offset from the stretch's
        // start.
        ecriturePrecoce = (ecriturePrecoce + stretchEnd - i0) & masquePrecoce;
    }
}
} // namespace Physique
