/*
 * Shows the catalogue's web page in the Cloud tab and turns its pack links into installations.
 * claimPack() parks an unknown link in pendingLink and starts a catalogue read; claimPending()
 * retries it after that read with `relire` false, so one link cannot cause endless reads.
 */
#include "ui/online/BrowserCloudPage.h"
#include "online/ClientSite.h"
#include "online/NavigationCloud.h"
#include "online/SonsDuSite.h"
#include "ui/online/NavigateurTactivane.h"

BrowserCloudPage::BrowserCloudPage (NavigateurTactivane& n) : nav (n) {}

void BrowserCloudPage::montrerPageCloud()
{
    const bool wanted = nav.filtres.source == 2 && nav.catalogue.etat() == 1;
    if (wanted && pageCloud == nullptr)
    {
        const auto racine = ClientSite::rootSetting();
        pageCloud = std::make_unique<CloudWebBrowser> (racine);
        // Set before the first load, so that the page's links find the filter in place.
        pageCloud->filtre = [this] (const juce::String& url) { return claimPack (url); };
        nav.addChildComponent (*pageCloud);
        placer();
        pageCloud->goToURL (racine + "/plugin/presets");
    }
    // Leaving the tab hides the page without destroying it.
    if (pageCloud != nullptr)
        pageCloud->setVisible (wanted);
}

void BrowserCloudPage::placer()
{
    if (pageCloud != nullptr)
        pageCloud->setBounds (24, 62, nav.getWidth() - 48, nav.getHeight() - 78);
}

bool BrowserCloudPage::readFinished() const
{
    return pendingLink.isNotEmpty() && nav.catalogue.lecturesFinies() >= pendingReads;
}

void BrowserCloudPage::claimPending()
{
    if (! readFinished())
        return;
    // The read the link waited for has ended: it is claimed on the new list.
    const auto link = pendingLink;
    // The local copy is needed: claimPack() takes the url by reference and clears pendingLink.
    pendingLink.clear();
    claimPack (link, false);
}

bool BrowserCloudPage::claimPack (const juce::String& url, bool relire)
{
    const auto liste = nav.fichiers ? nav.fichiers() : juce::Array<juce::File>();
    const auto r = NavigationCloud::claim (url, ClientSite::rootSetting(), nav.catalogue.listeDuSite(), liste);
    if (! r.claimed)
        return false;
    // Claimed without a name: the view is held back, but nothing is installed.
    if (r.nom.isEmpty())
        return true;
    if (relire && ! r.known && ! r.alreadyInstalled)
    {
        pendingLink = url;
        // With three reads ended, the link waits for the count to reach four.
        pendingReads = nav.catalogue.lecturesFinies() + 1;
        nav.catalogue.rafraichir();
        nav.repaint();
        return true;
    }
    pendingLink.clear();
    nav.aInstaller = r.nom;
    nav.depuisPage = true;
    if (r.alreadyInstalled)
        nav.actualiser();
    else
        nav.catalogue.demander (r.item);
    nav.repaint();
    return true;
}
