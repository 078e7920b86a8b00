// The explorer's painting: both forms in their order, the current sound, the marks the parts
// share and the empty states. Painting only reads state (the artwork cache aside).
#include "ui/explorer/NavigateurPresets.h"
#include "core/modulation/MacroManager.h"
#include "library/BibliothequeSons.h"
#include "online/Illustration.h"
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
        dessinerSonCourant (g);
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
    const auto texte = lecture && rien ? juce::String (juce::CharPointer_UTF8 ("Reading\xe2\x80\xa6"))
                     : rien ? juce::String ("No preset in the Presets folder") : juce::String ("Nothing matches. Reset a filter.");
    if (compact)
        g.drawText (texte, juce::Rectangle<float> (8.0f, 110.0f, juce::jmax (0.0f, W - 16.0f), 30.0f), juce::Justification::centred, true);
    else
        g.drawText (texte, juce::Rectangle<float> (0.0f, 138.0f, W, juce::jmin (30.0f, juce::jmax (0.0f, H - 288.0f))),
                    juce::Justification::centred, true);
}

void NavigateurPresets::dessinerSonCourant (juce::Graphics& g)
{
    const float W = (float) getWidth(), H = (float) getHeight(), y0 = H - 150.0f;
    g.setColour (palette[11]);
    g.fillRect (0.0f, y0, W, 150.0f);
    g.setColour (palette[4]);
    g.fillRect (0.0f, y0, W, 1.0f);
    const int cur = indexCourant();
    if (cur < 0)
    {
        g.setColour (palette[8]);
        g.setFont (police (12.0f, false));
        g.drawText ("No preset loaded", juce::Rectangle<float> (16.0f, y0 + 12.0f, W * 0.5f, 24.0f), juce::Justification::centredLeft, true);
    }
    else
    {
        const auto& s = bibliotheque.sons[(size_t) cur];
        const auto img = BibliothequeSons::fichierImage (s.fichier, s.nom, s.pack);
        const auto sig = BibliothequeSons::signatureImage (img);
        if (sig != imageFichier)
        {
            imageFichier = sig;
            imageCourante = sig.isEmpty() ? juce::Image() : Illustration::lire (img);
        }
        g.setColour (palette[0]);
        g.fillRoundedRectangle (zoneImage, 6.0f);
        if (imageCourante.isValid())
            g.drawImage (imageCourante, zoneImage, juce::RectanglePlacement::centred);
        else
        {
            g.setColour (palette[9].withAlpha (0.35f));
            g.setFont (police (34.0f, true));
            g.drawText (s.nom.substring (0, 1).toUpperCase(), zoneImage, juce::Justification::centred, false);
        }
        g.setColour (palette[4]);
        g.drawRoundedRectangle (zoneImage.reduced (0.5f), 5.5f, 1.0f);
        const float x = zoneImage.getRight() + 14.0f;
        g.setColour (palette[6]);
        g.setFont (police (15.0f, true));
        g.drawText (s.nom, juce::Rectangle<float> (x, y0 + 12.0f, W * 0.45f - 60.0f, 22.0f), juce::Justification::centredLeft, true);
        g.setColour (palette[7]);
        g.setFont (police (11.0f, false));
        juce::String ligne = s.type.isNotEmpty() ? s.type : juce::String ("No type");
        if (s.pack.isNotEmpty())
            ligne << "  ·  " << s.pack;
        if (s.designer.isNotEmpty())
            ligne << "  ·  by " << s.designer;
        if (s.note > 0)
            notes (g, { x, y0 + 54.0f, 55.0f, 11.0f }, s.note, palette[9], palette[8]);
        g.drawText (ligne, juce::Rectangle<float> (x, y0 + 34.0f, W * 0.45f - 60.0f, 18.0f), juce::Justification::centredLeft, true);
        if (! zoneCoeur.isEmpty())
            coeur (g, zoneCoeur.reduced (5.0f, 5.5f), s.fav, palette[s.fav ? 9 : (survol == 9994 ? 6 : 7)]);
    }
    g.setFont (police (10.0f, true));
    for (int i = 0; i < 4; ++i)
    {
        const auto& k = boutonsMacro[(size_t) i];
        g.setColour (palette[10]);
        g.drawText (MacroManager::get().getName (i), juce::Rectangle<float> ((float) k.getX() - 10.0f, (float) k.getBottom() + 2.0f, (float) k.getWidth() + 20.0f, 14.0f),
                    juce::Justification::centred, true);
    }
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
