#include "engines/physical/TablePiano.h"
#include "engines/physical/SoundboardImpulse.h"
#include "engines/physical/Vecteur4.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
constexpr double deuxPi = 6.283185307179586;

int puissanceDeux (int minimum) noexcept
{
    int n = 64;
    while (n < minimum)
        n <<= 1;
    return n;
}
} // namespace

void TablePiano::allouer()
{
    cordes.allocate();
}

void TablePiano::preparer (float sr)
{
    tauxEchantillon = sr > 0.0f ? sr : 48000.0f;
    sr = tauxEchantillon;
    salle.prepare (puissanceDeux ((int) (0.08f * sr) + 4));
    modes.prepare (puissanceDeux ((int) (0.09f * sr) + 4), sr);
    precoces.prepare (puissanceDeux ((int) (0.03f * sr) + 4));

    bruitsPedale.prepare (sr);
    poleCote = (float) (1.0 - deuxPi * 400.0 / sr);

    std::vector<float> a, b;
    for (int p = 0; p < 2; ++p)
    {
        SoundboardImpulse::genererEmpreinte (p, sr, a, b);
        juce::AudioBuffer<float> empreinte (2, std::max (1, (int) a.size()));
        empreinte.clear();
        for (int c = 0; c < 2; ++c)
            std::copy ((c == 0 ? a : b).begin(), (c == 0 ? a : b).end(), empreinte.getWritePointer (c));
        convolutions[p] = std::make_unique<PartitionedConvolution> (empreinte, 2, blocConvolution);
        convolutionsEnvoi[p] = std::make_unique<PartitionedConvolution> (empreinte, 2, blocConvolution);
    }
    reglages = ReglagesTable { -1, 0.5f, 0.8f, 0.35f, 0.3f, 0, 0, 0 };

    effacerEtats();
    cordes.untune();
    prepare = true;
}

void TablePiano::effacerEtats() noexcept
{
    salle.clear();
    modes.clear();
    precoces.clear();
    cordes.clear();
    bruitsPedale.clear();
    for (auto& c : convolutions)
        if (c != nullptr)
            c->reset();
    for (auto& c : convolutionsEnvoi)
        if (c != nullptr)
            c->reset();
    egaliseur.clear();
    etatCote[0] = etatCote[1] = 0;
    echantillonsCalmes = 0;
}

void TablePiano::concevoir (const ReglagesTable& r) noexcept
{
    ++designs;
    reglages = r;
    const float sr = tauxEchantillon, m = r.micro;
    egaliseur.design (r, sr);
    salle.design (r, sr);
    modes.design (r, sr);

    precoces.design (m, sr);

    const int k = r.planche > 0 ? 1 : 0;
    if (k != tableActive)
    {
        convolutions[k]->reset();
        convolutionsEnvoi[k]->reset();
        tableActive = k;
    }
    gainModes = 0.5f * m + 0.55f;
    gainSec = 0.3f - 0.2f * m;
    gainConvolution = 1.0f;
    gainDirect = 1.0f - 0.35f * m;
    gainSalle = (0.55f * m + 0.1f) * (r.modele == 1 ? 0.8f : 1.0f);
    largeur = 1.0f - 0.6f * m;
}

bool TablePiano::entreeMuette (const float* g, const float* d, int n, const float* envoiG, const float* envoiD,
                                float frottement) const noexcept
{
    if (bruitsPedale.sounding (frottement))
        return false;
    for (const float* x : { g, d, envoiG, envoiD })
        if (x != nullptr)
            for (int i = 0; i < n; ++i)
                if (x[i] != 0.0f)
                    return false;
    return true;
}

int TablePiano::attenteRepos() const noexcept
{
    int n = std::max ({ longueurCorde, salle.length(), modes.length(), precoces.length() });
    for (const auto* c : { convolutions[tableActive].get(), convolutionsEnvoi[tableActive].get() })
        if (c != nullptr)
            n = std::max (n, c->responseLength() + c->latency());
    return n;
}

