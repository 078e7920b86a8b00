#pragma once
#include "ui/common/CatalogueBrowser.h"
#include "ui/online/NavigateurTactivane.h"

class FrontCatalogue;

/** The catalogue's sound browser as a page lays it over itself (the front panel's).
    Thread: message. */
class CatalogueNavigator : public NavigateurTactivane, public CatalogueBrowser
{
public:
    explicit CatalogueNavigator (SonsDuSite& catalogue) : NavigateurTactivane (catalogue) {}

    juce::Component& getComponent() override { return *this; }
    void connect (Links) override;
    void setAuditionHost (EcouteHote* host) override { hote = host; }
    void open() override { ouvrir(); }
    void soundsChanged() override;
    void feed (const NotesTenues&) override;

    /** The browser that the front panel's catalogue holds, or null when it has none. */
    static CatalogueNavigator* of (const FrontCatalogue&);
};
