// The full explorer's current-sound band: where its parts go and how it is drawn.
#include "ui/explorer/CurrentSoundPanel.h"
#include "ui/explorer/NavigateurPresets.h"
#include "ui/explorer/ExplorerMarks.h"
#include "core/modulation/MacroManager.h"
#include "library/BibliothequeSons.h"
#include "online/Illustration.h"

void CurrentSoundPanel::layOut (float width, float height)
{
    const float y0 = height - 150.0f;
    zoneImage = { 16.0f, y0 + 14.0f, 122.0f, 122.0f };
    const float xNom = zoneImage.getRight() + 14.0f, largeurNom = width * 0.45f - 60.0f;
    zoneCoeur = { xNom + largeurNom + 4.0f, y0 + 10.0f, 22.0f, 22.0f };
}

void CurrentSoundPanel::forgetArtwork()
{
    imageCourante = {};
    imageFichier.clear();
}

void CurrentSoundPanel::paint (juce::Graphics& g) const
{
    const float W = (float) owner.getWidth(), H = (float) owner.getHeight(), y0 = H - 150.0f;
    const auto& palette = owner.getPalette();
    g.setColour (palette[11]);
    g.fillRect (0.0f, y0, W, 150.0f);
    g.setColour (palette[4]);
    g.fillRect (0.0f, y0, W, 1.0f);
    const int cur = owner.indexCourant();
    if (cur < 0)
    {
        g.setColour (palette[8]);
        g.setFont (ExplorerMarks::police (12.0f, false));
        g.drawText ("No preset loaded", juce::Rectangle<float> (16.0f, y0 + 12.0f, W * 0.5f, 24.0f), juce::Justification::centredLeft, true);
    }
    else
    {
        const auto& s = owner.bibliotheque.sons[(size_t) cur];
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
            g.setFont (ExplorerMarks::police (34.0f, true));
            g.drawText (s.nom.substring (0, 1).toUpperCase(), zoneImage, juce::Justification::centred, false);
        }
        g.setColour (palette[4]);
        g.drawRoundedRectangle (zoneImage.reduced (0.5f), 5.5f, 1.0f);
        const float x = zoneImage.getRight() + 14.0f;
        g.setColour (palette[6]);
        g.setFont (ExplorerMarks::police (15.0f, true));
        g.drawText (s.nom, juce::Rectangle<float> (x, y0 + 12.0f, W * 0.45f - 60.0f, 22.0f), juce::Justification::centredLeft, true);
        g.setColour (palette[7]);
        g.setFont (ExplorerMarks::police (11.0f, false));
        juce::String ligne = s.type.isNotEmpty() ? s.type : juce::String ("No type");
        if (s.pack.isNotEmpty())
            ligne << "  ·  " << s.pack;
        if (s.designer.isNotEmpty())
            ligne << "  ·  by " << s.designer;
        if (s.note > 0)
            ExplorerMarks::notes (g, { x, y0 + 54.0f, 55.0f, 11.0f }, s.note, palette[9], palette[8]);
        g.drawText (ligne, juce::Rectangle<float> (x, y0 + 34.0f, W * 0.45f - 60.0f, 18.0f), juce::Justification::centredLeft, true);
        if (! zoneCoeur.isEmpty())
            ExplorerMarks::coeur (g, zoneCoeur.reduced (5.0f, 5.5f), s.fav, palette[s.fav ? 9 : (owner.getSurvol() == 9994 ? 6 : 7)]);
    }
    g.setFont (ExplorerMarks::police (10.0f, true));
    for (int i = 0; i < 4; ++i)
    {
        const auto& k = owner.macroKnobs.knobs[(size_t) i];
        g.setColour (palette[10]);
        g.drawText (MacroManager::get().getName (i), juce::Rectangle<float> ((float) k.getX() - 10.0f, (float) k.getBottom() + 2.0f, (float) k.getWidth() + 20.0f, 14.0f),
                    juce::Justification::centred, true);
    }
}
