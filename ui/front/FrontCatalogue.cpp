#include "ui/front/FrontCatalogue.h"
#include "core/midi/NotesTenues.h"
#include "core/settings/Produits.h"
#include "ui/front/FrontSoundList.h"

void FrontCatalogue::relier (FrontSoundList& sounds, std::function<void (int)> charger, std::function<void()> ferme)
{
    navigateurSons.fichiers = [&sounds] { return sounds.mesPresets(); };
    navigateurSons.courant = [&sounds] { return sounds.fichierCourant(); };
    navigateurSons.charger = [&sounds, charger] (const juce::File& f)
    {
        // A sound just installed may not be listed yet: the folder is listed again once.
        int i = sounds.mesPresets().indexOf (f);
        if (i < 0)
        {
            sounds.retrouver (true);
            i = sounds.mesPresets().indexOf (f);
        }
        if (i >= 0)
            charger (i);
    };
    navigateurSons.fermer = [this, ferme]
    {
        navigateurSons.setVisible (false);
        ferme();
    };
}

void FrontCatalogue::lancer (juce::Component& panel, juce::ChangeListener& ecoute, EcouteHote* hote, const juce::File& presets)
{
    navigateurSons.hote = hote;
    panel.addChildComponent (navigateurSons);
    siteSons.addChangeListener (&ecoute);
    // The first start has nothing to play until the delivered sounds are in: no wait before them.
    // A start after one that a full disk or a kill cut short finishes them at once too.
    const auto registre = Produits::donnees().getChildFile ("sons-du-site.xml");
    attendLesSonsLivres = SonsDuSite::dossierSonsLivres() != juce::File() && SonsDuSite::livresAInstaller (presets, registre);
    if (attendLesSonsLivres)
        siteSons.attenteAuDepartMs = 0;
    siteSons.lancer (presets, Produits::sousDossier ("Samples"), registre);
}

bool FrontCatalogue::occupee (bool premierEnAttente) const
{
    return attendLesSonsLivres && (! siteSons.premierTourFini() || premierEnAttente);
}

void FrontCatalogue::adresseChangee()
{
    if (siteSons.etat() == 2)
        siteSons.reessayer();
    else
        siteSons.rafraichir();
}

void FrontCatalogue::sonsChanges()
{
    if (navigateurSons.isVisible())
        navigateurSons.actualiser();
    else
        navigateurSons.publierEtat();
}

void FrontCatalogue::nourrir (const NotesTenues& jeu)
{
    auto& n = navigateurSons;
    const bool change = n.jeuActif != jeu.noteTenue || n.jeuPression != jeu.pression || n.jeuGlisse != jeu.bend
                        || n.jeuTimbre != jeu.slide || n.notesJouees != jeu.hauteurs;
    if (! change)
        return;
    n.jeuActif = jeu.noteTenue;
    n.jeuPression = jeu.pression;
    n.jeuGlisse = jeu.bend;
    n.jeuTimbre = jeu.slide;
    n.notesJouees = jeu.hauteurs;
    if (! n.zoneDuJeu.isEmpty())
        n.repaint (n.zoneDuJeu.expanded (4.0f, 8.0f).getSmallestIntegerContainer());
}
