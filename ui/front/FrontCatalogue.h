#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "online/SonsDuSite.h"
#include "ui/common/CatalogueBrowser.h"
#include <functional>
#include <memory>

class EcouteHote;
class FrontSoundList;
struct NotesTenues;

/** The front panel's catalogue: the catalogue service (the installed and the site's sounds), the
    sound browser laid over the panel that reads it, and whether a first start waits for the
    delivered sounds. The frame makes the browser (SharedWindows); without a maker the panel has
    none and the browser's calls do nothing. Thread: message. */
class FrontCatalogue
{
public:
    FrontCatalogue();
    ~FrontCatalogue();

    /** Lets the browser read `sounds` (which outlive it): `charger` loads a place of their list,
        `onClosed` is called once the browser hid. */
    void connect (FrontSoundList& sounds, std::function<void (int)> charger, std::function<void()> onClosed);
    /** Adds the browser hidden to `panel` (its callbacks set by connect), lets it audition through
        `hote`, makes `listener` the service's listener and starts the service over `presets`. */
    void lancer (juce::Component& panel, juce::ChangeListener& listener, EcouteHote* hote, const juce::File& presets);

    SonsDuSite& getSiteSounds() noexcept { return siteSounds; }
    const SonsDuSite& getSiteSounds() const noexcept { return siteSounds; }
    /** The browser the frame made, or null. */
    CatalogueBrowser* getBrowser() const noexcept { return browser.get(); }
    /** Opens the browser. */
    void open();
    /** True while the browser shows. */
    bool isOpen() const;
    /** Lays the browser over `area` of the panel. */
    void setBounds (juce::Rectangle<int> area);
    /** True while a first start is still putting the delivered sounds, chains and DNA in place. */
    bool isInstallingDelivered() const { return awaitsDelivered && ! siteSounds.livresInstalles(); }
    /** Busy on a first start until the delivered sounds are in and, while `firstPending`, the
        first sound's poster is read. */
    bool isBusy (bool firstPending) const;

    /** A catalogue address kept in the settings place: the catalogue is read from it now. */
    void addressChanged();
    /** The sounds changed: the browser follows (its list while it shows, else its published state). */
    void soundsChanged();
    /** The played notes into the browser's sound card. */
    void feed (const NotesTenues& played);

private:
    /** The service before the browser that reads it (the browser goes first). */
    SonsDuSite siteSounds;
    /** The first start, with delivered sounds not yet installed: the panel is busy until the
        service's first pass has put them in. */
    bool awaitsDelivered = false;
    std::unique_ptr<CatalogueBrowser> browser;
};
