/*
 * Moves the modes' states between one slot per mode and a dense copy holding just the sounding
 * ones, which the sample loop runs. gather() fills the dense copy, dropBelow() shrinks it in place
 * and scatter() writes it back; isPacked tells which copy is current. Code that changes etatRe or
 * etatIm alone must therefore scatter first, and gather again before the next packed run.
 */
#include "engines/physical/PianoModeStates.h"
#include "engines/physical/PianoModeGroups.h"
#include "engines/physical/Vecteur4.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
void PianoModeStates::clear() noexcept
{
    std::fill (etatRe, etatRe + maxModes, 0.0f);
    std::fill (etatIm, etatIm + maxModes, 0.0f);
    std::fill (dead, dead + maxModes, false);
    std::fill (paquet.re, paquet.re + maxModes, 0.0f);
    std::fill (paquet.im, paquet.im + maxModes, 0.0f);
    liveCount = liveCount4 = 0;
    isPacked = false;
}

void PianoModeStates::revive (bool keep) noexcept
{
    // Unpacking comes first even when the states are then zeroed: with isPacked still set, a later
    // scatter() would write the old values over the zeros. Modes dropped earlier restart from
    // zero, as dropBelow() cleared them.
    scatter();
    std::fill (dead, dead + maxModes, false);
    if (! keep)
    {
        std::fill (etatRe, etatRe + maxModes, 0.0f);
        std::fill (etatIm, etatIm + maxModes, 0.0f);
    }
}

void PianoModeStates::silence() noexcept
{
    std::fill (etatRe, etatRe + maxModes, 0.0f);
    std::fill (etatIm, etatIm + maxModes, 0.0f);
    std::fill (paquet.re, paquet.re + maxModes, 0.0f);
    std::fill (paquet.im, paquet.im + maxModes, 0.0f);
}

void PianoModeStates::scatter() noexcept
{
    if (! isPacked)
        return;
    for (int j = 0; j < liveCount; ++j)
    {
        etatRe[order[j]] = paquet.re[j];
        etatIm[order[j]] = paquet.im[j];
    }
    isPacked = false;
}

void PianoModeStates::gather (const PianoModeCoefficients& m) noexcept
{
    // Repacking while packed must save the running states first, or the loop below would pick up
    // stale ones.
    scatter();
    auto& p = paquet;
    int j = 0;
    for (int i = 0; i < m.nbModes; ++i)
    {
        if (dead[i])
            continue;
        order[j] = i;
        p.re[j] = etatRe[i];
        p.im[j] = etatIm[i];
        p.gf[j] = m.gainForce[i];
        p.rc[j] = m.rotCos[i];
        p.rs[j] = m.rotSin[i];
        p.gc[j] = m.sortieGCos[i];
        p.dc[j] = m.sortieDCos[i];
        p.gs[j] = m.sortieGSin[i];
        p.ds[j] = m.sortieDSin[i];
        p.fm[j] = m.formeMarteau[i];
        // Bounds the stronger side: |gc·re + gs·im| cannot exceed (|gc| + |gs|) times the mode's
        // magnitude. With gc 0.3, gs -0.4, dc 0.5 and ds 0.1 the weight is 0.7.
        p.poids[j] = std::max (std::abs (p.gc[j]) + std::abs (p.gs[j]), std::abs (p.dc[j]) + std::abs (p.ds[j]));
        ++j;
    }
    liveCount = j;
    liveCount4 = (j + 3) & ~3;
    for (; j < liveCount4; ++j)
        p.re[j] = p.im[j] = p.gf[j] = p.rc[j] = p.rs[j] = p.gc[j] = p.dc[j] = p.gs[j] = p.ds[j] = p.fm[j] = p.poids[j] = 0.0f;
    isPacked = true;
}

void PianoModeStates::dropBelow (float s2) noexcept
{
    // A mode with no force on it only decays, so once its share of the output is below the floor
    // it stays there: it is dropped for the note.
    if (! isPacked)
        return;
    auto& p = paquet;
    // Most blocks drop nothing: find the first mode below the floor a vector at a time.
    const int premier = (avecAvx ? premierSousPlancherAvx : premierSousPlancher<v4>) (p.re, p.im, p.poids, liveCount, s2);
    // Slots before premier passed the vector scan. From there j reads and k writes; k never passes
    // j, so no unread slot is overwritten and mode order holds.
    int k = premier;
    for (int j = premier; j < liveCount; ++j)
    {
        const float a = (p.re[j] * p.re[j] + p.im[j] * p.im[j]) * p.poids[j] * p.poids[j];
        if (a < s2)
        {
            dead[order[j]] = true;
            etatRe[order[j]] = etatIm[order[j]] = 0.0f;
            continue;
        }
        if (k != j)
        {
            order[k] = order[j];
            p.re[k] = p.re[j]; p.im[k] = p.im[j]; p.gf[k] = p.gf[j]; p.rc[k] = p.rc[j]; p.rs[k] = p.rs[j];
            p.gc[k] = p.gc[j]; p.dc[k] = p.dc[j]; p.gs[k] = p.gs[j]; p.ds[k] = p.ds[j]; p.fm[k] = p.fm[j];
            p.poids[k] = p.poids[j];
        }
        ++k;
    }
    if (k == liveCount)
        return;
    liveCount = k;
    // Falling from 10 modes to 7 zeroes slots 7 to 11 and sets liveCount4 to 8, so the last group
    // of four carries no stale mode.
    const int n4 = (k + 3) & ~3;
    for (int j = k; j < std::max (n4, liveCount4); ++j)
        p.re[j] = p.im[j] = p.gf[j] = p.rc[j] = p.rs[j] = p.gc[j] = p.dc[j] = p.gs[j] = p.ds[j] = p.fm[j] = p.poids[j] = 0.0f;
    liveCount4 = n4;
}
} // namespace Physique
