/*
 * Measures and draws a rounded filter chip and reports clicks on it. The wanted width and the
 * painting use the same label font and badge measurement, so a chip laid out at that width shows
 * its whole label beside the count. Both read the count and the active flag when called, and
 * nothing here repaints or lays out again when those change, so the code that sets them must do
 * so.
 */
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

namespace
{
// The count stands in a badge of its own after the label, so "SY2" and 1 never read as "SY21".
constexpr int badgeGap = 6, badgePad = 5;

int labelWidth (const juce::String& label)
{
    return (int) std::ceil (RoutingUi::police (11.0f, true).getStringWidthFloat (label));
}

int badgeWidth (int count)
{
    return (int) std::ceil (RoutingUi::mono (11.0f).getStringWidthFloat (juce::String (count))) + 2 * badgePad;
}
} // namespace

int PastilleFiltre::largeurVoulue() const
{
    // Painting keeps 20 px on the left for the dot and 8 px on the right, so 32 leaves the label 4
    // px to spare: a 40 px label asks for 72 and gets 44.
    int w = labelWidth (libelle) + 32;
    if (nombre >= 1)
        w += badgeGap + badgeWidth (nombre);
    return w;
}

void PastilleFiltre::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    // The half-pixel offset puts the 1 px outline on whole pixels, and the clamp keeps a chip of
    // zero size from giving a negative rectangle.
    const juce::Rectangle<float> b (0.5f, 0.5f, (float) juce::jmax (w - 1, 0), (float) juce::jmax (h - 1, 0));
    g.setColour (actif ? DS::ACCENT_DIM : DS::BG2);
    g.fillRoundedRectangle (b, 11.0f);
    g.setColour (actif ? DS::ACCENT : (isMouseOver() ? DS::BORDER2 : DS::BORDER));
    g.drawRoundedRectangle (b, 11.0f, 1.0f);
    g.setColour (nombre < 1 ? couleur.withAlpha ((juce::uint8) 0x4c) : couleur);
    // Centres the 6 px dot vertically: at h = 22 it spans 8 to 14.
    g.fillEllipse (9.0f, (float) (h - 1) / 2.0f + 0.5f - 3.0f, 6.0f, 6.0f);
    juce::Rectangle<int> texte (20, 0, juce::jmax (w - 28, 0), h);
    if (nombre > 0)
    {
        // The badge at the right end; the label keeps the rest and never runs under it.
        const auto badge = texte.removeFromRight (juce::jmin (badgeWidth (nombre), texte.getWidth()))
                               .withSizeKeepingCentre (juce::jmin (badgeWidth (nombre), texte.getWidth()), juce::jmin (h - 6, 14));
        texte.removeFromRight (juce::jmin (badgeGap, texte.getWidth()));
        if (actif)
        {
            g.setColour (DS::ACCENT);
            g.fillRoundedRectangle (badge.toFloat(), 4.0f);
        }
        else
        {
            g.setColour (DS::BORDER2);
            g.drawRoundedRectangle (badge.toFloat().reduced (0.5f), 4.0f, 1.0f);
        }
        g.setColour (actif ? DS::BG0 : DS::TEXT_MID);
        g.setFont (RoutingUi::mono (11.0f));
        g.drawText (juce::String (nombre), badge, juce::Justification::centred, false);
    }
    g.setColour (nombre > 0 || actif ? DS::TEXT_HI : DS::TEXT_LO);
    g.setFont (RoutingUi::police (11.0f, true));
    g.drawText (libelle, texte, juce::Justification::centredLeft, true);
}

void PastilleFiltre::mouseUp (const juce::MouseEvent& e)
{
    // A release that ends a drag is not a click.
    if (! e.mouseWasDraggedSinceMouseDown() && onClic)
        onClic (*this, e.mods.isAltDown());
}
