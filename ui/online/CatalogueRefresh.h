#pragma once
#include <juce_core/juce_core.h>

class SonsDuSite;

/** When the sound browser has the catalogue read again: on opening (at once after a failed
    read, else when the last ask is over a minute old) and, while the browser shows, every
    `refreshMs`, so that a sound added to the catalogue appears without reopening. The
    reads run on the service's thread. Thread: message. */
class CatalogueRefresh
{
public:
    explicit CatalogueRefresh (SonsDuSite& catalogue) : catalogue (catalogue) {}

    /** The browser opens. */
    void ouvrir();
    /** A tick of the browser's timer; `visible` is whether the browser shows. */
    void suivre (bool visible);

    /** How often the catalogue is read again while the browser shows. */
    int refreshMs = 60000;

private:
    SonsDuSite& catalogue;
    juce::uint32 derniereDemande = 0;

    JUCE_DECLARE_NON_COPYABLE (CatalogueRefresh)
};
