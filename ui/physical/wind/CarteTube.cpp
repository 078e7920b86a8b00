/*
 * Lets the user pick a tube material on a plane, hardness across and brightness upwards, by
 * clicking a named material or dragging freely. mouseDown decides between the two and records it
 * in freeDrag, which mouseDrag obeys; both write through ecrire. Static geometry methods serve
 * painting and hit testing alike, so what is drawn is what can be clicked. Tables hold brightness
 * as -1..1 while the parameter runs 0..1, so values are converted whenever they cross.
 */
#include "ui/physical/wind/CarteTube.h"
#include "engines/physical/PhysiqueParams.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/views/CadreVue.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace Vents
{
namespace
{
// Row order has an effect: ligneTouchee returns the first match, so an earlier row wins where two
// targets overlap.
const Matieres::Point flutes[] = {
    { "CLAY", 0.08f, -0.5f, 0.0f, 25, false },  { "REED", 0.18f, 0.3f, 0.0f, 26, false },
    { "BAMBOO", 0.3f, 0.45f, 0.0f, 8, false },  { "WOOD", 0.42f, -0.4f, 0.0f, 12, true },
    { "SILVER", 0.82f, 0.5f, 0.0f, 23, false }, { "GOLD", 0.86f, 0.0f, 0.0f, 24, false },
};
const Matieres::Point cuivres[] = {
    { "COPPER", 0.3f, -0.3f, 0.0f, 27, false },
    { "GOLD BRASS", 0.5f, 0.0f, 0.0f, 24, false },
    { "BRASS", 0.66f, 0.3f, 0.0f, 28, false },
    { "SILVER", 0.84f, 0.65f, 0.0f, 23, false },
};
// The counts are written by hand and bound the loops over the rows, so they must change along with
// the tables.
const Matieres::Famille familleFlutes { "FLUTE", flutes, 6 }, familleCuivres { "BRASS", cuivres, 4 };
} // namespace

const Matieres::Famille& matieres (bool brass) noexcept { return brass ? familleCuivres : familleFlutes; }

CarteTube::CarteTube (bool estCuivre) : brass (estCuivre) {}

// The inverse of the mapping in `centre`, with brightness given as 0..1. On a 222 x 136 card the
// point (112, 43) gives 100 / 200 = 0.5 and 1 - 25 / 100 = 0.75. Clamping lets a drag leave the
// plot and stay at its edge.
juce::Point<float> CarteTube::valeurDepuis (float mx, float my, float w, float h) noexcept
{
    return { juce::jlimit (0.0f, 1.0f, (mx - 12.0f) / (w - 22.0f)), juce::jlimit (0.0f, 1.0f, 1.0f - (my - 18.0f) / (h - 36.0f)) };
}

// Brightness -1 lies at the bottom and 1 at the top. On a 222 x 136 card BRASS (0.66, 0.3) sits at
// x = 12 + 132 = 144 and y = 18 + 100 * 0.35 = 53.
juce::Point<float> CarteTube::centre (const Matieres::Point& row, float w, float h) noexcept
{
    return { 12.0f + row.durete * (w - 22.0f), 18.0f + (h - 36.0f) * (1.0f - (row.brillance + 1.0f) / 2.0f) };
}

// The 74 px box is centred on the point, then shifted to stay 2 px inside either side. It ends 7
// px above the centre, or starts 8 px below it for rows that ask for that.
juce::Rectangle<float> CarteTube::boiteEtiquette (const Matieres::Point& row, float w, float h) noexcept
{
    const auto c = centre (row, w, h);
    const float lx = c.x - 37.0f < 2.0f ? 2.0f : std::min (c.x - 37.0f, w - 76.0f);
    const float ly = row.etiquetteDessous ? c.y + 8.0f : c.y - 19.0f;
    return { lx, ly, 74.0f, 12.0f };
}

// A row is hit within 9 px of its centre or anywhere in its label box; -1 means open ground.
int CarteTube::ligneTouchee (bool brass, float mx, float my, float w, float h) noexcept
{
    const auto& f = matieres (brass);
    for (int i = 0; i < f.nombre; ++i)
    {
        const auto c = centre (f.points[i], w, h);
        const auto b = boiteEtiquette (f.points[i], w, h);
        if (std::hypot (mx - c.x, my - c.y) < 9.0f || (mx >= b.getX() && mx < b.getRight() && my >= b.getY() && my < b.getBottom()))
            return i;
    }
    return -1;
}

// 2 * b - 1 takes the 0..1 parameter to the -1..1 scale of the tables.
int CarteTube::ligneProche (bool brass, float windMaterial, float windBright) noexcept
{
    return Matieres::nearestPoint (matieres (brass), windMaterial, 2.0f * windBright - 1.0f, 0.18f);
}

// Both parameters are set before onChange runs, so a listener reads the new pair. Without `params`
// the repaint and the callback still happen.
void CarteTube::ecrire (float materiau, float brillance)
{
    if (params != nullptr)
    {
        params->set (PhysIdx::windMaterial, juce::jlimit (0.0f, 1.0f, materiau));
        params->set (PhysIdx::windBright, juce::jlimit (0.0f, 1.0f, brillance));
    }
    repaint();
    if (onChange)
        onChange();
}

void CarteTube::mouseDown (const juce::MouseEvent& e)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const int i = ligneTouchee (brass, e.position.x, e.position.y, w, h);
    // Set at each press, so the choice lasts for one gesture. After a hit on a material the drag
    // is ignored, and a slight movement cannot pull the value off it.
    freeDrag = i < 0;
    if (i >= 0)
    {
        const auto& row = matieres (brass).points[i];
        // Writes the row's own coordinates, not the mouse position, so a click on the label gives
        // the exact material.
        ecrire (row.durete, (row.brillance + 1.0f) / 2.0f);
        return;
    }
    const auto v = valeurDepuis (e.position.x, e.position.y, w, h);
    ecrire (v.x, v.y);
}

