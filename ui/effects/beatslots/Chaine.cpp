/*
 * Ten equal cells show stageOrder, and mouse events on them become edits of that record or a
 * change of the stage on the canvas. A press finds its cell with slotAt; the left button points
 * the canvas at that cell's stage and fires onStageSelected, the right one flips the stage's
 * enabled flag. A drag reorders from dragSlot, which a left press sets and mouseUp clears.
 */
#include "ui/effects/beatslots/Chaine.h"
#include <algorithm>
#include <cmath>

namespace BeatSlotsFx
{
Chaine::Chaine (ShaperLink& l, Canevas& c) : link (l), canvas (c)
{
    setName ("chain");
}

// The cell width must stay the one paint uses, or clicks miss the drawn cells. At width 458 a cell
// is 45 pixels: x = 100 gives slot 2, and x = 455 would give 10 but is held at 9.
int Chaine::slotAt (float x) const
{
    const int c = juce::jmax (1, getWidth() / 10);
    return juce::jlimit (0, 9, (int) std::floor (x / (float) c));
}

void Chaine::mouseDown (const juce::MouseEvent& e)
{
    if (! link.usable())
        return;
    const int k = slotAt (e.position.x);
    if (e.mods.isRightButtonDown())
    {
        link.change ([k] (qel::ShaperSettings& s)
        {
            const int st = juce::jlimit (0, 9, s.stageOrder[k]);
            s.stageEnabled[st] = ! s.stageEnabled[st];
        });
    }
    else
    {
        // The canvas gets its stage before the callback runs, because the listener reads
        // canvas.stage.
        dragSlot = selectedSlot = k;
        canvas.stage = juce::jlimit (0, 9, link.settings().stageOrder[k]);
        canvas.repaint();
        if (onStageSelected) onStageSelected();
    }
    repaint();
}

void Chaine::mouseDrag (const juce::MouseEvent& e)
{
    if (! link.usable() || dragSlot < 0 || ! e.mods.isLeftButtonDown())
        return;
    const int a = dragSlot, b = slotAt (e.position.x);
    if (a == b)
        return;
    link.change ([a, b] (qel::ShaperSettings& s)
    {
        auto* order = s.stageOrder;
        // One rotation moves the stage and keeps the others in order. With A B C D, dragging slot
        // 1 to 3 gives A C D B; dragging 3 to 1 gives A D B C.
        if (a < b) std::rotate (order + a, order + a + 1, order + b + 1);
        else std::rotate (order + b, order + a, order + a + 1);
    });
    // The drag goes on from the new slot, so the next event moves the same stage again.
    selectedSlot = dragSlot = b;
    repaint();
}

void Chaine::mouseUp (const juce::MouseEvent&) { dragSlot = -1; }

void Chaine::mouseMove (const juce::MouseEvent& e)
{
    hoverSlot = slotAt (e.position.x);
    repaint();
}

void Chaine::mouseExit (const juce::MouseEvent&)
{
    hoverSlot = -1;
    repaint();
}

void Chaine::paint (juce::Graphics& g)
{
    if (! link.usable())
        return;
    const auto& s = link.settings();
    const int c = juce::jmax (1, getWidth() / 10);
    const float H = (float) getHeight();
    g.setFont (police (9.0f, true));
    for (int k = 0; k < 10; ++k)
    {
        const float x = (float) (k * c);
        // Flags and colours are indexed by stage, not by slot, so they travel with a stage when it
        // is moved.
        const int e = juce::jlimit (0, 9, s.stageOrder[k]);
        const bool selected = k == selectedSlot;
        g.setColour (selected ? couleurEtage (e) : shaperColour (ShaperTone::field));
        g.fillRoundedRectangle (x, 0.0f, (float) (c - 2), H, 3.0f);
        if (! selected)
        {
            g.setColour (k == hoverSlot ? standingOut (shaperColour (ShaperTone::line), 0.6f) : shaperColour (ShaperTone::line));
            g.drawRoundedRectangle (x + 0.5f, 0.5f, (float) juce::jmax (c - 3, 0), juce::jmax (H - 1.0f, 0.0f), 3.0f, 1.0f);
        }
        g.setColour (s.stageEnabled[e] ? juce::Colour (0xff20ff20) : standingOut (shaperColour (ShaperTone::line), 0.3f));
        g.fillRect (x + 5.0f, H / 2.0f - 3.0f, 6.0f, 6.0f);
        g.setColour (selected ? shaperColour (ShaperTone::onAccent) : s.stageEnabled[e] ? couleurEtage (e) : shaperColour (ShaperTone::secondary));
        g.drawText (qel::nomEtage (e), juce::Rectangle<float> (x + 14.0f, 0.0f, (float) juce::jmax (0, c - 18), H),
                    juce::Justification::centredLeft, false);
    }
}
} // namespace BeatSlotsFx
