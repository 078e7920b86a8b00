#include "engines/physical/BrassVoicesSideBySide.h"
#include "engines/physical/BrassTubeStep.h"
#include "engines/physical/PhysiqueVoice.h"
#include <algorithm>
#include <cstring>

namespace Physique
{
namespace
{
/** Lane `lane` of every field of `quatre` (a struct of v4 fields) from `un` (the same struct of floats). */
template <typename Quatre, typename Un>
void poserVoie (Quatre& quatre, const Un& un, int lane) noexcept
{
    static_assert (sizeof (Quatre) == 4 * sizeof (Un) && sizeof (Un) % sizeof (float) == 0);
    constexpr int champs = (int) (sizeof (Un) / sizeof (float));
    float source[champs], cible[4 * champs];
    std::memcpy (source, &un, sizeof (Un));
    std::memcpy (cible, &quatre, sizeof (Quatre));
    for (int f = 0; f < champs; ++f)
        cible[4 * f + lane] = source[f];
    std::memcpy (&quatre, cible, sizeof (Quatre));
}

/** Lane `lane` of every field of `quatre` into `un`. */
template <typename Quatre, typename Un>
void lireVoie (const Quatre& quatre, Un& un, int lane) noexcept
{
    constexpr int champs = (int) (sizeof (Un) / sizeof (float));
    float source[4 * champs], cible[champs];
    std::memcpy (source, &quatre, sizeof (Quatre));
    for (int f = 0; f < champs; ++f)
        cible[f] = source[4 * f + lane];
    std::memcpy (&un, cible, sizeof (Un));
}
} // namespace

void boucleCuivresCoteACote (Vent* const* models, Vent::BlocTube* const* blocks, int count) noexcept
{
    using CuivrePas::v4i;
    count = std::clamp (count, 1, 4);
    const int n = blocks[0]->n;
    PasCuivre<v4> k;
    EtatCuivre<v4> e;
    v4i chiff {};
    alignas (16) v4 turb[32], lent[32];
    float* ligne[4];
    int masque[4], ecriture[4];
    float longueur[4], pas[4];
    LectureLagrange lecture[4];
    bool fixe = true;
    // Lanes past count repeat lane 0's values; their results are left unread.
    for (int l = 0; l < 4; ++l)
    {
        const int s = l < count ? l : 0;
        const Vent::BlocTube& b = *blocks[s];
        PasCuivre<float> kf;
        kf.remplir (*models[s], b);
        poserVoie (k, kf, l);
        EtatCuivre<float> ef;
        ef.charger (b);
        poserVoie (e, ef, l);
        chiff[l] = b.chiff;
        for (int i = 0; i < n; ++i)
        {
            turb[i][l] = b.tirage.turb[i];
            lent[i][l] = b.tirage.lent[i];
        }
        ligne[l] = b.lTube;
        masque[l] = b.mT;
        ecriture[l] = b.wT;
        longueur[l] = b.lT;
        pas[l] = b.pasTube;
        lecture[l] = b.lectureTube;
        fixe = fixe && b.fixe;
    }

    alignas (16) v4 Ps[32], chs[32], qs[32], xs[32], ds[32], sfs[32];
    const v4 un { 1.0f, 1.0f, 1.0f, 1.0f };
    for (int i = 0; i < n; ++i)
    {
        v4 lu {};
        for (int l = 0; l < count; ++l)
        {
            if (! fixe)
            {
                // A lane whose length holds still steps by 0 and reads with the weights it had.
                longueur[l] += pas[l];
                lecture[l].regler (masque[l], longueur[l]);
            }
            lu[l] = lecture[l].lire (ligne[l], masque[l], ecriture[l]);
        }
        etapeCuivre (k, e, chiff, un, lu, turb[i], lent[i], Ps[i], chs[i], qs[i], xs[i], ds[i]);
        sfs[i] = e.sf;
        for (int l = 0; l < count; ++l)
        {
            ecriture[l] = (ecriture[l] + 1) & masque[l];
            ligne[l][ecriture[l]] = qs[i][l];
        }
    }

    for (int l = 0; l < count; ++l)
    {
        Vent::BlocTube& b = *blocks[l];
        for (int i = 0; i < n; ++i)
        {
            b.Ps[i] = Ps[i][l];
            b.chs[i] = chs[i][l];
            b.qs[i] = qs[i][l];
            b.xs[i] = xs[i][l];
            b.ds[i] = ds[i][l];
            b.sfs[i] = sfs[i][l];
        }
        EtatCuivre<float> ef;
        lireVoie (e, ef, l);
        ef.rendre (b);
        b.chiff = chiff[l];
        b.wT = ecriture[l];
    }
}
} // namespace Physique

