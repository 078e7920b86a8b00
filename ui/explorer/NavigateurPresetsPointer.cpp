// The explorer's layout of the full form's panel, the chip toggles, and the pointer:
// hover ids, clicks on the headers and chips.
#include "ui/explorer/NavigateurPresets.h"
#include "ui/kit/MenuSeam.h"
#include <algorithm>

// The header is laid out before the search field is placed, because the field's bounds come from
// that layout.
void NavigateurPresets::placerA()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    entete.layOut (W, peutEffacer());
    recherche.setBounds (entete.getSearchField());

    const float y0 = H - 150.0f;
    currentSound.layOut (W, H);
    currentSound.placeParts (indexCourant(), compact);

    // Four knobs of 46 pixels stand 62 apart. At a width of 800, x0 is 552, the first knob starts
    // at 536 and the last ends at 768.
    const float k = 46.0f, pas = 62.0f, x0 = W - 16.0f - 4.0f * pas + (pas - k);
    for (int i = 0; i < 4; ++i)
        macroKnobs.knobs[(size_t) i].setBounds (juce::roundToInt (x0 + (float) i * pas - (pas - k)), juce::roundToInt (y0 + 40.0f), (int) k, (int) k);
}

// Opens panel 1, 2 or 3, and 0 closes it. Other values are clamped, and the layout is redone
// because the panel takes or frees space.
void NavigateurPresets::ouvrirPuces (int n)
{
    panneauPuces = juce::jlimit (0, 3, n);
    resized();
    repaint();
}

void NavigateurPresets::basculerPuce (int j)
{
    const auto& puces = chipPanel.getPuces();
    if (j < 0 || j >= (int) puces.size())
        return;
    // Copied, as filtering may rebuild the chips.
    const auto p = puces[(size_t) j];
    auto& b = bibliotheque;
    // Types and packs hold a single value, so a new chip replaces the old one. The remaining panel
    // keeps a set and can have several chips chosen.
    if (panneauPuces == 1)
        b.filtreType = p.choisie ? juce::String() : p.valeur;
    else if (panneauPuces == 3)
        b.filtrePack = p.choisie ? juce::String() : p.valeur;
    else
    {
        bool retiree = false;
        for (auto it = b.pucesChoisies.begin(); it != b.pucesChoisies.end(); ++it)
            if (it->equalsIgnoreCase (p.valeur))
            {
                // Erasing invalidates the iterator, so the loop must stop here.
                b.pucesChoisies.erase (it);
                retiree = true;
                break;
            }
        if (! retiree)
            b.pucesChoisies.insert (p.valeur);
    }
    filtrer();
}

void NavigateurPresets::actionCompacte (int id, const juce::MouseEvent& e)
{
    switch (id)
    {
        case 9400: if (fermer) fermer(); break;
        case 9401:
            MenuSeam::montrer (menus.menuTitre(), juce::PopupMenu::Options().withTargetScreenArea (
                                                localAreaToGlobal (juce::Rectangle<int> (30, 6, 124, 22))), {});
            break;
        case 9402: choisirOnglet (bibliotheque.favorisSeuls ? 0 : 1); break;
        case 9403: if (ouvrirExplore) ouvrirExplore(); break;
        case 9001: toutEffacer(); break;
        // Subtracting 9099 turns the three ids into panels 1 to 3: 9101 gives 2. Clicking the
        // button of the panel already open gives 0 and closes it.
        case 9100: case 9101: case 9102: ouvrirPuces (panneauPuces == id - 9099 ? 0 : id - 9099); break;
        default: break;
    }
    juce::ignoreUnused (e);
}

// Finds one hover id, with -1 for none. Chips are numbered from 1000 and tested first, since the
// panel lies over the rest.
void NavigateurPresets::mouseMove (const juce::MouseEvent& e)
{
    const auto p = e.position;
    int id = -1;
    if (panneauPuces != 0)
        if (const int j = chipPanel.chipAt (p); j >= 0)
            id = 1000 + j;
    if (id < 0)
    {
        if (compact)
            id = compactHeader.targetAt (p);
        else if (const auto* c = entete.cibleEn (p))
            id = c->id;
        else if (currentSound.getHeartZone().contains (p))
            id = 9994;
    }
    // Repaints on a change of target, not on each movement.
    if (id != survol)
    {
        survol = id;
        repaint();
    }
    setMouseCursor (id >= 0 ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void NavigateurPresets::mouseExit (const juce::MouseEvent&)
{
    if (survol != -1)
    {
        survol = -1;
        repaint();
    }
}

// Tests targets in the same order as mouseMove, so the click goes to what was highlighted. A chip
// uses up the click.
void NavigateurPresets::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.position;
    if (panneauPuces != 0)
        if (const int j = chipPanel.chipAt (p); j >= 0)
        {
            basculerPuce (j);
            return;
        }
    if (compact)
    {
        const int id = compactHeader.targetAt (p);
        if (id >= 0)
            actionCompacte (id, e);
        return;
    }
    if (const auto* c = entete.cibleEn (p))
    {
        // A copy: the action lays the header out again.
        const auto action = c->action;
        action();
        return;
    }
    if (currentSound.getHeartZone().contains (p))
        if (const int i = indexCourant(); i >= 0)
            fileActions.basculerLike (i);
}
