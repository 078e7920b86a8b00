// The front panel's drawing: everything it shows is painted here, in code, on the design canvas.
#include "ui/front/FacadeTactivane.h"
#include "ui/kit/RegleTactivane.h"
#include "ui/style/TactivaneCouleurs.h"
#include "ui/presetbar/PresetBar.h"
#include "sequencing/MidiFilePlayer.h"
#include <cmath>

using C = TactivaneCouleurs;

namespace
{
const juce::String middot (juce::CharPointer_UTF8 (" \xc2\xb7 "));
const juce::String tiret (juce::CharPointer_UTF8 ("\xe2\x80\x94"));

juce::Font avecEspace (juce::Font f, float k)
{
    f.setExtraKerningFactor (k);
    return f;
}

/** The wave ribbon of the mark: a closed band around y = 16 - 2.3 cos((x - 9.25) 2 pi / 9),
    x 5.89 to 26.11, y 11.84 to 20.16 of the 32-unit box. */
juce::Path rubanVague()
{
    juce::Path p;
    constexpr float demi = 1.86f, amplitude = 2.3f, x0 = 5.89f, x1 = 26.11f;
    const auto y = [] (float x) { return 16.0f - amplitude * std::cos ((x - 9.25f) * juce::MathConstants<float>::twoPi / 9.0f); };
    p.startNewSubPath (x0, y (x0) - demi);
    for (float x = x0 + 0.25f; x < x1; x += 0.25f)
        p.lineTo (x, y (x) - demi);
    p.lineTo (x1, y (x1) - demi);
    p.lineTo (x1, y (x1) + demi);
    for (float x = x1 - 0.25f; x > x0; x -= 0.25f)
        p.lineTo (x, y (x) + demi);
    p.lineTo (x0, y (x0) + demi);
    p.closeSubPath();
    return p;
}
} // namespace