PHYSIQUE_AVX2_OU_SIMPLE __attribute__ ((flatten)) void TablePiano::traiterBloc (float* g, float* d, int n, const ReglagesTable& r, const float (&ouverture)[nbCordes],
                              const float* envoiG, const float* envoiD) noexcept
{
    if (! prepare || ! alloue() || g == nullptr || n <= 0)
        return;
    const float sr = tauxEchantillon;

    // A move of 0.0001 or less redesigns nothing (the slack covers the settings' float rounding).
    constexpr float tolerance = 0.0001f + 1.0e-6f;
    if (r.planche != reglages.planche || r.modele != reglages.modele || std::abs (r.taille - reglages.taille) > tolerance
        || std::abs (r.couvercle - reglages.couvercle) > tolerance || std::abs (r.micro - reglages.micro) > tolerance)
        concevoir (r);
    cordes.tune (r.modele, sr, ouverture);
    pedale = r.pedale;

    const float frottement = bruitsPedale.block (r.pedaleForte, r.bruitPedale, sr, n);

    // Silence after a quiet tail: the output would stay below the floor, so it stays silence. The
    // states are cleared as the rest begins, so the next note meets the stage as prepared.
    const bool muette = entreeMuette (g, d, n, envoiG, envoiD, frottement);
    if (muette && echantillonsCalmes >= attenteRepos())
    {
        if (echantillonsCalmes != repos)
            effacerEtats();
        echantillonsCalmes = repos;
        return;
    }

    const bool envoi = envoiG != nullptr;
    auto& C = *convolutions[tableActive];
    auto& E = *convolutionsEnvoi[tableActive];
    const bool cordesActives = pedale > 0.0001f;
    // The strings that can sound in this block (a damper lifts only between blocks).
    if (cordesActives)
        cordes.selectSounding();

    // Pieces of the block: the inputs with pedal noise and strings first, then the board's
    // convolutions over the whole piece (their output trails by blocConvolution samples, so no
    // sample of the piece waits on its own input), then the board modes, the equaliser, the
    // early reflections and the room.
    float entreeL[morceau], entreeR[morceau], envoiL[morceau], envoiR[morceau];
    float planche[2][morceau], plancheEnvoi[2][morceau], egaliseL[morceau], egaliseR[morceau];
    for (int debut = 0; debut < n; debut += morceau)
    {
        const int m = std::min (morceau, n - debut);
        // The pedal noise first, sample by sample.
        for (int i = 0; i < m; ++i)
        {
            float xL = g[debut + i], xR = d != nullptr ? d[debut + i] : g[debut + i];
            float sL = 0, sR = 0;
            if (envoi)
            {
                sL = envoiG[debut + i];
                sR = envoiD != nullptr ? envoiD[debut + i] : sL;
            }

            if (bruitsPedale.sounding (frottement))
            {
                float aL, aR;
                bruitsPedale.next (frottement, aL, aR);
                xL += aL;
                xR += aR;
                if (envoi)
                {
                    sL += aL;
                    sR += aR;
                }
            }
            entreeL[i] = xL;
            entreeR[i] = xR;
            envoiL[i] = sL;
            envoiR[i] = sR;
        }

        // The strings hear only the input, so they run the whole piece eight at a time; their
        // outputs are summed string after string, in key order, per sample.
        if (cordesActives)
        {
            float excitationCordes[morceau], somme[morceau];
            for (int i = 0; i < m; ++i)
            {
                excitationCordes[i] = envoi ? 0.01f * (envoiL[i] + envoiR[i]) : 0.01f * (entreeL[i] + entreeR[i]);
                somme[i] = 0.0f;
            }
            cordes.run (excitationCordes, somme, m);
            for (int i = 0; i < m; ++i)
            {
                const float s = somme[i] * (0.6f * pedale);
                entreeL[i] += s;
                entreeR[i] += s;
                if (envoi)
                {
                    envoiL[i] += s;
                    envoiR[i] += s;
                }
            }
        }

        for (int i = 0; i < m; ++i)
        {
            const float xL = entreeL[i], xR = entreeR[i], sL = envoiL[i], sR = envoiR[i];
            planche[0][i] = 0.5f * (xL + xR);
            if (envoi)
                plancheEnvoi[0][i] = 0.5f * (sL + sR);
        }
        C.processSpread (planche[0], planche[1], m);
        if (envoi)
            E.processSpread (plancheEnvoi[0], plancheEnvoi[1], m);

        // The board modes hear the send when there is one, else the dry and convolved sum.
        // (mono, sortieG and sortieD serve the modes, then the room.)
        float mono[morceau], sortieG[morceau], sortieD[morceau];
        for (int i = 0; i < m; ++i)
        {
            const float xL = entreeL[i], xR = entreeR[i];
            const float cRe = planche[0][i], cIm = planche[1][i];
            const float dL = gainSec * xL + gainConvolution * cRe;
            const float dR = gainSec * xR + gainConvolution * cIm;
            if (envoi)
            {
                const float sL = envoiL[i], sR = envoiR[i];
                const float eRe = plancheEnvoi[0][i], eIm = plancheEnvoi[1][i];
                const float fL = gainConvolution * eRe + gainSec * sL, fR = gainConvolution * eIm + gainSec * sR;
                mono[i] = 0.5f * (fL + fR);
            }
            else
                mono[i] = 0.5f * (dL + dR);
            egaliseL[i] = dL;
            egaliseR[i] = dR;
        }
        modes.run (mono, sortieG, sortieD, m);
        for (int i = 0; i < m; ++i)
        {
            egaliseL[i] = gainModes * sortieG[i] + egaliseL[i];
            egaliseR[i] = gainModes * sortieD[i] + egaliseR[i];
        }

        // The filters in series: the low cut, then the active equalisers in order.
        egaliseur.run (egaliseL, egaliseR, m);

        // The early reflections of the piece, then the room on their mono sum.
        float As[morceau], Bs[morceau], tAs[morceau], tBs[morceau];
        precoces.run (egaliseL, egaliseR, largeur, m, As, Bs, tAs, tBs);
        float HLs[morceau], HRs[morceau];
        for (int i = 0; i < m; ++i)
        {
            precoces.mix (As[i], Bs[i], tAs[i], tBs[i], HLs[i], HRs[i]);
            mono[i] = 0.5f * (HLs[i] + HRs[i]);
        }
        salle.run (mono, sortieG, sortieD, m);

        // The side high-pass's states in locals: the outputs' stores cannot alias them.
        float sideX1 = etatCote[0], sideY1 = etatCote[1];
        for (int i = 0; i < m; ++i)
        {
            const float HL = HLs[i], HR = HRs[i];
            const float JL = gainSalle * sortieG[i] + gainDirect * HL, JR = gainSalle * sortieD[i] + gainDirect * HR;

            const float M = 0.5f * (JL + JR), S = 0.5f * (JL - JR);
            const float Y = S - sideX1 + poleCote * sideY1;
            sideX1 = S;
            sideY1 = Y;
            g[debut + i] = M + Y;
            if (d != nullptr)
                d[debut + i] = M - Y;
        }
        etatCote[0] = sideX1;
        etatCote[1] = sideY1;
    }

    bool calme = muette;
    for (int i = 0; calme && i < n; ++i)
        calme = std::abs (g[i]) < plancher && (d == nullptr || std::abs (d[i]) < plancher);
    echantillonsCalmes = calme ? echantillonsCalmes + n : 0;
}
} // namespace Physique
