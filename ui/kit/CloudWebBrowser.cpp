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
    suivreAffichage();
}

CloudWebBrowser::~CloudWebBrowser()
{
    vues().removeFirstMatchingValue (this);
    apaiser();
}

void CloudWebBrowser::suivreAffichage()
{
    // The framework's view holds one child, the embedded window, which it owns. Out of the view it
    // has no window: the framework unmaps it then, and maps it again once it is back in one.
    if (! isShowing())
    {
        if (pageRetiree == nullptr && getNumChildComponents() > 0)
        {
            pageRetiree = getChildComponent (0);
            removeChildComponent (pageRetiree.getComponent());
        }
    }
    else if (pageRetiree != nullptr)
    {
        auto* page = pageRetiree.getComponent();
        pageRetiree = nullptr;
        addAndMakeVisible (page);
        page->setBounds (getLocalBounds());
    }
}

bool CloudWebBrowser::pageEnFenetre() const
{
    return pageRetiree == nullptr && getNumChildComponents() > 0;
}

void CloudWebBrowser::apaiserTous()
{
    for (auto* v : vues())
        v->apaiser();
}

void CloudWebBrowser::apaiser()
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
    if (mm == nullptr || ! mm->isThisTheMessageThread() || (fermeture && vide))
        return;
    fermeture = true;
    vide = false;
    evenement();
    goToURL ("about:blank");
    const auto fin = juce::Time::getMillisecondCounterHiRes() + 30000.0;
    for (;;)
    {
        const auto maintenant = juce::Time::getMillisecondCounterHiRes();
        if (maintenant > fin || (vide && maintenant - dernierEvenement > 500.0))
            break;
        if (! mm->runDispatchLoopUntil (20))
            break;
    }
}

void CloudWebBrowser::pageFinishedLoading (const juce::String& url)
{
    evenement();
    if (url == "about:blank")
        vide = true;
    else if (! fermeture && NavigationCloud::decider (url, racine) == NavigationCloud::Decision::charger)
        chargee = true;
}

bool CloudWebBrowser::pageAboutToLoad (const juce::String& url)
{
    evenement();
    if (fermeture)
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
    refus.add (url.substring (0, 200));
    return false;
}

bool CloudWebBrowser::pageLoadHadNetworkError (const juce::String& erreur)
{
    evenement();
    return NavigationCloud::isErrorPage (erreur);
}

void CloudWebBrowser::newWindowAttemptingToLoad (const juce::String& url)
{
    evenement();
    if (fermeture)
        return;
    if (filtre && filtre (url))
        return;
    if (pageAboutToLoad (url))
        goToURL (url);
}
