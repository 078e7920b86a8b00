/*
 * Shows the combined gain of four tone filters on a logarithmic frequency axis. paint reads the
 * live controls and hands them to concevoir, which tunes the view's own Caisse when an input has
 * changed; reponseDb then reads the coefficients back point by point. The stage, its last inputs
 * and the path persist between paints, so a repaint with steady controls costs no new design.
 */
#include "ui/physical/views/VueTon.h"
#include "engines/physical/PhysiqueParams.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/views/CadreVue.h"
#include "ui/physical/views/ValeurVive.h"
#include "ui/style/Palette.h"
#include <cmath>
#include <complex>

namespace PhysiqueUI
{
VueTon::VueTon() : stage (std::make_unique<Physique::Caisse>())
{
    setInterceptsMouseClicks (false, false);
    // A juce::Path stores three floats for a point, a marker then x and y; the curve has 161
    // points, and 8 floats are spare.
    courbe.preallocateSpace (161 * 3 + 8);
}

VueTon::~VueTon() = default;

const Physique::Caisse& VueTon::concevoir (float bodySize, float warm, float nasal, float air, float bridge)
{
    // airHz joins the comparison because it is a public field that can change without passing
    // through the arguments. `concu` forces the first design, as -1 is also a legal value for
    // warm, nasal and air and cannot by itself mean "never designed".
    const float maintenant[6] = { bodySize, warm, nasal, air, bridge, airHz };
    if (! concu || ! std::equal (std::begin (maintenant), std::end (maintenant), std::begin (entrees)))
    {
        Physique::ReglagesCaisse r;
        r.bodySize = bodySize;
        r.toneWarm = warm;
        r.toneNasal = nasal;
        r.toneAir = air;
        r.airHz = airHz;
        r.toneBridge = bridge;
        stage->accorderTon (r);
        std::copy (std::begin (maintenant), std::end (maintenant), std::begin (entrees));
        concu = true;
    }
    // The reference is to the one stage the view owns: a later call with other inputs changes the
    // coefficients seen through it.
    return *stage;
}

// Multiplies the magnitudes of the active sections, as for filters in series, and converts once at
// the end. The 0.0001 floor keeps log10 away from zero.
float VueTon::reponseDb (const Physique::Caisse& c, float hertz) noexcept
{
    const double w = 2.0 * juce::MathConstants<double>::pi * hertz / 48000.0;
    const std::complex<double> z1 = std::polar (1.0, -w), z2 = z1 * z1;
    double m = 1.0;
    for (const auto* f : { &c.chaud, &c.nasal, &c.air, &c.chevalet })
        if (f->actif)
            m *= std::abs ((double) f->b0 + (double) f->b1 * z1 + (double) f->b2 * z2)
               / std::abs (1.0 + (double) f->a1 * z1 + (double) f->a2 * z2);
    return (float) (20.0 * std::log10 (std::max (m, 0.0001)));
}

// 400 is 20000 / 50, so 1000 Hz falls at log (20) / log (400) = 0.5, the middle of the plot.
float VueTon::xDe (float hertz, float pw) noexcept { return 12.0f + pw * std::log (hertz / 50.0f) / std::log (400.0f); }

void VueTon::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    cadreVue (g, w, h, "THE TONE");
    if (params == nullptr)
        return;
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (9.5f, false));
    g.drawText (juce::CharPointer_UTF8 ("\xc2\xb1" "12 dB"), juce::Rectangle<float> (w - 412.0f, 6.5f, 400.0f, 12.5f),
                juce::Justification::right, false);

    using namespace PhysIdx;
    const auto& p = *params;
    const auto& c = concevoir (valeurVive (p, bodySize, 0.0f, 1.0f), valeurVive (p, toneWarm, -1.0f, 1.0f),
                               valeurVive (p, toneNasal, -1.0f, 1.0f), valeurVive (p, toneAir, -1.0f, 1.0f),
                               valeurVive (p, toneBridge, 0.0f, 1.0f));
    const float pw = w - 24.0f, ph = h - 54.0f;
    // 28 dB span the height ph: +14 sits at y = 24, 0 dB halfway down and +7 a quarter down.
    // Values beyond either limit are held at the edge, which keeps the curve inside the frame.
    auto yDe = [ph] (float d) { return d < -14.0f ? 24.0f + ph : 24.0f + ph * (14.0f - std::min (d, 14.0f)) / 28.0f; };

    g.setColour (SynthUI::BORDER);
    if (w - 12.0f > 12.0f)
        g.fillRect (12.0f, std::trunc (24.0f + ph / 2.0f), pw, 1.0f);
    // The air mark follows the airHz field: at 5000 it stands at 8000 Hz.
    const std::pair<float, const char*> marques[] = { { 200.0f, "warm" }, { 1200.0f, "nasal" }, { 2800.0f, "bridge" },
                                                      { 1.6f * airHz, "air" } };
    g.setFont (police (9.0f, false));
    for (const auto& [f, nom] : marques)
    {
        const float x = xDe (f, pw);
        if (h - 30.0f > 24.0f)
        {
            g.setColour (PhysiqueBriques::alphaDe (SynthUI::BORDER, 0.5f));
            g.fillRect (std::trunc (x), 24.0f, 1.0f, ph);
        }
        g.setColour (SynthUI::TEXT_LO);
        g.drawText (nom, juce::Rectangle<float> (x - 20.0f, h - 27.0f, 40.0f, 12.0f), juce::Justification::centred, false);
    }

    courbe.clear();
    for (int j = 0; j <= 160; ++j)
    {
        // Equal ratios between samples give equal steps in x; j = 80 is 50 * 20 = 1000 Hz.
        const float f = 50.0f * std::pow (400.0f, (float) j / 160.0f);
        const juce::Point<float> pt (xDe (f, pw), yDe (reponseDb (c, f)));
        if (j == 0)
            courbe.startNewSubPath (pt);
        else
            courbe.lineTo (pt);
    }
    g.setColour (SynthUI::ACCENT);
    g.strokePath (courbe, juce::PathStrokeType (1.8f));

    g.setColour (SynthUI::TEXT_MID);
    g.setFont (police (10.0f, false));
    g.drawText ("on the whole sound, after the body", juce::Rectangle<float> (12.0f, h - 16.0f, w - 24.0f, 13.0f),
                juce::Justification::left, false);
}
} // namespace PhysiqueUI