juce::Font FacadeTactivane::police (float h, bool gras)
{
    return juce::Font (h, gras ? juce::Font::bold : juce::Font::plain);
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

float FacadeTactivane::largeurAccord (const juce::String& texte)
{
    return avecEspace (police (9.5f, false), 0.06f).getStringWidthFloat (texte);
}

juce::Rectangle<float> FacadeTactivane::zoneAccordMot (bool standard) const
{
    float x = boite ("pr.repond").getX() + largeurAccord ("TUNING" + middot);
    const auto nom = accordageNom.isNotEmpty() ? accordageNom : juce::String ("SCALE");
    float w = largeurAccord (nom);
    if (standard)
    {
        x += w + largeurAccord (middot);
        w = largeurAccord ("STANDARD");
    }
    return { x - 3.0f, 294.0f, w + 6.0f, 20.0f };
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

    dessinerMarque (g);
    const auto logo = boite ("pr.logo");
    g.setColour (C::blanc);
    g.setFont (avecEspace (police (12.0f, true), 0.12f));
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
    dessinerAffiche (g);
    RegleTactivane::dessiner (g, boite ("pr.regle"), 36, jeu.hauteurs);
    dessinerJauges (g);
    dessinerMacros (g);
    dessinerPied (g);
}

void FacadeTactivane::dessinerMarque (juce::Graphics& g) const
{
    static const juce::Path anneau = juce::Drawable::parseSVGPath (
        "M0.6 16A15.4 15.4 0 1 0 31.4 16A15.4 15.4 0 1 0 0.6 16ZM2.8 16A13.2 13.2 0 1 1 29.2 16A13.2 13.2 0 1 1 2.8 16Z");
    static const juce::Path vague = []
    {
        juce::Path p;
        const auto r = rubanVague();
        for (const float dx : { -9.0f, 0.0f, 9.0f })
            p.addPath (r, juce::AffineTransform::translation (dx, 0.0f));
        return p;
    }();
    static const juce::Path axe = []
    {
        juce::Path p;
        for (float x = -4.0f; x <= 36.0f; x += 0.25f)
        {
            const float y = 16.0f - 2.3f * std::cos ((x - 9.25f) * juce::MathConstants<float>::twoPi / 9.0f);
            if (x == -4.0f) p.startNewSubPath (x, y); else p.lineTo (x, y);
        }
        return p;
    }();

    const auto r = boite ("pr.icone");
    if (r.isEmpty())
        return;
    const float lvl = juce::jlimit (0.0f, 1.0f, 1.6f * niveau);
    const float s = juce::jmin (r.getWidth() / 32.0f, r.getHeight() / 32.0f);
    const auto t = juce::AffineTransform::scale (s).translated ((r.getWidth() - 32.0f * s) / 2.0f + r.getX(),
                                                                (r.getHeight() - 32.0f * s) / 2.0f + r.getY());
    const float u = r.getWidth() / 32.0f;
    const auto tDecale = juce::AffineTransform::translation (4.5f * juce::jlimit (-1.0f, 1.0f, inclinaison), 0.0f).followedBy (t);
    juce::Path disque;
    disque.addEllipse (5.6f, 5.6f, 20.8f, 20.8f);
    disque.applyTransform (t);

    if (lvl > 0.01f)
    {
        g.setColour (C::toucher.withAlpha (0.18f * lvl));
        g.drawEllipse (r.reduced (0.6f * u), 2.6f * u);
    }
    g.setColour (C::texteVif.withAlpha (0.8f + 0.2f * lvl));
    g.fillPath (anneau, t);

    juce::Graphics::ScopedSaveState etat (g);
    g.reduceClipRegion (disque);
    if (lvl > 0.01f)
    {
        const std::pair<float, float> traits[] = { { 9.7f, 0.07f }, { 7.3f, 0.13f }, { 5.5f, 0.22f } };
        for (const auto& [largeurTrait, alpha] : traits)
        {
            g.setColour (C::toucher.withAlpha (alpha * lvl));
            g.strokePath (axe, juce::PathStrokeType (largeurTrait * u, juce::PathStrokeType::curved, juce::PathStrokeType::rounded), tDecale);
        }
    }
    g.setColour (C::toucher.withAlpha (0.78f + 0.22f * lvl).interpolatedWith (C::texteVif, 0.45f * lvl));
    g.fillPath (vague, tDecale);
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

void FacadeTactivane::dessinerAffiche (juce::Graphics& g)
{
    const auto p = boite ("pr.affiche");
    const bool courant = fichierCourant() != juce::File();
    {
        juce::Graphics::ScopedSaveState etat (g);
        juce::Path coins;
        coins.addRoundedRectangle (p, 6.0f);
        g.reduceClipRegion (coins);
        g.setColour (C::fond);
        g.fillRect (p);
        if (affiche.isValid())
        {
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            g.setOpacity (1.0f);
            g.drawImageTransformed (affiche, juce::AffineTransform::scale (p.getWidth() / (float) affiche.getWidth(),
                                                                           p.getHeight() / (float) affiche.getHeight())
                                                 .translated (p.getX(), p.getY()));
        }
        else if (courant)
        {
            g.setGradientFill (juce::ColourGradient (C::toucher.withAlpha ((juce::uint8) 0x33), p.getX() + 0.75f * p.getWidth(), p.getCentreY(),
                                                     C::toucher.withAlpha ((juce::uint8) 0), p.getX() + 0.35f * p.getWidth(), p.getCentreY(), true));
            g.fillRect (p);
        }
        juce::ColourGradient gauche (C::fond, p.getX(), 0.0f, C::fond.withAlpha ((juce::uint8) 0), p.getX() + 0.74f * p.getWidth(), 0.0f, false);
        gauche.addColour (15.0 / 37.0, C::fond.withAlpha ((juce::uint8) 0xf0));
        gauche.addColour (26.0 / 37.0, C::fond.withAlpha ((juce::uint8) 0x8c));
        g.setGradientFill (gauche);
        g.fillRect (p);
        const juce::Rectangle<float> bas (p.getX(), p.getY() + 0.6f * p.getHeight(), p.getWidth(), 0.4f * p.getHeight());
        g.setGradientFill (juce::ColourGradient (C::fond.withAlpha ((juce::uint8) 0), 0.0f, bas.getY(),
                                                 C::fond.withAlpha ((juce::uint8) 0xb2), 0.0f, p.getBottom(), false));
        g.fillRect (bas);
    }
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
    g.drawRoundedRectangle (p.reduced (0.5f), 5.5f, 1.0f);

    const auto t = boite ("pr.titre");
    g.setFont (avecEspace (police (9.5f, true), 0.08f));
    g.setColour (C::texteDoux);
    texteSurBase (g, fiche.ligneTags.isNotEmpty() ? fiche.ligneTags : fiche.pack.toUpperCase(), t.getX() + 300.0f,
                  t.getY() + 14.0f, juce::Justification::centredLeft);
    g.setFont (police (26.0f, true));
    g.setColour (C::texteVif);
    texteSurBase (g, nomDuSon(), t.getX() + 300.0f, t.getBottom() - 8.0f, juce::Justification::centredLeft);
    if (fiche.description.isNotEmpty())
    {
        g.setFont (police (10.5f, false));
        g.setColour (C::texteVif.withAlpha ((juce::uint8) 0xc7));
        g.drawFittedText (fiche.description, boite ("pr.description").toNearestInt(), juce::Justification::topLeft, 3, 1.0f);
    }
    if (! courant)
    {
        // What to do on an empty start, or the last drop's message.
        const auto d = boite ("pr.description");
        g.setFont (police (12.0f, false));
        g.setColour (C::texteVif.withAlpha ((juce::uint8) 0xd8));
        g.drawFittedText (avisAccueil(), juce::Rectangle<float> (d.getX(), d.getY(), p.getWidth() - 48.0f, 96.0f).toNearestInt(),
                          juce::Justification::topLeft, 5, 1.0f);
        return;
    }

    const auto q = boite ("pr.repond");
    g.setFont (avecEspace (police (9.5f, true), 0.08f));
    g.setColour (C::texteDoux);
    texteSurBase (g, "RESPONDS TO", q.getX() + 300.0f, q.getBottom() - 2.0f, juce::Justification::centredLeft);
    const auto c = boite ("pr.pastilles");
    const char* const noms[] = { "PRESS", "GLIDE", "TIMBRE" };
    const bool allumes[] = { fiche.repondPression, fiche.repondPitchbend, fiche.repondCc74 };
    for (int k = 0; k < 3; ++k)
    {
        const float cx = c.getX() + 70.0f * (float) k;
        const juce::Rectangle<float> puce (cx, c.getY(), 64.0f, c.getHeight());
        g.setColour (C::fond.withAlpha ((juce::uint8) 0x8c));
        g.fillRoundedRectangle (puce, c.getHeight() / 2.0f);
        if (allumes[k])
        {
            g.setColour (C::toucher.withAlpha ((juce::uint8) 0x1a));
            g.fillRoundedRectangle (puce, c.getHeight() / 2.0f);
        }
        const auto couleur = allumes[k] ? C::toucher : C::texteEteint;
        g.setColour (couleur);
        g.drawRoundedRectangle (cx + 0.5f, c.getY() + 0.5f, 63.0f, c.getHeight() - 1.0f, c.getHeight() / 2.0f - 0.5f, 1.2f);
        g.setFont (police (9.5f, true));
        texteSurBase (g, noms[k], cx + 32.0f, c.getY() + c.getHeight() / 2.0f + 3.5f, juce::Justification::centred);
    }

    if (accordageAudible)
    {
        g.setFont (avecEspace (police (9.5f, false), 0.06f));
        float x = q.getX();
        const auto morceau = [&] (const juce::String& texte, juce::Colour couleur)
        {
            g.setColour (couleur);
            texteSurBase (g, texte, x + 300.0f, 308.0f, juce::Justification::centredLeft);
            x += largeurAccord (texte);
        };
        morceau ("TUNING", C::texteDoux);
        morceau (middot, C::texteEteint);
        morceau (accordageNom.isNotEmpty() ? accordageNom : juce::String ("SCALE"), accordageActif ? C::texteDoux : C::texteEteint);
        morceau (middot, C::texteEteint);
        morceau ("STANDARD", accordageActif ? C::texteEteint : C::texteDoux);
    }
    dessinerDemos (g, q);
}

void FacadeTactivane::dessinerDemos (juce::Graphics& g, juce::Rectangle<float>)
{
    const int n = fiche.prises.size();
    if (n == 0)
        return;
    g.setColour (juce::Colour (0xff2c3b47));
    g.fillRect (boite ("pr.filetDemos"));
    const auto e = boite ("pr.ecoute");
    g.setFont (avecEspace (police (9.5f, true), 0.08f));
    g.setColour (C::texteDoux);
    texteSurBase (g, "LISTEN", e.getX() + 300.0f, e.getBottom() - 2.0f, juce::Justification::centredLeft);

    const int k = priseEnCours();
    const auto& lecteur = processeur.demoPlayer;
    const double tempo = juce::jmax (20.0, (double) lecteur.bpm.load());
    const double position = lecteur.lastStart.load() * 60.0 / tempo;
    const double longueur = lecteur.length * 60.0 / tempo;
    if (k >= 0)
    {
        g.setColour (C::texteVif);
        g.setFont (chiffres (10.0f, false));
        texteSurBase (g, FicheSon::minutesSecondes (position) + " / " + FicheSon::minutesSecondes (longueur),
                      e.getRight() - 300.0f, e.getBottom() - 2.0f, juce::Justification::centredRight);
    }
    const auto d = boite ("pr.demos");
    for (int j = 0; j < n; ++j)
    {
        const float xj = d.getX() + 46.0f * (float) j, cy = d.getCentreY();
        const juce::Rectangle<float> bouton (xj, d.getY(), 40.0f, d.getHeight());
        g.setColour (C::fond.withAlpha ((juce::uint8) 0x8c));
        g.fillRoundedRectangle (bouton, d.getHeight() / 2.0f);
        if (j == k)
        {
            g.setColour (C::toucher.withAlpha ((juce::uint8) 0x1a));
            g.fillRoundedRectangle (bouton, d.getHeight() / 2.0f);
            const double p = longueur > 0.0 ? juce::jlimit (0.0, 1.0, position / longueur) : 0.0;
            juce::Graphics::ScopedSaveState etat (g);
            juce::Path forme;
            forme.addRoundedRectangle (bouton, d.getHeight() / 2.0f);
            g.reduceClipRegion (forme);
            g.setColour (C::toucher.withAlpha ((juce::uint8) 0x3d));
            g.fillRect (bouton.withWidth (40.0f * (float) p));
        }
        g.setColour (j == k ? C::toucher : C::texteDoux);
        g.drawRoundedRectangle (xj + 0.6f, d.getY() + 0.6f, 38.8f, d.getHeight() - 1.2f, d.getHeight() / 2.0f - 0.6f, 1.2f);
        if (j == k)
        {
            g.setColour (C::toucher);
            g.fillRect (xj + 9.5f, cy - 3.5f, 7.0f, 7.0f);
        }
        else
        {
            juce::Path triangle;
            triangle.addTriangle (xj + 10.0f, cy - 4.0f, xj + 10.0f, cy + 4.0f, xj + 17.0f, cy);
            g.setColour (C::texteVif);
            g.fillPath (triangle);
        }
        g.setColour (C::texteVif);
        g.setFont (police (9.5f, true));
        texteSurBase (g, juce::String (j + 1), xj + 27.0f, cy + 3.5f, juce::Justification::centred);
    }
}

void FacadeTactivane::dessinerJauges (juce::Graphics& g) const
{
    static const char* const noms[] = { "PRESS", "GLIDE", "TIMBRE" };
    const float valeurs[] = { jaugePression, jaugeBend, jaugeSlide };
    for (int j = 0; j < 3; ++j)
    {
        const auto r = boite ("pr.jauge" + juce::String (j + 1));
        if (r.isEmpty())
            continue;
        g.setFont (avecEspace (police (9.5f, true), 0.06f));
        g.setColour (C::texteDoux);
        texteSurBase (g, noms[j], r.getX() + 300.0f, r.getY() + 9.0f, juce::Justification::centredLeft);
        const float v = valeurs[j];
        juce::String texte = tiret;
        if (noteTenue)
            texte = j == 1 ? (v >= 0.0f ? "+" : "") + juce::String (v, 2) + " st" : juce::String (v, 2);
        g.setFont (chiffres (10.5f, noteTenue));
        g.setColour (noteTenue ? C::texteVif : C::texteEteint);
        texteSurBase (g, texte, r.getRight() - 300.0f, r.getY() + 9.0f, juce::Justification::centredRight);
        g.setColour (C::piste);
        g.fillRoundedRectangle (r.getX(), r.getY() + 15.0f, r.getWidth(), 4.0f, 2.0f);
        const float m = r.getCentreX();
        if (j == 1)
        {
            g.setColour (C::trait.brighter (0.6f));
            g.fillRect (m - 0.5f, r.getY() + 13.0f, 1.0f, 8.0f);
        }
        if (! noteTenue)
            continue;
        g.setColour (C::toucher);
        if (j == 1)
        {
            const float fin = m + juce::jlimit (-1.0f, 1.0f, v / 2.0f) * r.getWidth() / 2.0f;
            g.fillRoundedRectangle (juce::jmin (m, fin), r.getY() + 15.0f, std::abs (fin - m), 4.0f, 2.0f);
        }
        else
            g.fillRoundedRectangle (r.getX(), r.getY() + 15.0f, juce::jlimit (0.0f, 1.0f, v) * r.getWidth(), 4.0f, 2.0f);
    }
}

void FacadeTactivane::dessinerMacros (juce::Graphics& g)
{
    const auto f = boite ("pr.filet"), s = boite ("pr.section");
    g.setColour (C::trait);
    g.fillRect (f.getX(), f.getY(), s.getX() - 12.0f - f.getX(), 1.0f);
    g.fillRect (s.getRight() + 12.0f, f.getY(), f.getRight() - s.getRight() - 12.0f, 1.0f);
    g.setFont (avecEspace (police (9.5f, true), 0.08f));
    g.setColour (C::texteDoux);
    texteSurBase (g, "MACROS", s.getCentreX(), s.getBottom(), juce::Justification::centred);

    bool uneBranchee = false;
    for (int i = 0; i < (int) potards.size(); ++i)
    {
        const auto k = cadrePotard (i);
        const bool branchee = macroBranchee (i);
        uneBranchee = uneBranchee || branchee;
        g.setFont (police (11.0f, false));
        g.setColour (branchee ? C::texteDoux : C::texteEteint);
        texteSurBase (g, nomsPotards[(size_t) i].isNotEmpty() ? nomsPotards[(size_t) i] : nomDuPotard (i),
                      k.getCentreX(), k.getBottom() + 25.0f, juce::Justification::centred);
        g.setFont (chiffres (10.5f, branchee));
        g.setColour (branchee ? C::texteVif : C::texteEteint);
        texteSurBase (g, branchee ? textesPotards[(size_t) i] : tiret, k.getCentreX(), k.getBottom() + 42.2f,
                      juce::Justification::centred);
    }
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

//==============================================================================
void FacadeTactivane::LookPotard::arc (juce::Graphics& g, juce::Point<float> c, float epaisseur, float de, float a, juce::Colour couleur)
{
    juce::Path p;
    p.addCentredArc (c.x, c.y, 32.3f, 32.3f, 0.0f, de, a, true);
    g.setColour (couleur);
    g.strokePath (p, juce::PathStrokeType (epaisseur, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void FacadeTactivane::LookPotard::drawRotarySlider (juce::Graphics& g, int x, int y, int w, int h, float position,
                                                    float debut, float fin, juce::Slider& s)
{
    const juce::Point<float> c ((float) x + (float) w / 2.0f, (float) y + (float) h / 2.0f);
    const bool eteint = (bool) s.getProperties()["eteint"];
    const float a = debut + position * (fin - debut);
    arc (g, c, 3.4f, debut, fin, C::piste);
    if (! eteint && position > 0.001f)
    {
        arc (g, c, 5.4f, debut, a, C::texteVif.withAlpha ((juce::uint8) 0x1a));
        arc (g, c, 3.4f, debut, a, C::texteVif);
    }
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x40));
    g.fillEllipse (c.x - 28.0f, c.y - 28.0f, 56.0f, 56.0f);
    g.setGradientFill (juce::ColourGradient (C::degradeHaut, c.x, c.y - 24.0f, C::degradeBas, c.x + 26.0f, c.y, false));
    g.fillEllipse (c.x - 26.0f, c.y - 26.0f, 52.0f, 52.0f);
    g.setColour (C::trait);
    g.drawEllipse (c.x - 25.5f, c.y - 25.5f, 51.0f, 51.0f, 1.0f);
    if (eteint)
        return;
    const auto point = [&] (float r) { return juce::Point<float> (c.x + r * std::sin (a), c.y - r * std::cos (a)); };
    juce::Path aiguille;
    aiguille.startNewSubPath (point (1.77f));
    aiguille.lineTo (point (22.79f));
    g.setColour (C::texteVif);
    g.strokePath (aiguille, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
