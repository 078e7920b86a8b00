/*
 * Shows how long a piano note lasts with and without its damper: temps turns the two live controls
 * into decay times, and cleLevee draws them together with the pedal amount.
 */
#include "ui/physical/views/VueEtouffoir.h"
#include "engines/physical/PhysiqueParams.h"
#include "ui/physical/views/CadreVue.h"
#include "ui/physical/views/TraceVue.h"
#include "ui/physical/views/ValeurVive.h"
#include <cmath>

namespace PhysiqueUI
{
VueEtouffoir::VueEtouffoir() { setInterceptsMouseClicks (false, false); }

VueEtouffoir::Temps VueEtouffoir::temps (float e, float m) noexcept
{
    // The free time runs from 1.25 s to 20 s as e goes from 0 to 1, the damped time falls from 2.5
    // s to 0.05 s as m does.
    return { 5.0f * std::pow (2.0f, 4.0f * e - 2.0f), 2.5f * std::pow (0.02f, m) };
}

void VueEtouffoir::paint (juce::Graphics& g)
{
    using namespace PhysIdx;
    const float w = (float) getWidth(), h = (float) getHeight();
    cadreVue (g, w, h, "KEY UP");
    if (params == nullptr)
        return;
    const auto& p = *params;
    const auto t = temps (valeurVive (p, pianoDecay, 0.0f, 1.0f), valeurVive (p, pianoDamper, 0.0f, 1.0f));
    cleLevee (g, w, h, t.libre, t.etouffe, valeurVive (p, pianoPedal, 0.0f, 1.0f));
}
} // namespace PhysiqueUI
