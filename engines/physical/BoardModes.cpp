/*
 * Simulates the board's resonance with a feedback network of sixteen delay lines. The settings
 * give each line a length and a one-pole loss; for each sample the delayed values pass through the
 * losses, are mixed together, and return to the lines with the input added. Two sign patterns turn
 * the same mixed values into the left and right outputs, which then lose their DC. The lines must
 * be sized before the settings are applied, because the size bounds the lengths, and both steps
 * come before any block is run.
 */
#include "engines/physical/BoardModes.h"
#include "engines/physical/Hadamard.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
// Delay times in milliseconds for a size factor of 1, all different so that the lines' echoes do
// not coincide.
constexpr float msModes[16] = { 11.3f, 13.7f, 16.1f, 18.7f, 21.1f, 23.9f, 26.3f, 29.3f, 31.7f, 35.3f, 38.9f, 42.1f, 46.7f, 51.1f, 55.9f, 60.7f };
// Each entry is 1/4 = 1/sqrt(16), so the squares of a row add up to 1 and spreading the input over
// the lines keeps its energy.
constexpr float inputSigns[16] = { 0.25f, -0.25f, 0.25f, -0.25f, -0.25f, 0.25f, 0.25f, -0.25f, -0.25f, 0.25f, -0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f };
constexpr float outputSignsL[16] = { 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, -0.25f, 0.25f, -0.25f, 0.25f, -0.25f, -0.25f, -0.25f, 0.25f, 0.25f };
constexpr float outputSignsR[16] = { -0.25f, 0.25f, -0.25f, -0.25f, 0.25f, 0.25f, -0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, -0.25f, -0.25f, -0.25f, -0.25f };
} // namespace

void BoardModes::prepare (int longueur, float sr)
{
    lignes.assign ((size_t) longueur * 16, 0.0f);
    // Works as a wrap-around mask only because longueur is a power of two.
    masque = longueur - 1;
    std::copy (inputSigns, inputSigns + 16, entree);
    std::copy (outputSignsL, outputSignsL + 16, outGainL);
    std::copy (outputSignsR, outputSignsR + 16, outGainR);
    dc[0] = dc[1] = {};
    // Puts the blockers' corner near 25 Hz: at 48 kHz the pole is about 0.9967.
    dc[0].pole = dc[1].pole = (float) (1.0 - 6.283185307179586 * 25.0 / sr);
}

// Lengths, loss coefficients and the blockers' poles stay, so no new design is needed afterwards.
void BoardModes::clear() noexcept
{
    std::fill (lignes.begin(), lignes.end(), 0.0f);
    for (auto& b : dc)
        b.x1 = b.y1 = 0;
    ecriture = 0;
    std::fill (states, states + 16, 0.0f);
}

void BoardModes::design (const ReglagesTable& r, float sr) noexcept
{
    const bool upright = r.planche == 1;
    // Size 0.5 gives a factor of 1, size 0 gives 0.71 and size 1 gives 1.41.
    const float sz = std::exp2 (r.taille - 0.5f);
    const float szb = sz * (upright ? 0.75f : 1.0f);
    // Times in seconds for a 60 dB fall at low and at high frequencies. At size 0.5 a grand gets
    // 1.6 s for the lows; an upright gets 1.6 x 0.75 x 0.7 = 0.84 s.
    const float Tlo = 1.6f * szb * (upright ? 0.7f : 1.0f);
    const float Thi = szb * (upright ? 0.18f : (r.modele == 1 ? 0.14f : 0.18f));
    for (int j = 0; j < 16; ++j)
    {
        const int L = std::clamp ((int) (msModes[j] * 0.001f * sr * std::sqrt (szb)), 8, masque - 2);
        lengths[j] = L;
        // The gain for one trip through the line, repeated every L samples, adds up to -60 dB
        // after Tlo seconds. For L = 542 at 48 kHz on a grand of size 0.5, glo is 0.952 and, with
        // Thi = 0.18 s, ghi is 0.648.
        const float glo = std::pow (10.0f, -3.0f * (float) L / (Tlo * sr));
        const float ghi = std::pow (10.0f, -3.0f * (float) L / (Thi * sr));
        // This pole makes the loss pass glo at DC, gains / (1 - c), and ghi at half the sample
        // rate, gains / (1 + c). The figures above give c = 0.19 and a gain of 0.77.
        const float c = (glo - ghi) / (glo + ghi);
        poles[j] = c;
        gains[j] = (1.0f - c) * glo;
    }
}

