#pragma once
#include "ui/common/CatalogueBrowser.h"
#include "ui/online/NavigateurTactivane.h"

class FrontCatalogue;

/** The catalogue's sound browser as a page lays it over itself (the front panel's).
    Thread: message. */
class CatalogueNavigator : public CatalogueBrowser
{
public:
    explicit CatalogueNavigator (SonsDuSite& catalogue) : navigateurSons (catalogue) {}

    juce::Component& getComponent() override { return navigateurSons; }
    void connect (Links) override;
    void setAuditionHost (EcouteHote* host) override { navigateurSons.hote = host; }
    void open() override { navigateurSons.ouvrir(); }
    void soundsChanged() override;
    void feed (const NotesTenues&) override;

    /** The browser that the front panel's catalogue shows, or null when it has none. */
    static NavigateurTactivane* of (const FrontCatalogue&);

private:
    NavigateurTactivane navigateurSons;
};
