#include "engines/fm/FmSynth.h"
#include "engines/fm/FmNoyau.h"
#include <algorithm>

namespace
{
/** How a voice renders a piece. */
enum Etat : signed char { muette = 0, seule, enGroupe, libre };
} // namespace

void FmSynth::ajouterVoix (FmVoice* v)
{
    addVoice (v);
    voixFm.push_back (v);
    etats.assign (voixFm.size(), muette);
    fins.assign (voixFm.size(), 0);
    if (tailleMax > 0)
        tampons.assign (voixFm.size() * (size_t) tailleMax, 0.0f);
}

void FmSynth::preparer (int n)
{
    tailleMax = std::max (n, 1);
    rendusEnGroupe = 0;
    tampons.assign (voixFm.size() * (size_t) tailleMax, 0.0f);
}

void FmSynth::renderNextSubBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    if (! coteACote || ! FM::huitVoies() || FmVoice::echantillonParEchantillon || voixFm.empty() || tailleMax <= 0
        || numSamples <= 0 || buffer.getNumChannels() <= 0)
    {
        MonoLegatoSynth::renderNextSubBlock (buffer, startSample, numSamples);
        return;
    }

    const juce::ScopedLock sl (voicesLock);
    const int nv = (int) voixFm.size();
    // A voice with its own filter and level renders by pieces of 512 samples, as it does alone.
    const int morceau = voixFm[0]->sortieParVoix() ? std::min (512, tailleMax) : tailleMax;
    for (int fait = 0; fait < numSamples; fait += morceau)
    {
        const int m = std::min (morceau, numSamples - fait);
        const int debut = startSample + fait;

        for (int v = 0; v < nv; ++v)
        {
            FmVoice* voix = voixFm[(size_t) v];
            etats[(size_t) v] = ! voix->isActive() ? muette : (voix->preparer (m) ? seule : libre);
            fins[(size_t) v] = 0;
        }

        // Groups of voices on the same operator-by-operator algorithm, in voice order.
        for (int v = 0; v < nv; ++v)
        {
            FmVoice* voix = voixFm[(size_t) v];
            if (etats[(size_t) v] != seule || ! voix->parOperateur())
                continue;
            int membres[8] { v };
            int nombre = 1;
            for (int w = v + 1; w < nv && nombre < 8; ++w)
            {
                FmVoice* autre = voixFm[(size_t) w];
                if (etats[(size_t) w] == seule && autre->parOperateur() && &autre->algorithme() == &voix->algorithme())
                    membres[nombre++] = w;
            }
            if (nombre < groupeMin)
                continue;
            bool fin[8] {};
            rendreGroupe (membres, nombre, m, debut, fin);
            rendusEnGroupe += nombre;
            for (int k = 0; k < nombre; ++k)
            {
                etats[(size_t) membres[k]] = enGroupe;
                fins[(size_t) membres[k]] = fin[k] ? 1 : 0;
            }
        }

        // Every voice adds its piece in voice order, as the voices do one after another alone.
        for (int v = 0; v < nv; ++v)
        {
            FmVoice* voix = voixFm[(size_t) v];
            switch (etats[(size_t) v])
            {
                case seule:
                    voix->deposer (buffer, debut, m, nullptr, debut);
                    voix->terminer (false);
                    break;
                case enGroupe:
                    voix->deposer (buffer, debut, m, tampon (v), debut);
                    voix->terminer (fins[(size_t) v] != 0);
                    break;
                case libre:
                    voix->terminer (false);
                    break;
                default:
                    break;
            }
        }
    }
}

void FmSynth::rendreGroupe (const int* membres, int nombre, int n, int absoluteStart, bool* fin) noexcept
{
    constexpr int pasMax = 16;
    FmVoice* voix[8] {};
    alignas (32) uint32_t phases[6][8] {};
    alignas (32) float r0[8] {}, r1[8] {}, gain[8] {};
    bool vivante[8] {};
    for (int l = 0; l < nombre; ++l)
    {
        voix[l] = voixFm[(size_t) membres[l]];
        const uint32_t* ph = voix[l]->phasesOperateurs();
        for (int o = 0; o < 6; ++o)
            phases[o][l] = ph[o];
        r0[l] = voix[l]->derniersRetours()[0];
        r1[l] = voix[l]->derniersRetours()[1];
        gain[l] = voix[l]->gainRetour();
        vivante[l] = true;
    }
    const FM::Algo& alg = voix[0]->algorithme();

    FM::PasHuit pas[pasMax];
    int longueurs[pasMax];
    float poubelle[pasMax * 16];   // where the lanes without a voice go
    float* sorties[8];
    int vivantes = nombre;
    int i = 0;
    while (i < n && vivantes > 0)
    {
        // Up to 16 steps of every lane still sounding; a lane that has died away stays silent.
        const int debut = i;
        int nPas = 0;
        for (; nPas < pasMax && i < n && vivantes > 0; ++nPas)
        {
            const int m = std::min (16, n - i);
            FM::PasHuit& P = pas[nPas];
            for (int l = 0; l < 8; ++l)
            {
                FM::PasOperateur six[6] {};
                if (vivante[l] && voix[l]->pas (i, m, absoluteStart, six))
                {
                    vivante[l] = false;
                    fin[l] = true;
                    --vivantes;
                }
                for (int o = 0; o < 6; ++o)
                {
                    P.inc[o][l] = six[o].inc;
                    P.amp[o][l] = six[o].amp;
                    P.pente[o][l] = six[o].pente;
                }
            }
            longueurs[nPas] = m;
            i += m;
        }

        for (int l = 0; l < 8; ++l)
            sorties[l] = l < nombre ? tampon (membres[l]) + debut : poubelle;
        FM::rendreHuit (alg, pas, longueurs, nPas, gain, phases, r0, r1, sorties);
    }
    for (int l = 0; l < nombre; ++l)
        std::fill (tampon (membres[l]) + i, tampon (membres[l]) + n, 0.0f);

    for (int l = 0; l < nombre; ++l)
    {
        uint32_t* ph = voix[l]->phasesOperateurs();
        for (int o = 0; o < 6; ++o)
            ph[o] = phases[o][l];
        voix[l]->derniersRetours()[0] = r0[l];
        voix[l]->derniersRetours()[1] = r1[l];
    }
}
