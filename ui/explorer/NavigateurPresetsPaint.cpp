// The explorer's painting: both forms in their order, the current sound and the empty states. Painting only reads state (the artwork cache aside).
#include "ui/explorer/NavigateurPresets.h"
#include "library/BibliothequeSons.h"
#include "ui/explorer/ExplorerMarks.h"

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
        // Restores the clip on leaving this block. In the full form the panel is kept between the
        // 98 pixel header and the 150 pixel strip at the bottom: at a height of 600 it may draw
        // from 98 to 450.
        juce::Graphics::ScopedSaveState etat (g);
        if (! compact)
            g.reduceClipRegion (0, 98, getWidth(), juce::jmax (0, getHeight() - 248));
        chipPanel.paint (g);
        // An open panel takes the place of the empty message.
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
    g.setFont (ExplorerMarks::police (compact ? 11.0f : 12.0f, false));
    // An empty library has two messages, depending on whether a scan is still running. The last
    // one means that sounds exist but the filters hide them.
    const auto texte = scan.reading() && rien ? juce::String (juce::CharPointer_UTF8 ("Reading\xe2\x80\xa6"))
                     : rien ? juce::String ("No preset in the Presets folder") : juce::String ("Nothing matches. Reset a filter.");
    // The full form shrinks the line when space is short: a height of 300 leaves 12 pixels.
    if (compact)
        g.drawText (texte, juce::Rectangle<float> (8.0f, 110.0f, juce::jmax (0.0f, W - 16.0f), 30.0f), juce::Justification::centred, true);
    else
        g.drawText (texte, juce::Rectangle<float> (0.0f, 138.0f, W, juce::jmin (30.0f, juce::jmax (0.0f, H - 288.0f))),
                    juce::Justification::centred, true);
}
