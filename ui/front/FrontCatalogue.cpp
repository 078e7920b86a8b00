#include "ui/front/FrontCatalogue.h"
#include "core/midi/NotesTenues.h"
#include "core/settings/Produits.h"
#include "ui/common/SharedWindows.h"
#include "ui/front/FrontSoundList.h"

FrontCatalogue::FrontCatalogue()
{
    if (auto* windows = SharedWindows::get())
        browser = windows->makeCatalogueBrowser (siteSons);
}

FrontCatalogue::~FrontCatalogue() = default;

void FrontCatalogue::relier (FrontSoundList& sounds, std::function<void (int)> charger, std::function<void()> ferme)
{
    if (browser == nullptr)
        return;
    CatalogueBrowser::Links links;
    links.files = [&sounds] { return sounds.mesPresets(); };
    links.current = [&sounds] { return sounds.fichierCourant(); };
    links.load = [&sounds, charger] (const juce::File& f)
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
    links.closed = std::move (ferme);
    browser->connect (std::move (links));
}

void FrontCatalogue::lancer (juce::Component& panel, juce::ChangeListener& ecoute, EcouteHote* hote, const juce::File& presets)
{
    if (browser != nullptr)
    {
        browser->setAuditionHost (hote);
        panel.addChildComponent (browser->getComponent());
    }
    siteSons.addChangeListener (&ecoute);
    // The first start has nothing to play until the delivered sounds are in: no wait before them.
    // A start after one that a full disk or a kill cut short finishes them at once too.
    const auto registre = Produits::donnees().getChildFile ("sons-du-site.xml");
    attendLesSonsLivres = SonsDuSite::dossierSonsLivres() != juce::File() && SonsDuSite::livresAInstaller (presets, registre);
    if (attendLesSonsLivres)
        siteSons.attenteAuDepartMs = 0;
    siteSons.lancer (presets, Produits::sousDossier ("Samples"), registre);
}

void FrontCatalogue::open()
{
    if (browser != nullptr)
        browser->open();
}

bool FrontCatalogue::isOpen() const { return browser != nullptr && browser->getComponent().isVisible(); }

void FrontCatalogue::setBounds (juce::Rectangle<int> area)
{
    if (browser != nullptr)
        browser->getComponent().setBounds (area);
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
    if (browser != nullptr)
        browser->soundsChanged();
}

void FrontCatalogue::nourrir (const NotesTenues& jeu)
{
    if (browser != nullptr)
        browser->feed (jeu);
}
