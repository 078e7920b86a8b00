// The explorer's painting: both forms in their order, the current sound, the marks the parts
// share and the empty states. Painting only reads state (the artwork cache aside).
#include "ui/explorer/NavigateurPresets.h"
#include "library/BibliothequeSons.h"
#include "ui/kit/HeartShape.h"

juce::Font NavigateurPresets::police (float size, bool bold)
{
    return juce::Font (size, bold ? juce::Font::bold : juce::Font::plain);
}

void NavigateurPresets::etoile (juce::Graphics& g, juce::Rectangle<float> zone, bool filled, juce::Colour colour)
{
    juce::Path p;
    const auto c = zone.getCentre();
    const float r = juce::jmin (zone.getWidth(), zone.getHeight()) / 2.0f;
    p.addStar (c, 5, r * 0.45f, r, 0.0f);
    g.setColour (colour);
    if (filled)
        g.fillPath (p);
    else
        g.strokePath (p, juce::PathStrokeType (1.1f, juce::PathStrokeType::mitered));
}

void NavigateurPresets::coeur (juce::Graphics& g, juce::Rectangle<float> zone, bool filled, juce::Colour colour)
{
    HeartShape::draw (g, zone, filled, colour, 1.1f);
}

void NavigateurPresets::notes (juce::Graphics& g, juce::Rectangle<float> zone, int note, juce::Colour pleine, juce::Colour vide)
{
    const float pas = zone.getWidth() / 5.0f, s = juce::jmin (pas - 1.0f, zone.getHeight());
    for (int i = 0; i < 5; ++i)
        etoile (g, juce::Rectangle<float> (s, s).withCentre ({ zone.getX() + pas * ((float) i + 0.5f), zone.getCentreY() }),
                i < note, i < note ? pleine : vide);
}

void NavigateurPresets::points (juce::Graphics& g, float cx, float cy, juce::Colour c)
{
    g.setColour (c);
    for (float dx : { -4.0f, 0.0f, 4.0f })
        g.fillEllipse (cx + dx - 1.2f, cy - 1.2f, 2.4f, 2.4f);
}

void NavigateurPresets::paint (juce::Graphics& g)
{
    g.fillAll (palette[0]);
    if (compact)
        compactHeader.paint (g);
    else
    {
        entete.paint (g);
        currentSound.paint (g);
    }
    if (panneauPuces != 0)
    {
        juce::Graphics::ScopedSaveState etat (g);
        if (! compact)
            g.reduceClipRegion (0, 98, getWidth(), juce::jmax (0, getHeight() - 248));
        chipPanel.paint (g);
        return;
    }
    if (bibliotheque.lignes.isEmpty())
        dessinerVide (g);
}

void NavigateurPresets::dessinerVide (juce::Graphics& g)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    const bool rien = bibliotheque.sons.empty();
    g.setColour (palette[7]);
    g.setFont (police (compact ? 11.0f : 12.0f, false));
    const auto texte = scan.reading() && rien ? juce::String (juce::CharPointer_UTF8 ("Reading\xe2\x80\xa6"))
                     : rien ? juce::String ("No preset in the Presets folder") : juce::String ("Nothing matches. Reset a filter.");
    if (compact)
        g.drawText (texte, juce::Rectangle<float> (8.0f, 110.0f, juce::jmax (0.0f, W - 16.0f), 30.0f), juce::Justification::centred, true);
    else
        g.drawText (texte, juce::Rectangle<float> (0.0f, 138.0f, W, juce::jmin (30.0f, juce::jmax (0.0f, H - 288.0f))),
                    juce::Justification::centred, true);
}

void NavigateurPresets::BoutonMenu::paint (juce::Graphics& g)
{
    const bool vise = isMouseOver();
    if (vise)
    {
        g.setColour (owner.palette[2]);
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
    }
    points (g, (float) getWidth() / 2.0f, (float) getHeight() / 2.0f, owner.palette[vise ? 6 : 7]);
}
