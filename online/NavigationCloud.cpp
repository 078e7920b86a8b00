/*
 * Decides from the address text whether the embedded page loads a link, hands it to the browser or
 * drops it, and matches the site's pack links with catalogue items. Both answers rest on
 * ClientSite::sameOrigin, and no state is kept between calls.
 */
#include "online/NavigationCloud.h"
#include "online/ClientSite.h"

namespace NavigationCloud
{
Decision decider (const juce::String& url, const juce::String& racine)
{
    if (url == "about:blank")
        return Decision::charger;
    // Tested before the scheme, since the site's own pages are http(s) too and would otherwise go
    // to the browser.
    if (ClientSite::sameOrigin (url, racine))
        return url.contains ("/uploads/") ? Decision::openOutside : Decision::charger;
    const auto schema = url.upToFirstOccurrenceOf (":", false, false).trim().toLowerCase();
    if ((schema == "http" || schema == "https") && url.contains ("://"))
        return Decision::openOutside;
    return Decision::refuse;
}

bool isErrorPage (const juce::String& erreur)
{
    const auto e = erreur.toLowerCase();
    return ! (e.contains ("interrupt") || e.contains ("interromp"));
}

namespace
{
juce::String withoutQuery (const juce::String& url)
{
    // The query is cut before decoding, so a "%3F" in a file name is not taken for its start.
    return juce::URL::removeEscapeChars (url.upToFirstOccurrenceOf ("?", false, false));
}
} // namespace

Reclamation claim (const juce::String& url, const juce::String& racine, const juce::Array<CloudPreset>& liste,
                      const juce::Array<juce::File>& fichiers)
{
    Reclamation r;
    const auto u = withoutQuery (url);
    if (! u.endsWithIgnoreCase (".ovakpack") || ! ClientSite::sameOrigin (url, racine))
        return r;
    r.claimed = true;
    for (const auto& item : liste)
        if (withoutQuery (item.downloadUrl) == u)
        {
            r.item = item;
            r.known = true;
        }
    // Also reached by a matched item without a name. ".../Warm%20Pad.ovakpack?v=2" gives "Warm
    // Pad".
    if (r.item.name.isEmpty())
    {
        r.item.name = u.fromLastOccurrenceOf ("/", false, false).upToLastOccurrenceOf (".", false, false);
        r.item.downloadUrl = url;
    }
    r.nom = juce::File::createLegalFileName (r.item.name.trim());
    for (const auto& f : fichiers)
        r.alreadyInstalled = r.alreadyInstalled || (r.nom.isNotEmpty() && f.getFileNameWithoutExtension() == r.nom);
    return r;
}
} // namespace NavigationCloud
