#include "engines/fm/FmEightVoiceRender.h"
#include "engines/fm/FmAvx2Primitives.h"

namespace FM
{
#if FM_NOYAU_AVX2
namespace
{
/** (uint32_t) (int64_t) (x 2^E) in each lane, read off x's bits: the integer part of the magnitude
    is the 24-bit mantissa shifted by the exponent, negated for a negative x. Exact for every x,
    with 0 where the 64-bit conversion has no value (|x 2^E| >= 2^63, infinities, NaN), as its
    low word is then; a few integer steps where the float route takes several conversions. */
template <int E>
__attribute__ ((target ("avx2"))) inline __m256i tronque (__m256 x) noexcept
{
    const __m256i bits = _mm256_castps_si256 (x);
    const __m256i e = _mm256_and_si256 (_mm256_srli_epi32 (bits, 23), _mm256_set1_epi32 (0xFF));
    const __m256i mantisse = _mm256_or_si256 (_mm256_and_si256 (bits, _mm256_set1_epi32 (0x7FFFFF)), _mm256_set1_epi32 (0x800000));
    // Shift counts past 31 (either way, or negative) give 0 in these shifts.
    const __m256i zero = _mm256_set1_epi32 (150 - E);
    const __m256i r = _mm256_or_si256 (_mm256_sllv_epi32 (mantisse, _mm256_sub_epi32 (e, zero)),
                                       _mm256_srlv_epi32 (mantisse, _mm256_sub_epi32 (zero, e)));
    const __m256i signe = _mm256_srai_epi32 (bits, 31);
    return _mm256_sub_epi32 (_mm256_xor_si256 (r, signe), signe);
}

/** One chain's feedback loop of eight lanes for boucleAvx2: noyauBoucle's arguments, each
    operator's by its place in the loop (0 its top operator). */
struct ChaineBoucle
{
    const float* mod;
    float* y[6];
    uint32_t* phase[6];
    const uint32_t* inc[6];
    const float* amp[6];
    const float* pente[6];
    const float* gain;
    float* r0;
    float* r1;
};

// C independent loops of K operators in eight lanes, sample by sample; as retourAvx2, AVX2
// without FMA and never inlined, so that every rounding is noyauBoucle's.
template <int C, int K>
__attribute__ ((target ("avx2"), noinline)) void boucleAvx2 (const ChaineBoucle* c, int m) noexcept
{
    const __m256 deux33 = _mm256_set1_ps (8589934592.0f);
    const __m256i masque = _mm256_set1_epi32 (0xFFFFF);
    __m256 g[C], a[C], b[C], v[C][K], dv[C][K];
    __m256i p[C][K], di[C][K];
    for (int k = 0; k < C; ++k)
    {
        g[k] = _mm256_mul_ps (_mm256_loadu_ps (c[k].gain), _mm256_set1_ps (4294967296.0f));
        a[k] = _mm256_loadu_ps (c[k].r0);
        b[k] = _mm256_loadu_ps (c[k].r1);
        for (int i = 0; i < K; ++i)
        {
            v[k][i] = _mm256_loadu_ps (c[k].amp[i]);
            dv[k][i] = _mm256_loadu_ps (c[k].pente[i]);
            p[k][i] = _mm256_loadu_si256 ((const __m256i*) c[k].phase[i]);
            di[k][i] = _mm256_loadu_si256 ((const __m256i*) c[k].inc[i]);
        }
    }
    for (int j = 0; j < m; ++j)
        for (int k = 0; k < C; ++k)
        {
            const float* mod = c[k].mod;
            __m256 x = _mm256_mul_ps (_mm256_add_ps (a[k], b[k]), g[k]);
            if (mod != nullptr)
                x = _mm256_add_ps (_mm256_mul_ps (_mm256_loadu_ps (mod + 8 * j), deux33), x);
            __m256i decale = tronque<0> (x);
            __m256 s = _mm256_setzero_ps();
            for (int i = 0; i < K; ++i)
            {
                const __m256i ph = _mm256_add_epi32 (p[k][i], decale);
                __m256 t, d;
                lireHuit (_mm256_srli_epi32 (ph, 20), t, d);
                const __m256 f = _mm256_cvtepi32_ps (_mm256_and_si256 (ph, masque));
                s = _mm256_mul_ps (_mm256_add_ps (t, _mm256_mul_ps (d, f)), v[k][i]);
                _mm256_storeu_ps (c[k].y[i] + 8 * j, s);
                p[k][i] = _mm256_add_epi32 (p[k][i], di[k][i]);
                v[k][i] = _mm256_add_ps (v[k][i], dv[k][i]);
                // The operator below: twice this sample, as modulationOffset converts it.
                decale = _mm256_slli_epi32 (_mm256_cvttps_epi32 (_mm256_mul_ps (s, _mm256_set1_ps (268435456.0f))), 5);
            }
            a[k] = b[k] = s;
        }
    for (int k = 0; k < C; ++k)
    {
        for (int i = 0; i < K; ++i)
            _mm256_storeu_si256 ((__m256i*) c[k].phase[i], p[k][i]);
        _mm256_storeu_ps (c[k].r0, a[k]);
        _mm256_storeu_ps (c[k].r1, b[k]);
    }
}

/** boucleAvx2 for loops of k operators (2 to 6). */
template <int C>
void boucleAvx2DeK (const ChaineBoucle* c, int k, int m) noexcept
{
    switch (k)
    {
        case 2: boucleAvx2<C, 2> (c, m); break;
        case 3: boucleAvx2<C, 3> (c, m); break;
        case 4: boucleAvx2<C, 4> (c, m); break;
        case 5: boucleAvx2<C, 5> (c, m); break;
        case 6: boucleAvx2<C, 6> (c, m); break;
        default: break;
    }
}

/** One operator's step in eight lanes: lane l of y[8 j ..] is what noyauAvx2 gives for voice l's
    sample j (the same formula at the same phase, modulation and ramp position). */
FM_AVX2 inline void operateur8 (const float* mod, float* y, int m, __m256i& p, __m256i inc, __m256 amp, __m256 pente) noexcept
{
    __m256 jf = _mm256_setzero_ps();
    const __m256 un = _mm256_set1_ps (1.0f);
    for (int j = 0; j < m; ++j)
    {
        __m256 x;
        if (mod != nullptr)
            x = _mm256_load_ps (mod + 8 * j);
        _mm256_store_ps (y + 8 * j, huitEchantillons (p, mod != nullptr ? &x : nullptr, jf, amp, pente));
        p = _mm256_add_epi32 (p, inc);
        jf = _mm256_add_ps (jf, un);
    }
}

FM_AVX2 inline void ajouter8 (float* x, const float* y, int w) noexcept
{
    for (int k = 0; k < w; k += 8)
        _mm256_store_ps (x + k, _mm256_add_ps (_mm256_load_ps (x + k), _mm256_load_ps (y + k)));
}

/** r[q] lane l becomes r[l] lane q. */
FM_AVX2 inline void transposer8 (__m256* r) noexcept
{
    const __m256 t0 = _mm256_unpacklo_ps (r[0], r[1]), t1 = _mm256_unpackhi_ps (r[0], r[1]);
    const __m256 t2 = _mm256_unpacklo_ps (r[2], r[3]), t3 = _mm256_unpackhi_ps (r[2], r[3]);
    const __m256 t4 = _mm256_unpacklo_ps (r[4], r[5]), t5 = _mm256_unpackhi_ps (r[4], r[5]);
    const __m256 t6 = _mm256_unpacklo_ps (r[6], r[7]), t7 = _mm256_unpackhi_ps (r[6], r[7]);
    const __m256 u0 = _mm256_shuffle_ps (t0, t2, 0x44), u1 = _mm256_shuffle_ps (t0, t2, 0xEE);
    const __m256 u2 = _mm256_shuffle_ps (t1, t3, 0x44), u3 = _mm256_shuffle_ps (t1, t3, 0xEE);
    const __m256 u4 = _mm256_shuffle_ps (t4, t6, 0x44), u5 = _mm256_shuffle_ps (t4, t6, 0xEE);
    const __m256 u6 = _mm256_shuffle_ps (t5, t7, 0x44), u7 = _mm256_shuffle_ps (t5, t7, 0xEE);
    r[0] = _mm256_permute2f128_ps (u0, u4, 0x20);
    r[1] = _mm256_permute2f128_ps (u1, u5, 0x20);
    r[2] = _mm256_permute2f128_ps (u2, u6, 0x20);
    r[3] = _mm256_permute2f128_ps (u3, u7, 0x20);
    r[4] = _mm256_permute2f128_ps (u0, u4, 0x31);
    r[5] = _mm256_permute2f128_ps (u1, u5, 0x31);
    r[6] = _mm256_permute2f128_ps (u2, u6, 0x31);
    r[7] = _mm256_permute2f128_ps (u3, u7, 0x31);
}

template <int G>
FM_AVX2 void renderGroupsAvx2 (const Algo& alg, const int* lengths, int stepCount, EightVoiceGroup* gr) noexcept
{
    constexpr int pasMax = 16;
    alignas (32) float y[G][6][pasMax * 8];
    alignas (32) float mod[G][pasMax * 8];
    alignas (32) float somme[G][pasMax * 8];
    const __m256 zero = _mm256_setzero_ps(), echelle = _mm256_set1_ps (echelleSortie);
    const int cible = alg.cibleRetour;
    // A loop through a chain runs whole at its top operator (the feedback target), from there
    // down to the fed-back operator `bas`.
    const bool boucle = boucleEnChaine (alg);
    const int bas = boucle ? alg.sourceRetour : cible;
    int fait = 0;

    for (int s = 0; s < stepCount; ++s)
    {
        const int m = lengths[s], w = 8 * m;
        for (int g = 0; g < G; ++g)
            for (int k = 0; k < w; k += 8)
                _mm256_store_ps (somme[g] + k, zero);

        for (int o = 5; o >= 0; --o)
        {
            const bool porteuse = ((alg.porteuses >> o) & 1u) != 0;
            if (o >= bas && o < cible)
            {
                // Rendered with its loop: only its place in the carriers' sum is left.
                if (porteuse)
                    for (int g = 0; g < G; ++g)
                        ajouter8 (somme[g], y[g][o], w);
                continue;
            }
            ChaineRetour chaines[G];
            ChaineBoucle boucles[G];
            int groupesRetour[G];
            int nChaines = 0;
            for (int g = 0; g < G; ++g)
            {
                EightVoiceGroup& gh = gr[g];
                const PasHuit& P = gh.pas[s];
                float* yo = y[g][o];
                const __m256 amp = _mm256_load_ps (P.amp[o]), pente = _mm256_load_ps (P.pente[o]);
                const __m256i inc = _mm256_load_si256 ((const __m256i*) P.inc[o]);
                const __m256 bouge = _mm256_or_ps (_mm256_cmp_ps (amp, zero, _CMP_NEQ_UQ), _mm256_cmp_ps (pente, zero, _CMP_NEQ_UQ));
                if (_mm256_movemask_ps (bouge) == 0 && ! (boucle && o == cible))
                {
                    // No amplitude in any lane over the step: silence, the phases moving on as they would.
                    for (int k = 0; k < w; k += 8)
                        _mm256_store_ps (yo + k, zero);
                    const __m256i ph = _mm256_load_si256 ((const __m256i*) gh.phases[o]);
                    _mm256_store_si256 ((__m256i*) gh.phases[o], _mm256_add_epi32 (ph, _mm256_mullo_epi32 (inc, _mm256_set1_epi32 (m))));
                    if (o == cible)
                    {
                        _mm256_store_ps (gh.r1, zero);
                        _mm256_store_ps (gh.r0, zero);
                    }
                    continue;
                }

                // The modulators' sum (the loops double it): one modulator is read in place.
                const unsigned bits = alg.modulateurs[o];
                const float* somMod = nullptr;
                if (bits != 0)
                {
                    somMod = y[g][__builtin_ctz (bits)];
                    if ((bits & (bits - 1)) != 0)
                    {
                        for (int k = 0; k < w; k += 8)
                            _mm256_store_ps (mod[g] + k, _mm256_load_ps (somMod + k));
                        for (unsigned b = bits & (bits - 1); b != 0; b &= b - 1)
                            ajouter8 (mod[g], y[g][__builtin_ctz (b)], w);
                        somMod = mod[g];
                    }
                }

                if (o == cible)
                {
                    if (boucle)
                    {
                        ChaineBoucle& cb = boucles[nChaines];
                        cb = {};
                        cb.mod = somMod;
                        for (int q = o; q >= bas; --q)
                        {
                            const int i = o - q;
                            cb.y[i] = y[g][q];
                            cb.phase[i] = gh.phases[q];
                            cb.inc[i] = P.inc[q];
                            cb.amp[i] = P.amp[q];
                            cb.pente[i] = P.pente[q];
                        }
                        cb.gain = P.gain;
                        cb.r0 = gh.r0;
                        cb.r1 = gh.r1;
                    }
                    else if (_mm256_movemask_ps (_mm256_cmp_ps (_mm256_load_ps (P.gain), zero, _CMP_NEQ_UQ)) == 0)
                    {
                        // No feedback in any lane: the loop's sums without waiting on itself.
                        withoutFeedbackAvx2 ({ somMod, yo, gh.phases[o], P.inc[o], P.amp[o], P.pente[o], P.gain, gh.r0, gh.r1 }, m);
                        if (porteuse)
                            ajouter8 (somme[g], yo, w);
                        continue;
                    }
                    else
                        chaines[nChaines] = { somMod, yo, gh.phases[o], P.inc[o], P.amp[o], P.pente[o], P.gain, gh.r0, gh.r1 };
                    groupesRetour[nChaines++] = g;
                    continue;
                }
                __m256i ph = _mm256_load_si256 ((const __m256i*) gh.phases[o]);
                operateur8 (somMod, yo, m, ph, inc, amp, pente);
                _mm256_store_si256 ((__m256i*) gh.phases[o], ph);
                if (porteuse)
                    ajouter8 (somme[g], yo, w);
            }

            // The groups' feedback loops run together.
            if (boucle)
            {
                if (nChaines == 2)
                    boucleAvx2DeK<2> (boucles, cible - bas + 1, m);
                else if (nChaines == 1)
                    boucleAvx2DeK<1> (boucles, cible - bas + 1, m);
            }
            else if (nChaines == 2)
                retourAvx2<2> (chaines, m);
            else if (nChaines == 1)
                retourAvx2<1> (chaines, m);
            if (porteuse)
                for (int k = 0; k < nChaines; ++k)
                    ajouter8 (somme[groupesRetour[k]], y[groupesRetour[k]][o], w);
        }

        // Scaled, and handed to each lane's own buffer eight samples at a time (an 8 x 8 transpose).
        for (int g = 0; g < G; ++g)
        {
            float* const* sorties = gr[g].sorties;
            const float* sg = somme[g];
            int j = 0;
            for (; j + 8 <= m; j += 8)
            {
                __m256 r[8];
                for (int q = 0; q < 8; ++q)
                    r[q] = _mm256_mul_ps (_mm256_load_ps (sg + 8 * (j + q)), echelle);
                transposer8 (r);
                for (int l = 0; l < 8; ++l)
                    _mm256_storeu_ps (sorties[l] + fait + j, r[l]);
            }
            for (; j < m; ++j)
            {
                alignas (32) float v[8];
                _mm256_store_ps (v, _mm256_mul_ps (_mm256_load_ps (sg + 8 * j), echelle));
                for (int l = 0; l < 8; ++l)
                    sorties[l][fait + j] = v[l];
            }
        }
        fait += m;
    }
}
} // namespace

bool huitVoies() noexcept
{
    static const bool oui = avx2();
    return oui;
}

void renderEight (const Algo& alg, const int* lengths, int stepCount, EightVoiceGroup* groupes, int groupCount) noexcept
{
    if (! huitVoies())
        return;
    if (groupCount == 2)
        renderGroupsAvx2<2> (alg, lengths, stepCount, groupes);
    else if (groupCount == 1)
        renderGroupsAvx2<1> (alg, lengths, stepCount, groupes);
}

#else
bool huitVoies() noexcept { return false; }

void renderEight (const Algo&, const int*, int, EightVoiceGroup*, int) noexcept {}
#endif
} // namespace FM
