/*
 * Paints a pill-shaped toggle: base fill, accent tint while on, outline, then the text. Being on
 * takes precedence over hovering in the outline colour.
 */
#include "ui/bricks/Puce.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace Matieres
{
void Puce::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const bool on = getToggleState();
    const juce::Rectangle<float> r (0.5f, 0.5f, std::max (0.0f, w - 1.0f), std::max (0.0f, h - 1.0f));
    // Half the outline's height as corner radius makes the ends full half circles: a button 21 px
    // high gets 10.
    const float coin = (h - 1.0f) / 2.0f;
    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (r, coin);
    if (on)
    {
        // The cast selects the 0..255 overload of withAlpha; 0x38 is 56, about 22 %, so the base
        // fill still shows through.
        g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x38));
        g.fillRoundedRectangle (r, coin);
    }
    g.setColour (on ? SynthUI::ACCENT : highlighted ? SynthUI::BORDER.brighter (0.5f) : SynthUI::BORDER);
    g.drawRoundedRectangle (r, coin, 1.0f);
    g.setColour (on || highlighted ? SynthUI::TEXT_HI : SynthUI::TEXT_MID);
    g.setFont (PhysiqueUI::police (9.5f, true).withExtraKerningFactor (0.05f));
    g.drawText (getButtonText(), juce::Rectangle<float> (0.0f, 0.0f, w, h), juce::Justification::centred, false);
}
} // namespace Matieres
