#pragma once
#include "core/dsp/Biquad.h"
#include "engines/dna/DNAParams.h"
#include <array>
#include <cstdint>

/** The plucked string's noise burst: white noise under a falling envelope, through a band-pass
    at the record's noise colour (its level normalised to the colour) and up to 8 body
    resonators mixed under it. Plays until the envelope and the longest resonator have died.
    A plain value inside the voice; allocates nothing. Thread: whichever thread renders. */
class DNAPluckNoise
{
public:
    /** The constant-peak band-pass section, designed here in double precision. */
    struct BandPass : PeakBandPassSection<float>
    {
        /** Coefficients for a centre f0 with alpha = sin(w0) / alphaDivisor (no limit on f0),
            the state cleared. Thread: whichever thread renders. */
        void set (float f0, float alphaDivisor, double rate) noexcept;
    };

    /** Silent, the filters cleared (the generator and the normalisation's cache stay). */
    void clear() noexcept;
    /** A note of the record p at `rate`: the burst at `niveauDb` dB below the record's level
        (its noise level added), the residual's share w taken from it. */
    void start (const DNAParams& p, float niveauDb, float w, double rate) noexcept;
    bool sounding() const noexcept { return left > 0; }
    float envelopeLevel() const noexcept { return envelope; }
    /** Adds the next samples to out[0..size) while the burst sounds, the body mixed as p says. */
    void add (float* out, int size, const DNAParams& p) noexcept
    {
        for (int j = 0; j < size && left > 0; ++j)
        {
            seed = seed * 1664525u + 1013904223u;
            const float white = (float) (int32_t) seed * 4.656612873077393e-10f * envelope;
            const float x = noise.process (white);
            float modes = 0.0f;
            for (int m = 0; m < bodyInUse; ++m)
                modes += p.bodyGain[(size_t) m] * body[(size_t) m].process (x);
            out[j] += x + p.bodyMix * modes;
            envelope *= decay;
            if (envelope < 1e-7f)
                --left;
        }
    }

private:
    /** The gain that brings the band-passed noise at the record's colour to unit power, kept
        while the colour and the rate stay. */
    float normalisation (float colour, double rate) noexcept;

    BandPass noise;
    std::array<BandPass, DNAParams::MAX_BODY> body;
    int bodyInUse = 0;
    float envelope = 0.0f, decay = 0.0f;
    int left = 0;
    uint32_t seed = 625341585u;
    float cacheColour = -1.0f, cacheGain = 1.0f;
    double cacheRate = 0.0;
};
