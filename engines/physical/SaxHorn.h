#pragma once
#include "engines/physical/Biquad.h"

namespace Physique
{
/** The sax's horn: a high shelf at 1 kHz raising the treble by up to 18 dB, its overall level
    lowered to match, left out while the `saxHorn` setting is nil. Designed again only when the
    setting moves. A plain value inside the sax. Thread: audio (one owner). */
struct SaxHorn
{
    Biquad filtre;
    float dernier = -1.0f, gain = 1.0f;
    bool actif = false;

    /** Forgets the last design: the next one is made whatever the setting. */
    void forget() noexcept
    {
        dernier = -1.0f;
        actif = false;
    }
    /** The shelf and level for the setting h (0..1) at rate fe. */
    void design (float h, float fe) noexcept;
};
} // namespace Physique