PHYSIQUE_AVX2_OU_SIMPLE __attribute__ ((flatten)) void BoardModes::run (const float* q, float* outL, float* outR, int m) noexcept
{
    float* const modes = lignes.data();
    // Line j holds position w at w * 16 + j; its read, L samples back, is that offset by
    // j - 16 L within the lines' span.
    const int mask16 = (masque + 1) * 16 - 1;
    int reads[16];
    for (int j = 0; j < 16; ++j)
        reads[j] = j - 16 * lengths[j];
    v4 statesV[4], polesV[4], gainsV[4], inputV[4], outGainLV[4], outGainRV[4];
    for (int k = 0; k < 4; ++k)
    {
        // These casts rely on the members' 16-byte alignment.
        statesV[k] = reinterpret_cast<const v4*> (states)[k];
        polesV[k] = reinterpret_cast<const v4*> (poles)[k];
        gainsV[k] = reinterpret_cast<const v4*> (gains)[k];
        inputV[k] = reinterpret_cast<const v4*> (entree)[k];
        outGainLV[k] = reinterpret_cast<const v4*> (outGainL)[k];
        outGainRV[k] = reinterpret_cast<const v4*> (outGainR)[k];
    }

    // Stretches of 32 samples: each sample's network step first, keeping its outputs' 16 terms;
    // then every sample's terms summed in line order, four samples side by side; then the DC
    // blockers.
    for (int i0 = 0; i0 < m; i0 += 32)
    {
        const int fin = std::min (m, i0 + 32);
        // Sized for the 32-sample stretch: the two figures must change together.
        alignas (16) float termsL[32][16], termsR[32][16];
        for (int i = i0; i < fin; ++i)
        {
            alignas (16) float h[16];
            const int position = ecriture * 16;
            for (int j = 0; j < 16; ++j)
                h[j] = modes[(position + reads[j]) & mask16];
            v4* const H = reinterpret_cast<v4*> (h);
            // (the loops unrolled, so that the states stay in registers; the input read once,
            // as the lines' stores might alias it)
            const float x = q[i];
#pragma GCC unroll 4
            for (int k = 0; k < 4; ++k)
                H[k] = statesV[k] = polesV[k] * statesV[k] + gainsV[k] * H[k];
            hadamard<16> (h);
            v4* const written = reinterpret_cast<v4*> (modes + (size_t) ecriture * 16);
#pragma GCC unroll 4
            for (int k = 0; k < 4; ++k)
            {
                // 1/sqrt(16) offsets the growth of a sixteen-point transform made of plain sums
                // and differences, so that the losses alone set the decay.
                H[k] *= 0.25f;
                // The input joins after the mix and the outputs are taken before it, so a sample
                // is first heard once it has travelled through a line.
                written[k] = H[k] + inputV[k] * x;
                reinterpret_cast<v4*> (termsL[i - i0])[k] = outGainLV[k] * H[k];
                reinterpret_cast<v4*> (termsR[i - i0])[k] = outGainRV[k] * H[k];
            }
            ecriture = (ecriture + 1) & masque;
        }
        // Each sum from zero, adding the terms in line order as one sample at a time would.
        float* const sumL = outL + i0;
        float* const sumR = outR + i0;
        const int nb = fin - i0;
        int s = 0;
        for (; s + 4 <= nb; s += 4)
            for (auto [terms, somme] : { std::pair { termsL, sumL }, std::pair { termsR, sumR } })
            {
                v4 t {};
                for (int k = 0; k < 4; ++k)
                {
                    v4 a = reinterpret_cast<const v4*> (terms[s])[k], b = reinterpret_cast<const v4*> (terms[s + 1])[k],
                       c = reinterpret_cast<const v4*> (terms[s + 2])[k], d = reinterpret_cast<const v4*> (terms[s + 3])[k];
                    // Once transposed, a to d each hold one line's term for four successive
                    // samples, so lane n of t builds the sum for sample s + n.
                    transposer (a, b, c, d);
                    t += a;
                    t += b;
                    t += c;
                    t += d;
                }
                // Copied by bytes because the output buffers need not be aligned to 16 bytes.
                __builtin_memcpy (somme + s, &t, sizeof (v4));
            }
        // Takes the last one to three samples: with m = 37 the second stretch has five, four
        // summed above and one here.
        for (; s < nb; ++s)
        {
            float mL = 0, mR = 0;
            for (int j = 0; j < 16; ++j)
            {
                mL += termsL[s][j];
                mR += termsR[s][j];
            }
            sumL[s] = mL;
            sumR[s] = mR;
        }
        // (their states in locals: the outputs' stores cannot alias them.)
        float x1L = dc[0].x1, y1L = dc[0].y1, x1R = dc[1].x1, y1R = dc[1].y1;
        const float poleL = dc[0].pole, poleR = dc[1].pole;
        for (int i = i0; i < fin; ++i)
        {
            const float xL = outL[i];
            // A steady input cancels in xL - x1L, and what remains of the output dies away through
            // the pole.
            const float yL = xL - x1L + poleL * y1L;
            x1L = xL;
            y1L = yL;
            outL[i] = yL;
            const float xR = outR[i];
            const float yR = xR - x1R + poleR * y1R;
            x1R = xR;
            y1R = yR;
            outR[i] = yR;
        }
        dc[0].x1 = x1L;
        dc[0].y1 = y1L;
        dc[1].x1 = x1R;
        dc[1].y1 = y1R;
    }

    // Stored back so that the next block continues the losses where this one stopped.
    for (int k = 0; k < 4; ++k)
        reinterpret_cast<v4*> (states)[k] = statesV[k];
}
} // namespace Physique
