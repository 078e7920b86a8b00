#pragma once
#include "engines/physical/Vecteur4.h"
#include <vector>

namespace Physique
{
/** The piano stage's early reflections: the mid/side pair A and B of the stage's output (its
    side narrowed by the microphone) each go into a line read by seven taps (A's and B's own),
    smoothed and mixed back under the direct sound, A's a quarter into B and B's into A.
    Thread: prepare on the message thread (allocates); the rest on the audio thread. */
class EarlyReflections
{
public:
    /** Sizes the lines to `longueur` samples (a power of two, 30 ms or more). Thread: message. */
    void prepare (int longueur);
    /** Clears the lines and the taps' smoothing. */
    void clear() noexcept;
    /** The taps and their level for the microphone distance m (0..1) at rate sr. */
    void design (float m, float sr) noexcept;
    /** Samples of a line: after that many quiet samples the lines hold only quiet ones. */
    int length() const noexcept { return masquePrecoce + 1; }
    /** Puts m samples of (eL, eR), their side scaled by `largeur`, into the lines as A and B
        (into As and Bs) and sums each sample's taps into tAs and tBs. */
    void run (const float* eL, const float* eR, float largeur, int m, float* As, float* Bs, float* tAs, float* tBs) noexcept;
    /** One sample's reflections tA and tB smoothed and mixed with A and B into HL and HR. */
    __attribute__ ((always_inline)) void mix (float A, float B, float tA, float tB, float& HL, float& HR) noexcept
    {
        etatsPrecoces[0] += 0.45f * (tA - etatsPrecoces[0]);
        etatsPrecoces[1] += 0.45f * (tB - etatsPrecoces[1]);
        const float rA = etatsPrecoces[0], rB = etatsPrecoces[1];
        HL = normePrecoce * (A + rA + 0.25f * rB);
        HR = normePrecoce * (B + rB + 0.25f * rA);
    }

private:
    std::vector<float> lignesPrecoces[2];
    int retardsPrecoces[14] {};
    int masquePrecoce = 0, ecriturePrecoce = 0;
    float gainsPrecoces[14] {}, etatsPrecoces[2] {};
    float normePrecoce = 1;
};
} // namespace Physique
