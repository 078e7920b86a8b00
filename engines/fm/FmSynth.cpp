#include "engines/fm/FmSynth.h"
#include "engines/fm/FmEightVoiceRender.h"
#include "engines/fm/FmNoyau.h"
#include <algorithm>

namespace
{
/** A voice whose carriers stay at or below this has not been heard (it has not rendered yet). */
constexpr float seuilEntendu = 1.0e-5f;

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

juce::MPESynthesiserVoice* FmSynth::findFreeVoice (juce::MPENote note, bool steal) const
{
    if (monoMode.load())
        return MonoLegatoSynth::findFreeVoice (note, steal);

    // Called from noteAdded, which holds the voices' lock.
    FmVoice* libreTrouvee = nullptr;
    FmVoice* victime = nullptr;
    FmVoice* fondueLaPlusBasse = nullptr;
    FmVoice* pasEntendue = nullptr;   // the newest sounding voice nothing of which was heard yet
    int sonnent = 0;
    // Released voices rank before held ones, then the quieter, then the older.
    const auto avant = [] (const FmVoice* a, const FmVoice* b) {
        const bool ra = a->isPlayingButReleased(), rb = b->isPlayingButReleased();
        if (ra != rb)
            return ra;
        const float na = a->niveauPorteuses(), nb = b->niveauPorteuses();
        if (na != nb)
            return na < nb;
        return a->noteOnTime < b->noteOnTime;
    };
    for (auto* v : voixFm)
    {
        if (! v->isActive())
        {
            if (libreTrouvee == nullptr)
                libreTrouvee = v;
            continue;
        }
        if (v->enFondu())
        {
            if (fondueLaPlusBasse == nullptr || v->niveauPorteuses() < fondueLaPlusBasse->niveauPorteuses())
                fondueLaPlusBasse = v;
            continue;
        }
        ++sonnent;
        if (victime == nullptr || avant (v, victime))
            victime = v;
        if (v->niveauPorteuses() <= seuilEntendu && (pasEntendue == nullptr || v->noteOnTime > pasEntendue->noteOnTime))
            pasEntendue = v;
    }

    const bool sousLimite = sonnent < maxPolyphony.load();
    if (sousLimite && libreTrouvee != nullptr)
        return libreTrouvee;
    if (! steal)
        return nullptr;
    if ((sousLimite && fondueLaPlusBasse != nullptr) || victime == nullptr)
        return fondueLaPlusBasse;
    // A voice nothing of which was heard yet (its note came in this block) is taken as it is: the
    // newest, so that of a chord struck at once the first notes keep their voices and the last
    // one sounds. So is one when every spare voice is still fading (a burst of notes).
    if (pasEntendue != nullptr && (victime->niveauPorteuses() <= seuilEntendu || libreTrouvee == nullptr))
        return pasEntendue;
    // The voice taken fades out; the new note starts on a free voice, else on the quietest
    // fading one, cut short.
    FmVoice* place = libreTrouvee != nullptr ? libreTrouvee : fondueLaPlusBasse;
    if (place == nullptr)
        return victime;
    victime->fondre (std::max (1, (int) std::lround (fonduVol * getSampleRate() / 48000.0)));
    return place;
}

void FmSynth::renderNextSubBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    if (! sideBySide || ! FM::huitVoies() || FmVoice::echantillonParEchantillon || voixFm.empty() || tailleMax <= 0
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
            int membres[16] { v };
            int nombre = 1;
            for (int w = v + 1; w < nv && nombre < 16; ++w)
            {
                FmVoice* autre = voixFm[(size_t) w];
                if (etats[(size_t) w] == seule && autre->parOperateur() && &autre->algorithme() == &voix->algorithme())
                    membres[nombre++] = w;
            }
            if (nombre < groupeMin)
                continue;
            bool fin[16] {};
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
    const int groupCount = (nombre + 7) / 8;
    FmVoice* voix[16] {};
    bool vivante[16] {};
    FM::EightVoiceGroup groupes[2];
    FM::PasHuit pas[2][pasMax];
    float poubelle[pasMax * 16];   // where the lanes without a voice go
    for (int l = 0; l < nombre; ++l)
    {
        voix[l] = voixFm[(size_t) membres[l]];
        FM::EightVoiceGroup& g = groupes[l / 8];
        const int k = l % 8;
        const uint32_t* ph = voix[l]->phasesOperateurs();
        for (int o = 0; o < 6; ++o)
            g.phases[o][k] = ph[o];
        g.r0[k] = voix[l]->derniersRetours()[0];
        g.r1[k] = voix[l]->derniersRetours()[1];
        vivante[l] = true;
    }
    for (int g = 0; g < groupCount; ++g)
        groupes[g].pas = pas[g];
    const FM::Algo& alg = voix[0]->algorithme();

    int longueurs[pasMax];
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
            for (int l = 0; l < 8 * groupCount; ++l)
            {
                FM::PasOperateur six[6] {};
                if (vivante[l] && voix[l]->pas (i, m, absoluteStart, six))
                {
                    vivante[l] = false;
                    fin[l] = true;
                    --vivantes;
                }
                FM::PasHuit& P = pas[l / 8][nPas];
                const int k = l % 8;
                P.gain[k] = l < nombre ? voix[l]->gainRetour() : 0.0f;
                for (int o = 0; o < 6; ++o)
                {
                    P.inc[o][k] = six[o].inc;
                    P.amp[o][k] = six[o].amp;
                    P.pente[o][k] = six[o].pente;
                }
            }
            longueurs[nPas] = m;
            i += m;
        }

        for (int l = 0; l < 8 * groupCount; ++l)
            groupes[l / 8].sorties[l % 8] = l < nombre ? tampon (membres[l]) + debut : poubelle;
        FM::renderEight (alg, longueurs, nPas, groupes, groupCount);
    }
    for (int l = 0; l < nombre; ++l)
        std::fill (tampon (membres[l]) + i, tampon (membres[l]) + n, 0.0f);

    for (int l = 0; l < nombre; ++l)
    {
        const FM::EightVoiceGroup& g = groupes[l / 8];
        const int k = l % 8;
        uint32_t* ph = voix[l]->phasesOperateurs();
        for (int o = 0; o < 6; ++o)
            ph[o] = g.phases[o][k];
        voix[l]->derniersRetours()[0] = g.r0[k];
        voix[l]->derniersRetours()[1] = g.r1[k];
    }
}
