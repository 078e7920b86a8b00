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
namespace
{
/** What the output stages read and carry over a block (every field a T, so that four voices'
    values pack lane by lane): the grit's noise band, the DC blocker, the kind's two equalisers,
    the breath noise's band, the output filter and the output gain. */
template <typename T>
struct EtagesSortie
{
    T grain, gb0, ga1, ga2, gx1, gx2, gy1, gy2;
    T coefDC, dx1, dy1;
    T e1b0, e1b1, e1b2, e1a1, e1a2, e1x1, e1x2, e1y1, e1y2;
    T e2b0, e2b1, e2b2, e2a1, e2a2, e2x1, e2x2, e2y1, e2y2;
    T sb0, sa1, sa2, sx1, sx2, sy1, sy2, niveau;
    T fa1, fa2, fa3, fic1, fic2, gain;
};

EtagesSortie<float> lireEtages (Vent& v) noexcept
{
    EtagesSortie<float> t;
    const BandePasse& g = v.grit.noiseBand();
    t.grain = v.grit.amount(); t.gb0 = g.b0; t.ga1 = g.a1; t.ga2 = g.a2; t.gx1 = g.x1; t.gx2 = g.x2; t.gy1 = g.y1; t.gy2 = g.y2;
    t.coefDC = v.coefDC; t.dx1 = v.sortieDC.x1; t.dy1 = v.sortieDC.y1;
    const Biquad& e1 = v.equalisers.kindFilter (0);
    const Biquad& e2 = v.equalisers.kindFilter (1);
    t.e1b0 = e1.b0; t.e1b1 = e1.b1; t.e1b2 = e1.b2; t.e1a1 = e1.a1; t.e1a2 = e1.a2; t.e1x1 = e1.x1; t.e1x2 = e1.x2; t.e1y1 = e1.y1; t.e1y2 = e1.y2;
    t.e2b0 = e2.b0; t.e2b1 = e2.b1; t.e2b2 = e2.b2; t.e2a1 = e2.a1; t.e2a2 = e2.a2; t.e2x1 = e2.x1; t.e2x2 = e2.x2; t.e2y1 = e2.y1; t.e2y2 = e2.y2;
    const BandePasse& s = v.souffleBruit.band();
    t.sb0 = s.b0; t.sa1 = s.a1; t.sa2 = s.a2; t.sx1 = s.x1; t.sx2 = s.x2; t.sy1 = s.y1; t.sy2 = s.y2; t.niveau = v.souffleBruit.level();
    t.fa1 = v.filtreSortie.a1; t.fa2 = v.filtreSortie.a2; t.fa3 = v.filtreSortie.a3; t.fic1 = v.filtreSortie.ic1eq; t.fic2 = v.filtreSortie.ic2eq;
    t.gain = v.gainSortie;
    return t;
}

/** The states of t back into v (the grit's band only where the grit runs). */
void rendreEtages (Vent& v, const EtagesSortie<float>& t, bool avecGrain) noexcept
{
    if (avecGrain)
    {
        BandePasse& g = v.grit.noiseBand();
        g.x1 = t.gx1; g.x2 = t.gx2; g.y1 = t.gy1; g.y2 = t.gy2;
    }
    v.sortieDC.x1 = t.dx1; v.sortieDC.y1 = t.dy1;
    Biquad& e1 = v.equalisers.kindFilter (0);
    Biquad& e2 = v.equalisers.kindFilter (1);
    e1.x1 = t.e1x1; e1.x2 = t.e1x2; e1.y1 = t.e1y1; e1.y2 = t.e1y2;
    e2.x1 = t.e2x1; e2.x2 = t.e2x2; e2.y1 = t.e2y1; e2.y2 = t.e2y2;
    BandePasse& s = v.souffleBruit.band();
    s.x1 = t.sx1; s.x2 = t.sx2; s.y1 = t.sy1; s.y2 = t.sy2;
    v.filtreSortie.ic1eq = t.fic1; v.filtreSortie.ic2eq = t.fic2;
}

v4 valeurAbsolue (v4 x) noexcept
{
    return (v4) ((CuivrePas::v4i) x & CuivrePas::v4i { 0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff });
}
} // namespace

