#pragma once
#include "engines/physical/PeakBandPass.h"
#include "engines/physical/Crissement.h"
#include <cstdint>

namespace Physique
{
struct BanqueFrettes;

/** The noise of the hand moving along the objects body between notes: a recorded fret noise
    from a bank, or else a synthetic squeak shaped by the shift's distance. It draws from its own
    random generator. Thread: audio (inside its body). */
class HandShift
{
public:
    /** Silence: nothing playing (the random generator goes on). */
    void reset() noexcept
    {
        remaining = 0;
        sound = nullptr;
        bank = nullptr;
    }

    /** A note at frequency f: a shift from where the hand was, when it was there at least 40 ms
        ago; then the hand is at f. Nothing without a place to keep the hand (null). */
    void follow (float f, double clock, float* pitch, double* time, const BanqueFrettes* fretBank, float velocity,
                 float touchShift, float shiftChance, bool shiftSource, float sampleRate) noexcept;

    /** The synthetic squeak's envelope and filter for the sub-block, at frequency f. */
    void tune (int squeakType, float f, float sampleRate) noexcept;

    bool playing() const noexcept { return remaining > 0; }
    /** The fret-noise bank a recorded hand-shift sound is being played from, or null. */
    const BanqueFrettes* bankPlayed() const noexcept { return remaining > 0 && sound != nullptr ? bank : nullptr; }

    /** Adds one sample of the shift to `out` (only while it plays). */
    __attribute__ ((always_inline)) void addTo (float& out, int squeakType) noexcept
    {
        if (sound != nullptr)
        {
            const int j = (int) position;
            if (j + 1 < soundLength)
            {
                const float fr = (float) (position - j);
                out += (sound[j] + (sound[j + 1] - sound[j]) * fr) * amplitude * 0.8f;
                position += speed;
            }
        }
        else if (squeakType == 0)
            out += filter.process (aleaSigne (random)) * amplitude * envelope * 0.4f;
        else
            out += squeak.traiter (squeakType, envelope) * amplitude * K_CRI[squeakType] * K_SHIFT_KIND[squeakType];
        --remaining;
    }

    int remaining = 0;   ///< samples left to play (0: silent)

private:
    void shift (float semitones, float velocity, const BanqueFrettes* fretBank, float touchShift, float shiftChance,
                bool shiftSource, float sampleRate) noexcept;

    int length = 1;
    float amplitude = 0, semitones = 0, strength = 0, envelope = 0;
    uint32_t random = 0x6A09E667u;
    PeakBandPass filter;
    Crissement squeak;
    const float* sound = nullptr;   ///< recorded fret noise being played, or null
    int soundLength = 0;
    const BanqueFrettes* bank = nullptr;   ///< the bank `sound` belongs to
    double position = 0, speed = 1;
};
} // namespace Physique
