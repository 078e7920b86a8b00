/*
 * Gives the summed strings of a guitar the resonance of an instrument body, in place, block by
 * block. `preparer` must come first, since it gives the open strings their storage and forces the
 * next `regler` to design; `regler` turns settings into coefficients and `traiter` runs them. Dry
 * input, a high-passed signal with its presence lift, 24 band-passes per channel and six feedback
 * delay lines add up in two channels, whose difference is then scaled for width. Filter and string
 * states carry over between blocks; once they have died away under silent input, the work is
 * skipped.
 */
#include "engines/physical/CaisseGuitare.h"
#include "engines/physical/Biquad.h"
#include "engines/physical/Vecteur4.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
constexpr float deuxPi = 6.28318530717958647692f;
// A NaN fails the first comparison and comes out as 0. Left as it is, it would never equal itself
// in the design test of `regler` and would force a new design each block.
float clamp01 (float x) noexcept { return x >= 0.0f ? (x <= 1.0f ? x : 1.0f) : 0.0f; }

/** The six open strings E2 A2 D3 G3 B3 E4: frequency and loop gain 10^(-1/f). */
constexpr float CORDES_HZ[6] = { 82.40688f, 110.0f, 146.83238f, 195.99773f, 246.94165f, 329.62756f };
// The gain applies once per trip round the loop, f times a second, and 10^(-1/f) to the power f is
// 0.1: each string loses 20 dB a second whatever its pitch, before the loss of the averaging
// filter.
constexpr float CORDES_GAIN[6] = { 0.97244507f, 0.979285f, 0.98444057f, 0.98832071f, 0.9907189f, 0.99303895f };
constexpr float RAYONS[4] = { 1.0f, 2.2f, 1.6f, 1.8f };

// The gain is 1 at f and falls off on both sides, faster for a higher q. The numerator is b0, 0,
// -b0, hence the b0 * (x - x2) form where the filter runs. Only coefficients are written: the
// states stay, so a redesign in mid-note lets the modes ring on.
void passeBande (CaisseGuitare::PasseBande& b, float f, float q, float fe) noexcept
{
    const float w = deuxPi * f / fe, a = std::sin (w) / (2.0f * q);
    b.b0 = a / (1.0f + a);
    b.a1 = -2.0f * std::cos (w) / (1.0f + a);
    b.a2 = (1.0f - a) / (1.0f + a);
}

inline float bande (CaisseGuitare::PasseBande& b, float x) noexcept
{
    const float y = b.b0 * (x - b.x2) - b.a1 * b.y1 - b.a2 * b.y2;
    b.x2 = b.x1; b.x1 = x;
    b.y2 = b.y1; b.y1 = y;
    return y;
}

} // namespace

const char* nomCaisseGtr (int kind) noexcept
{
    static const char* const noms[4] = { "CLASSICAL", "DREADNOUGHT", "PARLOR", "JUMBO" };
    return noms[std::clamp (kind, 0, 3)];
}

