#include "engines/physical/TablePiano.h"
#include "engines/physical/SoundboardImpulse.h"
#include "engines/physical/PianoNotes.h"
#include "engines/physical/Vecteur4.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
constexpr double deuxPi = 6.283185307179586;

float borne (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }

int puissanceDeux (int minimum) noexcept
{
    int n = 64;
    while (n < minimum)
        n <<= 1;
    return n;
}

constexpr float msModes[16] = { 11.3f, 13.7f, 16.1f, 18.7f, 21.1f, 23.9f, 26.3f, 29.3f, 31.7f, 35.3f, 38.9f, 42.1f, 46.7f, 51.1f, 55.9f, 60.7f };
constexpr float msSalle[8] = { 7.1f, 9.3f, 11.7f, 13.9f, 17.3f, 19.1f, 23.3f, 29.7f };
constexpr float vEntree[16] = { 0.25f, -0.25f, 0.25f, -0.25f, -0.25f, 0.25f, 0.25f, -0.25f, -0.25f, 0.25f, -0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f };
constexpr float vSortieG[16] = { 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, -0.25f, 0.25f, -0.25f, 0.25f, -0.25f, -0.25f, -0.25f, 0.25f, 0.25f };
constexpr float vSortieD[16] = { -0.25f, 0.25f, -0.25f, -0.25f, 0.25f, 0.25f, -0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, -0.25f, -0.25f, -0.25f, -0.25f };

/** The butterflies of one Walsh-Hadamard stage of span 1 and 2 inside four values: each output
    is the same single sum or difference as in the scalar transform, so the values are the same. */
inline v4 etagesInternes (v4 q) noexcept
{
    using i4 = int __attribute__ ((vector_size (16)));
    constexpr v4 signe1 = { 1.0f, -1.0f, 1.0f, -1.0f }, signe2 = { 1.0f, 1.0f, -1.0f, -1.0f };
#if defined (__clang__)
    q = __builtin_shufflevector (q, q, 0, 0, 2, 2) + __builtin_shufflevector (q, q, 1, 1, 3, 3) * signe1;
    return __builtin_shufflevector (q, q, 0, 1, 0, 1) + __builtin_shufflevector (q, q, 2, 3, 2, 3) * signe2;
#else
    q = __builtin_shuffle (q, i4 { 0, 0, 2, 2 }) + __builtin_shuffle (q, i4 { 1, 1, 3, 3 }) * signe1;
    return __builtin_shuffle (q, i4 { 0, 1, 0, 1 }) + __builtin_shuffle (q, i4 { 2, 3, 2, 3 }) * signe2;
#endif
}

/** In-place Walsh-Hadamard transform in natural (Sylvester) order of N = 8 or 16 values (16-byte
    aligned), four at a time: a - b is computed as a + (-b), which is the same value. */
template <int N>
void hadamard (float* x) noexcept
{
    static_assert (N == 8 || N == 16);
    v4* q = reinterpret_cast<v4*> (x);
#pragma GCC unroll 4
    for (int k = 0; k < N / 4; ++k)
        q[k] = etagesInternes (q[k]);
#pragma GCC unroll 2
    for (int h = 1; h < N / 4; h <<= 1)
#pragma GCC unroll 2
        for (int i = 0; i < N / 4; i += h << 1)
#pragma GCC unroll 2
            for (int j = i; j < i + h; ++j)
            {
                const v4 a = q[j], b = q[j + h];
                q[j] = a + b;
                q[j + h] = a - b;
            }
}

/** Runs both channels of m samples through the nb filters q in series, side by side in two
    lanes: each lane takes the steps of BiquadEQ::gauche and droite. Every sample goes through
    all the filters before the next, so the processor overlaps one filter's work on a sample
    with the next filter's on the sample before. */
constexpr int maxFiltres = 8;

