#pragma once
#include "engines/physical/PhysiqueParams.h"
#include <array>
#include <vector>

/** The two kinds of the electric piano (0 TINE, 1 REED), each keeping its own voicing: switching
    kind saves the twelve voicing values and the pressure depth of the pickup's bark of the kind
    left, then restores those saved for the kind chosen, or its factory voicing the first time.
    The saved voicings live only as long as this object (they are not part of a preset).
    Thread: message. */
class VoixEPiano
{
public:
    static constexpr int nombre = 12;
    /** The model's own output level, applied with its gain knob to every voice (and to the
        pedal's noise): without it the tines' sum runs hard into the engine's safety knee, so an
        ordinary chord at the defaults saturates (six notes at velocities 70 to 110 bend 20000
        samples in 4 s); with it that chord stays 5 dB under the knee. */
    static constexpr float niveauSortie = 0.18f;
    /** The voicing parameters, in the order they are saved. */
    static const std::array<int, nombre>& ids() noexcept;
    /** The factory voicing of a kind (the twelve values, then the bark's pressure depth). */
    static const std::array<float, nombre + 1>& usine (bool reed) noexcept;

    /** The current kind: epKind above 0.5 is REED. */
    static bool estReed (const PhysiqueParams& p) noexcept;
    /** Switches `p` to the kind `reed` as described above; returns false when it is that kind
        already (nothing written). */
    bool choisir (PhysiqueParams& p, bool reed);

private:
    std::array<std::vector<float>, 2> sauvees;
    std::array<float, 2> pressionSauvee {};
};
