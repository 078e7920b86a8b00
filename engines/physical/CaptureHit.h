#pragma once
#include "engines/physical/TableCapturee.h"
#include <cmath>
#include <cstdint>

namespace Physique
{
/** The recorded hit of a CAPTURE object, played over its modes at the start of a note: the
    capture it plays from, where it is, its speed and its gain. Fixed storage. Thread: audio (one
    owner). */
struct CaptureHit
{
    /** Plays the hit of `capture` (taken in capture generation `generationCapture`) from its start. */
    void start (const TableCapturee* capture, uint64_t generationCapture, float hitGain) noexcept
    {
        source = capture;
        generation = generationCapture;
        position = 0.0f;
        gain = hitGain;
    }

    void stop() noexcept { position = -1.0f; }
    bool playing() const noexcept { return position >= 0.0f && source != nullptr; }

    /** Adds the next sample of the hit at level `niveau` to `out`, faded out over its last third;
        the hit stops at its end. Call only while it plays. */
    inline void addTo (float& out, float niveau) noexcept
    {
        constexpr float pi = 3.14159265358979323846f;
        const int count = source->hitCount;
        const int j = (int) position;
        if (j + 1 < count)
        {
            const float fr = position - (float) j;
            const float smp = source->hit[j] + (source->hit[j + 1] - source->hit[j]) * fr;
            const float q = position / (float) count;
            const float fade = q < 0.66f ? 1.0f : 0.5f * std::cos ((q - 0.66f) * pi / 0.34f) + 0.5f;
            out += niveau * smp * fade * gain;
            position += vitesse;
        }
        else
            position = -1.0f;
    }

    const TableCapturee* source = nullptr;
    uint64_t generation = 0;   ///< capture generation of the block in which `source` was taken
    float position = -1.0f;    ///< in samples of the hit; below 0 when it does not play
    float vitesse = 1.0f, gain = 0.0f;
};
} // namespace Physique