//==============================================================================
void PhysiqueSynth::renderNextSubBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    const juce::ScopedLock sl (voicesLock);
    PhysiqueVoice* groupe[4];
    int actives = 0;
    bool coteACote = numSamples > 0 && buffer.getNumChannels() > 0;
    for (auto* v : voices)
    {
        if (! v->isActive())
            continue;
        ++actives;
        // Every voice of the engine plays one model: a voice that cannot join (a voice fading
        // out after being taken) sends the whole sub-block voice by voice.
        coteACote = coteACote && ! isStealFading (v) && static_cast<PhysiqueVoice*> (v)->cuivreCoteACote();
    }
    if (! coteACote || actives < 2)
    {
        MonoLegatoSynth::renderNextSubBlock (buffer, startSample, numSamples);
        return;
    }

    float* g = buffer.getWritePointer (0, startSample);
    float* d = buffer.getNumChannels() > 1 ? buffer.getWritePointer (1, startSample) : nullptr;
    Physique::Vent::BlocTube blocs[4];
    const auto rendreGroupe = [&] (int nombre)
    {
        Physique::Vent* modeles[4];
        for (int m = 0; m < nombre; ++m)
            modeles[m] = &groupe[m]->commencerCuivre (numSamples);
        // The voices' blocks of at most 32 samples, each voice's tube loop beside the others';
        // each adds its samples in voice order, as voice after voice would.
        for (int pos = 0; pos < numSamples;)
        {
            const int k = std::min (32, numSamples - pos);
            Physique::Vent* cote[4];
            Physique::Vent::BlocTube* blocsCote[4];
            int nCote = 0;
            bool rendu[4] {};
            for (int m = 0; m < nombre; ++m)
            {
                Physique::Vent& v = *modeles[m];
                const Physique::ReglagesVent& r = groupe[m]->reglagesCuivre();
                v.accorder (r);
                if (v.bore.empty())
                    continue;
                rendu[m] = true;
                v.commencerBloc (r, blocs[m], k);
                if (blocs[m].avecFlutter)
                    v.boucleTube (blocs[m]);
                else
                {
                    cote[nCote] = &v;
                    blocsCote[nCote++] = &blocs[m];
                }
            }
            if (nCote == 1)
                cote[0]->boucleTube (*blocsCote[0]);
            else if (nCote > 1)
                Physique::boucleCuivresCoteACote (cote, blocsCote, nCote);
            for (int m = 0; m < nombre; ++m)
                if (rendu[m])
                    modeles[m]->finirBloc (blocs[m], g + pos, d != nullptr ? d + pos : nullptr);
            pos += k;
        }
        for (int m = 0; m < nombre; ++m)
            groupe[m]->finirCuivre();
    };

    int nombre = 0;
    for (auto* v : voices)
    {
        if (! v->isActive())
            continue;
        groupe[nombre++] = static_cast<PhysiqueVoice*> (v);
        if (nombre == 4)
        {
            rendreGroupe (nombre);
            nombre = 0;
        }
    }
    if (nombre > 0)
        rendreGroupe (nombre);
}
