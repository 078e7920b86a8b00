#include "ui/online/CatalogueRefresh.h"
#include "online/SonsDuSite.h"

void CatalogueRefresh::ouvrir()
{
    if (catalogue.etat() == 2)
        catalogue.reessayer();
    else
    {
        const auto maintenant = juce::Time::getMillisecondCounter();
        if (derniereDemande == 0 || (juce::uint32) (maintenant - derniereDemande) > 60000u)
        {
            derniereDemande = maintenant;
            catalogue.rafraichir();
        }
    }
}

void CatalogueRefresh::suivre (bool visible)
{
    const auto maintenant = juce::Time::getMillisecondCounter();
    if (visible && catalogue.etat() != 0 && (juce::uint32) (maintenant - derniereDemande) > (juce::uint32) refreshMs)
    {
        derniereDemande = maintenant;
        catalogue.rafraichir();
    }
}
