/*
 * Works out how each string mode turns, decays, takes the hammer's force and reaches the outputs.
 * layOut fixes ratios and shapes, tune turns them into frequencies and gains, damp puts the decay
 * into the turns and admittance sums the result, so each step relies on the ones before it. String
 * s and zero-based partial kk share the index s * P + kk throughout. A zero pulsation marks a mode
 * above the band, whose turn damp then zeroes. Once layOut or tune has changed a value, retuned()
 * must come before the next damp, which could otherwise reuse old decay rates.
 */
#include "engines/physical/PianoPartials.h"
#include "engines/physical/PianoModeStates.h"
#include "engines/physical/PianoNotes.h"
#include "engines/physical/Vecteur4.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__x86_64__)
 #include <immintrin.h>
#endif

namespace Physique
{
namespace
{
constexpr float deuxPi = 6.283185307179586f;
constexpr float pi = 3.141592653589793f;

// NaN fails the first comparison and gives 0.
float borne01 (float x) noexcept { return x >= 0.0f ? (x <= 1.0f ? x : 1.0f) : 0.0f; }

using namespace PianoNotes;

// The cast drops the fraction, so notes 60.0 and 60.9 share one key.
uint32_t cleNote (float note) noexcept { return (uint32_t) (int) note * 0x9E3779B1u; }
uint32_t partialKey (int k) noexcept { return 0x4823032Du + (uint32_t) k * 0xC2B2AE3Du; }

#if defined(__x86_64__)
/** The C library's expf on a processor with AVX2 and FMA, four at a time: the same steps as its
    fused build (x N / ln 2 split into k + r, 2^(k/N) from a table of N = 32 entries, a cubic in r
    for 2^(r/N), all in double, then rounded to float once), so each result is the library's to
    the bit. Values whose magnitude reaches 88 (and NaN) take the library's own call. */
__attribute__ ((target ("avx2,fma"))) void expBatchAvx2 (float* x, float* y, int n) noexcept
{
    static constexpr uint64_t table[32] = {
        0x3ff0000000000000ull, 0x3fefd9b0d3158574ull, 0x3fefb5586cf9890full, 0x3fef9301d0125b51ull, 0x3fef72b83c7d517bull,
        0x3fef54873168b9aaull, 0x3fef387a6e756238ull, 0x3fef1e9df51fdee1ull, 0x3fef06fe0a31b715ull, 0x3feef1a7373aa9cbull,
        0x3feedea64c123422ull, 0x3feece086061892dull, 0x3feebfdad5362a27ull, 0x3feeb42b569d4f82ull, 0x3feeab07dd485429ull,
        0x3feea47eb03a5585ull, 0x3feea09e667f3bcdull, 0x3fee9f75e8ec5f74ull, 0x3feea11473eb0187ull, 0x3feea589994cce13ull,
        0x3feeace5422aa0dbull, 0x3feeb737b0cdc5e5ull, 0x3feec49182a3f090ull, 0x3feed503b23e255dull, 0x3feee89f995ad3adull,
        0x3feeff76f2fb5e47ull, 0x3fef199bdd85529cull, 0x3fef3720dcef9069ull, 0x3fef5818dcfba487ull, 0x3fef7c97337b9b5full,
        0x3fefa4afa2a490daull, 0x3fefd0765b6e4540ull
    };
    const __m256d invLn2N = _mm256_set1_pd (0x1.71547652b82fep+5), shift = _mm256_set1_pd (0x1.8p+52);
    const __m256d c0 = _mm256_set1_pd (0x1.c6af84b912394p-20), c1 = _mm256_set1_pd (0x1.ebfce50fac4f3p-13),
                  c2 = _mm256_set1_pd (0x1.62e42ff0c52d6p-6), one = _mm256_set1_pd (1.0);
    const __m128i haut = _mm_set1_epi32 (0x42a);
    const __m256i masque = _mm256_set1_epi64x (31);
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const __m128 xf = _mm_loadu_ps (x + i);
        // |x| from 88 on (and NaN) leaves the fast steps, as in the library.
        const __m128i dessus = _mm_and_si128 (_mm_srli_epi32 (_mm_castps_si128 (xf), 20), _mm_set1_epi32 (0x7ff));
        // The shift and mask leave the exponent and the top three mantissa bits without the sign,
        // so one integer compare tests the magnitude. 0x42a is that pattern for 80.0f, and
        // infinity and NaN lie above it. A single such value sends its whole group of four to
        // std::exp.
        if (_mm_movemask_epi8 (_mm_cmpgt_epi32 (dessus, _mm_sub_epi32 (haut, _mm_set1_epi32 (1)))) != 0)
        {
            for (int k = i; k < i + 4; ++k)
                y[k] = std::exp (x[k]);
            continue;
        }
        const __m256d xd = _mm256_cvtps_pd (xf);
        // Adding 1.5 * 2^52 leaves no room for a fraction, so the sum rounds to an integer k held
        // in its low bits, and subtracting the constant gives k back as a double. For x = 1 the
        // product is about 46.17, so k = 46 and r = 0.17.
        const __m256d kd0 = _mm256_fmadd_pd (invLn2N, xd, shift);
        const __m256i ki = _mm256_castpd_si256 (kd0);
        const __m256d kd = _mm256_sub_pd (kd0, shift);
        const __m256d r = _mm256_fmsub_pd (invLn2N, xd, kd);
        // The low five bits of k pick the entry and the rest move into the exponent, which starts
        // at bit 52: k = 46 takes entry 14 and doubles it. The shift also carries those five bits
        // along, and the entries are stored with index << 47 already taken off to cancel them.
        const __m256i t = _mm256_add_epi64 (_mm256_i64gather_epi64 ((const long long*) table, _mm256_and_si256 (ki, masque), 8),
                                            _mm256_slli_epi64 (ki, 47));
        const __m256d s = _mm256_castsi256_pd (t);
        const __m256d z = _mm256_fmadd_pd (r, c0, c1);
        const __m256d r2 = _mm256_mul_pd (r, r);
        __m256d p = _mm256_fmadd_pd (r, c2, one);
        p = _mm256_fmadd_pd (z, r2, p);
        p = _mm256_mul_pd (p, s);
        _mm_storeu_ps (y + i, _mm256_cvtpd_ps (p));
    }
    for (; i < n; ++i)
        y[i] = std::exp (x[i]);
}
#endif

/** y[i] = std::exp (x[i]) for i < n, to the bit. */
void expBatch (float* x, float* y, int n) noexcept
{
#if defined(__x86_64__)
    if (avecFma)
    {
        expBatchAvx2 (x, y, n);
        return;
    }
#endif
    for (int i = 0; i < n; ++i)
        y[i] = std::exp (x[i]);
}
} // namespace

