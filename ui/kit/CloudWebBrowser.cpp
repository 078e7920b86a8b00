#include "ui/kit/CloudWebBrowser.h"
#include "core/system/SystemeFichiers.h"
#include "online/ClientSite.h"
#include "online/NavigationCloud.h"

CloudWebBrowser::CloudWebBrowser() : CloudWebBrowser (ClientSite::rootSetting()) {}

namespace
{
/** The views alive (message thread only). */
juce::Array<CloudWebBrowser*>& vues()
{
    static juce::Array<CloudWebBrowser*> v;
    return v;
}
} // namespace

CloudWebBrowser::CloudWebBrowser (const juce::String& r) : racine (r)
{
    setName ("pageCloud");
    vues().add (this);
    followShowing();
}

CloudWebBrowser::~CloudWebBrowser()
{
    vues().removeFirstMatchingValue (this);
    settle();
}

void CloudWebBrowser::followShowing()
{
    // The framework's view holds one child, the embedded window, which it owns. Out of the view it
    // has no window: the framework unmaps it then, and maps it again once it is back in one.
    if (! isShowing())
    {
        if (takenOutPage == nullptr && getNumChildComponents() > 0)
        {
            takenOutPage = getChildComponent (0);
            removeChildComponent (takenOutPage.getComponent());
        }
    }
    else if (takenOutPage != nullptr)
    {
        auto* page = takenOutPage.getComponent();
        takenOutPage = nullptr;
        addAndMakeVisible (page);
        page->setBounds (getLocalBounds());
    }
}

bool CloudWebBrowser::pageInView() const
{
    return takenOutPage == nullptr && getNumChildComponents() > 0;
}

void CloudWebBrowser::settleAll()
{
    for (auto* v : vues())
        v->settle();
}

void CloudWebBrowser::settle()
{
    // The framework's view holds its reader thread until the message thread has handled each event
    // the page sends, and its destructor waits for that thread: an event on its way while the view
    // is deleted would wait forever. The page is parked on a blank one first (its scripts stop
    // there) and the message loop runs until it has loaded and the page has been quiet a while.
    // A view that has sent nothing yet may still have its first events on the way (a loaded
    // machine starts the page late), so it is parked too; the blank page's own events are the sign
    // that everything before them has been handled. The bound is generous for the same reason: a
    // page torn down early on a busy machine can still report its cancelled load after the blank
    // page has loaded, so the quiet spell asked for is half a second.
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    if (mm == nullptr || ! mm->isThisTheMessageThread() || (closing && vide))
        return;
    closing = true;
    vide = false;
    noteEvent();
    goToURL ("about:blank");
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 30000.0;
    for (;;)
    {
        const auto now = juce::Time::getMillisecondCounterHiRes();
        if (now > deadline || (vide && now - lastEvent > 500.0))
            break;
        if (! mm->runDispatchLoopUntil (20))
            break;
    }
}

void CloudWebBrowser::pageFinishedLoading (const juce::String& url)
{
    noteEvent();
    if (url == "about:blank")
        vide = true;
    else if (! closing && NavigationCloud::decider (url, racine) == NavigationCloud::Decision::charger)
        loaded = true;
}

bool CloudWebBrowser::pageAboutToLoad (const juce::String& url)
{
    noteEvent();
    if (closing)
        return url == "about:blank";
    if (filtre && filtre (url))
        return false;
    switch (NavigationCloud::decider (url, racine))
    {
        case NavigationCloud::Decision::charger:
            return true;
        case NavigationCloud::Decision::openOutside:
            SystemeFichiers::ouvrirLien (juce::URL (url));
            return false;
        case NavigationCloud::Decision::refuse:
            break;
    }
    dropped.add (url.substring (0, 200));
    return false;
}

bool CloudWebBrowser::pageLoadHadNetworkError (const juce::String& erreur)
{
    noteEvent();
    return NavigationCloud::isErrorPage (erreur);
}

void CloudWebBrowser::newWindowAttemptingToLoad (const juce::String& url)
{
    noteEvent();
    if (closing)
        return;
    if (filtre && filtre (url))
        return;
    if (pageAboutToLoad (url))
        goToURL (url);
}
