/*
 * Paints the button from its toggle state, the pointer's hover and marque; for the outline the
 * toggle state wins over hover.
 */
#include "ui/bricks/BoutonPlus.h"
#include "ui/style/Palette.h"

namespace Matieres
{
void BoutonPlus::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const bool on = getToggleState();
    // The half-pixel inset puts the 1 px outline on whole pixels, and the floor at 0 keeps a
    // button under 1 px from a negative size.
    const juce::Rectangle<float> r (0.5f, 0.5f, std::max (0.0f, w - 1.0f), std::max (0.0f, h - 1.0f));
    g.setColour (on ? SynthUI::CARD : SynthUI::INSET);
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (on ? SynthUI::ACCENT : highlighted ? SynthUI::BORDER.brighter (0.5f) : SynthUI::BORDER);
    g.drawRoundedRectangle (r, 4.0f, 1.0f);
    g.setColour (on || highlighted ? SynthUI::TEXT_HI : SynthUI::TEXT_MID);
    for (float dx : { -5.0f, 0.0f, 5.0f })
        g.fillEllipse (w / 2.0f + dx - 1.3f, h / 2.0f - 1.3f, 2.6f, 2.6f);
    if (marque)
    {
        g.setColour (SynthUI::ACCENT);
        g.fillEllipse (w - 5.5f, -0.5f, 5.0f, 5.0f);
    }
}
} // namespace Matieres