int PianoPartials::layOut (const PianoStrings& c, float unison, float fe, float B, float Lv, bool debut, float rate,
                           PianoModeCoefficients& m) noexcept
{
    const int S = c.nbCordes;
    int effaces = 0;
    if (debut || m.partielsParCorde == 0)
    {
        // Partial 1 carries the stiffness factor too, so dividing by it here puts that partial
        // exactly at fe.
        const float f1 = fe / std::sqrt (1.0f + B);
        const float fmax = std::min (16000.0f, 0.45f * rate);
        const int pmax = maxModes / S;
        int K = 0;
        for (int k = 1; k <= pmax; ++k)
        {
            const float fk = (float) k * f1 * std::sqrt (1.0f + B * (float) (k * k));
            // Written as a negation so that a NaN frequency also ends the count.
            if (! (fk < fmax))
                break;
            K = k;
        }
        const int ancien = m.nbModes;
        // At least one partial is kept even if it lies above the band: damp divides by this count,
        // and 0 means no layout yet. tune silences such a partial.
        m.partielsParCorde = std::max (1, K);
        m.nbModes = S * m.partielsParCorde;
        m.nbModes4 = (m.nbModes + 3) & ~3;
        // Covers both the padding up to a multiple of four and the modes of a longer earlier
        // layout. With 90 modes after 150, the padded count is 92 and slots 90 to 149 are cleared.
        effaces = std::max (m.nbModes4, ancien);
        for (int i = m.nbModes; i < effaces; ++i)
        {
            m.formeMarteau[i] = m.gainForce[i] = m.gainChevalet[i] = m.pulsation[i] = 0;
            m.sortieGCos[i] = m.sortieDCos[i] = m.sortieGSin[i] = m.sortieDSin[i] = m.rotCos[i] = m.rotSin[i] = 0;
            m.stepCos[i] = m.stepSin[i] = 0;
        }
    }
    // What a partial keeps while only the played frequency moves: its ratio to f1, its shape at
    // the striking point, its force on the bridge, its output colour, dispersion and decay deviation.
    const int P = m.partielsParCorde;
    const float niveaux[3] = { 1.0f, 0.6f * Lv, 0.45f * Lv };
    const uint32_t kn = cleNote (c.note);
    for (int s = 0; s < S; ++s)
    {
        const float det = std::exp2 (borne01 (unison) * 4.0f * HARMONISATION[176 + s] / 1200.0f);
        // Separate keys keep a partial's pitch jitter and its decay spread from following each
        // other. Both include the string, while the two colour keys below leave it out, so unison
        // strings share their left and right colour.
        const uint32_t st = (uint32_t) s * 0x85EBCA77u + 0xC1CF3FC3u;
        const uint32_t sd = (uint32_t) s * 0x85EBCA77u + 0x6B41C904u;
        for (int kk = 0; kk < P; ++kk)
        {
            const int k = kk + 1, i = s * P + kk;
            const uint32_t pk = partialKey (kk);
            // The first partial of the first string gets no jitter.
            const float jit = (s == 0 && kk == 0) ? 1.0f : std::exp2 (0.35f * U (st ^ pk ^ kn) / 1200.0f);
            rapport[i] = (float) k * std::sqrt (1.0f + B * (float) (k * k)) * det * jit;
            // Partials with a node at the striking point are barely driven: at 0.1 of the length,
            // partial 5 gets sin(pi / 2) = 1 and partial 10 about 0.
            forme[i] = std::sin ((float) k * pi * c.pointFrappe);
            chevalet[i] = ((k & 1) ? 1.0f : -1.0f) * (float) k * pi * 700.0f / c.longueur * niveaux[s];
            colourL[i] = U (pk ^ kn ^ 0x97D620B6u);
            colourR[i] = U (pk ^ kn ^ 0x6DDD01A9u);
            dispersionShape[i] = c.avecDispersion ? std::pow ((float) k / (float) P, 1.5f) * c.dispersion : 0.0f;
            decaySpread[i] = std::exp (0.22f * U (sd ^ pk ^ kn));
        }
    }
    return effaces;
}

