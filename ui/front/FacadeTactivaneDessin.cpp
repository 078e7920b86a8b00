// The front panel's drawing: everything it shows is painted here, in code, on the design canvas.
#include "ui/front/FacadeTactivane.h"
#include "ui/front/FrontCanvas.h"
#include "ui/style/TactivaneCouleurs.h"
#include <cmath>

using C = TactivaneCouleurs;

//==============================================================================
void FacadeTactivane::paint (juce::Graphics& g)
{
    const auto b = getLocalBounds().toFloat();
    g.setColour (C::fond);
    g.fillRoundedRectangle (b, 12.0f);
    g.setColour (C::trait);
    // A stroke is centred on its path, so the rectangle is inset by half the 1.5 line and the
    // radius drops by the same 0.75, from 12 to 11.25. The outline then stays inside the bounds
    // and follows the filled corners.
    g.drawRoundedRectangle (b.reduced (0.75f), 11.25f, 1.5f);

    const auto bandeau = FrontCanvas::boite ("pr.bandeau");
    g.fillRect (bandeau.getX(), bandeau.getBottom(), bandeau.getWidth(), 1.0f);

    playMeters.dessinerMarque (g);
    headerBand.dessiner (g, (bool) surLogo, sounds.nomDuSon(), estAime());
    const bool courant = sounds.fichierCourant() != juce::File();
    // The poster gets the welcome text only when no sound is current; otherwise the string is
    // empty. The tuning words and takes below need a current sound too.
    poster.dessiner (g, sounds.nomDuSon(), courant, courant ? juce::String() : avisAccueil());
    if (courant)
    {
        tuningSwitch.dessiner (g, FrontCanvas::boite ("pr.repond"));
        demoTakes.dessiner (g);
    }
    playMeters.dessinerRegle (g);
    playMeters.dessinerJauges (g);
    dessinerMacros (g);
    dessinerPied (g);
}

void FacadeTactivane::dessinerMacros (juce::Graphics& g)
{
    const auto f = FrontCanvas::boite ("pr.filet"), s = FrontCanvas::boite ("pr.section");
    g.setColour (C::trait);
    // The rule is drawn in two pieces that stop 12 short of the title box on either side. With a
    // rule from 24 to 744 and a title from 350 to 418, they run from 24 to 338 and from 430 to
    // 744.
    g.fillRect (f.getX(), f.getY(), s.getX() - 12.0f - f.getX(), 1.0f);
    g.fillRect (s.getRight() + 12.0f, f.getY(), f.getRight() - s.getRight() - 12.0f, 1.0f);
    g.setFont (FrontCanvas::police (9.5f, true, 0.08f));
    g.setColour (C::texteDoux);
    FrontCanvas::texteSurBase (g, "MACROS", s.getCentreX(), s.getBottom(), juce::Justification::centred);

    // This call draws the legends and also tells whether a knob is connected. The line below needs
    // a current sound as well, since an empty start already has the welcome text.
    const bool uneBranchee = macroKnobs.dessinerLegendes (g);
    if (! uneBranchee && sounds.fichierCourant() != juce::File())
    {
        g.setFont (FrontCanvas::police (10.5f, false));
        g.setColour (C::texteDoux);
        FrontCanvas::texteSurBase (g, "This sound has no macros.", 384.0f, FrontCanvas::boite ("pr.pied").getY() - 12.0f, juce::Justification::centred);
    }
}

void FacadeTactivane::dessinerPied (juce::Graphics& g) const
{
    const auto b = FrontCanvas::boite ("pr.pied");
    g.setColour (C::surface);
    g.fillRect (b);
    g.setColour (C::trait);
    g.fillRect (b.getX(), b.getY(), b.getWidth(), 1.0f);
    g.setFont (FrontCanvas::police (9.5f, false));
    g.setColour (C::texteEteint.brighter (0.3f));
    const auto e = FrontCanvas::boite ("pr.editeur");
    // texteSurBase centres a box 600 wide on x, so adding 300 makes left-justified text begin at
    // e.getX(). The status below subtracts 300 for the same reason at its right end.
    FrontCanvas::texteSurBase (g, "KESTRUMA", e.getX() + 300.0f, e.getBottom() - 4.0f, juce::Justification::centredLeft);
    // The catalogue service's progress, right-aligned 24 from the footer's right edge.
    const auto statut = catalogue.getSonsDuSite().statut();
    if (statut.isNotEmpty())
        FrontCanvas::texteSurBase (g, statut, b.getRight() - 24.0f - 300.0f, e.getBottom() - 4.0f, juce::Justification::centredRight);
}
