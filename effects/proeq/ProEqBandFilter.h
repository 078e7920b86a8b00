#pragma once
#include "effects/proeq/ProEqCalc.h"
#include "effects/proeq/ProEqParametres.h"
#include <array>

namespace ProEq
{
/** One biquad section: its coefficients and its two memories. */
struct Section { Coef c; double z1 = 0.0, z2 = 0.0; };

/** Runs x through `nb` sections in place (transposed direct form II), section by section. */
template <typename Sections>
void filtrer (Sections& s, int nb, double* x, int n) noexcept
{
    for (int k = 0; k < nb; ++k)
    {
        auto& sec = s[(size_t) k];
        const Coef c = sec.c;
        double z1 = sec.z1, z2 = sec.z2;
        for (int i = 0; i < n; ++i)
        {
            const double in = x[i];
            const double y = c.b0 * in + z1;
            z1 = c.b1 * in - c.a1 * y + z2;
            z2 = c.b2 * in - c.a2 * y;
            x[i] = y;
        }
        sec.z1 = z1;
        sec.z2 = z2;
    }
}

/** Clears the memories of every section. */
template <typename Sections>
void effacer (Sections& s) noexcept
{
    for (auto& sec : s)
        sec.z1 = sec.z2 = 0.0;
}

/** One band of the engine's IIR path: its smoothed frequency, gain and Q (a 15 ms glide), its
    sections for each side, and the level detector of a dynamic band. It works on a channel of
    the work buffers (stereo, left, right, mid or side). Thread: audio (no allocation). */
class BandFilter
{
public:
    /** The longest sub-block a call works on. */
    static constexpr int subBlock = 32;

    /** Clears the sections', the detector's and the envelope's memories. */
    void clearMemories() noexcept;
    /** Forgets the band: the next block starts from its settings, without a glide. */
    void oublier() noexcept;
    /** Filters the work buffers `workL`, `workR` over n <= subBlock samples with band `b` moved
        by `mod` (octaves of frequency, dB of gain, octaves of Q), `workM` holding the mid or side
        signal it works on; returns the dynamic gain in dB (0 for a band off or bypassed). */
    double traiter (const Bande& b, const std::array<float, 3>& mod, double* workL, double* workR, double* workM, int n,
                    float scale, bool stereo, double fs) noexcept;

private:
    std::array<Section, calc::maxSections> sectionsG, sectionsD;
    int nbSections = 0;
    int lastShape = -1, lastSlope = -1, lastChannel = -1;
    bool initialisee = false;
    double freqLissee = 1000.0, gainLisse = 0.0, qLisse = 0.7071;
    double designedFreq = -1.0, designedGain = 0.0, designedQ = 0.0;
    Coef detector;
    double detZ1 = 0.0, detZ2 = 0.0, enveloppe = 0.0;
    double detFreq = -1.0, detQ = -1.0;
};
} // namespace ProEq