void filtrer (BiquadEQ* const* q, int nb, float* gauche, float* droite, int m) noexcept
{
    v4 b0[maxFiltres], b1[maxFiltres], b2[maxFiltres], a1[maxFiltres], a2[maxFiltres], s1[maxFiltres], s2[maxFiltres];
    for (int k = 0; k < nb; ++k)
    {
        const auto c = [] (float x) noexcept { return v4 { x, x, x, x }; };
        b0[k] = c (q[k]->b0); b1[k] = c (q[k]->b1); b2[k] = c (q[k]->b2); a1[k] = c (q[k]->a1); a2[k] = c (q[k]->a2);
        s1[k] = v4 { q[k]->s1G, q[k]->s1D, 0.0f, 0.0f };
        s2[k] = v4 { q[k]->s2G, q[k]->s2D, 0.0f, 0.0f };
    }
    for (int i = 0; i < m; ++i)
    {
        v4 x = { gauche[i], droite[i], 0.0f, 0.0f };
        for (int k = 0; k < nb; ++k)
        {
            const v4 y = b0[k] * x + s1[k];
            s1[k] = b1[k] * x - a1[k] * y + s2[k];
            s2[k] = b2[k] * x - a2[k] * y;
            x = y;
        }
        gauche[i] = x[0];
        droite[i] = x[1];
    }
    for (int k = 0; k < nb; ++k)
    {
        q[k]->s1G = s1[k][0];
        q[k]->s1D = s1[k][1];
        q[k]->s2G = s2[k][0];
        q[k]->s2D = s2[k][1];
    }
}

void pic (BiquadEQ& q, float fc, float Q, float G, float sr) noexcept
{
    const double w = deuxPi * fc / sr, A = std::pow (10.0, G / 40.0), alpha = std::sin (w) / (2.0 * Q);
    const double a0 = 1.0 + alpha / A;
    q.b0 = (float) ((1.0 + alpha * A) / a0);
    q.b1 = (float) (-2.0 * std::cos (w) / a0);
    q.b2 = (float) ((1.0 - alpha * A) / a0);
    q.a1 = (float) (-2.0 * std::cos (w) / a0);
    q.a2 = (float) ((1.0 - alpha / A) / a0);
}
} // namespace

void TablePiano::reglerFiltres (const ReglagesTable& r, float sr, BiquadEQ (&eq)[7], BiquadEQ& passeHaut) noexcept
{
    // Rows of {frequency, Q, gain dB}: the grand board of the classic piano, and the upright board.
    static constexpr float queue[5][3] = { { 95, 1, 4 }, { 190, 1.4f, 2.5f }, { 420, 1.6f, 2 }, { 1700, 1.5f, 2 }, { 3200, 1.2f, 1.5f } };
    static constexpr float droitT[5][3] = { { 140, 1.2f, 2 }, { 270, 2, 4 }, { 560, 1.8f, 3 }, { 1300, 2, 1 }, { 2800, 1.5f, -2 } };
    const float (*table)[3] = queue;
    if (r.planche == 1)
        table = droitT;
    else if (r.modele == 1)
        table = PianoNotes::STW_RESONANCES;
    const float h = r.taille < 0.0f ? 1.41421356f : std::exp2 (0.5f - std::min (1.0f, r.taille));
    for (int i = 0; i < 5; ++i)
    {
        eq[i].actif = std::abs (table[i][2]) > 0.05f;
        if (eq[i].actif)
            pic (eq[i], std::min (0.45f * sr, table[i][0] * h), table[i][1], table[i][2], sr);
    }
    const float couvercle = borne (r.couvercle, 0, 1), micro = borne (r.micro, 0, 1);
    {
        const float G = 10.5f * couvercle - 9.0f - 5.0f * micro;
        eq[5].actif = std::abs (G) > 0.05f;
        if (eq[5].actif)
        {
            const double w = deuxPi * std::min (0.45f * sr, 2000.0f) / sr, A = std::pow (10.0, G / 40.0);
            const double beta = 2.0 * std::sqrt (A) * std::sin (w) / 1.4, c = std::cos (w);
            const double a0 = (A + 1) - (A - 1) * c + beta;
            eq[5].b0 = (float) (A * ((A + 1) + (A - 1) * c + beta) / a0);
            eq[5].b1 = (float) (-2 * A * ((A - 1) + (A + 1) * c) / a0);
            eq[5].b2 = (float) (A * ((A + 1) + (A - 1) * c - beta) / a0);
            eq[5].a1 = (float) (2 * ((A - 1) - (A + 1) * c) / a0);
            eq[5].a2 = (float) (((A + 1) - (A - 1) * c - beta) / a0);
        }
    }
    {
        const float G = 2.0f * (1.0f - couvercle);
        eq[6].actif = std::abs (G) > 0.05f;
        if (eq[6].actif)
            pic (eq[6], std::min (0.45f * sr, 500.0f), 1.0f, G, sr);
    }
    const double w = deuxPi * (r.planche == 1 ? 60.0 : 35.0) / sr, c = std::cos (w), alpha = std::sin (w) / 1.4142;
    const double a0 = 1 + alpha;
    passeHaut.b0 = passeHaut.b2 = (float) ((1 + c) / 2 / a0);
    passeHaut.b1 = (float) (-(1 + c) / a0);
    passeHaut.a1 = (float) (-2 * c / a0);
    passeHaut.a2 = (float) ((1 - alpha) / a0);
    passeHaut.actif = true;
}

