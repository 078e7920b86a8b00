#pragma once
#include "engines/physical/PeakBandPass.h"
#include <cstdint>

namespace Physique
{
/** The buzz of one object: a contact non-linearity on the object's output. Kind 0 a sitar-like
    bridge (amplitude-driven delay and a nasal formant), 1 a noisy rattle, 2 a metallic rattle of
    four damped resonators. Tuned per sub-block, run per sample. Thread: audio (one owner). */
struct Frisement
{
    float exces = 0.0f, passeBande = 0.0f, passeBas = 0.0f, coefHaut = 0.5f, coefBas = 0.1f;
    float re[4] {}, im[4] {}, coefA[4] {}, coefB[4] {};
    uint32_t graine = 0x9E3779B9u;
    float ligne[4096] {};
    int index = 0;
    float periode = 100.0f, enveloppe = 0.0f, retardLisse = 0.08f, relache = 0.9996f, lissage = 0.001f;
    PeakBandPass nez1, nez2, nez3;   ///< formant sections at 0.53333 F, 0.70667 F and F
    float gainNez = 0.0f, nez = 0.0f, gainResonateurs = 0.0f;
    int typeCache = -1;
    float timbreCache = -1.0f, tauxCache = -1.0f;

    /** Coefficients for a kind and tone; skipped while kind, tone (within 0.002) and rate are unchanged. */
    void accorder (int kind, float tone, float sampleRate) noexcept;
    /** The nose amount, its gain and the three formant sections (kind 0). */
    void reglerNez (float amount, float hz, float sampleRate) noexcept;
    /** The sample to add to the object's output x. */
    float traiter (float x, float amount, float threshold, int kind) noexcept;
};
} // namespace Physique
