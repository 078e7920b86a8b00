/*
 * Paints the browser's upper bands at fixed heights and, in the same pass, registers click areas
 * through nav.cible(). The click handlers run after painting has returned, so they capture the
 * browser's address and copies of loop values, not references to locals. They change the shared
 * filter, sort order or tag sheet and then have the browser filter, rebuild or repaint itself.
 * Widths measured with BrowserKit place both the labels and their click areas, so a change to a
 * font or a gap has to be made in the measurement and the drawing alike.
 */
#include "ui/online/BrowserHeader.h"
#include "ui/kit/MenuSeam.h"
#include "online/ClientSite.h"
#include "online/SonsDuSite.h"
#include "ui/online/BrowserKit.h"
#include "ui/online/NavigateurTactivane.h"
#include "ui/kit/Utf8.h"

using C = BrowserKit::C;
using K = BrowserKit;

namespace
{
/** What the browser says when no catalogue address is set. */
const char* noCatalogueText()
{
    return "The online catalogue is optional: no address is set.";
}

/** The last read found no catalogue address. */
bool withoutCatalogue (const NavigateurTactivane& nav)
{
    // Both tests count: state 2 also covers a catalogue that could not be reached, for which a
    // "Retry" is offered.
    return nav.catalogue.etat() == 2 && nav.catalogue.raisonLecture() == ClientSite::noRootReason;
}
} // namespace

void BrowserHeader::dessinerTete (NavigateurTactivane& nav, juce::Graphics& g)
{
    const auto gras = K::police (12.0f, true);
    const auto retour = utf8 ("\xe2\x80\xb9 Back");
    const float b = K::largeur (gras, retour);
    g.setFont (gras);
    g.setColour (C::doux());
    g.drawText (retour, juce::Rectangle<float> (24, 18, b + 2, 30), juce::Justification::centredLeft, false);
    nav.cible ({ 20, 18, b + 8, 30 }, [n = &nav] (const juce::MouseEvent&) { n->fermerTout(); });

    const auto z = nav.zoneRecherche();
    g.setColour (C::surface());
    g.fillRoundedRectangle (z, 15);
    g.setColour (C::doux());
    const juce::Point<float> c (z.getX() + 19.5f, z.getCentreY() - 1);
    g.drawEllipse (c.x - 4.6f, c.y - 4.6f, 9.2f, 9.2f, 1.4f);
    g.drawLine (c.x + 3.5f, c.y + 3.5f, c.x + 6.5f, c.y + 6.5f, 1.4f);

    // The tabs are laid out from the left, so largeurSource() has to agree with the widths and
    // gaps added up in this loop for the row to end at the right margin.
    float x = (float) nav.getWidth() - 24 - nav.largeurSource();
    const char* onglets[] = { "All", "Installed", "Cloud" };
    for (int i = 0; i < 3; ++i)
    {
        // Measured in bold even for a tab drawn plain, so the tabs keep their places when the
        // choice moves.
        const float w = K::largeur (gras, onglets[i]);
        // The last tab gets 14 more for its arrow, which fills the final 12 and leaves 2 after the
        // label.
        const float extra = i == 2 ? 14.0f : 0.0f;
        g.setFont (K::police (12.0f, i == nav.filtres.source));
        g.setColour (i == nav.filtres.source ? C::vif() : C::doux());
        g.drawText (onglets[i], juce::Rectangle<float> (x, 18, w + extra, 30), juce::Justification::centredLeft, false);
        if (i == 2)
        {
            g.setFont (K::police (10.0f));
            g.setColour (C::eteint());
            g.drawText (utf8 ("\xe2\x86\x97"), juce::Rectangle<float> (x + w + extra - 12, 18, 12, 30), juce::Justification::centredLeft, false);
        }
        // The area reaches 4 past the label on both sides; with tabs 16 apart, 8 stay free between
        // neighbours.
        nav.cible ({ x - 4, 18, w + extra + 8, 30 }, [n = &nav, i] (const juce::MouseEvent&)
        {
            n->filtres.source = i;
            n->filtrer();
        });
        x += w + extra + 16;
    }
}

void BrowserHeader::reessayer (NavigateurTactivane& nav)
{
    nav.catalogue.reessayer();
    nav.actualiser();
}

