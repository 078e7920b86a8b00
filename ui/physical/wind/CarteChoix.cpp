#include "ui/physical/wind/CarteChoix.h"
#include "ui/style/Palette.h"

namespace Vents
{
CarteChoix::CarteChoix (const juce::String& titre, const juce::String& sousTitreCarte)
    : juce::Button (titre), sousTitre (sousTitreCarte)
{
}

void CarteChoix::quandChoisie (std::function<void()> choisir)
{
    onClick = [this, choisir = std::move (choisir)] {
        if (getToggleState())
            choisir();
    };
}

void CarteChoix::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const bool on = getToggleState();
    auto r = getLocalBounds().toFloat().reduced (1.0f);
    g.setColour (on ? SynthUI::INSET.interpolatedWith (SynthUI::ACCENT, 0.12f) : SynthUI::INSET);
    g.fillRoundedRectangle (r, 5.0f);
    g.setColour (on ? SynthUI::ACCENT : SynthUI::TEXT_LO.withAlpha (highlighted || down ? 0.8f : 0.4f));
    g.drawRoundedRectangle (r, 5.0f, on ? 1.6f : 1.0f);

    auto texte = getLocalBounds().reduced (6, 4);
    g.setColour (on ? SynthUI::TEXT_HI : SynthUI::TEXT_MID);
    g.setFont (juce::Font (12.0f, juce::Font::bold));
    g.drawFittedText (getButtonText(), texte.removeFromTop (texte.getHeight() / 2), juce::Justification::centredBottom, 1);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (juce::Font (10.5f));
    g.drawFittedText (sousTitre, texte, juce::Justification::centredTop, 1);
}
} // namespace Vents
