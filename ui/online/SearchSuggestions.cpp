/*
 * Draws the browser's search dropdown row by row and turns a click on a row into a filter change,
 * a load or an install request. Painting and clicking are tied together by `zones`: each paint
 * refills it with one rectangle per entry, in the order of `entrees`, and the click handler uses
 * the index of the rectangle hit to find the entry. The results of a click go straight into the
 * browser's filters and search field.
 */
#include "ui/online/SearchSuggestions.h"
#include "online/SonsDuSite.h"
#include "ui/online/BrowserKit.h"
#include "ui/online/BrowserPlayerStrip.h"
#include "ui/online/NavigateurTactivane.h"

using C = BrowserKit::C;
using K = BrowserKit;

SearchSuggestions::SearchSuggestions (NavigateurTactivane& n) : nav (n)
{
    setName ("suggestions");
}

// Must agree with the steps of paint(). Two filters and three sounds give 28 * 2 + 38 = 94 plus 28
// * 3 + 30 = 114, so 208: paint() ends its last row at 202 and 6 px stay free below.
int SearchSuggestions::hauteur() const
{
    int f = 0, s = 0;
    for (const auto& e : entrees)
        (e.filtre ? f : s) += 1;
    return (f > 0 ? 28 * f + 38 : 12) + (s > 0 ? 28 * s + 30 : 0);
}

void SearchSuggestions::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x59));
    g.fillRoundedRectangle (0, 4, w, h, 8);
    g.setColour (C::surface());
    g.fillRoundedRectangle (0, 0, w, h, 8);
    g.setColour (C::traitFort());
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, w - 1), juce::jmax (0.0f, h - 1), 7.5f, 1.0f);
    zones.clear();
    float y = 6;
    bool firstFilter = true, firstSound = true;
    for (int i = 0; i < entrees.size(); ++i)
    {
        const auto& e = entrees.getReference (i);
        if (e.filtre && firstFilter)
        {
            K::oeil (g, "Tags", 14, y + 13, C::doux(), true);
            y += 26;
            firstFilter = false;
        }
        if (! e.filtre && firstSound)
        {
            K::oeil (g, "Sounds", 14, y + 17, C::doux(), true);
            y += 30;
            firstSound = false;
        }
        const juce::Rectangle<float> R (6, y, w - 12, 28);
        if (i == 0 && e.filtre)
        {
            g.setColour (C::choisi());
            g.fillRoundedRectangle (R, 5);
        }
        if (e.filtre)
        {
            K::Puce p;
            p.texte = e.libelle;
            p.hauteur = 20;
            p.taillePolice = 11;
            K::dessinerPuce (g, p, 14, y + 4);
        }
        else
        {
            BrowserPlayerStrip::dessinerVignette (nav, g, { 14, y + 3, 22, 22 }, e.libelle, 4);
            g.setFont (K::police (12.0f));
            g.setColour (C::vif());
            g.drawText (e.libelle, juce::Rectangle<float> (46, y, juce::jmax (0.0f, w - 52), 28), juce::Justification::centredLeft, true);
        }
        auto f = K::mono (9.5f);
        f.setExtraKerningFactor (0.08f);
        g.setFont (f);
        g.setColour (C::doux());
        g.drawText (e.detail, juce::Rectangle<float> (6, y, juce::jmax (0.0f, w - 20), 28), juce::Justification::centredRight, false);
        zones.push_back (R);
        y += 28;
    }
}

void SearchSuggestions::mouseDown (const juce::MouseEvent& ev)
{
    // `zones` dates from the last paint, so the entries may have changed in number since; both
    // bounds are checked.
    for (size_t i = 0; i < zones.size() && (int) i < entrees.size(); ++i)
    {
        if (! zones[i].contains (ev.position))
            continue;
        const auto e = entrees[(int) i];
        setVisible (false);
        auto& f = nav.filtres;
        if (e.filtre)
        {
            // Set without a change message, so the filter's own text is cleared by hand below and
            // filtrer() runs once, after the whole change.
            nav.champRecherche.setText ({}, false);
            f.texte.clear();
            if (e.genre == 0)
            {
                // A group replaces the previous one, and the instruments chosen under that one go
                // with it.
                f.groupes.clear();
                f.instruments.clear();
                f.groupes.add (e.valeur);
            }
            else if (e.genre == 1)
            {
                // An instrument also selects the first group that lists it, in place of the
                // current group.
                for (const auto& g : ClassementSons::groupes())
                    if (g.instruments.contains (e.valeur))
                    {
                        f.groupes = { g.cle };
                        break;
                    }
                f.instruments.addIfNotAlreadyThere (e.valeur);
            }
            else
                f.liste (e.genre).addIfNotAlreadyThere (e.valeur);
            nav.filtrer();
        }
        else if (const auto* s = nav.trouver (e.valeur))
        {
            // A copy, so that the calls below do not depend on a pointer into the browser's data.
            // The filters and the search text stay as they are.
            const auto son = *s;
            if (son.installe)
                nav.chargerSon (son);
            else if (son.duSite)
                nav.askInstall (son);
        }
        return;
    }
}
