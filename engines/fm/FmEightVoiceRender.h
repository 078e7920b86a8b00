#pragma once
#include "engines/fm/FmAlgorithmes.h"
#include <cstdint>

/** Eight FM voices side by side: the voices that play the same algorithm, their steps recorded
    lane by lane, rendered operator by operator in the eight lanes of the processor's AVX2
    registers. Thread: any (no allocation, no state). */
namespace FM
{
/** One envelope step of eight voices side by side, lane l holding voice l's operator values. */
struct PasHuit
{
    alignas (32) uint32_t inc[6][8];
    alignas (32) float amp[6][8];
    alignas (32) float pente[6][8];
    alignas (32) float gain[8];              ///< each lane's feedback gain for the step, as in noyauRetour
};

/** True when this processor renders eight voices side by side (AVX2 and FMA); renderEight may be
    called only then. Thread: any. */
bool huitVoies() noexcept;

/** One group of eight voices side by side for renderEight, lane l holding voice l. */
struct EightVoiceGroup
{
    const PasHuit* pas = nullptr;            ///< the group's steps
    alignas (32) uint32_t phases[6][8] {};   ///< operator o of lane l (read and written back)
    alignas (32) float r0[8] {}, r1[8] {};   ///< the fed-back operator's last output, twice (read and written back)
    float* sorties[8] {};                    ///< where each lane's samples go
};

/** stepCount steps (each at most 16 samples long) of one or two groups of eight voices playing
    algorithm `alg`, whose feedback goes from an operator to itself or through a chain
    (boucleEnChaine): operator by operator, the lanes side by side (the two groups' feedback loops
    together), each lane giving exactly what a voice rendered alone by its steps gives on this
    processor (the operator loop of noyauOperateur(), the feedback loop of noyauRetour or
    noyauBoucle, a silent step skipped outside a chain's loop).
    sorties[l][j] of a group receives its lane l's sample j, the carriers' sum times
    echelleSortie, for every j below the steps' total length. Thread: any. */
void renderEight (const Algo& alg, const int* lengths, int stepCount, EightVoiceGroup* groupes, int groupCount) noexcept;
} // namespace FM
