/*
 * A web view that puts each page address through `filtre`, then through the navigation rules.
 */
#include "ui/online/CloudWebBrowser.h"
#include "core/system/SystemeFichiers.h"
#include "online/ClientSite.h"
#include "online/NavigationCloud.h"

CloudWebBrowser::CloudWebBrowser() : CloudWebBrowser (ClientSite::racineReglee()) {}

CloudWebBrowser::CloudWebBrowser (const juce::String& r) : racine (r)
{
    setName ("pageCloud");
}

CloudWebBrowser::~CloudWebBrowser() = default;

bool CloudWebBrowser::pageAboutToLoad (const juce::String& url)
{
    // When the filter returns true it has dealt with the address, so nothing is loaded.
    if (filtre && filtre (url))
        return false;
    switch (NavigationCloud::decider (url, racine))
    {
        case NavigationCloud::Decision::charger:
            return true;
        case NavigationCloud::Decision::ouvrirDehors:
            SystemeFichiers::ouvrirLien (juce::URL (url));
            return false;
        case NavigationCloud::Decision::refuser:
            break;
    }
    // Refused addresses are kept, cut to 200 characters.
    refus.add (url.substring (0, 200));
    return false;
}

bool CloudWebBrowser::pageLoadHadNetworkError (const juce::String& erreur)
{
    return NavigationCloud::pageErreur (erreur);
}

void CloudWebBrowser::newWindowAttemptingToLoad (const juce::String& url)
{
    if (filtre && filtre (url))
        return;
    // A page wanting a new window opens in this view if the same rules allow it.
    if (pageAboutToLoad (url))
        goToURL (url);
}
