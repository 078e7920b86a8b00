#include "ui/routing/PastilleFiltre.h"
#include "ui/routing/RoutingUi.h"
#include "ui/style/Palette.h"
#include <cmath>

PastilleFiltre::PastilleFiltre (juce::String l, juce::StringArray m, juce::Colour c)
    : libelle (std::move (l)), motsCles (std::move (m)), couleur (c)
{
    setName (libelle);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

int PastilleFiltre::largeurVoulue() const
{
    int w = (int) std::ceil (RoutingUi::police (11.0f, true).getStringWidthFloat (libelle)) + 32;
    if (nombre >= 1)
        w += (int) std::ceil (RoutingUi::mono (11.0f).getStringWidthFloat (juce::String (nombre))) + 6;
    return w;
}

void PastilleFiltre::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const juce::Rectangle<float> b (0.5f, 0.5f, (float) juce::jmax (w - 1, 0), (float) juce::jmax (h - 1, 0));
    g.setColour (actif ? DS::ACCENT_DIM : DS::BG2);
    g.fillRoundedRectangle (b, 11.0f);
    g.setColour (actif ? DS::ACCENT : (isMouseOver() ? DS::BORDER2 : DS::BORDER));
    g.drawRoundedRectangle (b, 11.0f, 1.0f);
    g.setColour (nombre < 1 ? couleur.withAlpha ((juce::uint8) 0x4c) : couleur);
    g.fillEllipse (9.0f, (float) (h - 1) / 2.0f + 0.5f - 3.0f, 6.0f, 6.0f);
    const juce::Rectangle<int> texte (20, 0, juce::jmax (w - 28, 0), h);
    g.setColour (nombre > 0 || actif ? DS::TEXT_HI : DS::TEXT_LO);
    g.setFont (RoutingUi::police (11.0f, true));
    g.drawText (libelle, texte, juce::Justification::centredLeft, true);
    if (nombre > 0)
    {
        g.setColour (actif ? DS::TEXT_HI : DS::TEXT_MID);
        g.setFont (RoutingUi::mono (11.0f));
        g.drawText (juce::String (nombre), texte, juce::Justification::centredRight, false);
    }
}

void PastilleFiltre::mouseUp (const juce::MouseEvent& e)
{
    if (! e.mouseWasDraggedSinceMouseDown() && onClic)
        onClic (*this, e.mods.isAltDown());
}
