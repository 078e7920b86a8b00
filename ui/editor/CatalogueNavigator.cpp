#include "ui/editor/CatalogueNavigator.h"
#include "core/midi/NotesTenues.h"
#include "ui/front/FrontCatalogue.h"

CatalogueNavigator* CatalogueNavigator::of (const FrontCatalogue& c) { return dynamic_cast<CatalogueNavigator*> (c.getBrowser()); }

void CatalogueNavigator::connect (Links links)
{
    fichiers = links.files;
    courant = links.current;
    charger = links.load;
    fermer = [this, closed = links.closed]
    {
        setVisible (false);
        if (closed)
            closed();
    };
}

void CatalogueNavigator::soundsChanged()
{
    if (isVisible())
        actualiser();
    else
        publierEtat();
}

void CatalogueNavigator::feed (const NotesTenues& jeu)
{
    const bool change = jeuActif != jeu.noteTenue || jeuPression != jeu.pression || jeuGlisse != jeu.bend
                        || jeuTimbre != jeu.slide || notesJouees != jeu.hauteurs;
    if (! change)
        return;
    jeuActif = jeu.noteTenue;
    jeuPression = jeu.pression;
    jeuGlisse = jeu.bend;
    jeuTimbre = jeu.slide;
    notesJouees = jeu.hauteurs;
    if (! zoneDuJeu.isEmpty())
        repaint (zoneDuJeu.expanded (4.0f, 8.0f).getSmallestIntegerContainer());
}