void sortiesCoteACote (Vent* const* models, Vent::BlocTube* const* blocks, int count) noexcept
{
    using CuivrePas::v4i;
    count = std::clamp (count, 1, 4);
    const int n = blocks[0]->n;
    EtagesSortie<v4> t;
    alignas (16) v4 xs[32], Ps[32], souffles[32], tiragesSouffle[32], tiragesGrain[32];
    v4i avecGrain {}, contourne {};
    bool grit = false, filtre = false;
    for (int l = 0; l < 4; ++l)
    {
        const int s = l < count ? l : 0;
        const Vent::BlocTube& b = *blocks[s];
        poserVoie (t, lireEtages (*models[s]), l);
        const bool g = b.avecGrain && l < count;
        avecGrain[l] = g ? -1 : 0;
        contourne[l] = models[s]->filtreContourne ? -1 : 0;
        grit = grit || g;
        filtre = filtre || ! models[s]->filtreContourne;
        for (int i = 0; i < n; ++i)
        {
            xs[i][l] = b.xs[i];
            Ps[i][l] = b.Ps[i];
            souffles[i][l] = b.chs[i] + b.sfs[i];
            tiragesSouffle[i][l] = b.tirage.souffle[i];
            tiragesGrain[i][l] = g ? b.tirage.grain[i] : 0.0f;
        }
    }

    // Each stage as its one-voice form writes it (WindGrit::addNoise, the DC blocker,
    // Biquad::process, BandePasse::traiter, BreathNoise::next, PasseBasSVF::traiter).
    v4 pic {}, entree {};
    v4i emballe {};
    for (int i = 0; i < n; ++i)
    {
        v4 x = xs[i];
        if (grit)
        {
            const v4 y = t.gb0 * (tiragesGrain[i] - t.gx2) - t.ga1 * t.gy1 - t.ga2 * t.gy2;
            t.gx2 = t.gx1; t.gx1 = tiragesGrain[i];
            t.gy2 = t.gy1; t.gy1 = y;
            x = CuivrePas::choisir (avecGrain, x + y * 0.6f * t.grain * valeurAbsolue (x), x);
        }
        const v4 dc = x - t.dx1 + t.coefDC * t.dy1;
        t.dx1 = x;
        t.dy1 = dc;
        x = dc * (0.85f * Ps[i] + 0.15f);
        const v4 y1 = t.e1b0 * x + t.e1b1 * t.e1x1 + t.e1b2 * t.e1x2 - t.e1a1 * t.e1y1 - t.e1a2 * t.e1y2;
        t.e1x2 = t.e1x1; t.e1x1 = x;
        t.e1y2 = t.e1y1; t.e1y1 = y1;
        const v4 y2 = t.e2b0 * y1 + t.e2b1 * t.e2x1 + t.e2b2 * t.e2x2 - t.e2a1 * t.e2y1 - t.e2a2 * t.e2y2;
        t.e2x2 = t.e2x1; t.e2x1 = y1;
        t.e2y2 = t.e2y1; t.e2y1 = y2;
        const v4 bande = t.sb0 * (tiragesSouffle[i] - t.sx2) - t.sa1 * t.sy1 - t.sa2 * t.sy2;
        t.sx2 = t.sx1; t.sx1 = tiragesSouffle[i];
        t.sy2 = t.sy1; t.sy1 = bande;
        x = y2 + bande * souffles[i] * t.niveau;
        if (filtre)
        {
            const v4 s3 = x - t.fic2;
            const v4 s1 = t.fa1 * t.fic1 + t.fa2 * s3;
            const v4 s2 = t.fic2 + t.fa2 * t.fic1 + t.fa3 * s3;
            t.fic1 = 2.0f * s1 - t.fic1;
            t.fic2 = 2.0f * s2 - t.fic2;
            entree = x;
            x = CuivrePas::choisir (contourne, x, s2);
        }
        else
            entree = x;
        const v4 sortie = x * t.gain;
        xs[i] = sortie;
        const v4 a = valeurAbsolue (sortie);
        pic = CuivrePas::choisir (a > pic, a, pic);
        emballe |= ~(a <= 8.0f);
    }

    for (int l = 0; l < count; ++l)
    {
        Vent::BlocTube& b = *blocks[l];
        for (int i = 0; i < n; ++i)
            b.xs[i] = xs[i][l];
        EtagesSortie<float> u;
        lireVoie (t, u, l);
        rendreEtages (*models[l], u, b.avecGrain);
        b.pic = pic[l];
        b.emballe = emballe[l] != 0;
        b.entreeFiltre = models[l]->filtreContourne ? entree[l] : 0.0f;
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
            nCote = 0;
            for (int m = 0; m < nombre; ++m)
                if (rendu[m])
                {
                    modeles[m]->formerSortie (blocs[m]);
                    if (modeles[m]->sortieCoteACote (blocs[m]))
                    {
                        cote[nCote] = modeles[m];
                        blocsCote[nCote++] = &blocs[m];
                    }
                    else
                        modeles[m]->boucleSortie (blocs[m]);
                }
            if (nCote == 1)
                cote[0]->boucleSortie (*blocsCote[0]);
            else if (nCote > 1)
                Physique::sortiesCoteACote (cote, blocsCote, nCote);
            for (int m = 0; m < nombre; ++m)
                if (rendu[m])
                    modeles[m]->terminerBloc (blocs[m], g + pos, d != nullptr ? d + pos : nullptr);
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
