#include "engines/physical/PianoPartials.h"
#include "engines/physical/PianoModeStates.h"
#include "engines/physical/PianoNotes.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
constexpr float deuxPi = 6.283185307179586f;
constexpr float pi = 3.141592653589793f;

float borne01 (float x) noexcept { return x >= 0.0f ? (x <= 1.0f ? x : 1.0f) : 0.0f; }

using namespace PianoNotes;

uint32_t cleNote (float note) noexcept { return (uint32_t) (int) note * 0x9E3779B1u; }
uint32_t clePartiel (int k) noexcept { return 0x4823032Du + (uint32_t) k * 0xC2B2AE3Du; }
} // namespace

int PianoPartials::layOut (const PianoStrings& c, float unison, float fe, float B, float Lv, bool debut, float rate,
                           PianoModeCoefficients& m) noexcept
{
    const int S = c.nbCordes;
    int effaces = 0;
    if (debut || m.partielsParCorde == 0)
    {
        const float f1 = fe / std::sqrt (1.0f + B);
        const float fmax = std::min (16000.0f, 0.45f * rate);
        const int pmax = maxModes / S;
        int K = 0;
        for (int k = 1; k <= pmax; ++k)
        {
            const float fk = (float) k * f1 * std::sqrt (1.0f + B * (float) (k * k));
            if (! (fk < fmax))
                break;
            K = k;
        }
        const int ancien = m.nbModes;
        m.partielsParCorde = std::max (1, K);
        m.nbModes = S * m.partielsParCorde;
        m.nbModes4 = (m.nbModes + 3) & ~3;
        effaces = std::max (m.nbModes4, ancien);
        for (int i = m.nbModes; i < effaces; ++i)
        {
            m.formeMarteau[i] = m.gainForce[i] = m.gainChevalet[i] = m.pulsation[i] = 0;
            m.sortieGCos[i] = m.sortieDCos[i] = m.sortieGSin[i] = m.sortieDSin[i] = m.rotCos[i] = m.rotSin[i] = 0;
            m.cosPas[i] = m.sinPas[i] = 0;
        }
    }
    // What a partial keeps while only the played frequency moves: its ratio to f1, its shape at
    // the striking point, its force on the bridge, its output colour, dispersion and decay deviation.
    const int P = m.partielsParCorde;
    const float niveaux[3] = { 1.0f, 0.6f * Lv, 0.45f * Lv };
    const uint32_t kn = cleNote (c.note);
    for (int s = 0; s < S; ++s)
    {
        const float det = std::exp2 (borne01 (unison) * 4.0f * HARMONISATION[176 + s] / 1200.0f);
        const uint32_t st = (uint32_t) s * 0x85EBCA77u + 0xC1CF3FC3u;
        const uint32_t sd = (uint32_t) s * 0x85EBCA77u + 0x6B41C904u;
        for (int kk = 0; kk < P; ++kk)
        {
            const int k = kk + 1, i = s * P + kk;
            const uint32_t pk = clePartiel (kk);
            const float jit = (s == 0 && kk == 0) ? 1.0f : std::exp2 (0.35f * U (st ^ pk ^ kn) / 1200.0f);
            rapport[i] = (float) k * std::sqrt (1.0f + B * (float) (k * k)) * det * jit;
            forme[i] = std::sin ((float) k * pi * c.pointFrappe);
            chevalet[i] = ((k & 1) ? 1.0f : -1.0f) * (float) k * pi * 700.0f / c.longueur * niveaux[s];
            couleurG[i] = U (pk ^ kn ^ 0x97D620B6u);
            couleurD[i] = U (pk ^ kn ^ 0x6DDD01A9u);
            formeDispersion[i] = c.avecDispersion ? std::pow ((float) k / (float) P, 1.5f) * c.dispersion : 0.0f;
            ecartDecay[i] = std::exp (0.22f * U (sd ^ pk ^ kn));
        }
    }
    return effaces;
}

