/*
 * Turns the movement of a string's pitch into the loudness, colour and pulse rate of a squeak.
 * follow() keeps a smoothed speed that level(), design() and step() all read, so it has to run
 * before them for the three to see the current slide.
 */
#include "engines/physical/SlideSqueak.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
float clamp01 (float x) noexcept { return x >= 0.0f ? (x <= 1.0f ? x : 1.0f) : 0.0f; }
float bounded (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }
} // namespace

void SlideSqueak::prepare (float fe) noexcept
{
    Physique::passeBas (passeBas, std::min (7000.0f, 0.45f * fe), 1.4f, fe);
}

void SlideSqueak::clear() noexcept
{
    bruit.clearState();
    passeBas.clearState();
    vitesse = phase = 0.0f;
}

void SlideSqueak::follow (float e, float last, float fe) noexcept
{
    // The division by 32 / fe takes calls as 32 samples apart; both pitches must be above zero for
    // the logarithm.
    vitesse += 0.3f * (std::abs (std::log2 (e / last)) / (32.0f / fe) - vitesse);
}

float SlideSqueak::level (float slide, float f) const noexcept
{
    if (slide <= 0.0f || vitesse <= 0.0f)
        return 0.0f;
    const float N = 12.0f * std::log2 (std::max (f, 20.0f) / 440.0f) + 69.0f;
    // Full at note 52 and below, half at 56, silent from 60; the speed term stops growing at 1.5.
    return clamp01 ((60.0f - N) / 8.0f) * 0.05f * clamp01 (slide) * std::min (vitesse / 1.5f, 1.0f);
}

void SlideSqueak::design (float level, float fe) noexcept
{
    if (level > 0.000001f)
        bruit.design (std::min (bounded (1100.0f * vitesse, 150.0f, 6000.0f), 0.45f * fe), 2.0f, fe);
}

float SlideSqueak::step (float fe) const noexcept
{
    return bounded (1100.0f * vitesse, 150.0f, 6000.0f) / fe;
}
} // namespace Physique
