/*
 * Turns a centre frequency, a Q and a rate into normalised band-pass coefficients, leaving the
 * filter's states alone; q and the rate must be non-zero.
 */
#include "engines/physical/PasseBande.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
constexpr float deuxPi = 6.283185307179586f;
} // namespace

void PasseBande::regler (float fc, float q, float sampleRate) noexcept
{
    const float w = deuxPi * std::min (fc, 0.45f * sampleRate) / sampleRate;
    const float alpha = std::sin (w) / (2.0f * q);
    b0 = alpha / (1.0f + alpha);
    a1 = -2.0f * std::cos (w) / (1.0f + alpha);
    a2 = (1.0f - alpha) / (1.0f + alpha);
}
} // namespace Physique
