// The batch page of the browser's Cloud tab: its picture is read from the screen, so the site's
// page in the web view (a window of its own) shows in it; without a site root the tab's message does.
#include "support/GuiTestSupport.h"
#include "support/ServeurCatalogue.h"
#include "core/settings/PluginSettings.h"
#include "core/settings/Produits.h"
#include "online/ClientSite.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace
{
struct Picture { guitest::BatchRun run; juce::Image image; };

Picture cloudPage()
{
    const auto png = juce::File::createTempFile (".png");
    Picture p;
    p.run = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "browser/cloud", "--screenshot", png.getFullPathName() }, false);
    p.image = juce::ImageFileFormat::loadFrom (png);
    png.deleteFile();
    return p;
}
} // namespace

TEST (FrontCloudPage, ThePictureShowsTheSitePageAndWithoutARootTheTabsMessage)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    ::setenv ("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);   // no GPU under Xvfb
    PluginSettings::getSettingsFile().deleteFile();
    Produits::donnees().deleteRecursively();
    const juce::Colour vert (0x00, 0xc0, 0x40);
    {
        testsupport::ServeurCatalogue serveur;
        ASSERT_TRUE (serveur.pret());
        juce::var fautes (new juce::DynamicObject());
        juce::var corps (new juce::DynamicObject());
        corps.getDynamicObject()->setProperty ("body", "<!doctype html><html><body style=\"margin:0;background:#00c040\">"
                                                       "<h1>Sounds</h1></body></html>");
        corps.getDynamicObject()->setProperty ("type", "text/html");
        fautes.getDynamicObject()->setProperty ("/plugin/presets", corps);
        serveur.fautes (juce::JSON::toString (fautes));
        ASSERT_TRUE (ClientSite::setRoot (serveur.racine));

        const auto p = cloudPage();
        ClientSite::setRoot ({});
        ASSERT_EQ (p.run.code, 0) << p.run.out;
        ASSERT_TRUE (p.image.isValid()) << p.run.out;
        EXPECT_GT (guitest::shareNear (p.image, vert), 0.2) << "the web view's area shows the site's page";
    }

    // No site root: no web view, the tab's message, a picture all the same.
    const auto p = cloudPage();
    ASSERT_EQ (p.run.code, 0) << p.run.out;
    ASSERT_TRUE (p.image.isValid()) << p.run.out;
    EXPECT_EQ (guitest::shareNear (p.image, vert), 0.0);
}
