// The catalogue page's navigation rule and the claim of pack links.
#include "online/NavigationCloud.h"
#include <gtest/gtest.h>

namespace
{
// Both tests pass this root without a port or trailing slash, so rows that spell out a port check
// how origins are compared.
const juce::String racine = "https://site.example";
using D = NavigationCloud::Decision;
} // namespace

TEST (CloudNavigation, OnlyTheSiteOriginLoadsInTheView)
{
    // Host case and the default port 443 make no difference, while a longer host, a name before
    // "@", another port or plain http all count as foreign. Being on the site is not enough
    // either: the /uploads/ row must still open outside.
    const struct
    {
        const char* url;
        D attendu;
    } cas[] = {
        { "https://site.example/plugin/presets", D::charger },
        { "https://site.example", D::charger },
        { "https://SITE.example:443/a?b=c", D::charger },
        { "https://site.example/uploads/x.wav", D::openOutside },
        { "https://site.example.evil.net/plugin", D::openOutside },
        { "https://site.example@evil.net/", D::openOutside },
        { "https://site.example:8443/plugin", D::openOutside },
        { "http://site.example/plugin", D::openOutside },
        { "http://other.example/$(touch x)", D::openOutside },
        { "about:blank", D::charger },
        { "about:config", D::refuse },
        { "data:text/html,<script>1</script>", D::refuse },
        { "javascript:alert(1)", D::refuse },
        { "file:///etc/passwd", D::refuse },
        { "ftp://site.example/x", D::refuse },
        { "", D::refuse },
    };
    for (const auto& c : cas)
        EXPECT_EQ (NavigationCloud::decider (c.url, racine), c.attendu) << c.url;
    // An interrupted load, reported in English or French, must not count as an error page; a
    // failed host lookup must.
    EXPECT_FALSE (NavigationCloud::isErrorPage ("Load Interrupted"));
    EXPECT_FALSE (NavigationCloud::isErrorPage ("chargement interrompu"));
    EXPECT_TRUE (NavigationCloud::isErrorPage ("Could not resolve host"));
}

TEST (CloudNavigation, PackLinksAreClaimedWithinTheSiteOnly)
{
    CloudPreset glass;
    glass.name = "Glass Choir";
    glass.id = "7";
    glass.downloadUrl = "https://site.example/packs/Glass%20Choir.ovakpack?v=1";
    // The copy differs in id alone, so the id in the result shows which entry was picked.
    CloudPreset autre = glass;
    autre.id = "8";   // the last match wins
    const juce::Array<CloudPreset> liste { glass, autre };
    const juce::Array<juce::File> fichiers { juce::File ("/p/Bells.xml") };

    // The link asks for v=3 while the list holds v=1, so the match has to ignore the query.
    auto r = NavigationCloud::claim ("https://site.example/packs/Glass%20Choir.ovakpack?v=3", racine, liste, fichiers);
    EXPECT_TRUE (r.claimed);
    EXPECT_EQ (r.item.id, "8");
    EXPECT_EQ (r.nom, "Glass Choir");
    EXPECT_FALSE (r.alreadyInstalled);

    // No listed preset matches, so the name comes from the link and the address keeps its query.
    // "Bells" then meets Bells.xml, hence already installed.
    r = NavigationCloud::claim ("https://site.example/packs/Bells.OVAKPACK?x", racine, liste, fichiers);
    EXPECT_TRUE (r.claimed);
    EXPECT_EQ (r.nom, "Bells");
    EXPECT_EQ (r.item.downloadUrl, "https://site.example/packs/Bells.OVAKPACK?x");
    EXPECT_TRUE (r.alreadyInstalled);

    // A name of two encoded spaces ends up empty yet is still claimed, so callers can't take
    // claimed to mean named.
    r = NavigationCloud::claim ("https://site.example/packs/%20%20.ovakpack", racine, liste, fichiers);
    EXPECT_TRUE (r.claimed);
    EXPECT_TRUE (r.nom.isEmpty());

    // Each link fails for its own reason: foreign host, wrong extension, or a data: scheme despite
    // the pack extension.
    for (const auto* ailleurs : { "https://site.example.evil.net/packs/Glass%20Choir.ovakpack",
                                  "https://site.example/packs/readme.html", "data:x.ovakpack" })
        EXPECT_FALSE (NavigationCloud::claim (ailleurs, racine, liste, fichiers).claimed) << ailleurs;
}
