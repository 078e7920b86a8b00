/*
 * Turns mouse events into a hovered and a dragged handle index and passes each gesture to the
 * hooks an editor overrides.
 */
#include "ui/kit/CurveEditor.h"

void CurveEditor::hover (int handle)
{
    // Moves within the same handle, or over none, cost no repaint.
    if (handle == hoveredHandle)
        return;
    hoveredHandle = handle;
    repaint (hoverArea());
}

void CurveEditor::mouseMove (const juce::MouseEvent& e)
{
    const int h = pointSous (e.position);
    hover (h);
    if (handCursor)
        setMouseCursor (h >= 0 ? juce::MouseCursor::DraggingHandCursor : juce::MouseCursor::NormalCursor);
}

void CurveEditor::mouseExit (const juce::MouseEvent&)
{
    hover (-1);
}

void CurveEditor::mouseDown (const juce::MouseEvent& e)
{
    draggedHandle = grab (e);
}

void CurveEditor::mouseDrag (const juce::MouseEvent& e)
{
    if (draggedHandle >= 0)
        dragTo (e);
}

void CurveEditor::mouseUp (const juce::MouseEvent&)
{
    // Cleared before the hook, so released() already sees -1; it runs even when the press grabbed
    // nothing.
    draggedHandle = -1;
    released();
}

void CurveEditor::mouseDoubleClick (const juce::MouseEvent& e)
{
    resetAt (e);
}

juce::Path CurveEditor::areaUnder (juce::Path curve, float firstX, float lastX, float baseY)
{
    // The curve is expected to end at lastX: going down there first, then back to firstX, keeps
    // the outline from crossing itself.
    curve.lineTo (lastX, baseY);
    curve.lineTo (firstX, baseY);
    curve.closeSubPath();
    return curve;
}

void CurveEditor::paintHandle (juce::Graphics& g, juce::Point<float> centre, float diameter, juce::Colour fill, juce::Colour ring,
                               float thickness)
{
    const auto r = juce::Rectangle<float> (diameter, diameter).withCentre (centre);
    g.setColour (fill);
    g.fillEllipse (r);
    g.setColour (ring);
    g.drawEllipse (r, thickness);
}