bool PianoPartials::tune (const PianoStrings& c, float f1, float rate, float T, PianoModeCoefficients& m) noexcept
{
    const float fmax = std::min (16000.0f, 0.45f * rate);
    const int P = m.partielsParCorde;
    bool aboveBand = false;
    for (int s = 0; s < c.nbCordes; ++s)
        for (int kk = 0; kk < P; ++kk)
        {
            const int i = s * P + kk;
            // rapport already holds the stiffness factor, even for partial 1, so f1 is the
            // fundamental without it, as layOut derives it from fe.
            const float fk = f1 * rapport[i];
            if (fk >= fmax)
            {
                m.formeMarteau[i] = m.gainForce[i] = m.gainChevalet[i] = m.pulsation[i] = 0;
                m.sortieGCos[i] = m.sortieDCos[i] = m.sortieGSin[i] = m.sortieDSin[i] = 0;
                aboveBand = true;
                continue;
            }
            const float wk = deuxPi * fk;
            m.pulsation[i] = wk;
            m.stepCos[i] = std::cos (wk * T);
            m.stepSin[i] = std::sin (wk * T);
            m.formeMarteau[i] = forme[i];
            // Half the string's mass is the mass of one sine mode. T over that mass is the
            // velocity one sample of unit force adds, and dividing by wk brings it to the scale of
            // a displacement.
            m.gainForce[i] = forme[i] * T / (0.5f * c.masse * wk) * c.gainCorde[s];
            m.gainChevalet[i] = chevalet[i];
            // The left and right colours part as frequency rises: the depth is 0.3 at 750 Hz and
            // stays at 0.6 from 1500 Hz.
            const float hf = 0.6f * std::min (1.0f, fk / 1500.0f);
            const float gG = chevalet[i] * (1.0f + hf * colourL[i]), gD = chevalet[i] * (1.0f + hf * colourR[i]);
            if (c.avecDispersion)
            {
                const float theta = dispersionShape[i] * wk;
                const float co = std::cos (theta), sn = std::sin (theta);
                m.sortieGCos[i] = gG * co;
                m.sortieDCos[i] = gD * co;
                m.sortieGSin[i] = gG * sn;
                m.sortieDSin[i] = gD * sn;
            }
            else
            {
                m.sortieGCos[i] = gG;
                m.sortieDCos[i] = gD;
                m.sortieGSin[i] = m.sortieDSin[i] = 0.0f;
            }
        }
    return aboveBand;
}