// Stands in the Cloud tab's body with one of three sentences: no address, still connecting, or a
// failed read with its reason. The button appears for the last case alone, since a retry cannot
// supply an address and a first read is already under way.
void BrowserHeader::dessinerCloudInjoignable (NavigateurTactivane& nav, juce::Graphics& g)
{
    const float W = (float) nav.getWidth(), H = (float) nav.getHeight();
    // The centre of the rectangle the web page would fill. A browser of 900 by 600 gives cx = 24 +
    // 426 = 450 and cy = 62 + 261 = 323.
    const float cy = 62 + (H - 78) / 2, cx = 24 + (W - 48) / 2;
    const int e = nav.catalogue.etat();
    const bool noAddress = withoutCatalogue (nav);
    auto texte = noAddress ? juce::String (noCatalogueText())
               : e == 0 ? juce::String ("Connecting to the cloud...") : juce::String ("The cloud can't be reached right now.");
    if (! noAddress && e != 0 && nav.catalogue.raisonLecture().isNotEmpty())
        texte << " (" << nav.catalogue.raisonLecture() << ")";
    g.setFont (K::police (12.0f));
    g.setColour (C::doux());
    g.drawText (texte, juce::Rectangle<float> (24, cy - 28, W - 48, 20), juce::Justification::centred, true);
    if (e != 0 && ! noAddress)
    {
        const juce::Rectangle<float> r (cx - 32, cy + 4, 64, 24);
        K::dessinerBouton (g, r, "Retry", false);
        nav.cible (r, [n = &nav] (const juce::MouseEvent&) { reessayer (*n); });
    }
}

// Draws "All" and one chip for a group that has at least one sound, spread over the full width.
// Groups are tested against all the sheets, not the filtered rows, so chips do not vanish while
// the user narrows the list.
void BrowserHeader::dessinerOnglets (NavigateurTactivane& nav, juce::Graphics& g)
{
    struct Puce
    {
        juce::String libelle, cle;
    };
    juce::Array<Puce> puces;
    puces.add ({ "All", {} });
    for (const auto& gr : ClassementSons::groupes())
        for (const auto& f : nav.fiches)
            if (ClassementSons::dansGroupe (f, gr))
            {
                puces.add ({ gr.libelle, gr.cle });
                // One matching sound is enough; going on would add the same chip again.
                break;
            }
    float total = 0;
    for (const auto& p : puces)
        total += K::largeur (K::police (11.5f, true), p.libelle);
    const int n = puces.size();
    // The free width is shared between the chips: 900 wide with five chips totalling 452 gives
    // (900 - 48 - 452) / 4 = 100. With "All" alone there is no gap, and the test avoids a division
    // by zero.
    const float gap = n > 1 ? ((float) nav.getWidth() - 48 - total) / (float) (n - 1) : 0.0f;
    float x = 24;
    for (const auto& p : puces)
    {
        const float w = K::largeur (K::police (11.5f, true), p.libelle);
        // "All" has an empty key and counts as chosen when no group is set.
        const bool choisie = p.cle.isEmpty() ? nav.filtres.groupes.isEmpty() : nav.filtres.groupes.contains (p.cle);
        auto couleur = C::doux();
        if (choisie)
            couleur = C::vif();
        else if (p.cle.isNotEmpty())
        {
            // Tries the filter a click on this chip would produce: same text, source and other
            // tags, this group alone, no instruments. If no sound passes, the chip is dimmed but
            // stays clickable. The trial must change the same fields as the click handler below.
            auto essai = nav.filtres;
            essai.groupes = { p.cle };
            essai.instruments.clear();
            bool one = false;
            for (const auto& f : nav.fiches)
                if ((one = ClassementSons::passe (f, essai)))
                    break;
            couleur = one ? C::doux() : C::eteint();
        }
        g.setFont (K::police (11.5f, choisie));
        g.setColour (couleur);
        g.drawText (p.libelle, juce::Rectangle<float> (x, 66, w, 18), juce::Justification::centredLeft, false);
        if (choisie)
        {
            g.setColour (C::vif());
            g.fillRoundedRectangle (x, 88, w, 2, 1);
        }
        // Half a gap is added on both sides, so neighbouring areas meet and the row has no dead
        // space between chips.
        nav.cible ({ x - gap / 2, 66, w + gap, 26 }, [n = &nav, cle = p.cle] (const juce::MouseEvent&)
        {
            // A click on the chosen group clears it, which leads back to "All"; a click on "All"
            // does the same.
            if (cle.isNotEmpty() && ! n->filtres.groupes.contains (cle))
                n->filtres.groupes = { cle };
            else
                n->filtres.groupes.clear();
            n->filtres.instruments.clear();
            n->filtrer();
        });
        x += w + gap;
    }
}

