#pragma once
#include "engines/physical/ReglagesTable.h"
#include <vector>

namespace Physique
{
/** The piano stage's short room: eight delay lines, each smoothed by a one-pole low-pass and
    lowered by its own loss, mixed through a Walsh-Hadamard matrix, fed one mono input with
    alternating signs and read as two outputs. Its lengths and decay follow the board's size
    and kind.
    Thread: prepare on the message thread (allocates); the rest on the audio thread. */
class PianoRoom
{
public:
    /** Sizes the lines to `longueur` samples (a power of two, 80 ms or more). Thread: message. */
    void prepare (int longueur);
    /** Clears the lines and the low-passes' states. */
    void clear() noexcept;
    /** The lines' lengths, losses and smoothing for the settings at rate sr. */
    void design (const ReglagesTable& r, float sr) noexcept;
    /** Samples of a line: after that many quiet samples the lines hold only quiet ones. */
    int length() const noexcept { return masque + 1; }
    /** Puts m samples of x into the room and its two outputs into outL and outR. */
    void run (const float* x, float* outL, float* outR, int m) noexcept;

private:
    /** The eight lines side by side: the eight samples of one position are adjacent. */
    std::vector<float> lignes;
    int lengths[8] {};
    int masque = 0, ecriture = 0;
    alignas (16) float gains[8] {};
    alignas (16) float states[8] {};
    float coef = 0;
};
} // namespace Physique
