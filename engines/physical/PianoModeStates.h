#pragma once
#include "engines/physical/PianoPartials.h"

namespace Physique
{
/** The state of every mode of the acoustic piano's strings, and the modes still sounding packed
    in mode order for the sample loop (packed slot j is mode order[j]; while packed, the packed
    states are the live ones). A mode fallen below the audible floor with no force on it is
    dropped for the rest of the note. A plain value inside the piano; allocates nothing.
    Thread: audio. */
class PianoModeStates
{
public:
    static constexpr int maxModes = PianoModeCoefficients::maxModes;

    /** The packed modes: state, coefficients and each one's largest share of the output. */
    struct Paquet
    {
        alignas (16) float re[maxModes] {}, im[maxModes] {}, gf[maxModes] {}, rc[maxModes] {}, rs[maxModes] {},
            gc[maxModes] {}, dc[maxModes] {}, gs[maxModes] {}, ds[maxModes] {}, fm[maxModes] {}, poids[maxModes] {};
    };

    /** Silence: every state zero, every mode alive, nothing packed. */
    void clear() noexcept;
    /** A strike sets every mode moving again; `keep` keeps their states (a key struck again
        while it sounds), else they start from rest. */
    void revive (bool keep) noexcept;
    /** Zeroes the states of modes [from, to) (unpacked). */
    void clearModes (int from, int to) noexcept
    {
        for (int i = from; i < to; ++i)
            etatRe[i] = etatIm[i] = 0.0f;
    }
    /** Zeroes the states of the modes whose pulsation is zero (unpacked). */
    void clearSilentModes (const PianoModeCoefficients& m) noexcept
    {
        for (int i = 0; i < m.nbModes; ++i)
            if (m.pulsation[i] == 0.0f)
                etatRe[i] = etatIm[i] = 0.0f;
    }
    /** Writes the packed states back to their modes, before the modes' values change. */
    void scatter() noexcept;
    /** Packs the values and states of the modes still sounding for the sample loop. */
    void gather (const PianoModeCoefficients& m) noexcept;
    /** The packed modes take their new rotations in place (only their decays moved). */
    void retakeRotations (const PianoModeCoefficients& m) noexcept
    {
        for (int j = 0; j < liveCount; ++j)
        {
            paquet.rc[j] = m.rotCos[order[j]];
            paquet.rs[j] = m.rotSin[order[j]];
        }
    }
    /** Drops the packed modes whose share of the output ((re² + im²) weight²) is below s2. */
    void dropBelow (float s2) noexcept;
    /** Every state zero (a blown-up output), the modes kept as they are. */
    void silence() noexcept;

    /** The modes still sounding among the first nbModes into `modes`, in packed order while
        packed; returns their count. */
    int liveModes (int nbModes, int* modes) const noexcept
    {
        int k = 0;
        if (isPacked)
            for (int j = 0; j < liveCount; ++j)
                modes[k++] = order[j];
        else
            for (int i = 0; i < nbModes; ++i)
                if (! dead[i])
                    modes[k++] = i;
        return k;
    }

    bool packed() const noexcept { return isPacked; }
    int live() const noexcept { return liveCount; }
    /** The live modes rounded up to a vector of four (the slots above live() are zero). */
    int live4() const noexcept { return liveCount4; }
    Paquet& packet() noexcept { return paquet; }
    const Paquet& packet() const noexcept { return paquet; }

private:
    alignas (16) float etatRe[maxModes] {}, etatIm[maxModes] {};
    Paquet paquet;
    int order[maxModes] {};
    bool dead[maxModes] {};
    int liveCount = 0, liveCount4 = 0;
    bool isPacked = false;
};
} // namespace Physique
