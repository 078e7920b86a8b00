/*
 * Draws one small card per stage and turns clicks on the cards into selection or switching. The
 * selected stage is not kept here: it lives in the canvas, with its place in the chain kept by the
 * chain, and a left click updates both before calling the chain's callback. Painting and hit
 * testing share card(), so what is drawn and what is clickable agree. Curves and play positions
 * are read afresh from the link at each paint.
 */
#include "ui/effects/beatslots/Vignettes.h"
#include <algorithm>

namespace BeatSlotsFx
{
Vignettes::Vignettes (ShaperLink& l, Canevas& c, Chaine& ch) : link (l), canvas (c), chain (ch)
{
    setName ("thumbnails");
    // A path takes three floats per point (a marker and two coordinates), so this holds the 39
    // points of a curve without growing.
    line.preallocateSpace (3 * 42);
}

// The 4 and 6 pixels taken off leave the gaps between cards. In a 450 x 140 component, stage 7 is
// column 2 of row 1: x 180, y 70, 86 wide, 64 high.
juce::Rectangle<int> Vignettes::card (int i) const
{
    const int cw = getWidth() / 5, ch = getHeight() / 2;
    return { (i % 5) * cw, (i / 5) * ch, cw - 4, ch - 6 };
}

int Vignettes::stageAt (juce::Point<int> at) const
{
    for (int i = 0; i < qel::kShaperStages; ++i)
        if (card (i).contains (at))
            return i;
    return -1;
}

void Vignettes::mouseDown (const juce::MouseEvent& e)
{
    if (! link.usable())
        return;
    const int i = stageAt (e.getPosition());
    if (i < 0)
        return;
    if (e.mods.isRightButtonDown())
    {
        // Switching a stage leaves the selection as it was.
        link.change ([i] (qel::ShaperSettings& s) { s.stageEnabled[i] = ! s.stageEnabled[i]; });
    }
    else
    {
        const auto* order = link.settings().stageOrder;
        // The chain selects by position, not by stage number, so the stage is looked up in the
        // play order. If it is not found, the modulo turns the past-the-end index into slot 0.
        chain.selectedSlot = (int) (std::find (order, order + qel::kShaperStages, i) - order) % qel::kShaperStages;
        canvas.stage = i;
        canvas.repaint();
        if (chain.onStageSelected) chain.onStageSelected();
        chain.repaint();
    }
    repaint();
}

void Vignettes::mouseMove (const juce::MouseEvent& e)
{
    hoverCard = stageAt (e.getPosition());
    repaint();
}

void Vignettes::mouseExit (const juce::MouseEvent&)
{
    hoverCard = -1;
    repaint();
}

void Vignettes::paint (juce::Graphics& g)
{
    if (! link.usable())
        return;
    const auto& s = link.settings();
    const auto trait = shaperColour (ShaperTone::line);
    g.setFont (police (9.0f, true));
    for (int i = 0; i < qel::kShaperStages; ++i)
    {
        const auto r = card (i).toFloat();
        const bool on = s.stageEnabled[i], selected = i == canvas.stage;
        const auto colour = couleurEtage (i);
        g.setColour (shaperColour (ShaperTone::field));
        g.fillRoundedRectangle (r, 4.0f);

        const auto edge = r.reduced (0.5f);
        if (on)
        {
            g.setColour (selected ? shaperColour (ShaperTone::accent) : i == hoverCard ? standingOut (trait, 0.6f) : trait);
            g.drawRoundedRectangle (edge, 4.0f, 1.0f);
        }
        else
        {
            outline.clear();
            outline.addRoundedRectangle (edge, 4.0f);
            const float dashes[] = { 3.0f, 3.0f };
            dashed.clear();
            juce::PathStrokeType (1.0f).createDashedStroke (dashed, outline, dashes, 2);
            g.setColour ((selected ? shaperColour (ShaperTone::accent) : trait).withAlpha ((juce::uint8) 0x99));
            g.fillPath (dashed);
        }

        const int d = divisionOf (s, i);
        // Leaves 16 pixels under the curve for the stage's name.
        const juce::Rectangle<float> plot (r.getX() + 6.0f, r.getY() + 6.0f, r.getWidth() - 12.0f, r.getHeight() - 22.0f);
        auto at = [&plot] (float u, float v) { return juce::Point<float> (plot.getX() + u * plot.getWidth(), plot.getBottom() - v * plot.getHeight()); };
        line.clear();
        for (int k = 0; k <= 38; ++k)
        {
            // The last sample would be u = 1; it is held just below, inside the cycle's last step.
            const float u = juce::jmin ((float) k / 38.0f, 0.9999f);
            const auto pt = at (u, juce::jlimit (0.0f, 1.0f, stageValueAt (s, i, d, u, true)));
            if (k == 0) line.startNewSubPath (pt); else line.lineTo (pt);
        }
        g.setColour (on ? colour : colour.withAlpha (0.45f));
        g.strokePath (line, juce::PathStrokeType (1.5f));

        if (on)
        {
            // The dot uses the same cap, clamp and lookup as the line, so it sits on the drawn
            // curve.
            const float q = juce::jlimit (0.0f, 0.9999f, link.phase (i));
            const auto pt = at (q, juce::jlimit (0.0f, 1.0f, stageValueAt (s, i, d, q, true)));
            g.setColour (colour.withAlpha ((juce::uint8) 0x4c));
            g.fillEllipse (pt.x - 5.0f, pt.y - 5.0f, 10.0f, 10.0f);
            g.setColour (shaperColour (ShaperTone::text));
            g.fillEllipse (pt.x - 2.5f, pt.y - 2.5f, 5.0f, 5.0f);
        }
        g.setColour (on ? colour : shaperColour (ShaperTone::secondary));
        g.drawText (qel::nomEtage (i), juce::Rectangle<float> (r.getX() + 6.0f, r.getY() + r.getHeight() - 14.0f, 60.0f, 12.0f),
                    juce::Justification::centredLeft, false);
    }
}
} // namespace BeatSlotsFx