const CaisseGuitare::Mode* CaisseGuitare::modes (int kind) noexcept
{
    // The hertz column holds for size 0.5. The last column says which setting moves the level: 0
    // follows air, 1 follows top, 2 neither. `regler` and `modesEnBloc` count on 24 rows per
    // table.
    static const Mode classique[24] = {
        { 90, 16, 2, 0 }, { 185, 20, 4, 1 }, { 285, 24, 0, 1 }, { 400, 26, -1, 1 }, { 480, 28, -2, 1 }, { 530, 28, -3, 2 },
        { 645, 30, -3, 2 }, { 810, 30, -4, 2 }, { 940, 32, -5, 2 }, { 1030, 32, -5, 2 }, { 1180, 34, -6, 2 }, { 1350, 34, -7, 2 },
        { 1520, 36, -7, 2 }, { 1760, 36, -8, 2 }, { 2010, 36, -9, 2 }, { 2300, 38, -10, 2 }, { 2640, 38, -11, 2 },
        { 3020, 38, -12, 2 }, { 3450, 40, -13, 2 }, { 3950, 40, -14, 2 }, { 4520, 40, -15, 2 }, { 5180, 40, -16, 2 },
        { 5920, 40, -17, 2 }, { 6780, 40, -18, 2 } };
    static const Mode dreadnought[24] = {
        { 95, 14, 3, 0 }, { 180, 18, 4, 1 }, { 275, 22, 1, 1 }, { 350, 24, 0, 1 }, { 445, 26, -1, 1 }, { 560, 28, -2, 2 },
        { 740, 30, -3, 2 }, { 860, 30, -3, 2 }, { 940, 32, -4, 2 }, { 1070, 32, -4, 2 }, { 1230, 34, -5, 2 }, { 1400, 34, -5, 2 },
        { 1600, 36, -6, 2 }, { 1830, 36, -6, 2 }, { 2090, 36, -7, 2 }, { 2390, 38, -8, 2 }, { 2730, 38, -8, 2 },
        { 3120, 38, -9, 2 }, { 3560, 40, -10, 2 }, { 4070, 40, -11, 2 }, { 4650, 40, -12, 2 }, { 5310, 40, -13, 2 },
        { 6070, 40, -14, 2 }, { 6940, 40, -15, 2 } };
    static const Mode salon[24] = {
        { 118, 16, 0, 0 }, { 225, 20, 4, 1 }, { 330, 24, 1, 1 }, { 455, 26, 0, 1 }, { 560, 28, -1, 1 }, { 640, 28, -2, 2 },
        { 760, 30, -2, 2 }, { 930, 30, -3, 2 }, { 1080, 32, -4, 2 }, { 1200, 32, -4, 2 }, { 1370, 34, -5, 2 }, { 1560, 34, -6, 2 },
        { 1770, 36, -6, 2 }, { 2020, 36, -7, 2 }, { 2310, 36, -8, 2 }, { 2640, 38, -9, 2 }, { 3010, 38, -10, 2 },
        { 3440, 38, -11, 2 }, { 3930, 40, -12, 2 }, { 4490, 40, -13, 2 }, { 5130, 40, -14, 2 }, { 5860, 40, -15, 2 },
        { 6700, 40, -16, 2 }, { 7650, 40, -17, 2 } };
    static const Mode jumbo[24] = {
        { 84, 14, 4, 0 }, { 160, 18, 4, 1 }, { 245, 22, 2, 1 }, { 320, 24, 0, 1 }, { 405, 26, -1, 1 }, { 505, 28, -2, 2 },
        { 650, 30, -3, 2 }, { 780, 30, -3, 2 }, { 870, 32, -4, 2 }, { 990, 32, -4, 2 }, { 1140, 34, -5, 2 }, { 1300, 34, -6, 2 },
        { 1490, 36, -6, 2 }, { 1700, 36, -7, 2 }, { 1950, 36, -8, 2 }, { 2230, 38, -9, 2 }, { 2550, 38, -9, 2 },
        { 2920, 38, -10, 2 }, { 3340, 40, -11, 2 }, { 3820, 40, -12, 2 }, { 4370, 40, -13, 2 }, { 5000, 40, -14, 2 },
        { 5720, 40, -15, 2 }, { 6540, 40, -16, 2 } };
    static const Mode* const tables[4] = { classique, dreadnought, salon, jumbo };
    return tables[std::clamp (kind, 0, 3)];
}

void CaisseGuitare::preparer (float fe)
{
    tauxEch = fe > 0.0f ? fe : 44100.0f;
    // A power of two lets `masque` wrap positions with a plain AND. The longest delay belongs to
    // the 82.4 Hz string, so sizing for 60 Hz plus 24 samples leaves room: at 48000 Hz, 800 + 24 =
    // 824 gives L = 1024 against a delay of about 580.
    int L = 16;
    while (L < (int) (tauxEch / 60.0f) + 24)
        L *= 2;
    for (auto& c : cordesOuvertes)
    {
        c.ligne.assign ((size_t) L, 0.0f);
        c.masque = L - 1;
        c.ecriture = 0;
        c.etat = 0.0f;
    }
    passeHautGauche = passeHautDroite = Biquad {};
    for (int i = 0; i < 24; ++i)
        modesGauche[i] = modesDroite[i] = PasseBande {};
    presenceEtat[0] = presenceEtat[1] = 0.0f;
    endormie = false;
    cleDessin = -1.0f;
    // A clamped kind cannot equal -1, so the next `regler` designs even with unchanged settings;
    // its coefficients and delays depend on the rate stored here.
    dessin[0] = -1.0f;
    nombreDessins = 0;
}

