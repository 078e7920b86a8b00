/*
 * Works out the piano board's tone filters from the settings and runs stereo blocks through them
 * in place. The design step writes coefficients and active flags but no filter state, so settings
 * can change between two blocks without cutting the sound that still rings. For each block the low
 * cut and the filters flagged active are listed in order, and one vector loop carries both
 * channels through that list, loading the states before and storing them after.
 */
#include "engines/physical/BoardEqualiser.h"
#include "engines/physical/PianoNotes.h"
#include "engines/physical/Vecteur4.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
constexpr double twoPi = 6.283185307179586;

// A NaN fails the first comparison and comes out as lo.
float bounded (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }

/** Runs both channels of m samples through the nb filters q in series, side by side in two
    lanes: each lane takes the steps of BiquadEQ::gauche and droite. Every sample goes through
    all the filters before the next, so the processor overlaps one filter's work on a sample
    with the next filter's on the sample before. */
constexpr int maxFiltres = 8;

// nb must stay within maxFiltres, the size of the local arrays. The states are stored only at the
// end, so a filter may stand in q once: a second entry would start from the same old state and
// overwrite the first one's result.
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
            // y takes s1 from the previous sample and the new s1 takes the previous s2, so these
            // three lines must keep their order.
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

// The gain at fc is A squared, or 10^(G/20): G = 4 gives A = 1.259 and a factor of 1.585.
void pic (BiquadEQ& q, float fc, float Q, float G, float sr) noexcept
{
    const double w = twoPi * fc / sr, A = std::pow (10.0, G / 40.0), alpha = std::sin (w) / (2.0 * Q);
    const double a0 = 1.0 + alpha / A;
    q.b0 = (float) ((1.0 + alpha * A) / a0);
    q.b1 = (float) (-2.0 * std::cos (w) / a0);
    q.b2 = (float) ((1.0 - alpha * A) / a0);
    q.a1 = (float) (-2.0 * std::cos (w) / a0);
    q.a2 = (float) ((1.0 - alpha / A) / a0);
}
} // namespace

void BoardEqualiser::design (const ReglagesTable& r, float sr, BiquadEQ (&eq)[7], BiquadEQ& passeHaut) noexcept
{
    // Rows of {frequency, Q, gain dB}: the grand board of the classic piano, and the upright board.
    static constexpr float queue[5][3] = { { 95, 1, 4 }, { 190, 1.4f, 2.5f }, { 420, 1.6f, 2 }, { 1700, 1.5f, 2 }, { 3200, 1.2f, 1.5f } };
    static constexpr float droitT[5][3] = { { 140, 1.2f, 2 }, { 270, 2, 4 }, { 560, 1.8f, 3 }, { 1300, 2, 1 }, { 2800, 1.5f, -2 } };
    const float (*table)[3] = queue;
    if (r.planche == 1)
        table = droitT;
    else if (r.modele == 1)
        table = PianoNotes::STW_RESONANCES;
    // Size 0.5 leaves the table's frequencies as they are, and a larger board lowers them: 95 Hz
    // becomes 134 Hz at size 0 and 67 Hz at size 1. A negative size counts as 0, one above 1 as 1.
    const float h = r.taille < 0.0f ? 1.41421356f : std::exp2 (0.5f - std::min (1.0f, r.taille));
    for (int i = 0; i < 5; ++i)
    {
        // A filter left inactive keeps its old coefficients, which run does not use.
        eq[i].actif = std::abs (table[i][2]) > 0.05f;
        if (eq[i].actif)
            pic (eq[i], std::min (0.45f * sr, table[i][0] * h), table[i][1], table[i][2], sr);
    }
    const float couvercle = bounded (r.couvercle, 0, 1), micro = bounded (r.micro, 0, 1);
    {
        // High shelf at 2 kHz: a closed lid gives -9 dB, an open one +1.5 dB, and a full micro
        // setting takes off 5 dB more.
        const float G = 10.5f * couvercle - 9.0f - 5.0f * micro;
        eq[5].actif = std::abs (G) > 0.05f;
        if (eq[5].actif)
        {
            const double w = twoPi * std::min (0.45f * sr, 2000.0f) / sr, A = std::pow (10.0, G / 40.0);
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
        // The peak falls from 2 dB with the lid closed to nothing with it open, and drops out once
        // couvercle passes 0.975.
        const float G = 2.0f * (1.0f - couvercle);
        eq[6].actif = std::abs (G) > 0.05f;
        if (eq[6].actif)
            pic (eq[6], std::min (0.45f * sr, 500.0f), 1.0f, G, sr);
    }
    // Second-order high-pass: b0 + b1 + b2 is zero, so a constant input is removed entirely.
    const double w = twoPi * (r.planche == 1 ? 60.0 : 35.0) / sr, c = std::cos (w), alpha = std::sin (w) / 1.4142;
    const double a0 = 1 + alpha;
    passeHaut.b0 = passeHaut.b2 = (float) ((1 + c) / 2 / a0);
    passeHaut.b1 = (float) (-(1 + c) / a0);
    passeHaut.a1 = (float) (-2 * c / a0);
    passeHaut.a2 = (float) ((1 - alpha) / a0);
    passeHaut.actif = true;
}

void BoardEqualiser::clear() noexcept
{
    for (auto& e : egaliseurs)
        e.effacer();
    passeHaut.effacer();
}

PHYSIQUE_AVX2_OU_SIMPLE __attribute__ ((flatten)) void BoardEqualiser::run (float* gauche, float* droite, int m) noexcept
{
    static_assert (1 + sizeof (egaliseurs) / sizeof (egaliseurs[0]) <= maxFiltres, "the low cut and every equaliser fit the series");
    // The low cut goes first whatever its flag says, so the series is never empty.
    BiquadEQ* filtres[maxFiltres] = { &passeHaut };
    int nbFiltres = 1;
    for (auto& q7 : egaliseurs)
        if (q7.actif)
            filtres[nbFiltres++] = &q7;
    filtrer (filtres, nbFiltres, gauche, droite, m);
}
} // namespace Physique
