#include "engines/fm/FmOperatorBank.h"
#include "engines/fm/FmTables.h"
#include <algorithm>

namespace
{
/** The simple loops of a step, with the common step length known to the compiler. */
template <int N>
void ajouter (float* x, const float* y, int m) noexcept
{
    for (int j = 0; j < (N > 0 ? N : m); ++j)
        x[j] += y[j];
}
} // namespace

void FmOperatorBank::renderSamples (const FM::Algo& alg, const FM::PasOperateur* pas, int m, float feedbackGain, float* gauche,
                                    float* droite) noexcept
{
    const int src = alg.sourceRetour, cibleFb = alg.cibleRetour;
    const float* const sinus = FM::Sinus::table();
    const unsigned porteuses = alg.porteuses;
    uint32_t ph[6], inc[6];
    float amp[6], pente[6];
    for (int o = 0; o < 6; ++o)
    {
        ph[o] = phases[o];
        inc[o] = pas[o].inc;
        amp[o] = pas[o].amp;
        pente[o] = pas[o].pente;
    }
    float r0 = retour[0], r1 = retour[1];
    float y[6] {};
    for (int j = 0; j < m; ++j)
    {
        float somme = 0.0f;
#pragma GCC unroll 6
        for (int o = 5; o >= 0; --o)
        {
            float mod = 0.0f;
            for (unsigned bits = alg.modulateurs[o]; bits != 0; bits &= bits - 1)
                mod += y[__builtin_ctz (bits)];
            // The operator a feedback feeds converts its sum as the feedback loops do, the others
            // as the operator loops do.
            const uint32_t offset = o == cibleFb
                                      ? (uint32_t) (int64_t) ((mod * 2.0f + (r0 + r1) * feedbackGain * 0.5f) * 4294967296.0f)
                                      : FM::modulationOffset (mod);
            y[o] = FM::Sinus::lireDans (sinus, ph[o] + offset) * amp[o];
            ph[o] += inc[o];
            amp[o] += pente[o];
            if ((porteuses >> o) & 1u)
                somme += y[o];
        }
        r0 = r1 = y[src];
        const float s = somme * FM::echelleSortie;
        gauche[j] += s;
        if (droite != nullptr)
            droite[j] += s;
    }
    retour[0] = r0;
    retour[1] = r1;
    for (int o = 0; o < 6; ++o)
        phases[o] = ph[o];
}

void FmOperatorBank::renderByOperator (const FM::Algo& alg, const FM::PasOperateur (*pas)[6], const int* lengths, int stepCount,
                                  const float* feedbackGains, float* gauche, float* droite) noexcept
{
    // Step by step, operator by operator: an operator's modulators all have higher numbers, so
    // their whole step is ready; only the operator fed back on itself, or a chain's whole loop
    // (from its top operator, the feedback target, down to the fed-back operator `bas`), goes
    // sample by sample.
    constexpr int pasMax = 16;
    float y[6][pasMax];
    float mod[pasMax];
    float* const lignes[6] { y[0], y[1], y[2], y[3], y[4], y[5] };
    const FM::NoyauOperateur noyau = FM::noyauOperateur();
    const bool boucle = FM::boucleEnChaine (alg);
    const int bas = boucle ? alg.sourceRetour : alg.cibleRetour;
    float r0 = retour[0], r1 = retour[1];

    for (int s = 0, debut = 0; s < stepCount; debut += lengths[s], ++s)
    {
        const int m = lengths[s];
        const float gain = feedbackGains[s] * 0.5f;
        const bool plein = m == pasMax;
        float somme[pasMax] {};
        for (int o = 5; o >= 0; --o)
        {
            const FM::PasOperateur& po = pas[s][o];
            float* yo = y[o];
            const bool porteuse = ((alg.porteuses >> o) & 1u) != 0;
            if (o >= bas && o < alg.cibleRetour)
            {
                // Rendered with its loop: only its place in the carriers' sum is left.
                if (porteuse)
                    plein ? ajouter<pasMax> (somme, yo, m) : ajouter<0> (somme, yo, m);
                continue;
            }
            if (po.amp == 0.0f && po.pente == 0.0f && ! (boucle && o == alg.cibleRetour))
            {
                // No amplitude over the step: silence, with the phase moving on as it would.
                std::fill (yo, yo + m, 0.0f);
                phases[o] += po.inc * (uint32_t) m;
                if (o == alg.cibleRetour)
                {
                    r0 = r1 = 0.0f;
                }
                continue;
            }

            // The modulators' sum (the loops double it): one modulator is read in place.
            const unsigned bits = alg.modulateurs[o];
            const float* somMod = nullptr;
            if (bits != 0)
            {
                somMod = y[__builtin_ctz (bits)];
                if ((bits & (bits - 1)) != 0)
                {
                    std::copy (somMod, somMod + m, mod);
                    for (unsigned b = bits & (bits - 1); b != 0; b &= b - 1)
                        plein ? ajouter<pasMax> (mod, y[__builtin_ctz (b)], m) : ajouter<0> (mod, y[__builtin_ctz (b)], m);
                    somMod = mod;
                }
            }

            if (o == alg.cibleRetour)
            {
                if (boucle)
                    FM::noyauBoucle (somMod, lignes, bas, o, m, phases, pas[s], gain, r0, r1);
                else
                    FM::noyauRetour (somMod, yo, m, phases[o], po.inc, po.amp, po.pente, gain, r0, r1);
            }
            else
                noyau (somMod, yo, m, phases[o], po.inc, po.amp, po.pente);

            if (porteuse)
                plein ? ajouter<pasMax> (somme, yo, m) : ajouter<0> (somme, yo, m);
        }

        float* g = gauche + debut;
        float* d = droite != nullptr ? droite + debut : nullptr;
        for (int j = 0; j < m; ++j)
        {
            const float v = somme[j] * FM::echelleSortie;
            g[j] += v;
            if (d != nullptr)
                d[j] += v;
        }
    }
    retour[0] = r0;
    retour[1] = r1;
}
