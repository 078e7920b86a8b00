/*
 * Sets the levels, decays, filters and countdowns that PianoNoises::Block then runs sample by
 * sample. strike() arms the knock and release() the two key-up noises; both derive sample counts
 * and coefficients from sampleRate, so prepare() has to come first when the rate is not the
 * default.
 */
#include "engines/physical/PianoNoises.h"
#include <cmath>

namespace Physique
{
namespace
{
constexpr float twoPi = 6.283185307179586f;

float clamp01 (float x) noexcept { return x >= 0.0f ? (x <= 1.0f ? x : 1.0f) : 0.0f; }
} // namespace

void PianoNoises::clear() noexcept
{
    lisseForce1 = 0;
    lacher1Reste = delaiLacher2 = lacher2Reste = attenteLacher = 0;
    lisseLacher = lisseLacher2[0] = lisseLacher2[1] = 0;
    for (auto* b : { &lacher1, &lacher2, &choc1, &choc2, &choc3 })
        b->clearState();
    enveloppeChoc[0] = enveloppeChoc[1] = 0;
}

void PianoNoises::strike (int key, float v, float thump, float gain, float niveau) noexcept
{
    const float rate = sampleRate;
    const float k = (float) key;
    // Rises from 0 at key 48 to 1 at key 84, then falls to 0.25 at key 108.
    const float nf = key <= 83 ? clamp01 ((k - 48.0f) / 36.0f) : 1.0f - 0.75f * clamp01 ((k - 84.0f) / 24.0f);
    // The floor of 0.1 keeps the negative power finite at zero velocity: its factor is 1 at v = 1
    // and stops at about 2.24.
    gainChoc = 0.075f * thump * gain * niveau * (0.6f + 0.7f * nf) * std::pow (std::max (v, 0.1f), -0.35f);
    lisseForce1 = lisseForce2 = 0;
    coefLisseForce = 1.0f - std::exp (-twoPi * 110.0f / rate);

    const float b = clamp01 ((60.0f - k) / 39.0f);
    enveloppeChoc[0] = 0.35f * thump * std::pow (v, 1.5f) * (1.0f + 2.5f * b);
    enveloppeChoc[1] = 0.12f * thump * v * (1.0f + 3.0f * b);
    declinChoc[0] = std::exp (-1.0f / (0.006f * rate));
    declinChoc[1] = std::exp (-1.0f / (0.03f * rate));
    coefLisseChoc = 1.0f - std::exp (-twoPi * 3500.0f / rate);
    lisseChoc[0] = lisseChoc[1] = 0;
    choc1.design (1300.0f * std::exp2 ((k - 60.0f) / 48.0f), 1.3f, rate);
    choc2.design (520.0f, 1.5f, rate);
    choc3.design (110.0f, 1.0f, rate);
}

void PianoNoises::release (float level, float d) noexcept
{
    const float rate = sampleRate;
    niveauLacher = level;
    delaiLacher2 = lacher2Reste = 0;
    if (niveauLacher > 0.0f)
    {
        const float g = std::exp2 (-d);
        lacher1Duree = lacher1Reste = std::max (1, (int) (0.2f * g * rate));
        lacher1.design (50.0f, 1.6f, rate);
        coefLisseLacher1 = 1.0f - std::exp (-twoPi * 120.0f / rate);
        coefLisseLacher2 = 1.0f - std::exp (-twoPi * 900.0f / rate);
        attenteLacher = (int) (0.025f * rate);
        lacher2.design (380.0f, 1.0f, rate);
        // Block counts this delay from the release itself, while lacher1Reste waits for
        // attenteLacher to run out. At 48 kHz with d = 0 the first noise spans about samples 1200
        // to 10800 and the return starts near 10560, so they overlap.
        delaiLacher2 = (int) (0.22f * g * rate);
        lacher2Duree = std::max (1, (int) (0.04f * rate));
    }
}
} // namespace Physique
