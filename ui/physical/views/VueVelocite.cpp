/*
 * Maps a played velocity to a hit through a power curve, then stretches it between two limits.
 * frappe holds the whole rule; legende and paint both call it, so the numbers in the header and
 * the drawn curve cannot disagree. Without `params`, paint falls back on neutral settings for the
 * legend and stops before the curve.
 */
#include "ui/physical/views/VueVelocite.h"
#include "engines/physical/PhysiqueParams.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/views/CadreVue.h"
#include "ui/physical/views/TraceVue.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace PhysiqueUI
{
VueVelocite::VueVelocite() { setInterceptsMouseClicks (false, false); }

// Neutral settings return x untouched, with no rounding from pow. Otherwise the exponent is
// 2^(-1.5 * curve): curve 1 gives about 0.354, which lifts x = 0.5 to about 0.78, while a negative
// curve lowers soft notes. A min above max turns the slope around.
float VueVelocite::frappe (float x, float curve, float min, float max) noexcept
{
    if (curve == 0.0f && min == 0.0f && max == 1.0f)
        return x;
    const float g = curve == 0.0f ? x : std::pow (x, std::pow (2.0f, -1.5f * curve));
    return juce::jlimit (0.0f, 1.0f, min + (max - min) * g);
}

// With curve 0, min 0.2 and max 1, velocity 1 gives 25.4 + 0.8 = 26.2, shown as 26, and velocity
// 127 stays 127.
juce::String VueVelocite::legende (float curve, float min, float max)
{
    return "1 > " + juce::String (juce::roundToInt (127.0f * frappe (1.0f / 127.0f, curve, min, max))) + "    127 > "
           + juce::String (juce::roundToInt (127.0f * frappe (1.0f, curve, min, max)));
}

void VueVelocite::paint (juce::Graphics& g)
{
    using namespace PhysIdx;
    const float w = (float) getWidth(), h = (float) getHeight();
    cadreVue (g, w, h, "PLAYED > HIT");
    const float curve = params != nullptr ? params->get (epVelCurve) : 0.0f;
    const float min = params != nullptr ? params->get (epVelMin) : 0.0f;
    const float max = params != nullptr ? params->get (epVelMax) : 1.0f;
    portee (g, w, legende (curve, min, max));
    g.setColour (SynthUI::BORDER);
    juce::Path diagonale, tirets;
    diagonale.startNewSubPath (12.0f, h - 12.0f);
    diagonale.lineTo (w - 12.0f, 30.0f);
    const float motif[] = { 2.0f, 3.0f };
    juce::PathStrokeType (1.0f).createDashedStroke (tirets, diagonale, motif, 2);
    g.fillPath (tirets);
    if (w - 12.0f > 12.0f)
        g.fillRect (juce::Rectangle<float> (12.0f, (float) (int) (h - 12.0f), w - 24.0f, 1.0f));
    if (params == nullptr)
        return;
    const auto courbe = polyligne (127, [&] (int j) {
        // One step for each velocity from 0 to 127; a hit of 1 lands at y = 30, where the dashed
        // diagonal ends.
        return juce::Point<float> (12.0f + (w - 24.0f) * (float) j / 127.0f,
                                     (h - 12.0f) - (h - 42.0f) * frappe (std::min (1.0f, (float) j / 127.0f), curve, min, max));
    });
    g.setColour (SynthUI::ACCENT);
    g.strokePath (courbe, juce::PathStrokeType (2.0f));
}
} // namespace PhysiqueUI
