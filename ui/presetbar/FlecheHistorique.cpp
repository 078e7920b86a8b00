/*
 * Paints an arch with an arrowhead over the look and feel's button background, scaled to the
 * shorter side of the button and centred in it; versAvant alone picks the end that carries the
 * head.
 */
#include "ui/presetbar/FlecheHistorique.h"

void FlecheHistorique::paintButton (juce::Graphics& g, bool over, bool down)
{
    const auto fill = findColour (getToggleState() ? buttonOnColourId : buttonColourId);
    getLookAndFeel().drawButtonBackground (g, *this, fill, over, down);
    const float side = (float) juce::jmin (getWidth(), getHeight());
    const float margin = 0.26f * side;
    const float inner = juce::jmax (0.0f, side - 2.0f * margin);
    const auto box = getLocalBounds().toFloat().withSizeKeepingCentre (inner, inner);

    bool disabled = false;
    for (const juce::Component* c = this; c != nullptr; c = c->getParentComponent())
        disabled = disabled || ! c->isEnabled();
    // The arrow in the button's text colour; with nothing to undo it is faint.
    const float alpha = disabled ? 0.25f : ((over || down) ? 1.0f : 0.85f);
    g.setColour (findColour (textColourOffId).withMultipliedAlpha (alpha));

    // Radians to either side of the top, about 103.5 degrees, so the arch spans some 207 degrees
    // and stays open at the bottom.
    constexpr float extent = 1.8064158f;
    const float r = 0.42f * inner;
    const float cx = box.getCentreX(), cy = box.getCentreY() + 0.35f * r;
    juce::Path arc;
    arc.addCentredArc (cx, cy, r, r, 0.0f, -extent, extent, true);
    g.strokePath (arc, juce::PathStrokeType (juce::jmax (1.4f, 0.07f * side), juce::PathStrokeType::curved,
                                             juce::PathStrokeType::rounded));

    // JUCE counts arc angles clockwise from twelve o'clock, hence sin for x and minus cos for y;
    // the head must use that same convention to land on the arc's end.
    const float a = versAvant ? extent : -extent;
    const float ex = cx + std::sin (a) * r, ey = cy - std::cos (a) * r;
    const float k = 0.55f * 0.62f * r;
    juce::Path head;
    head.addTriangle (ex - k, ey - 0.65f * 0.62f * r, ex + k, ey - 0.65f * 0.62f * r, ex, ey + k);
    g.fillPath (head);
}
