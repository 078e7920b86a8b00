#pragma once
#include "engines/physical/Pickup.h"
#include "engines/physical/Reglages.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
/** The electric piano's pickup under the objects body: where it sits by the key (distance and
    offset, a little irregular from key to key), how the strike's force scales it, and its states
    for objects A and B with the hollow voicing's filter. Thread: audio (inside its body). */
class BodyPickup
{
public:
    /** What holds for a block: the magnet's share m with its distance, offset and filter
        coefficients, the shaping for gain k and its square root. */
    struct Block
    {
        float m = 0, d = 0, o = 0, c1 = 0, c2 = 0, k = 1, racine = 1;
        FormeMicro forme;
    };

    void reset() noexcept { previousA = previousB = magnetA = magnetB = notchY1 = notchY2 = 0; }

    /** A note at frequency f, strike J and hammer force: the pickup's place by key and its scale. */
    void placer (float f, float J, float forceMarteau) noexcept;
    /** The hollow voicing's filter for the sub-block at frequency f. */
    void accorder (float f, float sr) noexcept
    {
        constexpr float twoPi = 6.28318530717958647692f;
        float fc = 0.7f * f;
        if (fc < 20.0f) fc = 20.0f;
        fc = std::min (fc, 0.2f * sr);
        notchCoef = 1.0f - std::exp (-twoPi * fc / sr);
    }
    /** The magnet's extra damping and the low keys' longer bar decay. */
    float amortissement() const noexcept { return aimantAmortissement; }
    float bassFactor() const noexcept { return graveFacteur; }

    /** The block's values at the note's frequency; `plainBlock` (no pickup playing) leaves them plain. */
    template <bool plainBlock>
    Block bloc (const Reglages& r, float frequence, float sr) const noexcept
    {
        constexpr float twoPi = 6.28318530717958647692f;
        Block b;
        b.m = std::min (std::max (r.epMagnet, 0.0f), 1.0f);
        if (! plainBlock && b.m > 0.0f)
        {
            b.d = microDistance * 1.1f * microEchelle * std::exp2 ((r.pickupBark - 0.3f) * 2.0f);
            b.o = std::clamp (std::exp2 ((r.pickupVoicing - 0.3f) * 1.5f) * microDecalage, 0.05f, 3.0f);
            const float fc = std::min (std::max (frequence, 20.0f) * 3.0f, 0.45f * sr);
            const float q = frequence / fc;
            b.c1 = 1.0f / (twoPi * fc / sr + 1.0f);
            const float o = b.o;
            b.c2 = 1.35f * aimantGain / ((2.0f * o / ((o * o + 1.0f) * (o * o + 1.0f))) * b.d * q / std::sqrt (q * q + 1.0f));
        }
        b.k = 12.0f * r.pickupBark * r.pickupBark + 1.0f;
        b.forme = plainBlock ? FormeMicro {} : formeMicro (r, b.k);
        b.racine = plainBlock ? 1.0f : std::sqrt (b.k);
        return b;
    }

    /** One sample of objects A and B through the pickup (with the hollow voicing on A). */
    __attribute__ ((always_inline)) void traiter (float& outA, float& outB, const Reglages& r, const Block& b) noexcept
    {
        float notch = 0.0f;
        if (r.epHollow > 0.001f)
        {
            const float h = std::sqrt (outA * outA + 1e-6f) - 0.001f;
            const float s1 = h - notchY1;
            const float s2 = s1 - notchY2;
            notchY1 += s1 * notchCoef;
            notchY2 += s2 * notchCoef;
            notch = 2.4f * s2;
        }
        outA = micro (outA, previousA, magnetA, r, b.forme, true, b.m, b.d, b.o, b.c1, b.c2);
        // A silent object B with a settled pickup gives exactly 0: its shaping is skipped.
        if (outB != 0.0f || previousB != 0.0f || magnetB != 0.0f)
            outB = micro (outB, previousB, magnetB, r, b.forme, true, b.m, b.d, b.o, b.c1, b.c2);
        if (r.epHollow > 0.001f)
        {
            const float hm = std::min (r.epHollow, 1.0f) * 0.9f;
            const float u = notch * b.k;
            outA = (hm * 2.2f * (1.0f - hm) + 1.0f) * ((1.0f - hm) * outA + hm * (u / std::sqrt (u * u + 1.0f)) / b.racine);
        }
    }

private:
    float graveFacteur = 1, aimantGain = 1, aimantAmortissement = 0, microDistance = 1, microDecalage = 0.45f, microEchelle = 1;
    float previousA = 0, previousB = 0, magnetA = 0, magnetB = 0, notchY1 = 0, notchY2 = 0, notchCoef = 0.1f;
};
} // namespace Physique
