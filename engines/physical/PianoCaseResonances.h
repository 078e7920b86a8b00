#pragma once

namespace Physique
{
/** The piano case's low resonances: 32 decaying rotations between 28 and 120 Hz that ring for
    some four seconds, driven by the hammer knock and the key noises. A lone piano runs its own
    set; the piano engine runs one set per output side (and per side of the resonance send) for
    all its voices, which add their weighted excitations to it: the resonances are the same for
    every key, so one set over the sum sounds the sum of one set per voice.
    A plain value; allocates nothing. Thread: prepare on the message thread (or the owner's
    prepare), the rest on the audio thread. */
class PianoCaseResonances
{
public:
    static constexpr int count = 32;
    /** Ringing level (see level()) below which a set with nothing feeding it is cleared and
        rests: 40 dB above the string modes' floor, where the ear needs 30 dB more below 120 Hz. */
    static constexpr float restLevel = 1.0e-4f;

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