void TablePiano::allouer()
{
    cordes.allocate();
}

void TablePiano::preparer (float sr)
{
    tauxEchantillon = sr > 0.0f ? sr : 48000.0f;
    sr = tauxEchantillon;
    const int ls = puissanceDeux ((int) (0.08f * sr) + 4);
    lignesSalle.assign ((size_t) ls * 8, 0.0f);
    masqueSalle = ls - 1;
    const int lm = puissanceDeux ((int) (0.09f * sr) + 4);
    lignesModes.assign ((size_t) lm * 16, 0.0f);
    masqueModes = lm - 1;
    std::copy (vEntree, vEntree + 16, entreeModes);
    std::copy (vSortieG, vSortieG + 16, sortieModesG);
    std::copy (vSortieD, vSortieD + 16, sortieModesD);
    dcModes[0] = dcModes[1] = {};
    dcModes[0].pole = dcModes[1].pole = (float) (1.0 - deuxPi * 25.0 / sr);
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
    std::fill (lignesSalle.begin(), lignesSalle.end(), 0.0f);
    std::fill (lignesModes.begin(), lignesModes.end(), 0.0f);
    precoces.clear();
    for (auto& b : dcModes)
        b.x1 = b.y1 = 0;
    ecritureSalle = ecritureModes = 0;
    std::fill (etatsSalle, etatsSalle + 8, 0.0f);
    std::fill (etatsModes, etatsModes + 16, 0.0f);
    cordes.clear();
    bruitsPedale.clear();
    for (auto& c : convolutions)
        if (c != nullptr)
            c->reset();
    for (auto& c : convolutionsEnvoi)
        if (c != nullptr)
            c->reset();
    for (auto& e : egaliseurs)
        e.effacer();
    passeHaut.effacer();
    etatCote[0] = etatCote[1] = 0;
    echantillonsCalmes = 0;
}

void TablePiano::construireModes (const ReglagesTable& r) noexcept
{
    const float sr = tauxEchantillon;
    const bool droit = r.planche == 1;
    const float sz = std::exp2 (r.taille - 0.5f);
    const float szb = sz * (droit ? 0.75f : 1.0f);
    const float Tlo = 1.6f * szb * (droit ? 0.7f : 1.0f);
    const float Thi = szb * (droit ? 0.18f : (r.modele == 1 ? 0.14f : 0.18f));
    for (int j = 0; j < 16; ++j)
    {
        const int L = std::clamp ((int) (msModes[j] * 0.001f * sr * std::sqrt (szb)), 8, masqueModes - 2);
        longueursModes[j] = L;
        const float glo = std::pow (10.0f, -3.0f * (float) L / (Tlo * sr));
        const float ghi = std::pow (10.0f, -3.0f * (float) L / (Thi * sr));
        const float c = (glo - ghi) / (glo + ghi);
        polesModes[j] = c;
        gainsModes[j] = (1.0f - c) * glo;
    }
}

