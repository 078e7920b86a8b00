/*
 * Paints a boxed tab from the button's toggle state, the hover flag and `marque`, in layers from
 * the box up to the dot. `marque` is a plain field, so changing it shows at the next repaint.
 */
#include "ui/bricks/Onglet.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace PhysiqueBriques
{
void Onglet::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const int w = getWidth(), h = getHeight();
    const bool on = getToggleState();
    // The half-pixel inset centres the 1 px outline on whole pixels, and jmax keeps an unsized tab
    // from giving a negative rectangle.
    const juce::Rectangle<float> r (0.5f, 0.5f, (float) juce::jmax (0, w - 1), (float) juce::jmax (0, h - 1));
    g.setColour (on ? SynthUI::CARD : SynthUI::INSET);
    g.fillRoundedRectangle (r, 5.0f);
    g.setColour (SynthUI::BORDER);
    g.drawRoundedRectangle (r, 5.0f, 1.0f);
    if (on)
    {
        g.setColour (SynthUI::ACCENT);
        g.fillRect (r.getX() + 4.0f, r.getBottom() - 2.0f, r.getWidth() - 8.0f, 2.0f);
    }
    g.setColour (on || highlighted ? SynthUI::TEXT_HI : SynthUI::TEXT_MID);
    g.setFont (PhysiqueUI::police (12.0f, true));
    g.drawText (getButtonText(), 0, 0, w, h, juce::Justification::centred, false);
    if (marque)
    {
        g.setColour (SynthUI::ACCENT);
        g.fillEllipse ((float) w - 9.5f, 4.5f, 5.0f, 5.0f);
    }
}
} // namespace PhysiqueBriques
