#pragma once
#include "engines/fm/FmAlgorithmes.h"
#include <cstdint>

/** The inner loops of an FM operator: the sine table read at the operator's phase plus its
    modulation, times a linear amplitude ramp. Two forms give the same result within
    float rounding: a portable one, and one that reads eight samples at once on processors with
    AVX2 and FMA, chosen once at run time. Thread: any (no allocation, no state). */
namespace FM
{
/** Largest modulation in cycles the loop takes (larger values are clamped); an operator's
    modulation (twice its modulators' sum) is at most 2 x 3 cycles. */
constexpr float modulationMax = 15.99f;

/** What a voice's carriers' sum is scaled by on its way out. */
constexpr float echelleSortie = 0.0175f;

/** The phase offset of an operator whose modulators sum to `sum` (in cycles; the offset is
    twice it, clamped to modulationMax): through a 32-bit conversion at 2^27 per cycle. Every
    loop converts a modulation this way. */
inline uint32_t modulationOffset (float sum) noexcept;

inline uint32_t modulationOffset (float sum) noexcept
{
    constexpr float bound = modulationMax * 0.5f;
    const float x = sum >= -bound ? (sum <= bound ? sum : bound) : -bound;
    return (uint32_t) (int32_t) (x * 268435456.0f) << 5;
}

/** One envelope step of an operator as the voice recorded it: phase increment per sample and
    the amplitude ramp (start and slope per sample). */
struct PasOperateur
{
    uint32_t inc = 0;
    float amp = 0.0f, pente = 0.0f;
};

/** y[j] = sine (phase + j * inc + 2 mod[j]) * (amp + j * pente) for j < m, with mod[j] the sum of
    the operator's modulators in cycles (null: none) and the sine read as Sinus::lire reads it;
    `phase` (2^32 = one cycle) comes back advanced by m increments. */
using NoyauOperateur = void (*) (const float* mod, float* y, int m, uint32_t& phase, uint32_t inc, float amp,
                                 float pente) noexcept;

/** The portable form. */
void noyauOperateurPortable (const float* mod, float* y, int m, uint32_t& phase, uint32_t inc, float amp,
                             float pente) noexcept;

/** The fastest form this processor runs (the portable one when it lacks AVX2 or FMA). */
NoyauOperateur noyauOperateur() noexcept;

/** The operator fed back on itself, sample by sample: as the portable NoyauOperateur, with
    (r0 + r1) * gain cycles added to each sample's modulation 2 mod[j], r0 and r1 both its own last
    output, the one sample fed back (updated on return). It keeps the roundings of the
    sample-by-sample step exactly: high feedback is chaotic enough to make any other rounding
    heard. */
void noyauRetour (const float* mod, float* y, int m, uint32_t& phase, uint32_t inc, float amp, float pente,
                  float gain, float& r0, float& r1) noexcept;

/** The operator fed back on itself in eight voices at once, lane l holding voice l: sample j of
    lane l is y[8 j + l] (and mod[8 j + l] when mod is not null); phase, inc, amp, pente, gain,
    r0 and r1 hold one value per lane. Each lane gives exactly what noyauRetour gives for that
    voice alone. */
void noyauRetour8 (const float* mod, float* y, int m, uint32_t* phase, const uint32_t* inc, const float* amp,
                   const float* pente, const float* gain, float* r0, float* r1) noexcept;

/** True when the algorithm feeds an operator back through several others in a chain: every
    operator from its fed-back one up to the one below its feedback target is modulated by the next
    higher operator alone (algorithms 4 and 6). noyauBoucle renders such a loop. Thread: any. */
inline bool boucleEnChaine (const Algo& alg) noexcept
{
    if (alg.sourceRetour < 0 || alg.cibleRetour > 5 || alg.sourceRetour >= alg.cibleRetour)
        return false;
    for (int o = alg.sourceRetour; o < alg.cibleRetour; ++o)
        if (alg.modulateurs[o] != (1u << (o + 1)))
            return false;
    return true;
}

/** The feedback loop of a chain (boucleEnChaine) from operator `haut` down to operator `bas`,
    sample by sample: `haut` takes mod[j] (its other modulators' sum, or null) plus
    (r0 + r1) * gain cycles as noyauRetour does, each operator below it twice the sample of the one
    above it (as modulationOffset converts it), and r0 and r1 both become `bas`'s last output. y[o], phases[o] (advanced by m
    increments) and pas[o] belong to operator o. It keeps the roundings of the sample-by-sample
    step exactly: the loop is chaotic at high feedback. */
void noyauBoucle (const float* mod, float* const* y, int bas, int haut, int m, uint32_t* phases,
                  const PasOperateur* pas, float gain, float& r0, float& r1) noexcept;

/** noyauRetour8 lane by lane through noyauRetour (what it runs without AVX2). */
void noyauRetour8Portable (const float* mod, float* y, int m, uint32_t* phase, const uint32_t* inc, const float* amp,
                           const float* pente, const float* gain, float* r0, float* r1) noexcept;

} // namespace FM