void TablePiano::concevoir (const ReglagesTable& r) noexcept
{
    ++designs;
    reglages = r;
    const float sr = tauxEchantillon, m = r.micro, sz = std::exp2 (r.taille - 0.5f);
    const bool droit = r.planche == 1;
    reglerFiltres (r, sr, egaliseurs, passeHaut);

    const float bf = droit ? 0.6f : 1.0f, T1 = droit ? 0.22f : 0.38f;
    for (int i = 0; i < 8; ++i)
    {
        longueursSalle[i] = std::clamp ((int) (msSalle[i] * 0.001f * sr * bf * sz), 8, masqueSalle - 2);
        gainsSalle[i] = std::pow (10.0f, -3.0f * (float) longueursSalle[i] / (T1 * sz * sr));
    }
    coefSalle = (float) (1.0 - std::exp (-deuxPi * (droit ? 3500.0 : 5000.0) / sr));

    construireModes (r);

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
    int n = std::max ({ longueurCorde, masqueSalle + 1, masqueModes + 1, precoces.length() });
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
    // sample of the piece waits on its own input), then the rest sample by sample.
    float* const modes = lignesModes.data();
    // Line j of the modes holds position w at w * 16 + j; its read, L samples back, is that
    // offset by j - 16 L within the lines' span.
    const int masqueModes16 = (masqueModes + 1) * 16 - 1;
    int lecturesModes[16];
    for (int j = 0; j < 16; ++j)
        lecturesModes[j] = j - 16 * longueursModes[j];
    float* const salle = lignesSalle.data();
    const int masqueSalle8 = (masqueSalle + 1) * 8 - 1;
    int lecturesSalle[8];
    for (int k = 0; k < 8; ++k)
        lecturesSalle[k] = k - 8 * longueursSalle[k];
    v4 etatsM[4], polesM[4], gainsM[4], entreeM[4], sortieMG[4], sortieMD[4], etatsS[2], gainsS[2];
    for (int k = 0; k < 4; ++k)
    {
        etatsM[k] = reinterpret_cast<const v4*> (etatsModes)[k];
        polesM[k] = reinterpret_cast<const v4*> (polesModes)[k];
        gainsM[k] = reinterpret_cast<const v4*> (gainsModes)[k];
        entreeM[k] = reinterpret_cast<const v4*> (entreeModes)[k];
        sortieMG[k] = reinterpret_cast<const v4*> (sortieModesG)[k];
        sortieMD[k] = reinterpret_cast<const v4*> (sortieModesD)[k];
    }
    for (int k = 0; k < 2; ++k)
    {
        etatsS[k] = reinterpret_cast<const v4*> (etatsSalle)[k];
        gainsS[k] = reinterpret_cast<const v4*> (gainsSalle)[k];
    }
    static_assert (1 + sizeof (egaliseurs) / sizeof (egaliseurs[0]) <= maxFiltres, "the low cut and every equaliser fit the series");
    BiquadEQ* filtres[maxFiltres] = { &passeHaut };
    int nbFiltres = 1;
    for (auto& q7 : egaliseurs)
        if (q7.actif)
            filtres[nbFiltres++] = &q7;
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

        // The board modes in stretches of 32 samples: each sample's network step first, keeping
        // its outputs' 16 terms; then every sample's terms summed in line order, four samples side
        // by side; then the DC blockers.
        for (int i0 = 0; i0 < m; i0 += 32)
        {
            const int fin = std::min (m, i0 + 32);
            alignas (16) float termesG[32][16], termesD[32][16];
            float sommeG[32], sommeD[32];
            for (int i = i0; i < fin; ++i)
            {
                const float xL = entreeL[i], xR = entreeR[i];
                const float cRe = planche[0][i], cIm = planche[1][i];
                const float dL = gainSec * xL + gainConvolution * cRe;
                const float dR = gainSec * xR + gainConvolution * cIm;
                float q;
                if (envoi)
                {
                    const float sL = envoiL[i], sR = envoiR[i];
                    const float eRe = plancheEnvoi[0][i], eIm = plancheEnvoi[1][i];
                    const float fL = gainConvolution * eRe + gainSec * sL, fR = gainConvolution * eIm + gainSec * sR;
                    q = 0.5f * (fL + fR);
                }
                else
                    q = 0.5f * (dL + dR);

                alignas (16) float h[16];
                const int position = ecritureModes * 16;
                for (int j = 0; j < 16; ++j)
                    h[j] = modes[(position + lecturesModes[j]) & masqueModes16];
                v4* const H = reinterpret_cast<v4*> (h);
                for (int k = 0; k < 4; ++k)
                    H[k] = etatsM[k] = polesM[k] * etatsM[k] + gainsM[k] * H[k];
                hadamard<16> (h);
                v4* const ecrit = reinterpret_cast<v4*> (modes + (size_t) ecritureModes * 16);
                for (int k = 0; k < 4; ++k)
                {
                    H[k] *= 0.25f;
                    ecrit[k] = H[k] + entreeM[k] * q;
                    reinterpret_cast<v4*> (termesG[i - i0])[k] = sortieMG[k] * H[k];
                    reinterpret_cast<v4*> (termesD[i - i0])[k] = sortieMD[k] * H[k];
                }
                ecritureModes = (ecritureModes + 1) & masqueModes;
                egaliseL[i] = dL;
                egaliseR[i] = dR;
            }
            // Each sum from zero, adding the terms in line order as one sample at a time would.
            const int nb = fin - i0;
            int s = 0;
            for (; s + 4 <= nb; s += 4)
                for (auto [termes, somme] : { std::pair { termesG, sommeG }, std::pair { termesD, sommeD } })
                {
                    v4 t {};
                    for (int k = 0; k < 4; ++k)
                    {
                        v4 a = reinterpret_cast<const v4*> (termes[s])[k], b = reinterpret_cast<const v4*> (termes[s + 1])[k],
                           c = reinterpret_cast<const v4*> (termes[s + 2])[k], d = reinterpret_cast<const v4*> (termes[s + 3])[k];
                        transposer (a, b, c, d);
                        t += a;
                        t += b;
                        t += c;
                        t += d;
                    }
                    __builtin_memcpy (somme + s, &t, sizeof (v4));
                }
            for (; s < nb; ++s)
            {
                float mL = 0, mR = 0;
                for (int j = 0; j < 16; ++j)
                {
                    mL += termesG[s][j];
                    mR += termesD[s][j];
                }
                sommeG[s] = mL;
                sommeD[s] = mR;
            }
            for (int i = i0; i < fin; ++i)
            {
                float mL = sommeG[i - i0], mR = sommeD[i - i0];
                for (int c = 0; c < 2; ++c)
                {
                    auto& b = dcModes[c];
                    const float x = c == 0 ? mL : mR;
                    const float y = x - b.x1 + b.pole * b.y1;
                    b.x1 = x;
                    b.y1 = y;
                    (c == 0 ? mL : mR) = y;
                }
                egaliseL[i] = gainModes * mL + egaliseL[i];
                egaliseR[i] = gainModes * mR + egaliseR[i];
            }
        }

        // The filters in series: the low cut, then the active equalisers in order.
        filtrer (filtres, nbFiltres, egaliseL, egaliseR, m);

        // The early reflections of the piece, then sample by sample the room.
        float As[morceau], Bs[morceau], tAs[morceau], tBs[morceau];
        precoces.run (egaliseL, egaliseR, largeur, m, As, Bs, tAs, tBs);

        for (int i = 0; i < m; ++i)
        {
            float HL, HR;
            precoces.mix (As[i], Bs[i], tAs[i], tBs[i], HL, HR);

            alignas (16) float v8[8];
            const int positionSalle = ecritureSalle * 8;
            for (int k = 0; k < 8; ++k)
                v8[k] = salle[(positionSalle + lecturesSalle[k]) & masqueSalle8];
            v4* const V = reinterpret_cast<v4*> (v8);
            for (int k = 0; k < 2; ++k)
            {
                etatsS[k] += coefSalle * (V[k] - etatsS[k]);
                V[k] = gainsS[k] * etatsS[k];
            }
            hadamard<8> (v8);
            const float pS = 0.5f * (HL + HR);
            const v4 alterne = { pS, -pS, pS, -pS };
            v4* const ecritS = reinterpret_cast<v4*> (salle + (size_t) ecritureSalle * 8);
            for (int k = 0; k < 2; ++k)
            {
                V[k] *= 0.35355338f;
                ecritS[k] = V[k] + alterne;
            }
            ecritureSalle = (ecritureSalle + 1) & masqueSalle;
            const float oL = 0.5f * (v8[0] - v8[2] + v8[4] - v8[6]), oR = 0.5f * (v8[1] - v8[3] + v8[5] - v8[7]);
            const float JL = gainSalle * oL + gainDirect * HL, JR = gainSalle * oR + gainDirect * HR;

            const float M = 0.5f * (JL + JR), S = 0.5f * (JL - JR);
            const float Y = S - etatCote[0] + poleCote * etatCote[1];
            etatCote[0] = S;
            etatCote[1] = Y;
            g[debut + i] = M + Y;
            if (d != nullptr)
                d[debut + i] = M - Y;
        }
    }

    for (int k = 0; k < 4; ++k)
        reinterpret_cast<v4*> (etatsModes)[k] = etatsM[k];
    for (int k = 0; k < 2; ++k)
        reinterpret_cast<v4*> (etatsSalle)[k] = etatsS[k];

    bool calme = muette;
    for (int i = 0; calme && i < n; ++i)
        calme = std::abs (g[i]) < plancher && (d == nullptr || std::abs (d[i]) < plancher);
    echantillonsCalmes = calme ? echantillonsCalmes + n : 0;
}
} // namespace Physique