void CarteTube::mouseDrag (const juce::MouseEvent& e)
{
    if (! freeDrag)
        return;
    const auto v = valeurDepuis (e.position.x, e.position.y, (float) getWidth(), (float) getHeight());
    ecrire (v.x, v.y);
}

void CarteTube::paint (juce::Graphics& g)
{
    using PhysiqueUI::police;
    const float w = (float) getWidth(), h = (float) getHeight();
    PhysiqueUI::cadreVue (g, w, h, nullptr);

    g.setColour (SynthUI::BORDER.withAlpha ((juce::uint8) 128));
    if (h - 18.0f > 18.0f)
        for (float f : { 0.25f, 0.5f, 0.75f })
            g.fillRect ((float) juce::roundToInt (12.0f + (w - 22.0f) * f), 18.0f, 1.0f, h - 36.0f);
    if (w - 10.0f > 12.0f)
        g.fillRect (12.0f, (float) juce::roundToInt (18.0f + (h - 36.0f) * 0.5f), w - 22.0f, 1.0f);

    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (9.0f, true).withExtraKerningFactor (0.08f));
    g.drawText ("MADE OF", juce::Rectangle<float> (12.0f, 3.0f, 80.0f, 12.0f), juce::Justification::centredLeft, false);
    g.setFont (police (9.0f, false));
    g.drawText (juce::String (juce::CharPointer_UTF8 ("bright \xe2\x86\x91")), juce::Rectangle<float> (w - 90.0f, 3.0f, 80.0f, 12.0f),
                juce::Justification::centredRight, false);
    g.drawText (juce::String (juce::CharPointer_UTF8 ("hard \xe2\x86\x92")), juce::Rectangle<float> (w - 90.0f, h - 14.0f, 80.0f, 12.0f),
                juce::Justification::centredRight, false);

    // The grid and captions need no parameters; the materials and the marker do.
    if (params == nullptr)
        return;
    const float m = params->get (PhysIdx::windMaterial), b = params->get (PhysIdx::windBright);
    const int proche = ligneProche (brass, m, b);
    const auto& f = matieres (brass);
    for (int i = 0; i < f.nombre; ++i)
    {
        Matieres::namedPoint (g, centre (f.points[i], w, h), i == proche);
        g.setFont (police (9.5f, true).withExtraKerningFactor (0.05f));
        g.drawText (f.points[i].nom, boiteEtiquette (f.points[i], w, h), juce::Justification::centred, false);
    }
    // Same mapping as `centre`, without the rescale since b is already 0..1. After a click on a
    // material the ring therefore surrounds its point: brightness 0.5 in the table is stored as
    // 0.75 and drawn at the same height.
    const juce::Point<float> v (12.0f + m * (w - 22.0f), 18.0f + (h - 36.0f) * (1.0f - b));
    g.setColour (SynthUI::TEXT_HI);
    g.drawEllipse (v.x - 7.0f, v.y - 7.0f, 14.0f, 14.0f, 2.0f);
    g.fillEllipse (v.x - 2.5f, v.y - 2.5f, 5.0f, 5.0f);
}
} // namespace Vents
