#pragma once

namespace Physique
{
/** The piano case's low resonances: 32 decaying rotations between 28 and 120 Hz that ring for
    some four seconds, driven by the hammer knock and the key noises; every piano runs its own set.
    A plain value; allocates nothing. Thread: prepare on the message thread (or the owner's
    prepare), the rest on the audio thread. */
class PianoCaseResonances
{
public:
    static constexpr int count = 32;
    /** Frequencies, decays and gains for the rate; clears the state. */
    void prepare (float sampleRate) noexcept;
    /** Clears the ringing state. */
    void clear() noexcept;
    /** Runs the resonances over n excitations and adds the sum of their outputs to out[0..n).
        While resting, leading zero excitations are skipped. */
    void run (const float* excitation, float* out, int n) noexcept;
    /** Sum over the resonances of |gain| (|re| + |im|). */
    float level() const noexcept;
    /** Clears the state and rests until the next non-zero excitation. */
    void rest() noexcept;
    bool resting() const noexcept { return calm; }

private:
    alignas (16) float re[count] {}, im[count] {}, cosine[count] {}, sine[count] {}, gain[count] {};
    bool calm = false;
};
} // namespace Physique
