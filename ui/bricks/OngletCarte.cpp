/*
 * Paints a tab as bare text, with the underline and the dot placed from the measured text width.
 */
#include "ui/bricks/OngletCarte.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace PhysiqueBriques
{
void OngletCarte::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const int w = getWidth(), h = getHeight();
    const bool on = getToggleState();
    const auto font = PhysiqueUI::police (12.5f, true);
    // Measured with the font that draws the text, so the underline matches it. A text 50 px wide
    // puts the dot from x = 58 to 63.
    const float t = font.getStringWidthFloat (getButtonText());
    g.setFont (font);
    g.setColour (on || highlighted ? SynthUI::TEXT_HI : SynthUI::TEXT_LO);
    g.drawText (getButtonText(), 4, 0, juce::jmax (0, w - 4), h, juce::Justification::centredLeft, false);
    g.setColour (SynthUI::ACCENT);
    if (on)
        g.fillRect (4.0f, (float) h - 2.0f, t, 2.0f);
    if (marque)
        g.fillEllipse (4.0f + t + 4.0f, (float) h / 2.0f - 2.5f, 5.0f, 5.0f);
}
} // namespace PhysiqueBriques
