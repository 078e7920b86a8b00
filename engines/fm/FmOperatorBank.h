#pragma once
#include "engines/fm/FmAlgorithmes.h"
#include "engines/fm/FmNoyau.h"
#include <cstdint>

/** The six operators of an FM voice as oscillators: their phases (2^32 = one cycle) and the
    fed-back operator's last output (held in both slots of `retour`), and the two ways they render the steps a voice
    recorded (each step's increments and amplitude ramps): every operator of a sample before the
    next sample, or operator by operator over several steps for the algorithms whose feedback goes
    from an operator to itself or through a chain. A plain value inside the voice; allocates
    nothing. Thread: audio (one owner). */
class FmOperatorBank
{
public:
    /** The fed-back operator's memory cleared. */
    void clearFeedback() noexcept { retour[0] = retour[1] = 0.0f; }
    /** Renders one step of m samples (at most 16) sample by sample, adding the carriers' sum
        times FM::echelleSortie into gauche (and droite when not null). */
    void renderSamples (const FM::Algo& alg, const FM::PasOperateur* pas, int m, float feedbackGain, float* gauche,
                        float* droite) noexcept;
    /** Renders stepCount recorded steps (each at most 16 samples) operator by operator, adding as
        renderSamples does. */
    void renderByOperator (const FM::Algo& alg, const FM::PasOperateur (*pas)[6], const int* lengths, int stepCount, const float* feedbackGains,
                           float* gauche, float* droite) noexcept;

    uint32_t phases[6] {};
    float retour[2] {};
};
