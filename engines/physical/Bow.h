#pragma once
#include "engines/physical/PeakBandPass.h"
#include "engines/physical/Reglages.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Physique
{
/** The bow of the objects body: its envelope, the strike's accent, the grain of the hair and the
    strokes changing direction. It draws from the body's random generator, handed in, in the order
    the body plays. Thread: audio (inside its body). */
class Bow
{
public:
    /** What holds for a block: the friction curve's steepness F, the accent's factor and the
        envelope's steps. */
    struct Block
    {
        float F, accentFactor, pas, releaseStep;
    };

    void reset() noexcept
    {
        enveloppe = 0;
        accent = grain = coupPosition = 0;
        coupValeur = 1;
        coupPhase = -1;
    }

    /** A note with strike J: the accent, and a first stroke of a length drawn from `alea`. */
    void demarrer (const Reglages& r, float J, uint32_t& alea) noexcept
    {
        accent = J * std::min (std::max (r.bowAccent, 0.0f), 1.0f);
        coupPosition = 0.0f;
        coupValeur = 1.0f;
        coupPhase = -1.0f;
        coupDuree = (aleaSigne (alea) * 0.12f + 1.0f) * std::max (r.bowStroke, 0.2f);
    }

    /** The block's values for n samples; the accent decays over the block. */
    Block bloc (const Reglages& r, int n, float sr) noexcept
    {
        const float a0 = accent;
        const float somme = r.bowForce + 0.5f * a0;
        Block b;
        b.F = somme < 0.0f ? 5.0f : 5.0f - 4.0f * std::min (somme, 1.0f);
        b.accentFactor = 1.0f + 1.5f * a0;
        b.pas = 1.0f / std::max (r.bowAttack * sr, 1.0f);
        b.releaseStep = 1.0f / std::max (r.bowRelease * sr, 1.0f);
        if (a0 != 0.0f)
            accent = a0 * std::exp (-(float) n / (0.08f * sr));
        return b;
    }

    /** One sample of the bow's speed at smoothed pressure `pression`; `perteChangement` gets the
        object's extra loss while a stroke changes direction. */
    __attribute__ ((always_inline)) float suivant (const Reglages& r, const Block& b, float pression, bool relache, float sr, uint32_t& alea,
                   float& perteChangement) noexcept
    {
        constexpr float pi = 3.14159265358979323846f;
        const auto clamp01 = [] (float x) { return std::min (std::max (x, 0.0f), 1.0f); };
        enveloppe = ! relache ? std::min (enveloppe + b.pas, 1.0f) : std::max (enveloppe - b.releaseStep, 0.0f);
        const float vitesse = clamp01 (r.bowSpeed + r.bowPress * pression);
        float v = r.bowLevel * 0.25f * enveloppe * b.accentFactor * vitesse;
        float factor = coupValeur;
        perteChangement = 0.0f;
        if (r.bowStroke > 0.05f)
        {
            if (coupPhase < 0.0f)
            {
                coupPosition += std::clamp (2.0f * vitesse, 0.3f, 3.0f) / (coupDuree * sr);
                if (coupPosition >= 1.0f)
                    coupPhase = 0.0f;
            }
            else
            {
                const float T = std::max (r.bowChange, 0.005f);
                const float c = std::cos (coupPhase * pi / T);
                coupPhase += 1.0f / sr;
                if (coupPhase >= T)
                {
                    coupValeur = -coupValeur;
                    coupPhase = -1.0f;
                    coupPosition = 0.0f;
                    coupDuree = (aleaSigne (alea) * 0.12f + 1.0f) * std::max (r.bowStroke, 0.2f);
                    factor = coupValeur;
                }
                else
                {
                    factor = coupValeur * c * c * c;
                    perteChangement = (1.0f - std::abs (factor)) * 0.08f;
                }
            }
        }
        v *= factor;
        const float gr = clamp01 (r.bowGrain);
        if (gr > 0.0f)
        {
            const float u = aleaSigne (alea);
            grain += (u - grain) * 0.05f;
            v *= (u - grain) * gr * 0.8f + 1.0f;
        }
        return v;
    }

private:
    float enveloppe = 0, accent = 0, grain = 0;
    float coupPosition = 0, coupValeur = 1, coupPhase = -1, coupDuree = 0.2f;
};
} // namespace Physique
