/*
 * Paints a selectable card and a plain framed panel, both leaving their picture to a callback set
 * by the owner. The card takes its look from the button's toggle state and hover flag, and
 * quandChoisie ties an action to that same state.
 */
#include "ui/physical/wind/CarteChoix.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/views/CadreVue.h"
#include "ui/style/Palette.h"

namespace Vents
{
CarteChoix::CarteChoix (const juce::String& titre, const juce::String& sousTitreCarte)
    : juce::Button (titre), sousTitre (sousTitreCarte)
{
}

// JUCE updates the toggle state before it calls onClick, so the test sees the state after the
// click. This takes over the button's single onClick, so a handler set earlier is replaced.
// Whatever `choisir` refers to must live as long as the handler.
void CarteChoix::quandChoisie (std::function<void()> choisir)
{
    onClick = [this, choisir = std::move (choisir)] {
        if (getToggleState())
            choisir();
    };
}

void CarteChoix::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const bool on = getToggleState();
    const float w = (float) getWidth(), h = (float) getHeight();
    // The half-pixel inset centres the 1 px outline on whole pixels; the max keeps sizes from
    // going negative on a tiny card.
    const juce::Rectangle<float> r (0.5f, 0.5f, std::max (0.0f, w - 1.0f), std::max (0.0f, h - 1.0f));
    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (r, 5.0f);
    juce::Colour contour = SynthUI::BORDER;
    if (on)
    {
        g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x38));
        g.fillRoundedRectangle (r, 5.0f);
        contour = SynthUI::ACCENT;
    }
    else if (highlighted)
    {
        // Moves a channel a third of the way to white: 60 becomes 255 - 195 / 1.5 = 125. Alpha is
        // kept.
        auto eclaircir = [] (juce::uint8 c) { return (juce::uint8) juce::roundToInt (255.0f - (255.0f - (float) c) / 1.5f); };
        contour = juce::Colour (eclaircir (contour.getRed()), eclaircir (contour.getGreen()), eclaircir (contour.getBlue()), contour.getAlpha());
    }
    g.setColour (contour);
    g.drawRoundedRectangle (r, 5.0f, 1.0f);
    if (dessin)
        dessin (g, { 8.5f, 6.5f, largeurDessin, h - 13.0f }, on ? SynthUI::TEXT_HI : SynthUI::TEXT_MID);

    // The text ends 4.5 px before the right edge whatever the picture width.
    const float x = largeurDessin + 16.5f, largeur = w - largeurDessin - 21.0f;
    g.setColour (on || highlighted ? SynthUI::TEXT_HI : SynthUI::TEXT_MID);
    g.setFont (PhysiqueUI::police (11.0f, true).withExtraKerningFactor (0.04f));
    g.drawText (getButtonText(), juce::Rectangle<float> (x, 5.5f, largeur, 15.0f), juce::Justification::centredLeft, true);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (PhysiqueUI::police (9.5f, false));
    g.drawText (sousTitre, juce::Rectangle<float> (x, 20.5f, largeur, 13.0f), juce::Justification::centredLeft, true);
}

void Vue::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    PhysiqueUI::cadreVue (g, w, h, nullptr);
    // The painter gets the full bounds, border included, and draws over the frame, so it must keep
    // its own margin.
    if (dessin)
        dessin (g, { 0.0f, 0.0f, w, h });
}
} // namespace Vents
