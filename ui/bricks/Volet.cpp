/*
 * Paints the panel from back to front: shadow, card, outline, title, then the owner's drawing on
 * top of them.
 */
#include "ui/bricks/Volet.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace Matieres
{
void Volet::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // The half-pixel inset puts the 1 px outline on whole pixels, and the max keeps the size from
    // going negative when the panel has no area.
    const juce::Rectangle<float> r (0.5f, 0.5f, std::max (0.0f, w - 1.0f), std::max (0.0f, h - 1.0f));
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x59));
    g.fillRoundedRectangle (r.translated (0.0f, 3.0f), 8.0f);
    g.setColour (SynthUI::CARD);
    g.fillRoundedRectangle (r, 8.0f);
    g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0xb2));
    g.drawRoundedRectangle (r, 8.0f, 1.0f);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (PhysiqueUI::police (9.5f, true).withExtraKerningFactor (0.08f));
    g.drawText (titre, juce::Rectangle<float> (12.0f, 6.0f, w - 24.0f, 12.0f), juce::Justification::centredLeft, false);
    if (contenu)
        contenu (g);
}
} // namespace Matieres
