#pragma once
#include "engines/physical/ReglagesTable.h"
#include <vector>

namespace Physique
{
/** The piano board's modes: a network of sixteen delay lines, each with a two-slope loss (its
    low and high decay times set by the board's size and kind), mixed through a Walsh-Hadamard
    matrix, fed one mono input and read as two outputs, each with its DC blocker.
    Thread: prepare on the message thread (allocates); the rest on the audio thread. */
class BoardModes
{
public:
    /** Sizes the lines to `longueur` samples (a power of two, 90 ms or more) and sets the DC
        blockers for rate sr. Thread: message. */
    void prepare (int longueur, float sr);
    /** Clears the lines, the losses' states and the DC blockers. */
    void clear() noexcept;
    /** The lines' lengths and losses for the settings at rate sr. */
    void design (const ReglagesTable& r, float sr) noexcept;
    /** Samples of a line: after that many quiet samples the lines hold only quiet ones. */
    int length() const noexcept { return masque + 1; }
    /** Puts m samples of q into the network and its two outputs, DC-blocked, into outL and outR. */
    void run (const float* q, float* outL, float* outR, int m) noexcept;

private:
    /** The sixteen lines side by side: the sixteen samples of one position are adjacent. */
    std::vector<float> lignes;
    int lengths[16] {};
    int masque = 0, ecriture = 0;
    alignas (16) float states[16] {};
    alignas (16) float poles[16] {};
    alignas (16) float gains[16] {};
    alignas (16) float entree[16] {};
    alignas (16) float outGainL[16] {};
    alignas (16) float outGainR[16] {};
    struct DcBlocker { float x1 = 0, y1 = 0, pole = 0; };
    DcBlocker dc[2];
};
} // namespace Physique