// Measures with the font already set on `g`, so the caller must set font and colour first. The
// two-line box starts 5 higher and is 28 tall: a zone from 94 to 112 becomes 89 to 117. The
// minimum scale of 1.0 keeps the letters from being squeezed.
void BrowserHeader::drawStatusLine (juce::Graphics& g, const juce::String& texte, juce::Rectangle<float> zone)
{
    // One line where it fits; else two, between the group chips' underline and the card, so that
    // a long sentence is read whole.
    if (K::largeur (g.getCurrentFont(), texte) <= zone.getWidth())
        g.drawText (texte, zone, juce::Justification::centredRight, false);
    else
        g.drawFittedText (texte, zone.withTop (zone.getY() - 5).withHeight (28).toNearestInt(), juce::Justification::centredRight, 2, 1.0f);
}

void BrowserHeader::dessinerEtatCloud (NavigateurTactivane& nav, juce::Graphics& g)
{
    const float W = (float) nav.getWidth();
    const juce::Rectangle<float> zone (352, 94, W - 376, 18);
    const auto statut = nav.catalogue.statut();
    const auto echec = nav.failureText();
    // The first text that is not empty wins: the favourite's error, then the failure, then the
    // catalogue's status, then its notice.
    const auto t = nav.favouriteError.isNotEmpty() ? nav.favouriteError : echec.isNotEmpty() ? echec
                 : statut.isNotEmpty() ? statut : nav.catalogue.avis();
    const int e = nav.catalogue.etat();
    g.setFont (K::police (11.0f));
    if (withoutCatalogue (nav) && nav.favouriteError.isEmpty())
    {
        // Nothing to retry: the sounds on this computer are the whole list.
        g.setColour (C::doux());
        drawStatusLine (g, noCatalogueText(), zone);
        return;
    }
    // The "Retry" form below is kept for a failed read with no more specific error to show;
    // otherwise the chosen text, if there is one, takes the whole line.
    if (e != 2 || echec.isNotEmpty() || nav.favouriteError.isNotEmpty())
    {
        if (t.isNotEmpty())
        {
            g.setColour (C::doux());
            drawStatusLine (g, t, zone);
        }
        return;
    }
    const float r = K::largeur (K::police (11.0f), "Retry");
    // Puts the word's right edge at W - 24. With W = 900 and r = 28, it starts at 848.
    const float x = 352 + (W - 376) - r;
    g.setColour (C::vif());
    g.drawText ("Retry", juce::Rectangle<float> (x, 94, r + 1, 18), juce::Justification::centredRight, false);
    g.fillRect (x, 109.0f, r + 1, 1.0f);
    nav.cible ({ x - 4, 90, r + 9, 26 }, [n = &nav] (const juce::MouseEvent&) { reessayer (*n); });
    auto sentence = juce::String ("The cloud can't be reached right now.");
    if (nav.catalogue.raisonLecture().isNotEmpty())
        sentence << " (" << nav.catalogue.raisonLecture() << ")";
    g.setColour (C::doux());
    // The sentence gives up the word's width and a gap of 10: for the same numbers it is 486 wide
    // and ends at 838. In a narrow browser the width stops at zero.
    drawStatusLine (g, sentence, zone.withWidth (juce::jmax (0.0f, (W - 376) - 10 - r)));
}

