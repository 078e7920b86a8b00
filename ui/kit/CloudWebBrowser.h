#pragma once
#include <juce_gui_extra/juce_gui_extra.h>
#include <functional>

/** The catalogue site's own page, shown in the sound browser's Cloud tab: JUCE's web view with
    the catalogue's navigation rules (NavigationCloud). Pages of the site's root (scheme, host and
    port) load here; other http(s) pages open in the user's browser without a shell; every other
    scheme is dropped. An owner may claim an address first through `filtre`.

    The framework's view on Linux is a native window of another process embedded in ours, which
    the framework maps with the window and never unmaps when the view or one of its parents is
    hidden: it stayed drawn over whatever lay under it (the front panel after the browser closed,
    the All list after the Cloud tab was left). Here the embedded window is taken out of the view
    while the view does not show, and put back when it shows again. Thread: message. */
/** The page process of a web view on Linux, the framework's child that draws the page: found
    while the view is made (the pipes the view opened with it), and ended within a bound before
    the view goes. The framework's own end waits for ever when the child has died (its reader
    reads the closed pipe again and again) or does not quit (it sends SIGTERM, then waits for an
    exit that a signal never gives); here the child is asked to quit, killed when it has not within
    `quitBoundMs`, and the view's pipes are then replaced by ends that read nothing and write
    nowhere, so that the framework's end finds its reader stopped and its child gone. */
class WebPageProcess
{
public:
    /** Notes the program's open pipes and children (made before the view). */
    WebPageProcess();

    /** The most a page process is waited for once asked to quit. */
    static constexpr int quitBoundMs = 1000;

    /** The process id of the page process (0 when the view has none). */
    int processId() const noexcept { return pid; }
    /** Whether the page process runs (false once it has ended, even before it is reaped). */
    bool running() const;

protected:
    /** Finds the page process the view started since the constructor. */
    void find();
    /** Ends the page process within the bound (see the class). `runLoop` lets the messages the
        view waits for through while the message loop still runs. */
    void end (bool runLoop);

private:
    juce::StringArray pipesBefore;
    juce::Array<int> childrenBefore;
    int pid = 0, fromPage = -1, toPage = -1;
};

class CloudWebBrowser : private WebPageProcess, public juce::WebBrowserComponent
{
public:
    /** The view on the site root of the settings. */
    CloudWebBrowser();
    /** The view on another site root (scheme, host and port). */
    explicit CloudWebBrowser (const juce::String& racine);
    ~CloudWebBrowser() override;

    /** When set and true for an address, the view does not load it (the owner handled it). */
    std::function<bool (const juce::String& url)> filtre;

    /** The addresses dropped so far (schemes the view never loads). */
    const juce::StringArray& droppedAddresses() const { return dropped; }

    /** True once a page of the site has finished loading (the blank page of the close never counts). */
    bool sitePageLoaded() const { return loaded; }

    /** Parks every view on a blank page, lets its last events through and ends its page process
        (within WebPageProcess::quitBoundMs, then killed). The application calls it before it
        quits, while the message loop still runs: once the quit is posted the framework drops the
        messages a view's events wait for, so a page that sent an event then would leave the
        view's end waiting forever. A view whose page process has ended shows nothing more. */
    static void settleAll();

    /** True while the page's native window is in the view (the view shows). */
    bool pageInView() const;

    /** The view's page process (0 when none: the web view is not available here). */
    int pageProcessId() const noexcept { return processId(); }
    /** Whether the view's page process runs. */
    bool pageProcessRunning() const { return running(); }

    bool pageAboutToLoad (const juce::String& url) override;
    bool pageLoadHadNetworkError (const juce::String& erreur) override;
    void newWindowAttemptingToLoad (const juce::String& url) override;
    void pageFinishedLoading (const juce::String& url) override;

private:
    /** Follows whether the view shows, through its own and its parents' changes. */
    struct Suivi : juce::ComponentMovementWatcher
    {
        explicit Suivi (CloudWebBrowser& v) : juce::ComponentMovementWatcher (&v), vue (v) {}
        void componentMovedOrResized (bool, bool) override {}
        void componentPeerChanged() override { vue.followShowing(); }
        void componentVisibilityChanged() override { vue.followShowing(); }
        using juce::ComponentMovementWatcher::componentVisibilityChanged;
        CloudWebBrowser& vue;
    };
    /** Takes the native page out while the view does not show, puts it back when it does. */
    void followShowing();

    /** Parks the page on a blank one and lets its last events through (see the destructor); a
        page process silent for silentBoundMs is not waited for any longer. */
    void settle();
    static constexpr double silentBoundMs = 5000.0;
    void noteEvent() noexcept { lastEvent = juce::Time::getMillisecondCounterHiRes(); }

    juce::String racine;
    juce::StringArray dropped;
    bool closing = false, vide = false, loaded = false;
    double lastEvent = 0;
    /** The framework's embedded window, while it is out of the view. */
    juce::Component::SafePointer<juce::Component> takenOutPage;
    Suivi watcher { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloudWebBrowser)
};
