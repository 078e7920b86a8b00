// The front panel's drawing: everything it shows is painted here, in code, on the design canvas.
#include "ui/front/FacadeTactivane.h"
#include "ui/style/TactivaneCouleurs.h"
#include "ui/presetbar/PresetBar.h"
#include <cmath>

using C = TactivaneCouleurs;

juce::Font FacadeTactivane::police (float h, bool gras, float espace)
{
    juce::Font f (h, gras ? juce::Font::bold : juce::Font::plain);
    f.setExtraKerningFactor (espace);
    return f;
}

juce::Font FacadeTactivane::chiffres (float h, bool gras)
{
    return juce::Font (juce::Font::getDefaultMonospacedFontName(), h, gras ? juce::Font::bold : juce::Font::plain);
}

void FacadeTactivane::texteSurBase (juce::Graphics& g, const juce::String& texte, float x, float base, juce::Justification j)
{
    const auto f = g.getCurrentFont();
    g.drawText (texte, juce::Rectangle<float> (x - 300.0f, (float) juce::roundToInt (base - f.getAscent()),
                                               600.0f, (float) juce::roundToInt (f.getHeight())),
                j, false);
}

//==============================================================================
void FacadeTactivane::paint (juce::Graphics& g)
{
    const auto b = getLocalBounds().toFloat();
    g.setColour (C::fond);
    g.fillRoundedRectangle (b, 12.0f);
    g.setColour (C::trait);
    g.drawRoundedRectangle (b.reduced (0.75f), 11.25f, 1.5f);

    const auto bandeau = boite ("pr.bandeau");
    g.fillRect (bandeau.getX(), bandeau.getBottom(), bandeau.getWidth(), 1.0f);

    playMeters.dessinerMarque (g);
    const auto logo = boite ("pr.logo");
    g.setColour (C::blanc);
    g.setFont (police (12.0f, true, 0.12f));
    texteSurBase (g, "TACTIVANE", logo.getX() + 300.0f, logo.getBottom() - 5.5f, juce::Justification::centredLeft);
    if (surLogo)
    {
        // The logo leads to the full editor: a chevron after it says so.
        const float fin = logo.getX() + g.getCurrentFont().getStringWidthFloat ("TACTIVANE");
        juce::Path c;
        c.startNewSubPath (fin + 7.0f, logo.getCentreY() - 3.5f);
        c.lineTo (fin + 10.5f, logo.getCentreY());
        c.lineTo (fin + 7.0f, logo.getCentreY() + 3.5f);
        g.setColour (C::toucher);
        g.strokePath (c, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    dessinerReglages (g);
    const auto version = boite ("pr.version");
    g.setColour (C::texteDoux);
    g.setFont (chiffres (10.5f, false));
    texteSurBase (g, "V" + PresetBar::versionText(), version.getRight() - 300.0f, version.getBottom() - 5.5f,
                  juce::Justification::centredRight);

    dessinerCapsule (g);
    const bool courant = fichierCourant() != juce::File();
    poster.dessiner (g, nomDuSon(), courant, courant ? juce::String() : avisAccueil());
    if (courant)
    {
        tuningSwitch.dessiner (g, boite ("pr.repond"));
        demoTakes.dessiner (g);
    }
    playMeters.dessinerRegle (g);
    playMeters.dessinerJauges (g);
    dessinerMacros (g);
    dessinerPied (g);
}

void FacadeTactivane::dessinerReglages (juce::Graphics& g) const
{
    const auto r = boite ("pr.reglages");
    if (r.isEmpty())
        return;
    const auto c = r.getCentre();
    const float w = r.getWidth();
    juce::Path p;
    for (int k = 0; k < 8; ++k)
    {
        juce::Path dent;
        dent.addRectangle (c.x - 0.07f * w, c.y - 0.46f * w, 0.14f * w, 0.12f * w + 1.0f);
        p.addPath (dent, juce::AffineTransform::rotation ((float) k * juce::MathConstants<float>::pi / 4.0f, c.x, c.y));
    }
    p.addEllipse (c.x - 0.34f * w, c.y - 0.34f * w, 0.68f * w, 0.68f * w);
    g.setColour (C::texteDoux);
    g.fillPath (p);
    g.setColour (C::fond);
    g.fillEllipse (c.x - 0.15f * w, c.y - 0.15f * w, 0.3f * w, 0.3f * w);
}

void FacadeTactivane::dessinerCapsule (juce::Graphics& g)
{
    const auto r = boite ("pr.capsule");
    if (r.isEmpty())
        return;
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight(), cy = y + h / 2.0f;
    g.setColour (C::surface);
    g.fillRoundedRectangle (r, h / 2.0f);
    g.setColour (C::trait.brighter (0.4f));
    g.drawRoundedRectangle (r.reduced (0.5f), h / 2.0f - 0.5f, 1.0f);

    g.setColour (C::blanc);
    g.setFont (police (9.5f, true));
    texteSurBase (g, "PRESET", x + 16.0f + 300.0f, cy + 3.5f, juce::Justification::centredLeft);
    const auto chevron = [&g] (float cx, float cyy, float d)
    {
        juce::Path p;
        p.startNewSubPath (cx - 2.0f * d, cyy - 4.0f);
        p.lineTo (cx + 2.0f * d, cyy);
        p.lineTo (cx - 2.0f * d, cyy + 4.0f);
        g.strokePath (p, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };
    chevron (x + 71.0f, cy, -1.0f);
    chevron (x + w - 47.0f, cy, 1.0f);

    g.setFont (police (11.5f, true));
    texteSurBase (g, nomDuSon().toUpperCase(), x + 84.0f + (w - 144.0f) / 2.0f, cy + 4.0f, juce::Justification::centred);
    g.setColour (C::texteEteint.withAlpha (0.6f));
    g.fillRect (x + 84.0f, y + h - 5.0f, w - 144.0f, 1.0f);

    const float hx = x + w - 17.0f;
    juce::Path coeur;
    coeur.startNewSubPath (hx, cy + 5.5f);
    coeur.cubicTo (hx - 7.8f, cy - 0.55f, hx - 4.2f, cy - 7.15f, hx, cy - 2.75f);
    coeur.cubicTo (hx + 4.2f, cy - 7.15f, hx + 7.8f, cy - 0.55f, hx, cy + 5.5f);
    coeur.closeSubPath();
    if (estAime())
    {
        g.setColour (C::texteVif);
        g.fillPath (coeur);
    }
    else
    {
        g.setColour (C::texteDoux);
        g.strokePath (coeur, juce::PathStrokeType (1.3f));
    }
}

void FacadeTactivane::dessinerMacros (juce::Graphics& g)
{
    const auto f = boite ("pr.filet"), s = boite ("pr.section");
    g.setColour (C::trait);
    g.fillRect (f.getX(), f.getY(), s.getX() - 12.0f - f.getX(), 1.0f);
    g.fillRect (s.getRight() + 12.0f, f.getY(), f.getRight() - s.getRight() - 12.0f, 1.0f);
    g.setFont (police (9.5f, true, 0.08f));
    g.setColour (C::texteDoux);
    texteSurBase (g, "MACROS", s.getCentreX(), s.getBottom(), juce::Justification::centred);

    const bool uneBranchee = macroKnobs.dessinerLegendes (g);
    if (! uneBranchee && fichierCourant() != juce::File())
    {
        g.setFont (police (10.5f, false));
        g.setColour (C::texteDoux);
        texteSurBase (g, "This sound has no macros.", 384.0f, boite ("pr.pied").getY() - 12.0f, juce::Justification::centred);
    }
}

void FacadeTactivane::dessinerPied (juce::Graphics& g) const
{
    const auto b = boite ("pr.pied");
    g.setColour (C::surface);
    g.fillRect (b);
    g.setColour (C::trait);
    g.fillRect (b.getX(), b.getY(), b.getWidth(), 1.0f);
    g.setFont (police (9.5f, false));
    g.setColour (C::texteEteint.brighter (0.3f));
    const auto e = boite ("pr.editeur");
    texteSurBase (g, "KESTRUMA", e.getX() + 300.0f, e.getBottom() - 4.0f, juce::Justification::centredLeft);
    // The catalogue service's progress, right-aligned 24 from the footer's right edge.
    const auto statut = siteSons.statut();
    if (statut.isNotEmpty())
        texteSurBase (g, statut, b.getRight() - 24.0f - 300.0f, e.getBottom() - 4.0f, juce::Justification::centredRight);
}
