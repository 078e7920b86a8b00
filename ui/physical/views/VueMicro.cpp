/*
 * Plots the transfer curve of a pickup, displacement across and output upward. paint gathers the
 * live settings into a Reglages, samples sortie over the displacement range and takes the footer
 * from pied for the same settings. sortie chains the stages in a fixed order: the tine or reed
 * shaping, then the hollow blend, then the magnet blend for the tine. The axes and the straight
 * reference diagonal are drawn before params is tested.
 */
#include "ui/physical/views/VueMicro.h"
#include "engines/physical/PhysiqueParams.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/views/CadreVue.h"
#include "ui/physical/views/TraceVue.h"
#include "ui/physical/views/ValeurVive.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace PhysiqueUI
{
namespace
{
// Soft limiter with slope 1 at zero, approaching -1 and 1 without reaching a hard corner.
float sature (float u) noexcept { return u / std::sqrt (u * u + 1.0f); }
} // namespace

VueMicro::VueMicro() { setInterceptsMouseClicks (false, false); }

float VueMicro::sortie (float x, const Reglages& r) noexcept
{
    const float b = r.bark, v = r.voicing, o = r.hollow, m = r.magnet;
    float y = x;
    // With the bark off y stays equal to x, and the final doubling gives the straight diagonal.
    if (b > 0.001f)
    {
        // The drive g runs from 1 to 13. Dividing by its square root further down takes back part
        // of the gain, so more bark still gets louder.
        const float g = 12.0f * b * b + 1.0f, rg = std::sqrt (g);
        if (! r.reed)
        {
            const float d = 0.8f * v;
            // Subtracting sature (d) keeps the rest position at zero output. The power 1.5 term
            // undoes the loss of slope at the offset d, so the slope at rest is sqrt(g) for any
            // voicing.
            y = (sature (g * x + d) - sature (d)) * std::pow (1.0f + d * d, 1.5f) / rg;
        }
        else
        {
            // k is at most 0.9 and t lies within -1..1, so the divisor 1 - k t stays at 0.1 or
            // more.
            const float k = 0.9f * std::min (1.0f, 0.75f * b + 0.25f);
            const float t = std::tanh (g * x + 0.6f * v), t0 = std::tanh (0.6f * v);
            // The same principle as for the tine: the value at rest is subtracted and the slope
            // there normalised, here to 0.55 sqrt(g).
            y = 0.55f * (t / (1.0f - k * t) - t0 / (1.0f - k * t0)) * (1.0f - k * t0) * (1.0f - k * t0) / (rg * (1.0f - t0 * t0));
        }
        // The blended term depends on the absolute value of x, so both directions of travel give
        // the same output. The last factor makes up for level lost in the mix and peaks at 1.55
        // for o = 0.5.
        if (o > 0.001f)
            y = (y * (1.0f - o) + o * sature ((2.0f * std::abs (x) - 0.5f) * g) / rg) * (1.0f + 2.2f * o * (1.0f - o));
        if (m > 0.001f && ! r.reed)
        {
            const float kk = 3.0f * std::pow (2.0f, 2.0f * (b - 0.3f));
            // The lower limit of 0.05 matters because aimant divides by a.
            const float a = juce::jlimit (0.05f, 3.0f, 0.45f * std::pow (2.0f, 1.5f * (v - 0.3f)));
            const float e = kk * x - a;
            // A bell-shaped response passed off its peak, with its rest value removed and its
            // slope at x = 0 scaled to 1.
            const float aimant = (1.0f / (1.0f + e * e) - 1.0f / (1.0f + a * a)) * (1.0f + a * a) * (1.0f + a * a) / (2.0f * a * kk);
            y = y * (1.0f - m) + m * aimant;
        }
    }
    return juce::jlimit (-1.0f, 1.0f, 2.0f * y);
}

const char* VueMicro::pied (const Reglages& r) noexcept
{
    // The thresholds and the reed test match those in sortie, so the sentence names the magnet
    // just when it takes part in the curve.
    if (r.bark <= 0.001f)
        return "BARK at 0: no pickup, the bare tine";
    if (r.magnet <= 0.001f || r.reed)
        return "soft: round \xc2\xb7 hard: it barks";
    return "magnet: the octave sings \xc2\xb7 hard: it growls";
}

void VueMicro::paint (juce::Graphics& g)
{
    using namespace PhysIdx;
    const float w = (float) getWidth(), h = (float) getHeight();
    cadreVue (g, w, h, "THE PICKUP");
    portee (g, w, juce::String (juce::CharPointer_UTF8 ("tine \xe2\x86\x92 sound")));
    const float cx = w / 2.0f, hw = (w - 24.0f) / 2.0f, cy = (h - 4.0f) / 2.0f, hh = (h - 56.0f) / 2.0f;
    g.setColour (SynthUI::BORDER);
    if (w - 12.0f > 12.0f)
        g.fillRect (juce::Rectangle<float> (12.0f, (float) (int) cy, w - 24.0f, 1.0f));
    if (h - 30.0f > 26.0f)
        g.fillRect (juce::Rectangle<float> ((float) (int) cx, 26.0f, 1.0f, h - 56.0f));
    g.setColour (SynthUI::TEXT_LO.withAlpha (0.5f));
    g.drawLine (cx - hw, cy + hh, cx + hw, cy - hh, 1.0f);
    if (params == nullptr)
        return;
    const auto& p = *params;
    Reglages r;
    r.bark = valeurVive (p, pickupBark, 0.0f, 1.0f);
    r.voicing = valeurVive (p, pickupVoicing, -1.0f, 1.0f);
    r.magnet = valeurVive (p, epMagnet, 0.0f, 1.0f);
    // sortie expects hollow already scaled, so the 0.9 belongs here and must not be applied again
    // there.
    r.hollow = 0.9f * valeurVive (p, epHollow, 0.0f, 1.0f);
    r.reed = p.get (epKind) > 0.5f;
    const auto courbe = polyligne (120, [&] (int i) {
        const float x = (float) i / 120.0f - 0.5f;
        return juce::Point<float> (cx + 2.0f * x * hw, cy - sortie (x, r) * hh);
    });
    g.setColour (SynthUI::ACCENT.withAlpha (r.bark > 0.001f ? 1.0f : 0.35f));
    g.strokePath (courbe, juce::PathStrokeType (2.0f));
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (9.0f, false));
    g.drawText ("soft", juce::Rectangle<float> (cx + 0.15f * hw, cy + 5.0f, 400.0f, 12.0f), juce::Justification::left, false);
    g.drawText ("hard", juce::Rectangle<float> (w - 52.0f, cy + 5.0f, 40.0f, 12.0f), juce::Justification::right, false);
    // pied returns raw UTF-8 bytes, hence the CharPointer_UTF8.
    ligneDuBas (g, w, h, juce::String (juce::CharPointer_UTF8 (pied (r))));
}
} // namespace PhysiqueUI
