/*
 * Paints the fixed parts of a row on a physical model page with plain functions that keep no state
 * between calls. The label column works downwards: caption, value, optional swatch, then a
 * description in whatever height is left. Texts pass their colour through one helper that applies
 * the caller's alpha, while borders and card fills keep their full colour. For a note, texteNote
 * supplies the layout, the caller appends its own words, and ajouterClicDroit comes last because
 * it appends at the end.
 */
#include "ui/physical/ColonneEtiquette.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/Matieres.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace PhysiqueBriques
{
namespace
{
// Scales the alpha the colour already has instead of replacing it: a colour at 0.5 drawn with a =
// 0.42 ends at 0.21.
juce::Colour fois (juce::Colour c, float a) { return alphaDe (c, c.getFloatAlpha() * a); }
} // namespace

juce::String shortCaption (const juce::String& caption, const juce::Font& font, float width)
{
    // The width is measured in the font passed in, so the caller must give the font it will draw
    // with, kerning included.
    if (font.getStringWidthFloat (caption) <= width)
        return caption;
    // "PLUCK · the right hand" keeps its name; the words after the dot say what it does.
    const auto point = juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    // The separator includes its two spaces, so a dot inside a word does not cut. k is -1 when it
    // is absent and 0 when the caption begins with it; both return the caption whole, as a cut at
    // 0 would leave nothing.
    const int k = caption.indexOf (point);
    return k > 0 ? caption.substring (0, k) : caption;
}

float tailleValeur (const juce::String& value) noexcept { return value.length() >= 15 ? 13.0f : 15.0f; }

void colonneEtiquette (juce::Graphics& g, juce::Rectangle<int> r, const juce::String& caption, const juce::String& value, int material,
                       const juce::String& description, float alpha)
{
    if (r.getWidth() < 100)
        return;
    const int x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    g.setColour (fois (SynthUI::ACCENT, alpha));
    const auto fCaption = PhysiqueUI::police (10.0f, true).withExtraKerningFactor (0.08f);
    g.setFont (fCaption);
    g.drawText (shortCaption (caption, fCaption, (float) (w - 24)), juce::Rectangle<int> (x + 12, y + 10, w - 24, 13),
                juce::Justification::centredLeft, true);
    g.setColour (fois (SynthUI::TEXT_HI, alpha));
    g.setFont (PhysiqueUI::police (tailleValeur (value), true));
    // One line, squeezed to no less than 75% of its width; a longer value ends in an ellipsis.
    g.drawFittedText (value, x + 12, y + 26, w - 24, 20, juce::Justification::centredLeft, 1, 0.75f);
    // Top of the description. With a swatch it moves from y + 52 to y + 76: 18 for the swatch and
    // a gap of 6.
    int debut = y + 52;
    if (material >= 0)
    {
        Matieres::vignette (g, juce::Rectangle<float> ((float) x + 12.0f, (float) y + 52.0f, (float) w - 24.0f, 18.0f), material, alpha);
        debut = y + 76;
    }
    // The test keeps the height passed below positive once the bottom margin of 8 is taken off.
    // With h = 100 and no swatch, 48 remain and the text gets 40.
    if (y + h - debut > 14)
    {
        g.setColour (fois (SynthUI::TEXT_LO, alpha));
        g.setFont (PhysiqueUI::police (10.0f, false));
        g.drawFittedText (description, x + 12, debut, w - 24, y + h - debut - 8, juce::Justification::topLeft, 6, 1.0f);
    }
    g.setColour (SynthUI::BORDER);
    g.fillRect (x + w - 1, y + 10, 1, h - 20);
}

void carteRangee (juce::Graphics& g, juce::Rectangle<int> z)
{
    if (z.getWidth() <= 0 || z.getHeight() <= 0)
        return;
    // Moving in by half a pixel centres the 1-pixel outline on whole pixels: a card from 0 to 100
    // is stroked along 0.5 and 99.5, so its edges stay sharp and inside z.
    const juce::Rectangle<float> r (z.getX() + 0.5f, z.getY() + 0.5f, juce::jmax (z.getWidth() - 1.0f, 0.0f), juce::jmax (z.getHeight() - 1.0f, 0.0f));
    g.setColour (SynthUI::CARD);
    g.fillRoundedRectangle (r, 8.0f);
    g.setColour (SynthUI::BORDER);
    g.drawRoundedRectangle (r, 8.0f, 1.0f);
}

void texteGris (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> r, float alpha, int lignes)
{
    // The lowest text level lies close to 4.5:1 on the card in the dark styles: the hint takes it
    // with a margin, so that its small letters' edges still read against the card.
    g.setColour (fois (SynthUI::TEXT_LO, alpha));
    g.setFont (PhysiqueUI::police (10.0f, false));
    g.drawFittedText (text, r, juce::Justification::topLeft, lignes, 1.0f);
}

juce::AttributedString texteNote()
{
    juce::AttributedString t;
    t.setJustification (juce::Justification::topLeft);
    t.setWordWrap (juce::AttributedString::byWord);
    t.setLineSpacing (3.0f);
    return t;
}

void ajouterClicDroit (juce::AttributedString& note, float alpha)
{
    // Each appended run carries its own font and colour, so the words already in the note keep
    // theirs.
    const auto plain = PhysiqueUI::police (10.5f, false);
    note.append ("Any knob on this page: ", plain, fois (SynthUI::TEXT_MID, alpha));
    note.append (juce::String (juce::CharPointer_UTF8 ("right-click \xe2\x80\xba Play controls, LFO, Envelope, Macro.")), plain,
                 fois (SynthUI::TEXT_LO, alpha));
}

void legendeTon (juce::Graphics& g, juce::Rectangle<int> zone, float alpha)
{
    g.setColour (fois (SynthUI::TEXT_MID, alpha));
    g.setFont (PhysiqueUI::police (11.0f, true));
    // The two lines take 29 pixels from the top of zone (14, a gap of 2, then 13); the height of
    // zone is not read.
    g.drawText ("TONE", juce::Rectangle<int> (zone.getX(), zone.getY(), zone.getWidth(), 14), juce::Justification::centredLeft, false);
    g.setColour (fois (SynthUI::TEXT_LO, alpha));
    g.setFont (PhysiqueUI::police (9.5f, false));
    g.drawText (juce::String (juce::CharPointer_UTF8 ("warm \xc2\xb7 nasal \xc2\xb7 air")),
                juce::Rectangle<int> (zone.getX(), zone.getY() + 16, zone.getWidth(), 13), juce::Justification::centredLeft, false);
}
} // namespace PhysiqueBriques
