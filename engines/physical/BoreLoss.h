#pragma once
#include "engines/physical/Biquad.h"

namespace Physique
{
/** The loss of the sax's bore: a low-pass at two to three times the played frequency (with
    the brightness), its gain there brought to 0.99; its phase there shortens the bore.
    A plain value inside the sax. Thread: audio (one owner). */
struct BoreLoss
{
    Biquad filtre;

    /** Designs the filter for the played frequency F (Hz) and the `saxBright` setting at rate
        fe; returns its delay at F in samples. */
    float design (float F, float bright, float fe) noexcept;

private:
    // The last design's arguments and delay: the same arguments keep the filter as it is.
    float lastF = -1.0f, lastBright = -1.0f, lastRate = -1.0f, lastDelay = 0.0f;
};
} // namespace Physique