void CaisseGuitare::regler (const ReglagesCaisseGuitare& r) noexcept
{
    melange = clamp01 (r.gtrMix);
    sympathie = clamp01 (r.gtrSymp);
    largeur = clamp01 (r.width);
    const int kind = std::clamp (r.gtrBody, 0, 3);
    const float size = clamp01 (r.gtrSize), air = clamp01 (r.gtrAir), top = clamp01 (r.gtrTop);
    // The combined key kind + 10 size + 100 air + 1000 top lets different settings collide
    // (kind 1 at size 0 against kind 0 at size 0.1): the design follows the four values themselves.
    if (dessin[0] == (float) kind && dessin[1] == size && dessin[2] == air && dessin[3] == top)
        return;
    dessin[0] = (float) kind; dessin[1] = size; dessin[2] = air; dessin[3] = top;
    cleDessin = (float) kind + 10.0f * size + 100.0f * air + 1000.0f * top;
    ++nombreDessins;

    const float fe = tauxEch;
    // Size 0.5 gives 1, size 0 about 1.32 and size 1 about 0.76: the classical 90 Hz mode moves to
    // about 119 or 68 Hz.
    const float Ke = std::exp2 ((0.5f - size) * 0.8f);
    const float airDb = (air - 0.5f) * 14.0f, topDb = (top - 0.5f) * 12.0f;
    const Mode* table = modes (kind);
    for (int i = 0; i < 24; ++i)
    {
        const Mode& m = table[i];
        // Air reaches 7 dB and top 6 dB either way. With air at 1 the first classical mode goes
        // from 2 to 9 dB, a gain of about 2.82.
        const float db = m.db + (m.groupe == 0 ? airDb : m.groupe == 1 ? topDb : 0.0f);
        gainsModes[i] = std::pow (10.0f, db / 20.0f);
        // The cap keeps the mode under half the sample rate when fe is low; the right channel is
        // capped again because its detuning can lift it past the limit.
        const float fL = std::min (m.hz * Ke, 0.42f * fe);
        // d runs through -2, 0, 2, -1, 1 and starts again, so the right modes sit up to 2.6 % off
        // the left ones: a first mode at 90 Hz becomes 87.66 Hz.
        const int d = ((7 * i) % 5) - 2;
        const float fR = std::min (fL * (1.0f + 0.013f * (float) d), 0.42f * fe);
        passeBande (modesGauche[i], fL, m.q, fe);
        passeBande (modesDroite[i], fR, m.q, fe);
    }
    // Second-order high-pass with Butterworth damping. Its 150 Hz corner takes the same size
    // factor as the modes, so the two move together.
    const float w = deuxPi * 150.0f * Ke / fe, cw = std::cos (w), a = std::sin (w) / 1.4142f;
    for (auto* h : { &passeHautGauche, &passeHautDroite })
    {
        h->b0 = h->b2 = ((1.0f + cw) * 0.5f) / (1.0f + a);
        h->b1 = -(1.0f + cw) / (1.0f + a);
        h->a1 = -2.0f * cw / (1.0f + a);
        h->a2 = (1.0f - a) / (1.0f + a);
    }
    presence = RAYONS[kind] * std::exp2 (2.0f * (top - 0.5f));
    // One-pole coefficient for 1500 Hz (2 pi times 1500 is 9424.778), about 0.178 at 48000 Hz.
    coefPresence = 1.0f - std::exp (-9424.778f / fe);
    for (int s = 0; s < 6; ++s)
    {
        // The rest of the loop accounts for the two samples taken off: about one in the averaging
        // filter at low frequencies, one because the read comes before the write. At 48000 Hz the
        // 110 Hz string gets 436.36 - 2 = 434.36.
        cordesOuvertes[s].retard = fe / CORDES_HZ[s] - 2.0f;
        cordesOuvertes[s].gain = CORDES_GAIN[s];
    }
}