void PianoPartials::damp (const PianoStrings& c, float decay, float tone, float sw, float w, int modele, float T,
                          const PianoModeStates& live, PianoModeCoefficients& m) noexcept
{
    const int S = c.nbCordes, P = m.partielsParCorde;
    const float note = c.note;
    // While only the damper moves, each mode's two parts of its decay are those of the last call.
    const bool unchanged = dampReady && sw == dampSw && decay == dampDecay && tone == dampTone && modele == dampModel;
    dampReady = true;
    dampSw = sw;
    dampDecay = decay;
    dampTone = tone;
    dampModel = modele;
    const float Tn = parNote (modele == 1 ? STW_TENUE : TENUE, note);
    // Decay 0 gives a quarter of the key's decay time, 0.5 leaves it as it is and 1 gives four
    // times as much. Negative values count as 0.
    const float q = decay < 0.0f ? 0.25f : std::exp2 (2.0f * (2.0f * std::min (1.0f, decay) - 1.0f));
    // A brighter tone raises hf and lowers the linear loss: tone 0 gives z = 1 and bB = 4, 0.5
    // gives 2 and 1, and 1 gives 4 and 0.25.
    const float e = 2.0f * borne01 (tone);
    const float z = std::exp2 (e);
    const float bB = std::exp2 (2.0f * (1.0f - e));
    const float tre = note >= 80.0f ? 1.0f - 0.6f * std::min (1.0f, (note - 80.0f) / 28.0f) : 1.0f;
    const float bas = note <= 57.0f ? 1.0f + 1.5f * std::min (1.0f, (57.0f - note) / 36.0f) : 1.0f;
    float hf = z * 4500.0f * tre * bas;
    if (c.unaCorda > 0.0f)
        hf *= 1.0f - 0.35f * c.unaCorda;
    const float R = parNote (modele == 1 ? STW_RYTHME : RYTHME, note);
    // Unison strings lose energy at different rates, the third midway between the other two: R =
    // 0.2 gives 1, 0.2 and 0.6.
    const float rho[3] = { 1.0f, R, (R + 1.0f) * 0.5f };
    const float lin = borne01 ((note - 45.0f) / 15.0f) * 0.00025f * bB;
    // 6.9078 is ln 1000, so Tn * q is the time in seconds for a fall of 60 dB.
    const float base = 6.9078f / (Tn * q);
    const float invHf2 = 6.9078f / (hf * hf);
    float f1s[3] {};
    for (int s = 0; s < S; ++s)
        f1s[s] = m.pulsation[s * P] / deuxPi;
    // The modes still sounding (in their packed order while packed); a dropped one keeps its last.
    // Each mode's exponent first, then all the exponentials at once (four at a time; the slots
    // past the last hold zeros), then the turns.
    int modes[maxModes];
    alignas (16) float exponents[maxModes + 4], factors[maxModes + 4];
    const int liveCount = live.liveModes (m.nbModes, modes);
    int nb = 0;
    for (int k = 0; k < liveCount; ++k)
    {
        const int i = modes[k];
        if (m.pulsation[i] == 0.0f)
        {
            m.rotCos[i] = m.rotSin[i] = 0;
            continue;
        }
        if (! unchanged)
        {
            const int s = i / P;
            const float fk = m.pulsation[i] / deuxPi;
            // Both frequency terms are measured from the string's own first partial, where they
            // vanish, so its decay follows rho * base, its spread and the swell alone.
            stringDamping[i] = decaySpread[i] * ((fk - f1s[s]) * lin + rho[s] * base + (fk * fk - f1s[s] * f1s[s]) * invHf2) * sw;
            damperDamping[i] = 0.12f + 0.88f * std::min (1.0f, fk / 2000.0f);
        }
        // Compacts the list in place; nb never passes k, so no index is overwritten before it is
        // read.
        modes[nb] = i;
        exponents[nb++] = -(stringDamping[i] + damperDamping[i] * w) * T;
    }
    // Rounding up to a multiple of four keeps the whole batch in the four-wide loop when it is
    // used. The arrays have room for it, and the padded results are not read.
    const int nb4 = (nb + 3) & ~3;
    for (int k = nb; k < nb4; ++k)
        exponents[k] = 0.0f;
    expBatch (exponents, factors, nb4);
    for (int k = 0; k < nb; ++k)
    {
        const int i = modes[k];
        const float rr = factors[k];
        m.rotCos[i] = rr * m.stepCos[i];
        m.rotSin[i] = rr * m.stepSin[i];
    }
}

float PianoPartials::admittance (const PianoStrings& c, const PianoModeCoefficients& m) noexcept
{
    const int S = c.nbCordes;
    float somme = 0;
    // The band's top of 0.45 of the rate keeps each turn below pi, so the sine stays positive. The
    // hammer's shape enters twice, here and inside gainForce, so its sign cancels and the modes
    // add up.
    for (int i = 0; i < m.nbModes; ++i)
        somme += m.formeMarteau[i] * m.rotSin[i] * m.gainForce[i];
    // With three equal strings of admittance a, the sum 3a over 9 gives a / 3: the group yields a
    // third as much as one string.
    return somme / (float) (S * S);
}
} // namespace Physique
