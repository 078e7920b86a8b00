/*
 * Mouse events are turned into a value by two static functions, valueFor for absolute positions
 * and fineValue for shift-drags, and both end in clampToRange. The result goes through poser,
 * which stores it, repaints and calls onChange. Writing valeur directly bypasses that callback,
 * and paint reads valeur back.
 */
#include "ui/routing/Bipolaire.h"
#include "ui/style/Palette.h"

namespace RoutingUi
{
namespace
{
float clampToRange (float v, float plage)
{
    v = juce::jlimit (-plage, plage, v);
    return std::abs (v) < 0.004f * plage ? 0.0f : v;
}

float usableWidth (int width) { return (float) juce::jmax (width - 8, 0); }
} // namespace

Bipolaire::Bipolaire()
{
    setRepaintsOnMouseActivity (false);
}

float Bipolaire::valueFor (float x, int width, float plage)
{
    // With width 108 the track is 100 wide, so x = 79 gives 75 / 100 * 2 - 1 = 0.5 of plage.
    return clampToRange (((x - 4.0f) / juce::jmax (usableWidth (width), 1.0f) * 2.0f - 1.0f) * plage, plage);
}

float Bipolaire::fineValue (float start, float dx, int width, float plage)
{
    return clampToRange (start + dx / juce::jmax (usableWidth (width), 1.0f) * 2.0f * plage * 0.1f, plage);
}

void Bipolaire::poser (float v)
{
    valeur = v;
    repaint();
    if (onChange)
        onChange (v);
}

void Bipolaire::mouseDown (const juce::MouseEvent& e)
{
    // Taken before the jump below, so a shift-drag is measured from the value held before the
    // press.
    startValue = valeur;
    startX = e.position.x;
    dragging = true;
    if (! e.mods.isShiftDown())
        poser (valueFor (e.position.x, getWidth(), plage));
}

void Bipolaire::mouseDrag (const juce::MouseEvent& e)
{
    if (e.mods.isShiftDown())
        poser (fineValue (startValue, e.position.x - startX, getWidth(), plage));
    else
        poser (valueFor (e.position.x, getWidth(), plage));
}

void Bipolaire::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
}

void Bipolaire::mouseDoubleClick (const juce::MouseEvent&)
{
    poser (0.0f);
}

void Bipolaire::paint (juce::Graphics& g)
{
    const float h = (float) getHeight(), u = usableWidth (getWidth());
    g.setColour (DS::BORDER);
    g.fillRoundedRectangle (4.0f, h / 2.0f - 2.0f, u, 4.0f, 2.0f);
    // Maps -plage, 0 and +plage to 0, 0.5 and 1; the floor on plage avoids dividing by zero.
    const float p = juce::jlimit (0.0f, 1.0f, valeur / juce::jmax (plage, 0.000001f) * 0.5f + 0.5f);
    const float xv = 4.0f + u * p, xc = 4.0f + u * 0.5f;
    g.setColour (DS::ACCENT);
    g.fillRect (juce::jmin (xv, xc), h / 2.0f - 2.0f, std::abs (xv - xc), 4.0f);
    g.setColour (DS::BORDER2);
    g.fillRect (xc - 0.5f, h / 2.0f - 7.0f, 1.0f, 14.0f);
    g.setColour (DS::TEXT_HI);
    g.fillRoundedRectangle (xv - 3.0f, h / 2.0f - 9.0f, 6.0f, 18.0f, 2.0f);
}
} // namespace RoutingUi
