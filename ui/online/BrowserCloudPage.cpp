#include "ui/online/BrowserCloudPage.h"
#include "online/ClientSite.h"
#include "online/NavigationCloud.h"
#include "online/SonsDuSite.h"
#include "ui/online/NavigateurTactivane.h"

BrowserCloudPage::BrowserCloudPage (NavigateurTactivane& n) : nav (n) {}

void BrowserCloudPage::montrerPageCloud()
{
    const bool voulue = nav.filtres.source == 2 && nav.catalogue.etat() == 1;
    if (voulue && pageCloud == nullptr)
    {
        const auto racine = ClientSite::rootSetting();
        pageCloud = std::make_unique<CloudWebBrowser> (racine);
        pageCloud->filtre = [this] (const juce::String& url) { return reclamerPaquet (url); };
        nav.addChildComponent (*pageCloud);
        placer();
        pageCloud->goToURL (racine + "/plugin/presets");
    }
    if (pageCloud != nullptr)
        pageCloud->setVisible (voulue);
}

void BrowserCloudPage::placer()
{
    if (pageCloud != nullptr)
        pageCloud->setBounds (24, 62, nav.getWidth() - 48, nav.getHeight() - 78);
}

bool BrowserCloudPage::lectureFinie() const
{
    return lienEnAttente.isNotEmpty() && nav.catalogue.lecturesFinies() >= lectureAttendue;
}

void BrowserCloudPage::reclamerEnAttente()
{
    if (! lectureFinie())
        return;
    // The read the link waited for has ended: it is claimed on the new list.
    const auto lien = lienEnAttente;
    lienEnAttente.clear();
    reclamerPaquet (lien, false);
}

bool BrowserCloudPage::reclamerPaquet (const juce::String& url, bool relire)
{
    const auto liste = nav.fichiers ? nav.fichiers() : juce::Array<juce::File>();
    const auto r = NavigationCloud::claim (url, ClientSite::rootSetting(), nav.catalogue.listeDuSite(), liste);
    if (! r.claimed)
        return false;
    if (r.nom.isEmpty())
        return true;
    if (relire && ! r.known && ! r.alreadyInstalled)
    {
        lienEnAttente = url;
        lectureAttendue = nav.catalogue.lecturesFinies() + 1;
        nav.catalogue.rafraichir();
        nav.repaint();
        return true;
    }
    lienEnAttente.clear();
    nav.aInstaller = r.nom;
    nav.depuisPage = true;
    if (r.alreadyInstalled)
        nav.actualiser();
    else
        nav.catalogue.demander (r.item);
    nav.repaint();
    return true;
}
