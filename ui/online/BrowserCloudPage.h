#pragma once
#include "ui/kit/CloudWebBrowser.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class NavigateurTactivane;

/** The sound browser's Cloud tab: the catalogue's own page (made the first time the tab shows
    with the catalogue reachable) and its pack links, which the browser claims and installs
    itself. Thread: message. */
class BrowserCloudPage
{
public:
    explicit BrowserCloudPage (NavigateurTactivane&);

    /** Shows the page while the Cloud tab is chosen and the catalogue is reachable; makes it the first time. */
    void montrerPageCloud();
    /** The page's claim of a pack link (true: the view must not load it). A link that matches no
        sound of the list read so far (a sound added since) has the catalogue read again and is
        claimed once that read has ended, so the sound installs with its own id; with `relire`
        false, or still unknown after that read, it installs from the link. */
    bool claimPack (const juce::String& url, bool relire = true);
    /** True when a link waits and the catalogue read it waited for has ended. */
    bool readFinished() const;
    /** Claims the waiting link on the list just read (when its read has ended). */
    void claimPending();
    /** Lays the page out over the browser's body. */
    void placer();

    std::unique_ptr<CloudWebBrowser> pageCloud;
    /** The pack link waiting for a read of the catalogue; empty when none. */
    juce::String pendingLink;

private:
    NavigateurTactivane& nav;
    int pendingReads = 0;

    JUCE_DECLARE_NON_COPYABLE (BrowserCloudPage)
};