bool PianoPartials::tune (const PianoStrings& c, float f1, float rate, float T, PianoModeCoefficients& m) noexcept
{
    const float fmax = std::min (16000.0f, 0.45f * rate);
    const int P = m.partielsParCorde;
    bool auDessus = false;
    for (int s = 0; s < c.nbCordes; ++s)
        for (int kk = 0; kk < P; ++kk)
        {
            const int i = s * P + kk;
            const float fk = f1 * rapport[i];
            if (fk >= fmax)
            {
                m.formeMarteau[i] = m.gainForce[i] = m.gainChevalet[i] = m.pulsation[i] = 0;
                m.sortieGCos[i] = m.sortieDCos[i] = m.sortieGSin[i] = m.sortieDSin[i] = 0;
                auDessus = true;
                continue;
            }
            const float wk = deuxPi * fk;
            m.pulsation[i] = wk;
            m.cosPas[i] = std::cos (wk * T);
            m.sinPas[i] = std::sin (wk * T);
            m.formeMarteau[i] = forme[i];
            m.gainForce[i] = forme[i] * T / (0.5f * c.masse * wk) * c.gainCorde[s];
            m.gainChevalet[i] = chevalet[i];
            const float hf = 0.6f * std::min (1.0f, fk / 1500.0f);
            const float gG = chevalet[i] * (1.0f + hf * couleurG[i]), gD = chevalet[i] * (1.0f + hf * couleurD[i]);
            if (c.avecDispersion)
            {
                const float theta = formeDispersion[i] * wk;
                const float co = std::cos (theta), sn = std::sin (theta);
                m.sortieGCos[i] = gG * co;
                m.sortieDCos[i] = gD * co;
                m.sortieGSin[i] = gG * sn;
                m.sortieDSin[i] = gD * sn;
            }
            else
            {
                m.sortieGCos[i] = gG;
                m.sortieDCos[i] = gD;
                m.sortieGSin[i] = m.sortieDSin[i] = 0.0f;
            }
        }
    return auDessus;
}

float PianoPartials::damp (const PianoStrings& c, float decay, float tone, float sw, float w, int modele, float T,
                           const PianoModeStates& live, PianoModeCoefficients& m) noexcept
{
    const int S = c.nbCordes, P = m.partielsParCorde;
    const float note = c.note;
    // While only the damper moves, each mode's two parts of its decay are those of the last call.
    const bool reprise = amortiPret && sw == amortiSw && decay == amortiDecay && tone == amortiTone && modele == amortiModele;
    amortiPret = true;
    amortiSw = sw;
    amortiDecay = decay;
    amortiTone = tone;
    amortiModele = modele;
    const float Tn = parNote (modele == 1 ? STW_TENUE : TENUE, note);
    const float q = decay < 0.0f ? 0.25f : std::exp2 (2.0f * (2.0f * std::min (1.0f, decay) - 1.0f));
    const float e = 2.0f * borne01 (tone);
    const float z = std::exp2 (e);
    const float bB = std::exp2 (2.0f * (1.0f - e));
    const float tre = note >= 80.0f ? 1.0f - 0.6f * std::min (1.0f, (note - 80.0f) / 28.0f) : 1.0f;
    const float bas = note <= 57.0f ? 1.0f + 1.5f * std::min (1.0f, (57.0f - note) / 36.0f) : 1.0f;
    float hf = z * 4500.0f * tre * bas;
    if (c.unaCorda > 0.0f)
        hf *= 1.0f - 0.35f * c.unaCorda;
    const float R = parNote (modele == 1 ? STW_RYTHME : RYTHME, note);
    const float rho[3] = { 1.0f, R, (R + 1.0f) * 0.5f };
    const float lin = borne01 ((note - 45.0f) / 15.0f) * 0.00025f * bB;
    const float base = 6.9078f / (Tn * q);
    const float invHf2 = 6.9078f / (hf * hf);
    float f1s[3] {};
    for (int s = 0; s < S; ++s)
        f1s[s] = m.pulsation[s * P] / deuxPi;
    // The modes still sounding (in their packed order while packed); a dropped one keeps its last.
    live.forEachLive (m.nbModes, [&] (int i) noexcept
    {
        if (m.pulsation[i] == 0.0f)
        {
            m.rotCos[i] = m.rotSin[i] = 0;
            return;
        }
        if (! reprise)
        {
            const int s = i / P;
            const float fk = m.pulsation[i] / deuxPi;
            amortiCorde[i] = ecartDecay[i] * ((fk - f1s[s]) * lin + rho[s] * base + (fk * fk - f1s[s] * f1s[s]) * invHf2) * sw;
            amortiEtouffoir[i] = 0.12f + 0.88f * std::min (1.0f, fk / 2000.0f);
        }
        const float sigma = amortiCorde[i] + amortiEtouffoir[i] * w;
        const float rr = std::exp (-sigma * T);
        m.rotCos[i] = rr * m.cosPas[i];
        m.rotSin[i] = rr * m.sinPas[i];
    });
    float somme = 0;
    for (int i = 0; i < m.nbModes; ++i)
        somme += m.formeMarteau[i] * m.rotSin[i] * m.gainForce[i];
    return somme / (float) (S * S);
}
} // namespace Physique
