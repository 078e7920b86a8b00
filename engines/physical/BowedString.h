#pragma once
#include "core/realtime/ZeroedPages.h"
#include "engines/physical/GuideOnde.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
/** The bowed STRING of an object: two lines, from the bow to the nut and from the bow to the
    bridge, the bridge side closed by a one-pole loss, and the bow's friction between them (the
    force falls off as the fourth power of the slip). Owns its lines (allocated by allocate).
    Thread: audio (one owner), except allocate() on the message thread. */
class BowedString
{
public:
    /** Allocates the two 8192-sample lines. Thread: message. */
    void allocate();
    bool isAllocated() const noexcept { return ligneSillet != nullptr; }
    /** Silent lines and a still bridge. */
    void clear() noexcept;
    /** Places the bow for a string of f0 Hz at rate sr whose loop is N samples long: the bridge's
        loss from the material, the bow's position from p (0..1), the loop's loss from the decay D
        (seconds). */
    void tune (float material, float f0, float sr, float N, float p, float D) noexcept;
    /** One sample: the string's excitation x, the bow's speed and force, and the extra loss of a
        bow change. The bridge side's wave (what the string sounds). */
    float step (float x, float vitesse, float force, float perteChangement) noexcept
    {
        bowLinesClean = false;
        const float lu = GuideOnde::lireInterpole (ligneChevalet, indexChevalet, retardChevalet);
        etatChevalet = coefChevalet * etatChevalet + (1.0f - coefChevalet) * lu;
        const float vb = -perteArchet * etatChevalet * (1.0f - perteChangement);
        const float vn = -GuideOnde::lireInterpole (ligneSillet, indexSillet, retardSillet) * (1.0f - perteChangement);
        float f = 0.0f;
        if (std::abs (vitesse) > 1e-6f)
        {
            const float d = vitesse - (vb + vn);
            const float q = std::abs (force * d) + 0.75f;
            f = std::min (1.0f, 1.0f / (q * q * q * q)) * d;
        }
        ligneSillet[(size_t) indexSillet] = vb + f + x;
        ligneChevalet[(size_t) indexChevalet] = vn + f + x;
        indexSillet = (indexSillet + 1) & GuideOnde::masque;
        indexChevalet = (indexChevalet + 1) & GuideOnde::masque;
        return vb * 0.6f;
    }

    int indexSillet = 0, indexChevalet = 0;

private:
    ZeroedPages bowMemory;
    float* ligneSillet = nullptr;
    float* ligneChevalet = nullptr;
    bool bowLinesClean = true;   ///< as GuideOnde::lignesPropres, for the two lines
    float retardSillet = 100.0f, retardChevalet = 20.0f, etatChevalet = 0.0f, coefChevalet = 0.5f, perteArchet = 0.99f;
};
} // namespace Physique
