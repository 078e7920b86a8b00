#pragma once

namespace Physique
{
/** The electric piano's tremolo and auto-pan: a cosine (or, with shape, a rounder wave up to a
    square) dipping the level by up to `depth`, the right channel `stereo` of a cycle behind the
    left, free-running or locked to the song position. Thread: audio. */
class EPianoTremolo
{
public:
    struct Settings
    {
        float stereo = 0, depth = 0, shape = 0;
        double rate = 5;   ///< cycles a second
    };

    /** Sets the phase to the fraction of `cycles` (the song position in cycles). */
    void lockTo (double cycles) noexcept;
    /** n samples of g and d (either may be null) through the tremolo at sampleRate; the phase
        moves on even when nothing is to be shaped (no depth, or no output). */
    void run (float* g, float* d, int n, const Settings& s, double sampleRate) noexcept;

    /** The phase, 0..1. */
    float phase() const noexcept { return phaseTremolo; }

private:
    float phaseTremolo = 0.0f;
};
} // namespace Physique