bool CaisseGuitare::resteEnSilence (const float* gauche, const float* droite, int n) noexcept
{
    for (int k = 0; k < n; ++k)
        if (gauche[k] != 0.0f || (droite != nullptr && droite[k] != 0.0f))
        {
            endormie = false;
            return false;
        }
    // The flag is believed without another scan, which holds because it is set only after the
    // states have been cleared. Code that writes a state elsewhere must reset it.
    if (endormie)
        return true;
    const auto sous = [] (float v) noexcept { return std::abs (v) < plancher; };
    const auto bandeSous = [&] (const PasseBande& b) noexcept { return sous (b.y1) && sous (b.y2) && sous (b.x1) && sous (b.x2); };
    const auto hautSous = [&] (const Biquad& h) noexcept { return sous (h.x1) && sous (h.x2) && sous (h.y1) && sous (h.y2); };
    if (! hautSous (passeHautGauche) || ! hautSous (passeHautDroite) || ! sous (presenceEtat[0]) || ! sous (presenceEtat[1]))
        return false;
    for (int i = 0; i < 24; ++i)
        if (! bandeSous (modesGauche[i]) || ! bandeSous (modesDroite[i]))
            return false;
    // The lines come last as the longest scan. A quiet `etat` is not enough: sound may still sit
    // in the line, waiting to be read.
    for (const auto& c : cordesOuvertes)
    {
        if (! sous (c.etat))
            return false;
        for (const float v : c.ligne)
            if (! sous (v))
                return false;
    }
    passeHautGauche.clearState();
    passeHautDroite.clearState();
    for (int i = 0; i < 24; ++i)
        for (auto* b : { &modesGauche[i], &modesDroite[i] })
            b->x1 = b->x2 = b->y1 = b->y2 = 0.0f;
    presenceEtat[0] = presenceEtat[1] = 0.0f;
    for (auto& c : cordesOuvertes)
    {
        std::fill (c.ligne.begin(), c.ligne.end(), 0.0f);
        c.etat = 0.0f;
    }
    endormie = true;
    return true;
}

namespace
{
typedef float v4 __attribute__ ((vector_size (16)));

/** A channel's 24 modes over t samples, each adding g * its output to o[k] in mode order. The
    six groups of four modes step together, sample by sample, so that their six recursions run
    side by side rather than one after another, and leave their products by sample; the sums
    follow, one sample's 24 additions in mode order while other samples' run beside them. */
void modesEnBloc (CaisseGuitare::PasseBande* modes, const float* gm, const float* x, float* o, int t) noexcept
{
    constexpr int groupes = 6;
    // One row per sample of a sub-block: t must not exceed 32, the most `traiter` passes.
    float produits[32][24];
    v4 b0[groupes], a1[groupes], a2[groupes], g[groupes], y1[groupes], y2[groupes], x1[groupes], x2[groupes];
    for (int h = 0; h < groupes; ++h)
        for (int l = 0; l < 4; ++l)
        {
            const auto& b = modes[4 * h + l];
            b0[h][l] = b.b0; a1[h][l] = b.a1; a2[h][l] = b.a2;
            y1[h][l] = b.y1; y2[h][l] = b.y2; x1[h][l] = b.x1; x2[h][l] = b.x2;
            g[h][l] = gm[4 * h + l];
        }
    for (int k = 0; k < t; ++k)
    {
        const v4 xk = { x[k], x[k], x[k], x[k] };
#pragma GCC unroll 6
        for (int h = 0; h < groupes; ++h)
        {
            const v4 y = b0[h] * (xk - x2[h]) - a1[h] * y1[h] - a2[h] * y2[h];
            x2[h] = x1[h];
            x1[h] = xk;
            y2[h] = y1[h];
            y1[h] = y;
            const v4 p = g[h] * y;
            __builtin_memcpy (&produits[k][4 * h], &p, sizeof (p));
        }
    }
    // The next sub-block resumes from these states and `resteEnSilence` judges them, so the local
    // copies must go back.
    for (int h = 0; h < groupes; ++h)
        for (int l = 0; l < 4; ++l)
        {
            auto& b = modes[4 * h + l];
            b.y1 = y1[h][l]; b.y2 = y2[h][l]; b.x1 = x1[h][l]; b.x2 = x2[h][l];
        }
    for (int k = 0; k < t; ++k)
    {
        float s = o[k];
        for (int i = 0; i < 24; ++i)
            s += produits[k][i];
        o[k] = s;
    }
}
} // namespace