// Lays the title out from the left, but the sort label and the "Tags" button from the right edge
// at 328, so those two shift left as the sort label gets longer.
void BrowserHeader::dessinerTitre (NavigateurTactivane& nav, juce::Graphics& g)
{
    juce::String titre = "All sounds";
    // The title follows the first chosen group; a key found in no group leaves "All sounds".
    if (! nav.filtres.groupes.isEmpty())
        for (const auto& gr : ClassementSons::groupes())
            if (gr.cle == nav.filtres.groupes[0])
                titre = gr.libelle;
    const auto ft = K::police (20.0f, true);
    const float tw = K::largeur (ft, titre);
    g.setFont (ft);
    g.setColour (C::vif());
    g.drawText (titre, juce::Rectangle<float> (24, 114, tw + 4, 26), juce::Justification::centredLeft, false);
    auto fm = K::mono (10.0f);
    fm.setExtraKerningFactor (0.08f);
    g.setFont (fm);
    g.setColour (C::doux());
    // The count is that of the rows listed after filtering, not of the whole catalogue.
    g.drawText (juce::String (nav.lignes.size()), juce::Rectangle<float> (24 + tw + 12, 120, 40, 18), juce::Justification::centredLeft, false);

    const auto sort_ = utf8 (nav.tri == 0 ? "A\xe2\x80\x93Z \xe2\x96\xbe" : nav.tri == 2 ? "Rating \xe2\x96\xbe" : "Favorites \xe2\x96\xbe");
    const auto fs = K::police (11.0f, true);
    const float sw = K::largeur (fs, sort_);
    const juce::Rectangle<float> rt (328 - sw, 114, sw + 2, 26);
    g.setFont (fs);
    g.setColour (C::vif());
    g.drawText (sort_, rt, juce::Justification::centredLeft, false);
    nav.cible (rt, [n = &nav, rt] (const juce::MouseEvent&) { menuTri (*n, rt); });

    // Groups are left out of the badge's count, as the chips above already show them.
    const int k = nav.filtres.instruments.size() + nav.filtres.styles.size() + nav.filtres.caracteres.size();
    const float tw2 = K::largeur (fs, "Tags");
    const float bw = k == 0 ? K::largeur (K::police (11.0f), utf8 ("\xe2\x96\xbe")) : K::largeur (K::mono (9.5f), juce::String (k)) + 10;
    const float bwid = tw2 + 24 + 6 + bw;
    // The button ends 18 before the sort label. With sw = 40 the label starts at 288 and the
    // button ends at 270.
    const float bx = (328 - sw) - 18 - bwid;
    g.setColour (nav.feuille.isVisible() ? C::choisi() : C::fond());
    g.fillRoundedRectangle (bx, 114, bwid, 26, 13);
    g.setColour (C::traitFort());
    g.drawRoundedRectangle (bx + 0.5f, 114.5f, juce::jmax (0.0f, bwid - 1), 25, 12.5f, 1.0f);
    g.setFont (fs);
    g.setColour (C::vif());
    g.drawText ("Tags", juce::Rectangle<float> (bx + 12, 114, tw2 + 2, 26), juce::Justification::centredLeft, false);
    const juce::Rectangle<float> badge (bx + 12 + tw2 + 6, 120, bw, 14);
    if (k == 0)
    {
        g.setFont (K::police (11.0f));
        g.drawText (utf8 ("\xe2\x96\xbe"), badge, juce::Justification::centred, false);
    }
    else
    {
        // The badge is filled with the colour still set from the word "Tags"; its number then
        // needs the background colour to be readable.
        g.fillRoundedRectangle (badge, 7);
        g.setFont (K::mono (9.5f));
        g.setColour (C::fond());
        g.drawText (juce::String (k), badge, juce::Justification::centred, false);
    }
    nav.cible ({ bx, 114, bwid, 26 }, [n = &nav] (const juce::MouseEvent&) { openTagSheet (*n); });
}

// Closes a visible sheet, else opens it. The suggestions are hidden first so they do not lie over
// it, and the sheet is adjusted before it shows.
void BrowserHeader::openTagSheet (NavigateurTactivane& nav)
{
    if (nav.feuille.isVisible())
    {
        nav.feuille.setVisible (false);
        nav.voile.setVisible (false);
        nav.repaint();
        return;
    }
    nav.suggestions.setVisible (false);
    nav.feuille.ajuster();
    nav.voile.setVisible (true);
    nav.feuille.setVisible (true);
    // Raised after the veil is shown, so that the sheet lies above it; false leaves the keyboard
    // focus alone.
    nav.feuille.toFront (false);
    nav.repaint();
}

void BrowserHeader::menuTri (NavigateurTactivane& nav, juce::Rectangle<float> r)
{
    // Item ids are the sort order plus one, because a menu dismissed without a choice returns 0.
    juce::PopupMenu m;
    m.addItem (1, utf8 ("A\xe2\x80\x93Z"), true, nav.tri == 0);
    m.addItem (2, "Favorites first", true, nav.tri == 1);
    m.addItem (3, "Rating, highest first", true, nav.tri == 2);
    MenuSeam::montrer (m, nav.menuOptions (r.toNearestInt()),
                     [safe = juce::Component::SafePointer<NavigateurTactivane> (&nav)] (int menuChoice)
                     {
                         // The answer comes after this method has returned, when the browser may
                         // be gone; the safe pointer is null then.
                         if (safe == nullptr || menuChoice == 0)
                             return;
                         safe->tri = menuChoice - 1;
                         safe->filtrer();
                     });
}
