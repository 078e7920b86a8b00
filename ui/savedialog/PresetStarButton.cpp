/*
 * Paints the star button from a path computed afresh from its size, the toggle colour taking
 * precedence over the highlight.
 */
#include "ui/savedialog/PresetStarButton.h"
#include "ui/style/SynthUI.h"

PresetStarButton::PresetStarButton() : juce::Button ("star") {}

PresetStarButton::~PresetStarButton() = default;

juce::Path PresetStarButton::starPath (int width, int height)
{
    // Leaves 3 px on each side: 26 x 22 gives w 20, h 16, a centre at (13, 11) and an outer radius
    // of 8.
    const float w = (float) juce::jmax (0, width - 6), h = (float) juce::jmax (0, height - 6);
    const float s = juce::jmin (w, h);
    juce::Path star;
    star.addStar ({ 3.0f + w / 2.0f, 3.0f + h / 2.0f }, 5, 0.22f * s, s / 2.0f);
    return star;
}

void PresetStarButton::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    g.setColour (getToggleState() ? SynthUI::ACCENT : highlighted ? SynthUI::TEXT_MID : SynthUI::HANDLE);
    g.fillPath (starPath (getWidth(), getHeight()));
}
