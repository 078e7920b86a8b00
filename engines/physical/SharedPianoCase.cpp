/*
 * Lends four excitation buffers through the voice context, then runs their contents through four
 * resonators, one per output (left, right and two sends). In each block open comes first, clearing
 * the buffers and setting the pointers; sound then reads what was written, with the same n.
 */
#include "engines/physical/SharedPianoCase.h"
#include "engines/physical/ContexteVoix.h"
#include <algorithm>

namespace Physique
{
void SharedPianoCase::prepare (float sampleRate, int longueur)
{
    if (excitations.getNumChannels() != 4 || excitations.getNumSamples() != longueur)
        excitations.setSize (4, longueur);
    excitations.clear();
    for (auto& c : resonances)
        c.prepare (sampleRate);
}

void SharedPianoCase::rest() noexcept
{
    for (auto& c : resonances)
        c.rest();
}

void SharedPianoCase::open (ContexteVoix& contexte, int n, bool stereo) noexcept
{
    std::fill (std::begin (contexte.caisse), std::end (contexte.caisse), nullptr);
    if (excitations.getNumSamples() < n)
        return;
    // Cleared before the per-voice return below, so sound then reads silence and lets the
    // resonators ring down.
    for (int k = 0; k < 4; ++k)
        excitations.clear (k, 0, n);
    // A voice whose output is filtered or levelled on its own keeps its own case under that.
    if (contexte.filtreParVoix || contexte.niveauParVoix)
        return;
    contexte.caisse[0] = excitations.getWritePointer (0);
    contexte.caisse[1] = stereo ? excitations.getWritePointer (1) : nullptr;
    if (contexte.envoiG != nullptr)
    {
        contexte.caisse[2] = excitations.getWritePointer (2);
        contexte.caisse[3] = stereo && contexte.envoiD != nullptr ? excitations.getWritePointer (3) : nullptr;
    }
}

void SharedPianoCase::sound (float* g, float* d, float* envoiG, float* envoiD, int n) noexcept
{
    if (excitations.getNumSamples() < n)
        return;
    float* outputs[4] = { g, d, envoiG, envoiD };
    for (int k = 0; k < 4; ++k)
    {
        auto& c = resonances[k];
        const float* e = excitations.getReadPointer (k);
        const bool silent = std::all_of (e, e + n, [] (float x) { return x == 0.0f; });
        if (c.resting() && silent)
            continue;
        if (outputs[k] != nullptr)
            c.run (e, outputs[k], n);
        // A low level alone is not enough to rest: a resonator just being excited is quiet too, so
        // its input must also be silent. One without an output rests at once.
        if (outputs[k] == nullptr || (silent && c.level() < PianoCaseResonances::restLevel))
            c.rest();
    }
}
} // namespace Physique
