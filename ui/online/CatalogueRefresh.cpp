/*
 * Decides when the catalogue is read again, sharing one time of last request between opening and
 * timer.
 */
#include "ui/online/CatalogueRefresh.h"
#include "online/SonsDuSite.h"

void CatalogueRefresh::ouvrir()
{
    if (catalogue.etat() == 2)
        catalogue.reessayer();
    else
    {
        const auto now = juce::Time::getMillisecondCounter();
        // Zero means nothing was asked yet. The unsigned difference stays right when the
        // millisecond counter wraps.
        if (derniereDemande == 0 || (juce::uint32) (now - derniereDemande) > 60000u)
        {
            derniereDemande = now;
            catalogue.rafraichir();
        }
    }
}

void CatalogueRefresh::suivre (bool visible)
{
    const auto now = juce::Time::getMillisecondCounter();
    if (visible && catalogue.etat() != 0 && (juce::uint32) (now - derniereDemande) > (juce::uint32) refreshMs)
    {
        derniereDemande = now;
        catalogue.rafraichir();
    }
}
