/*
 * Supplies the browser's fonts, text measurement and small painted parts: buttons, chips, section
 * labels, the play glyph, state texts and hearts. The parts take their place and state as
 * arguments and store nothing between calls. Most of them leave their last colour and font set on
 * the graphics context, so a caller sets its own before drawing on. Chips are measured and drawn
 * by separate methods that have to keep the same paddings.
 */
#include "ui/online/BrowserKit.h"
#include "ui/kit/HeartShape.h"

juce::Font BrowserKit::police (float taille, bool gras)
{
    return juce::Font (taille, gras ? juce::Font::bold : juce::Font::plain);
}

juce::Font BrowserKit::mono (float taille, bool gras)
{
    return juce::Font (juce::Font::getDefaultMonospacedFontName(), taille, gras ? juce::Font::bold : juce::Font::plain);
}

float BrowserKit::largeur (const juce::Font& f, const juce::String& t) { return f.getStringWidthFloat (t); }

void BrowserKit::dessinerBouton (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& texte, bool actif)
{
    g.setColour (actif ? C::vif() : C::surface());
    g.fillRoundedRectangle (r, 6.0f);
    g.setColour (actif ? C::vif() : C::trait());
    g.drawRoundedRectangle ({ r.getX() + 0.5f, r.getY() + 0.5f, juce::jmax (0.0f, r.getWidth() - 1), juce::jmax (0.0f, r.getHeight() - 1) }, 5.5f, 1.0f);
    g.setFont (police (11.5f, true));
    g.setColour (actif ? C::fond() : C::doux());
    g.drawText (texte, r, juce::Justification::centred, false);
}

// Adds 9 of padding on both sides, then the optional parts. A text 40 wide with a count 12 wide
// and a cross gives 40 + 18 + 12 + 6 + 12 = 88. A negative count means none; zero is shown.
float BrowserKit::largeurPuce (const Puce& p)
{
    float w = largeur (police (p.taillePolice, p.choisie), p.texte) + 18.0f;
    if (p.compte >= 0)
        w += largeur (mono (9.5f), juce::String (p.compte)) + 6.0f;
    if (p.fermable)
        w += 12.0f;
    return w;
}

// Returns the rectangle drawn, which a caller can use for a click area or to place the next chip.
juce::Rectangle<float> BrowserKit::dessinerPuce (juce::Graphics& g, const Puce& p, float x, float y)
{
    const float w = largeurPuce (p), h = p.hauteur;
    if (p.choisie)
    {
        g.setColour (C::vif());
        g.fillRoundedRectangle (x, y, w, h, h / 2);
    }
    else
    {
        g.setColour (p.vide ? C::zero() : C::trait());
        g.drawRoundedRectangle (x + 0.5f, y + 0.5f, juce::jmax (0.0f, w - 1), juce::jmax (0.0f, h - 1), h / 2 - 0.5f, 1.0f);
    }
    const auto f = police (p.taillePolice, p.choisie);
    const float lw = largeur (f, p.texte);
    g.setFont (f);
    g.setColour (p.choisie ? C::fond() : p.vide ? C::eteint() : C::doux());
    g.drawText (p.texte, juce::Rectangle<float> (x + 9, y, lw + 2, h), juce::Justification::centredLeft, false);
    if (p.compte >= 0)
    {
        g.setFont (mono (9.5f));
        g.setColour (p.choisie ? juce::Colour (0xFF3B4A55) : C::eteint());
        g.drawText (juce::String (p.compte), juce::Rectangle<float> (x + 9 + lw + 6, y, 30, h), juce::Justification::centredLeft, false);
    }
    if (p.fermable)
    {
        g.setColour (C::doux().withAlpha ((juce::uint8) 0xCC));
        g.setFont (police (12.0f));
        // The cross is centred in a box 12 wide that ends 4 before the chip's right edge.
        g.drawText (juce::String (juce::CharPointer_UTF8 ("\xc3\x97")), juce::Rectangle<float> (x + w - 16, y, 12, h), juce::Justification::centred, false);
    }
    return { x, y, w, h };
}

// `y` is the middle of the line, not its top: dot and text are both centred on it. With a dot, the
// text starts 12 further right.
void BrowserKit::oeil (juce::Graphics& g, const juce::String& texte, float x, float y, juce::Colour point, bool avecPoint)
{
    auto f = mono (9.5f);
    f.setExtraKerningFactor (0.12f);
    if (avecPoint)
    {
        g.setColour (point);
        g.fillEllipse (x, y - 2.5f, 5, 5);
        x += 12;
    }
    g.setFont (f);
    g.setColour (C::doux());
    const auto t = texte.toUpperCase();
    // Measured in capitals and with the wider letter spacing, as drawn, so the text is not cut.
    g.drawText (t, juce::Rectangle<float> (x, y - 7, largeur (f, t) + 4, 14), juce::Justification::centredLeft, false);
}

// Uses only the top-left corner of `r`; the glyph is 26 across whatever the rectangle's size.
void BrowserKit::dessinerPlay (juce::Graphics& g, juce::Rectangle<float> r, bool enLecture, bool inactif)
{
    // Colours carry the 0.35 opacity of an inactive glyph themselves, so the caller's state stays.
    juce::Graphics::ScopedSaveState etat (g);
    const juce::Point<float> c (r.getX() + 13, r.getY() + 13);
    if (enLecture)
    {
        g.setColour (C::vif().withMultipliedAlpha (inactif ? 0.35f : 1.0f));
        g.fillEllipse (r.getX(), r.getY(), 26, 26);
        g.setColour (C::fond().withMultipliedAlpha (inactif ? 0.35f : 1.0f));
        // The two bars run from -4 to -1 and from 1 to 4 around the centre, leaving a gap of 2.
        g.fillRect (c.x - 4, c.y - 4.5f, 3.0f, 9.0f);
        g.fillRect (c.x + 1, c.y - 4.5f, 3.0f, 9.0f);
        return;
    }
    const float opacity = inactif ? 0.35f : 1.0f;
    g.setColour (C::traitFort().withMultipliedAlpha (opacity));
    g.drawEllipse (r.getX() + 0.5f, r.getY() + 0.5f, 25, 25, 1.0f);
    juce::Path triangle;
    // The triangle reaches 2.5 left and 5.5 right of the centre, which puts its centre of mass
    // almost on the circle's.
    triangle.addTriangle (c.x - 2.5f, c.y - 5, c.x - 2.5f, c.y + 5, c.x + 5.5f, c.y);
    // Both factors apply when inactive: 0x99 is 0.6, times 0.35 gives an opacity of 0.21.
    g.setColour (C::vif().withAlpha ((juce::uint8) (inactif ? 0x99 : 0xFF)).withMultipliedAlpha (opacity));
    g.fillPath (triangle);
}

void BrowserKit::dessinerEtat (juce::Graphics& g, const juce::String& texte, juce::Rectangle<float> r, bool aDroite)
{
    g.setFont (police (11.0f, true));
    // The colour hangs on the wording: a text starting with "Down" is drawn softer, so rewording
    // it changes its look.
    g.setColour (texte.startsWith ("Down") ? C::doux() : C::vif());
    g.drawText (texte, r, aDroite ? juce::Justification::centredRight : juce::Justification::centredLeft, false);
}

void BrowserKit::drawHeart (juce::Graphics& g, juce::Rectangle<float> b, bool filled, juce::Colour couleur)
{
    HeartShape::draw (g, b, filled, couleur);
}
