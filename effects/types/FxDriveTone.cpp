/*
 * Turns a tone setting into a one-pole coefficient; the squared tone puts 0.5 at 3400 Hz.
 */
#include "effects/types/FxDriveTone.h"
#include "effects/FxMath.h"

float FxDriveTone::toneAlpha (float tone, double sampleRate) noexcept
{
    const double fc = 400.0 + 12000.0 * (double) tone * (double) tone;
    const double rc = 1.0 / (fxmath::twoPi * fc);
    const double dt = 1.0 / sampleRate;
    return (float) (dt / (rc + dt));
}
