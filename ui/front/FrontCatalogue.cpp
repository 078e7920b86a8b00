/*
 * Links the catalogue service, the browser laid over the panel and the panel's own sound list.
 * connect gives the browser its callbacks, then lancer attaches it to the panel and starts the
 * service. Whether the start has to wait for delivered sounds is decided once, in lancer, and
 * isBusy combines that answer with the service's progress.
 */
#include "ui/front/FrontCatalogue.h"
#include "core/midi/NotesTenues.h"
#include "core/settings/Produits.h"
#include "ui/common/SharedWindows.h"
#include "ui/front/FrontSoundList.h"

FrontCatalogue::FrontCatalogue()
{
    // Without shared windows the browser stays null, which is why the methods that use it test it
    // first.
    if (auto* windows = SharedWindows::get())
        browser = windows->makeCatalogueBrowser (siteSounds);
}

FrontCatalogue::~FrontCatalogue() = default;

void FrontCatalogue::connect (FrontSoundList& sounds, std::function<void (int)> charger, std::function<void()> onClosed)
{
    if (browser == nullptr)
        return;
    // The links question the sound list when they are called, so the browser sees its state at
    // that moment and not the one at connect.
    CatalogueBrowser::Links links;
    links.files = [&sounds] { return sounds.mesPresets(); };
    links.current = [&sounds] { return sounds.fichierCourant(); };
    links.load = [&sounds, charger] (const juce::File& f)
    {
        // A sound just installed may not be listed yet: the folder is listed again once.
        int i = sounds.mesPresets().indexOf (f);
        if (i < 0)
        {
            sounds.findCurrent (true);
            i = sounds.mesPresets().indexOf (f);
        }
        // A file still absent after the second listing is ignored; charger never receives -1.
        if (i >= 0)
            charger (i);
    };
    links.closed = std::move (onClosed);
    browser->connect (std::move (links));
}

void FrontCatalogue::lancer (juce::Component& panel, juce::ChangeListener& listener, EcouteHote* hote, const juce::File& presets)
{
    if (browser != nullptr)
    {
        browser->setAuditionHost (hote);
        panel.addChildComponent (browser->getComponent());
    }
    // The listener is added before the service starts, so that it misses no change announced
    // during the start.
    siteSounds.addChangeListener (&listener);
    // The first start has nothing to play until the delivered sounds are in: no wait before them.
    // A start after one that a full disk or a kill cut short finishes them at once too.
    const auto registre = Produits::donnees().getChildFile ("sons-du-site.xml");
    // This is worked out before the service starts, because its first pass may install the very
    // sounds being tested for. The test and the service are given the same register file.
    awaitsDelivered = SonsDuSite::dossierSonsLivres() != juce::File() && SonsDuSite::deliveredToInstall (presets, registre);
    if (awaitsDelivered)
        siteSounds.attenteAuDepartMs = 0;
    siteSounds.lancer (presets, Produits::sousDossier ("Samples"), registre);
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

bool FrontCatalogue::isBusy (bool firstPending) const
{
    // A start with nothing to install is never busy. Otherwise the panel is busy until the first
    // pass ends, whatever firstPending says, and after that only while firstPending holds.
    return awaitsDelivered && (! siteSounds.premierTourFini() || firstPending);
}

void FrontCatalogue::addressChanged()
{
    if (siteSounds.etat() == 2)
        siteSounds.reessayer();
    else
        siteSounds.rafraichir();
}

void FrontCatalogue::soundsChanged()
{
    if (browser != nullptr)
        browser->soundsChanged();
}

void FrontCatalogue::feed (const NotesTenues& played)
{
    if (browser != nullptr)
        browser->feed (played);
}
