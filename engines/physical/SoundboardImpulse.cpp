/*
 * Builds a board's impulse as a sum of decaying sinusoids, computed eight at a time. Each mode is
 * one complex number turned and shrunk by a fixed factor every sample, and both channels take its
 * real part with weights of their own. Once all modes are summed, each channel is scaled to its
 * energy, and only then is the direct sound added. Every draw is hashed from the mode's index and
 * the board, so the same board and rate give the same impulse.
 */
#include "engines/physical/SoundboardImpulse.h"
#include "engines/physical/PianoNotes.h"
#include "engines/physical/Vecteur4.h"
#include <algorithm>
#include <cmath>

namespace Physique::SoundboardImpulse
{
namespace
{
constexpr double twoPi = 6.283185307179586;

float bounded (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }
} // namespace

PHYSIQUE_AVX2_OU_SIMPLE void genererEmpreinte (int p, float sr, std::vector<float>& a, std::vector<float>& b)
{
    using PianoNotes::U;
    typedef float f8 __attribute__ ((vector_size (32)));
    typedef int i8 __attribute__ ((vector_size (32)));
    const int N = (int) (0.25f * sr);
    a.assign ((size_t) std::max (N, 0), 0.0f);
    b.assign ((size_t) std::max (N, 0), 0.0f);
    const float fmax = std::min (14000.0f, 0.45f * sr);
    const bool upright = p == 1;
    const float f0 = upright ? 70.0f : 38.0f, pas = upright ? 8.0f : 6.0f, phi = upright ? 0.7f : 1.0f, fh = upright ? 70.0f : 40.0f;
    const uint32_t K = 0x4823032Du + (uint32_t) p * 0xC2B2AE3Du;
    const f8 moinsZero = -f8 {};
    // Eight modes side by side, each lane taking the steps of one mode; every sample adds the
    // lanes in mode order, so the sums are those of one mode after another.
    for (uint32_t premier = 0, nb = 8; nb == 8; premier += 8)
    {
        f8 ampA {}, ampB {}, rc {}, rs {}, zr {}, zi {};
        i8 actif {};
        // nb counts the lanes filled, and a batch cut short ends the outer loop. At 48 kHz the
        // grand has 2327 modes, so the last batch fills 7 lanes and leaves the eighth inactive.
        for (nb = 0; nb < 8; ++nb)
        {
            const uint32_t i = premier + nb;
            const float e = f0 + (float) i * pas;
            if (! (e < fmax))
                break;
            const uint32_t D = (i * 0x85EBCA77u + 0xC1CF3FC3u) ^ K;
            const float F = e + 0.45f * pas * U (D ^ 0x28B7BC6Fu);
            const float T60 = bounded (0.4f * std::pow (F / 100.0f, -0.6f), 0.02f, 0.3f) * phi;
            // 6.9078 is ln 1000: the amplitude falls by 60 dB in T60 seconds.
            const float r = std::exp (-6.9078f / (T60 * sr));
            const float x = F / fh, x2 = x * x, y = F / 6000.0f;
            float J = x2 / (x2 + 1.0f) / std::sqrt (y * y + 1.0f);
            if (upright)
            {
                const float l = std::log (F / 450.0f);
                J *= 1.0f + 0.8f * std::exp (-4.0f * l * l);
            }
            // A mode's squared envelope sums to 1 / (1 - r * r), so this root keeps long modes
            // from outweighing short ones by their length alone.
            const float X = (0.5f + 0.5f * std::abs (U (D ^ 0xC6EF3620u))) * std::sqrt (1.0f - r * r) * J;
            const float cz = F / 600.0f, c = 1.0f / (cz * cz + 1.0f);
            const float V = U (D ^ 0x6526AFD1u), W = U (D ^ 0x035E2982u);
            ampA[nb] = V * X;
            // c ties the second channel to the first: near 1 for low modes, 0.5 at 600 Hz, where b
            // takes 0.5 V + 0.87 W, and close to 0 for high ones.
            ampB[nb] = (c * V + W * std::sqrt (1.0f - c * c)) * X;
            rc[nb] = r * (float) std::cos (twoPi * F / sr);
            rs[nb] = r * (float) std::sin (twoPi * F / sr);
            // The starting size cancels in the final scaling, but it sets where the fade test
            // bites: 1.0e-10 on the squared size is about 58 dB below it.
            zr[nb] = 0.0078125f;
            actif[nb] = -1;
        }
        for (int n = 0; n < N; ++n)
        {
            // A mode that has stopped adds -0, which leaves any sum as it was.
            const f8 pa = actif != 0 ? ampA * zr : moinsZero, pb = actif != 0 ? ampB * zr : moinsZero;
            float sa = a[(size_t) n], sb = b[(size_t) n];
#pragma GCC unroll 8
            for (int l = 0; l < 8; ++l)
            {
                sa += pa[l];
                sb += pb[l];
            }
            a[(size_t) n] = sa;
            b[(size_t) n] = sb;
            const f8 nr = zr * rc - zi * rs;
            zi = zr * rs + zi * rc;
            zr = nr;
            if ((n & 255) == 255)
            {
                // Each mode stops once it has faded, as it would alone; a stopped lane holds zero.
                actif &= ~(zr * zr + zi * zi < 1.0e-10f);
                zr = actif != 0 ? zr : f8 {};
                zi = actif != 0 ? zi : f8 {};
                bool anyLeft = false;
                for (int l = 0; l < 8; ++l)
                    anyLeft = anyLeft || actif[l] != 0;
                if (! anyLeft)
                    break;
            }
        }
    }
    for (auto* v : { &a, &b })
    {
        double somme = 0;
        for (float s : *v)
            somme += (double) s * s;
        if (somme > 0.0)
        {
            // Brings the sum of squares to 0.5; a channel of zeros is skipped, as it would divide
            // by zero.
            const float k = (float) (0.70710678 / std::sqrt (somme));
            for (float& s : *v)
                s *= k;
        }
    }
    if (N > 0)
    {
        // Added after the scaling, so its level does not depend on the modes. The second channel
        // gets it 0.2 ms later, 9 samples at 48 kHz and never less than one.
        a[0] += 0.70710677f;
        const int j = std::max (1, (int) (0.0002f * sr));
        if (j < N)
            b[(size_t) j] += 0.70710677f;
    }
}
} // namespace Physique::SoundboardImpulse
