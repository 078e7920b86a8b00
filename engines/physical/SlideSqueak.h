#pragma once
#include "engines/physical/PeakBandPass.h"
#include "engines/physical/Biquad.h"

namespace Physique
{
/** The squeak of a finger sliding along a low guitar string: a pulse train at a rate set by
    the slide's speed, with noise, through a band-pass that follows that speed and a fixed
    low-pass. Sounds only while the played pitch moves, more on the lower strings.
    A plain value inside the string; allocates nothing. Thread: audio. */
class SlideSqueak
{
public:
    /** The low-pass for sample rate fe. */
    void prepare (float fe) noexcept;
    /** Clears the filters, the speed and the pulse phase. */
    void clear() noexcept;
    /** Follows the slide's speed (octaves a second) from the last sub-block's pitch to e's. */
    void follow (float e, float last, float fe) noexcept;
    /** Level of the squeak for the played pitch f and the `gtrSlide` setting (0 = silent). */
    float level (float slide, float f) const noexcept;
    /** The band-pass for the slide's speed, designed only while the squeak sounds at `level`. */
    void design (float level, float fe) noexcept;
    /** The pulse phase's step a sample at rate fe. */
    float step (float fe) const noexcept;
    /** One sample of the squeak at `level`, the pulse phase stepped by `pas`, u a noise draw. */
    float next (float pas, float u, float level) noexcept
    {
        phase += pas;
        if (phase >= 1.0f)
            phase -= 1.0f;
        const float pulse = phase < 0.15f ? 1.0f : -0.176f;
        return passeBas.process (bruit.process (pulse + 0.6f * u)) * level;
    }

private:
    PeakBandPass bruit;
    Biquad passeBas;
    float vitesse = 0.0f, phase = 0.0f;
};
} // namespace Physique
