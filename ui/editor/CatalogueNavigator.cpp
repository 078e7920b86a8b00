/*
 * Adapts one NavigateurTactivane to the catalogue's browser interface: connect hands it the page's
 * callbacks, and feed copies in the playing state and repaints only when that changed.
 */
#include "ui/editor/CatalogueNavigator.h"
#include "core/midi/NotesTenues.h"
#include "ui/front/FrontCatalogue.h"

NavigateurTactivane* CatalogueNavigator::of (const FrontCatalogue& c)
{
    // The cast gives null both for a missing browser and for one of another type.
    auto* own = dynamic_cast<CatalogueNavigator*> (c.getBrowser());
    return own != nullptr ? &own->navigateurSons : nullptr;
}

void CatalogueNavigator::connect (Links links)
{
    auto& n = navigateurSons;
    n.fichiers = links.files;
    n.courant = links.current;
    n.charger = links.load;
    // The lambda keeps its own copy of `closed` and hides the browser before calling it.
    n.fermer = [this, closed = links.closed]
    {
        navigateurSons.setVisible (false);
        if (closed)
            closed();
    };
}

void CatalogueNavigator::soundsChanged()
{
    if (navigateurSons.isVisible())
        navigateurSons.actualiser();
    else
        navigateurSons.publishState();
}

void CatalogueNavigator::feed (const NotesTenues& played)
{
    auto& n = navigateurSons;
    const bool change = n.jeuActif != played.noteTenue || n.jeuPression != played.pression || n.jeuGlisse != played.bend
                        || n.jeuTimbre != played.slide || n.notesJouees != played.hauteurs;
    if (! change)
        return;
    n.jeuActif = played.noteTenue;
    n.jeuPression = played.pression;
    n.jeuGlisse = played.bend;
    n.jeuTimbre = played.slide;
    n.notesJouees = played.hauteurs;
    // An empty zone needs no repaint; otherwise the area grows by 4 sideways and 8 vertically,
    // rounded out to whole pixels.
    if (! n.zoneDuJeu.isEmpty())
        n.repaint (n.zoneDuJeu.expanded (4.0f, 8.0f).getSmallestIntegerContainer());
}
