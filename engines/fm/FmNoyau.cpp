#include "engines/fm/FmNoyau.h"
#include "engines/fm/FmAvx2Primitives.h"

namespace FM
{
namespace
{
/** The interpolated sine at a 32-bit phase. */
inline float lire (const float* t, const float* d, uint32_t phase) noexcept
{
    const uint32_t k = phase >> 20;
    return t[k] + d[k] * (float) (int32_t) (phase & 0xFFFFFu);
}

const float* const tableSinus = Sinus::table();
const float* const pentesSinus = Sinus::pentes();

inline void operateur (const float* mod, float* y, int j, int m, uint32_t& phase, uint32_t inc, float amp, float pente) noexcept
{
    const float* t = tableSinus;
    const float* d = pentesSinus;
    uint32_t p = phase + inc * (uint32_t) j;
    if (mod == nullptr)
        for (; j < m; ++j)
        {
            y[j] = lire (t, d, p) * (amp + (float) j * pente);
            p += inc;
        }
    else
        for (; j < m; ++j)
        {
            y[j] = lire (t, d, p + modulationOffset (mod[j])) * (amp + (float) j * pente);
            p += inc;
        }
    phase = p;
}

} // namespace

namespace
{
/** The sample-by-sample rule itself, reading mod and writing y every `pas` floats: the phase
    offset is (2 mod + (r0 + r1) * gain) x 2^32, with the powers of two taken into the factors
    (which leaves every rounding as it was); r0 and r1 both hold the operator's last sample, the
    one its feedback reads. */
inline void retour (const float* mod, float* y, int pas, int m, uint32_t& phase, uint32_t inc, float amp, float pente,
                    float gain, float& r0, float& r1) noexcept
{
    const float* t = tableSinus;
    const float* d = pentesSinus;
    const float g = gain * 4294967296.0f;
    float a = r0, b = r1, v = amp;
    uint32_t p = phase;
    for (int j = 0; j < m; ++j)
    {
        const float x = (mod != nullptr ? mod[pas * j] * 8589934592.0f : 0.0f) + (a + b) * g;
        const float s = lire (t, d, p + (uint32_t) (int64_t) x) * v;
        y[pas * j] = s;
        p += inc;
        v += pente;
        a = b = s;   // the last sample alone is fed back (held in both)
    }
    phase = p;
    r0 = a;
    r1 = b;
}
} // namespace

void noyauRetour (const float* mod, float* y, int m, uint32_t& phase, uint32_t inc, float amp, float pente,
                  float gain, float& r0, float& r1) noexcept
{
    retour (mod, y, 1, m, phase, inc, amp, pente, gain, r0, r1);
}

void noyauBoucle (const float* mod, float* const* y, int bas, int haut, int m, uint32_t* phases,
                  const PasOperateur* pas, float gain, float& r0, float& r1) noexcept
{
    // The phase offsets as in retour: twice a modulator's sample is its value times 2^33.
    const float* t = tableSinus;
    const float* d = pentesSinus;
    const float g = gain * 4294967296.0f;
    constexpr float deux33 = 8589934592.0f;
    uint32_t p[6] {};
    float v[6] {};
    for (int o = bas; o <= haut; ++o)
    {
        p[o] = phases[o];
        v[o] = pas[o].amp;
    }
    float a = r0, b = r1;
    for (int j = 0; j < m; ++j)
    {
        const float x = (mod != nullptr ? mod[j] * deux33 : 0.0f) + (a + b) * g;
        uint32_t offset = (uint32_t) (int64_t) x;
        float s = 0.0f;
        for (int o = haut; o >= bas; --o)
        {
            s = lire (t, d, p[o] + offset) * v[o];
            y[o][j] = s;
            p[o] += pas[o].inc;
            v[o] += pas[o].pente;
            offset = modulationOffset (s);   // the operator below: twice this sample
        }
        a = b = s;   // the last sample alone is fed back (held in both)
    }
    for (int o = bas; o <= haut; ++o)
        phases[o] = p[o];
    r0 = a;
    r1 = b;
}

void noyauRetour8Portable (const float* mod, float* y, int m, uint32_t* phase, const uint32_t* inc, const float* amp,
                           const float* pente, const float* gain, float* r0, float* r1) noexcept
{
    for (int l = 0; l < 8; ++l)
        retour (mod != nullptr ? mod + l : nullptr, y + l, 8, m, phase[l], inc[l], amp[l], pente[l], gain[l], r0[l], r1[l]);
}

void noyauOperateurPortable (const float* mod, float* y, int m, uint32_t& phase, uint32_t inc, float amp,
                             float pente) noexcept
{
    operateur (mod, y, 0, m, phase, inc, amp, pente);
}

#if FM_NOYAU_AVX2
namespace
{
/** Lane masks for a tail of r < 8 samples: the first r lanes set. */
FM_AVX2 inline __m256i masqueTete (int r) noexcept
{
    return _mm256_cmpgt_epi32 (_mm256_set1_epi32 (r), _mm256_setr_epi32 (0, 1, 2, 3, 4, 5, 6, 7));
}

FM_AVX2 void noyauAvx2 (const float* mod, float* y, int m, uint32_t& phase, uint32_t inc, float amp, float pente) noexcept
{
    const __m256i rangs = _mm256_setr_epi32 (0, 1, 2, 3, 4, 5, 6, 7);
    __m256i p = _mm256_add_epi32 (_mm256_set1_epi32 ((int) phase), _mm256_mullo_epi32 (rangs, _mm256_set1_epi32 ((int) inc)));
    const __m256i pasP = _mm256_set1_epi32 ((int) (inc * 8u));
    __m256 j8 = _mm256_cvtepi32_ps (rangs);
    const __m256 huit = _mm256_set1_ps (8.0f), a0 = _mm256_set1_ps (amp), da = _mm256_set1_ps (pente);
    for (int j = 0; j < m; j += 8)
    {
        // A tail shorter than eight samples goes through the same formula, its lanes masked.
        const bool entier = j + 8 <= m;
        const __m256i masque = entier ? _mm256_set1_epi32 (-1) : masqueTete (m - j);
        __m256 x;
        if (mod != nullptr)
            x = entier ? _mm256_loadu_ps (mod + j) : _mm256_maskload_ps (mod + j, masque);
        const __m256 v = huitEchantillons (p, mod != nullptr ? &x : nullptr, j8, a0, da);
        if (entier)
            _mm256_storeu_ps (y + j, v);
        else
            _mm256_maskstore_ps (y + j, masque, v);
        p = _mm256_add_epi32 (p, pasP);
        j8 = _mm256_add_ps (j8, huit);
    }
    phase += inc * (uint32_t) m;
}

void retour8Avx2 (const float* mod, float* y, int m, uint32_t* phase, const uint32_t* inc, const float* amp,
                  const float* pente, const float* gain, float* r0, float* r1) noexcept
{
    const ChaineRetour c { mod, y, phase, inc, amp, pente, gain, r0, r1 };
    retourAvx2<1> (&c, m);
}
} // namespace

NoyauOperateur noyauOperateur() noexcept
{
    static const NoyauOperateur n = avx2() ? noyauAvx2 : noyauOperateurPortable;
    return n;
}

void noyauRetour8 (const float* mod, float* y, int m, uint32_t* phase, const uint32_t* inc, const float* amp,
                   const float* pente, const float* gain, float* r0, float* r1) noexcept
{
    static const bool rapide = avx2();
    (rapide ? retour8Avx2 : noyauRetour8Portable) (mod, y, m, phase, inc, amp, pente, gain, r0, r1);
}

#else
NoyauOperateur noyauOperateur() noexcept { return noyauOperateurPortable; }

void noyauRetour8 (const float* mod, float* y, int m, uint32_t* phase, const uint32_t* inc, const float* amp,
                   const float* pente, const float* gain, float* r0, float* r1) noexcept
{
    noyauRetour8Portable (mod, y, m, phase, inc, amp, pente, gain, r0, r1);
}
#endif
} // namespace FM
