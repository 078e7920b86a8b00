/*
 * Paints the strip from back to front: background, one-unit right border, chevrons, then the title
 * under a rotated transform.
 */
#include "ui/style/Rail.h"
#include "ui/style/Palette.h"

void Rail::dessiner (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title, bool hovered)
{
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight(), cx = x + w / 2.0f;
    g.setColour (hovered ? SynthUI::TRACK : SynthUI::INSET);
    g.fillRect (area);
    g.setColour (SynthUI::BORDER);
    g.fillRect (x + w - 1.0f, y, 1.0f, h);
    const auto couleur = hovered ? SynthUI::TEXT_HI : SynthUI::TEXT_MID;
    juce::Path chevrons;
    chevrons.startNewSubPath (cx - 4.5f, y + 13.0f);
    chevrons.lineTo (cx - 0.5f, y + 17.0f);
    chevrons.lineTo (cx - 4.5f, y + 21.0f);
    chevrons.startNewSubPath (cx + 0.5f, y + 13.0f);
    chevrons.lineTo (cx + 4.5f, y + 17.0f);
    chevrons.lineTo (cx + 0.5f, y + 21.0f);
    g.setColour (couleur);
    g.strokePath (chevrons, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    juce::Graphics::ScopedSaveState state (g);
    // The quarter turn anticlockwise about (cx, y + 40) swings the box drawn left of that pivot to
    // below it. The right-justified title therefore ends at y + 40, under the chevrons, and has
    // 200 units down to y + 240 before it is shortened with an ellipsis.
    g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, cx, y + 40.0f));
    g.setFont (juce::Font (10.5f, juce::Font::bold));
    g.drawText (title, juce::Rectangle<float> (cx - 200.0f, y + 32.0f, 200.0f, 16.0f), juce::Justification::centredRight, true);
}