// Built twice, its loops inlined: in AVX2 encoding, chosen where the processor has it
// (three-operand instructions; no fused multiply-add, so the same output to the bit), and plain.
PHYSIQUE_AVX2_OU_SIMPLE __attribute__ ((flatten)) void CaisseGuitare::traiter (float* gauche, float* droite, int n) noexcept
{
    // Silence through a body at rest stays silence: every term below is zero.
    if (resteEnSilence (gauche, droite, n))
        return;
    // At mix 0.6 the output holds 0.4 of the dry input, 0.6 of the high-passed and lifted signal,
    // and the modes at 3.6 times their own gains.
    const float m = melange, corps = 6.0f * melange;
    const float laterale = 0.3f + 0.7f * largeur;
    float gm[24];
    for (int i = 0; i < 24; ++i)
        gm[i] = corps * gainsModes[i];
    // The open strings' delays hold still between designs: their reads are worked out once.
    LectureLagrange lectures[6];
    for (int c = 0; c < 6; ++c)
        lectures[c].regler (cordesOuvertes[c].masque, cordesOuvertes[c].retard);
    for (int debut = 0; debut < n; debut += 32)
    {
        const int t = std::min (32, n - debut);
        float* g = gauche + debut;
        float* d = droite != nullptr ? droite + debut : nullptr;
        float xL[32], xR[32], oL[32], oR[32];
        for (int k = 0; k < t; ++k)
        {
            // The input is copied because the buffer is overwritten at the end of the sub-block,
            // while the modes and strings still need it unfiltered. With one channel the right
            // side runs on the same input, and its detuned modes still reach the output through
            // the final mix.
            xL[k] = g[k];
            xR[k] = d != nullptr ? d[k] : xL[k];
            const float hL = passeHautGauche.process (xL[k]), hR = passeHautDroite.process (xR[k]);
            // The state follows the lows, so hL minus the state is what lies above the corner;
            // `presence` times that part is added back.
            presenceEtat[0] += (hL - presenceEtat[0]) * coefPresence;
            presenceEtat[1] += (hR - presenceEtat[1]) * coefPresence;
            const float pL = hL + presence * (hL - presenceEtat[0]);
            const float pR = hR + presence * (hR - presenceEtat[1]);
            oL[k] = (1.0f - m) * xL[k] + m * pL;
            oR[k] = (1.0f - m) * xR[k] + m * pR;
        }
        modesEnBloc (modesGauche, gm, xL, oL, t);
        modesEnBloc (modesDroite, gm, xR, oR, t);
        if (sympathie > 0.0f)
        {
            // One open string at a time over the sub-block (its state held in registers), each
            // sample's sum still taking the strings in order.
            float e[32], u[32];
            for (int k = 0; k < t; ++k)
            {
                // Sympathy scales both what enters the strings and what leaves them, so their
                // level goes with its square: 0.5 gives a quarter of the level at 1.
                e[k] = 0.003f * sympathie * (xL[k] + xR[k]);
                u[k] = 0.0f;
            }
            for (int j = 0; j < 6; ++j)
            {
                auto& c = cordesOuvertes[j];
                const LectureLagrange l = lectures[j];
                float* const ligne = c.ligne.data();
                const int masque = c.masque;
                const float gain = c.gain;
                int ecriture = c.ecriture;
                float etat = c.etat;
                for (int k = 0; k < t; ++k)
                {
                    const float r = l.lire (ligne, masque, ecriture);
                    // This low-pass passes at most `gain`, which is below 1, and takes more from
                    // the highs, so they die away first.
                    etat = 0.5f * etat + 0.5f * gain * r;
                    ecriture = (ecriture + 1) & masque;
                    const float v = e[k] + etat;
                    ligne[ecriture] = v;
                    u[k] += v;
                }
                c.ecriture = ecriture;
                c.etat = etat;
            }
            for (int k = 0; k < t; ++k)
            {
                // Both channels get the same amount, which cancels in their difference: the width
                // setting does not touch the strings' sound.
                oL[k] += 0.5f * sympathie * u[k];
                oR[k] += 0.5f * sympathie * u[k];
            }
        }
        for (int k = 0; k < t; ++k)
        {
            // With oL = 1, oR = 0 and width 0, `laterale` is 0.3, M is 0.5 and S 0.15, giving 0.65
            // and 0.35. Width 1 returns both channels unchanged.
            const float M = 0.5f * (oL[k] + oR[k]), S = 0.5f * (oL[k] - oR[k]) * laterale;
            g[k] = M + S;
            if (d != nullptr)
                d[k] = M - S;
        }
    }
}
} // namespace Physique
