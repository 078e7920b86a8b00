#include "ui/physical/wind/CarteChoix.h"
#include "ui/style/Contrast.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/views/CadreVue.h"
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

void CarteChoix::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const bool on = getToggleState();
    const float w = (float) getWidth(), h = (float) getHeight();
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
        auto eclaircir = [] (juce::uint8 c) { return (juce::uint8) juce::roundToInt (255.0f - (255.0f - (float) c) / 1.5f); };
        contour = juce::Colour (eclaircir (contour.getRed()), eclaircir (contour.getGreen()), eclaircir (contour.getBlue()), contour.getAlpha());
    }
    g.setColour (contour);
    g.drawRoundedRectangle (r, 5.0f, 1.0f);
    const auto placement = textLayout();
    if (dessin && placement.dessin)
        dessin (g, { 8.5f, 6.5f, largeurDessin, h - 13.0f }, on ? SynthUI::TEXT_HI : SynthUI::TEXT_MID);

    g.setColour (on || highlighted ? SynthUI::TEXT_HI : SynthUI::TEXT_MID);
    g.setFont (headingFont());
    const float yt = placement.subtitleLines > 1 ? 2.5f : 5.5f;
    g.drawText (getButtonText(), juce::Rectangle<float> (placement.x, yt, placement.largeur, 15.0f), juce::Justification::centredLeft, true);
    // The lowest text level, made readable on the card's ground (the accent's tint when chosen).
    const auto ground = on ? SynthUI::INSET.overlaidWith (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x38)) : SynthUI::INSET;
    g.setColour (Contrast::readable (SynthUI::TEXT_LO, ground));
    g.setFont (subtitleFont());
    if (placement.subtitleLines > 1)
        g.drawFittedText (sousTitre, juce::Rectangle<float> (placement.x, 16.5f, placement.largeur, 22.0f).getSmallestIntegerContainer(),
                          juce::Justification::topLeft, 2, 1.0f);
    else
        g.drawText (sousTitre, juce::Rectangle<float> (placement.x, 20.5f, placement.largeur, 13.0f), juce::Justification::centredLeft, true);
}

juce::Font CarteChoix::headingFont() { return PhysiqueUI::police (11.0f, true).withExtraKerningFactor (0.04f); }
juce::Font CarteChoix::subtitleFont() { return PhysiqueUI::police (9.5f, false); }

bool CarteChoix::fitsWithPicture() const
{
    const float largeur = (float) getWidth() - largeurDessin - 21.0f;
    return headingFont().getStringWidthFloat (getButtonText()) <= largeur && subtitleFont().getStringWidthFloat (sousTitre) <= largeur;
}

CarteChoix::TextLayout CarteChoix::textLayout() const
{
    // The picture gives way first, on every card of the row at once (a row keeps one look),
    // then a subtitle still too long takes a second line: the words stay whole.
    bool withPicture = largeurDessin > 0.0f && fitsWithPicture();
    if (withPicture && getRadioGroupId() != 0 && getParentComponent() != nullptr)
        for (auto* sibling : getParentComponent()->getChildren())
            if (auto* autre = dynamic_cast<const CarteChoix*> (sibling))
                if (autre != this && autre->getRadioGroupId() == getRadioGroupId() && autre->isVisible() && autre->largeurDessin > 0.0f
                    && ! autre->fitsWithPicture())
                    withPicture = false;
    if (withPicture)
        return { true, largeurDessin + 16.5f, (float) getWidth() - largeurDessin - 21.0f, 1 };
    TextLayout m { false, 8.5f, (float) getWidth() - 17.0f, 1 };
    if (subtitleFont().getStringWidthFloat (sousTitre) > m.largeur)
        m.subtitleLines = 2;
    return m;
}

void Vue::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    PhysiqueUI::cadreVue (g, w, h, nullptr);
    if (dessin)
        dessin (g, { 0.0f, 0.0f, w, h });
}
} // namespace Vents
