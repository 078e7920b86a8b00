/*
 * Shows the seven models as a grid of cells and reports the one the user releases on. Drawing and
 * hit testing both take their geometry from boite, so what is seen and what is clicked stay
 * aligned. Mouse moves keep survol up to date for the hover outline, while modele marks the chosen
 * cell and is only read here. A release calls choisir with the cell index, and the owner is left
 * to update modele.
 */
#include "ui/bricks/ChoixModele.h"
#include "ui/bricks/DessinModele.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace PhysiqueBriques
{
ChoixModele::ChoixModele()
{
    setName ("choixModele");
    setSize (largeur, hauteur);
}

const char* ChoixModele::longName (int m) noexcept
{
    static const char* const noms[] = { "OBJECTS", "ELECTRIC PIANO", "TENOR SAXOPHONE", "ACOUSTIC PIANO",
                                        "FLUTES", "BRASS", "ACOUSTIC GUITAR" };
    // The index is clamped, so -1 gives the first name and 9 the last; shortName differs, falling
    // back to the first name on both sides.
    return noms[juce::jlimit (0, 6, m)];
}

const char* ChoixModele::description (int m) noexcept
{
    static const char* const lignes[] = {
        "Strike, rub or bow two objects: strings, bars, plates, skins, tubes.",
        "Hammer, tine and pickup. Two voicings: tine and reed.",
        "Breath, reed and a conical bore. Pressure blows, slide bites, it growls.",
        "Hammers, strings and soundboard. Grand or upright, pedal, and it swells.",
        "A jet of air breaks on an edge. Concert, bamboo, ney, pan. Pressure blows.",
        "Buzzing lips, a bore and a bell. Trumpet, trombone, horn, mutes. It blares.",
        "A plucked string on a wooden body. Nylon or steel; finger, nail or pick.",
    };
    return lignes[juce::jlimit (0, 6, m)];
}

// Columns step by 184 (176 plus an 8 px gap) and rows by 144 (136 plus 8). Cell 5 is column 1, row
// 1, at x = 196, y = 178. The last column ends at 740, leaving a 12 px margin, and the second row
// ends at 314, leaving the 30 px footer that paint fills.
juce::Rectangle<int> ChoixModele::boite (int i) noexcept { return { 12 + 184 * (i % 4), 34 + 144 * (i / 4), 176, 136 }; }

int ChoixModele::cellAt (juce::Point<int> p) noexcept
{
    // Boxes exclude their right and bottom edges: cell 0 covers x from 12 to 187, and 188 to 195
    // is a gap that yields -1.
    for (int i = 0; i < cellCount; ++i)
        if (boite (i).contains (p))
            return i;
    return -1;
}

juce::String ChoixModele::presetCountText (int n) { return juce::String (n) + (n == 1 ? " preset" : " presets"); }

void ChoixModele::mouseMove (const juce::MouseEvent& e)
{
    const int i = cellAt (e.getPosition());
    if (i != survol)
    {
        survol = i;
        repaint();
    }
}

void ChoixModele::mouseExit (const juce::MouseEvent&)
{
    survol = -1;
    repaint();
}

void ChoixModele::mouseUp (const juce::MouseEvent& e)
{
    // The release position decides, not the press: pressing on one cell and letting go over
    // another chooses the second, and letting go in a gap chooses nothing.
    const int i = cellAt (e.getPosition());
    if (i >= 0 && choisir)
        choisir (i);
}

void ChoixModele::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.setFont (PhysiqueUI::police (12.0f, true));
    g.setColour (SynthUI::TEXT_HI);
    g.drawText ("MODEL", 12, 0, 60, 34, juce::Justification::centredLeft, false);
    g.setFont (PhysiqueUI::police (10.5f, false));
    g.setColour (SynthUI::TEXT_LO);
    g.drawText ("the tab plays one model at a time", 68, 0, 260, 34, juce::Justification::centredLeft, false);

    for (int i = 0; i < cellCount; ++i)
    {
        const auto box = boite (i);
        // The half-pixel offset and the size one less than the box centre the 1 px outline on
        // pixel middles, so it stays sharp and within the 176 x 136 box.
        const juce::Rectangle<float> c ((float) box.getX() + 0.5f, (float) box.getY() + 0.5f, 175.0f, 135.0f);
        const bool choisie = i == modele;
        juce::Colour contour, iconColour;
        if (choisie)
        {
            g.setColour (SynthUI::INSET);
            g.fillRoundedRectangle (c, 6.0f);
            // The accent is laid over the inset fill at alpha 56 of 255, about 22 %, so the base
            // colour still shows through.
            g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x38));
            g.fillRoundedRectangle (c, 6.0f);
            contour = iconColour = SynthUI::ACCENT;
        }
        else
        {
            g.setColour (SynthUI::CARD);
            g.fillRoundedRectangle (c, 6.0f);
            // Hover brightens the outline of unchosen cells only; the chosen cell keeps its accent
            // outline under the mouse.
            contour = i == survol ? SynthUI::BORDER.brighter (0.4f) : SynthUI::BORDER;
            iconColour = SynthUI::TEXT_MID;
        }
        g.setColour (contour);
        g.drawRoundedRectangle (c, 6.0f, 1.0f);
        dessinModele (g, i, { c.getX() + 16.0f, c.getY() + 12.0f, 143.0f, 46.0f }, iconColour, 1.6f);
        g.setFont (PhysiqueUI::police (11.5f, true));
        g.setColour (SynthUI::TEXT_HI);
        g.drawText (longName (i), juce::Rectangle<float> (c.getX() + 10.0f, c.getY() + 66.0f, 155.0f, 16.0f),
                    juce::Justification::centredLeft, false);
        g.setFont (PhysiqueUI::police (10.0f, false));
        g.setColour (SynthUI::TEXT_LO);
        g.drawFittedText (description (i), box.getX() + 10, box.getY() + 84, 155, 30, juce::Justification::topLeft, 2);
        // The count is asked for again for each cell at every paint, so the callback needs to be
        // quick.
        if (nombrePresets)
        {
            g.setFont (PhysiqueUI::mono (9.5f));
            g.drawText (presetCountText (nombrePresets (i)), juce::Rectangle<float> (c.getX() + 10.0f, c.getY() + 117.0f, 155.0f, 14.0f),
                        juce::Justification::centredRight, false);
        }
    }
    g.setFont (PhysiqueUI::police (10.0f, false));
    g.setColour (SynthUI::TEXT_LO);
    g.drawText ("Each model keeps its own settings. Only the model shown plays.", 12, h - 30, w - 24, 30,
                juce::Justification::centredLeft, false);
}
} // namespace PhysiqueBriques
