/*
 * Paints a capsule in three zones: an accent icon box at left, the short name beside it and the
 * MODEL caption at right. The model is asked for through modeleCourant at each paint, so a change
 * of model shows at the next repaint.
 */
#include "ui/bricks/CapsuleModele.h"
#include "ui/bricks/DessinModele.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace PhysiqueBriques
{
void CapsuleModele::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const int w = getWidth(), h = getHeight();
    const int m = modeleCourant ? modeleCourant() : 0;
    const juce::Rectangle<float> r (0.5f, 0.5f, (float) juce::jmax (0, w - 1), (float) juce::jmax (0, h - 1));
    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (r, 6.0f);
    g.setColour (highlighted || down ? SynthUI::BORDER.brighter (0.4f) : SynthUI::BORDER);
    g.drawRoundedRectangle (r, 6.0f, 1.0f);
    // The 30 x 24 box is centred on the height; the 22 x 18 drawing sits 4 px in from its sides
    // and 3 px from its top and bottom.
    const juce::Rectangle<float> b (4.5f, (float) h / 2.0f - 12.0f, 30.0f, 24.0f);
    g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x38));
    g.fillRoundedRectangle (b, 4.0f);
    g.setColour (SynthUI::ACCENT);
    g.drawRoundedRectangle (b, 4.0f, 1.0f);
    dessinModele (g, m, { 8.5f, (float) h / 2.0f - 9.0f, 22.0f, 18.0f }, SynthUI::TEXT_HI, 1.3f);
    g.setFont (PhysiqueUI::police (12.5f, true));
    g.setColour (SynthUI::TEXT_HI);
    g.drawText (shortName (m), juce::Rectangle<float> (42.5f, 0.5f, 90.0f, (float) h - 1.0f), juce::Justification::centredLeft, false);
    g.setFont (PhysiqueUI::police (9.5f, true));
    g.setColour (SynthUI::TEXT_LO);
    g.drawText (juce::String (juce::CharPointer_UTF8 ("MODEL \xe2\x96\xbe")),
                juce::Rectangle<float> (0.5f, 0.5f, (float) juce::jmax (0, w - 9), (float) h - 1.0f),
                juce::Justification::centredRight, false);
}
} // namespace PhysiqueBriques
