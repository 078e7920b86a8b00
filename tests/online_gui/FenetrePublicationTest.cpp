/*
 * Drives the publish window from its opening to the result of a run: the checks it shows, the
 * previews it renders first, the password, the replacement of another author's sound and the
 * closing. The fixture's tests open it through a PublishHost, and those that reach a run put a
 * small Node script in the publisher's place, whose RESULT line decides the message and the
 * buttons. A run belongs to PublishRuns and not to the window, so it can outlast it, and the tests
 * pump the message loop until a state is reached. The last test works with separate processes
 * instead: the application, a local server and the shipped script, which meet on disk and over
 * HTTP.
 */
#include "support/GuiTestSupport.h"
#include "support/ServeurCatalogue.h"
#include "support/TestSupport.h"
#include "online/PublishTest.h"
#include "online/ClientSite.h"
#include "online/publication/PublishRuns.h"
#include "online/publication/EtatsDev.h"
#include "online/publication/PasswordFile.h"
#include "library/DemoTakes.h"
#include "ui/publish/FenetrePublication.h"
#include "ui/publish/PublishHost.h"
#include <gtest/gtest.h>

using namespace publishtest;

namespace
{
/** The window over a plain top-level component in a real desktop window. */
class FenetrePublicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        guitest::tolerateXErrors();
        // Presets, the publication log and cached previews live on disk and would carry over from
        // test to test; one test expects the log not to exist at all.
        for (const auto& d : { Produits::documents(), Produits::donnees(), home().getChildFile (".cache/Tactivane") })
            d.deleteRecursively();
        // A loopback address where no catalogue answers, so the fixture's windows cannot reach a
        // real site.
        ClientSite::setRoot ("http://127.0.0.1:9");
        top.setSize (1200, 880);
        testWindow = std::make_unique<guitest::TestWindow> (top, 1200, 880);
    }
    void TearDown() override
    {
        // The publish window lies over top, so its host goes first, then any run still going is
        // stopped, and the desktop window goes last. After a skipped SetUp both pointers are null
        // and the resets do nothing.
        host.reset();
        PublishRuns::instance().shutdown();
        testWindow.reset();
    }

    // The window returned belongs to the host: the reference is good until the window closes or
    // open() is called again, which replaces the host. Tests that close the window must therefore
    // ask host->window() afterwards and leave w alone.
    FenetrePublication& open (const juce::File& preset, const juce::File& scriptFile = {})
    {
        host = std::make_unique<PublishHost>();
        auto& w = host->open (top, preset);
        // The settings are changed after the window opens but before any run starts.
        w.settings.script = scriptFile;
        w.settings.limitMs = 20000;
        guitest::runFor (50);
        return w;
    }

    /** A preset with one take whose preview is missing. */
    juce::File withTake (const juce::String& name)
    {
        // Only the MIDI take is written, with no WAV beside it, which is what makes the preview
        // count as missing.
        const auto take = writeTake (Produits::sousDossier ("MIDI").getChildFile (name + "_take1.mid"));
        return preset (name, "demoMidiPath1='" + take.getFullPathName() + "'");
    }

    // Members are destroyed in reverse order, so top, declared first, outlives both the desktop
    // window and the host that use it.
    juce::Component top;
    std::unique_ptr<guitest::TestWindow> testWindow;
    std::unique_ptr<PublishHost> host;
};
} // namespace

TEST_F (FenetrePublicationTest, PaintsTheVeilThePanelAndItsRowsAndClosesOnAClickOutside)
{
    auto& w = open (preset ("Quiet"));
    EXPECT_EQ (w.getBounds(), top.getLocalBounds());
    // The 520 x 360 panel is centred in the 1200 x 880 parent: (1200 - 520) / 2 = 340 and (880 -
    // 360) / 2 = 260.
    EXPECT_EQ (w.panelBounds(), juce::Rectangle<int> (340, 260, 520, 360));
    EXPECT_EQ (w.boutonPublier.getBounds(), juce::Rectangle<int> (630, 572, 110, 30));
    EXPECT_EQ (w.boutonFermer.getBounds(), juce::Rectangle<int> (748, 572, 90, 30));
    EXPECT_FALSE (w.motDePasse.isVisible());
    EXPECT_FALSE (w.boutonRendre.isVisible());
    EXPECT_TRUE (w.boutonPublier.isEnabled());
    EXPECT_EQ (w.getProperties()["controle4"].toString(), "No demo - record takes in the MIDI page (TAKES panel)");

    const auto image = guitest::paint (w);
    // The point lies outside the panel, so it shows the veil alone: 0x8C is 140 of 255, about 55 %
    // black.
    EXPECT_TRUE (guitest::near (image.getPixelAt (10, 10), juce::Colours::black.withAlpha ((juce::uint8) 0x8C), 3))
        << guitest::hex (image.getPixelAt (10, 10));
    EXPECT_TRUE (guitest::near (image.getPixelAt (340 + 300, 260 + 280), juce::Colour (0xFF111A21)));
    EXPECT_TRUE (guitest::near (image.getPixelAt (340 + 60, 260 + 150), juce::Colour (0xFF0E151B)));   // the empty cover

    // Inside the panel nothing happens; outside it the window goes.
    guitest::click (w, { 400, 300 });
    // Closing happens through the message loop, so it must run for a while before "still open"
    // proves anything.
    guitest::runFor (100);
    EXPECT_NE (host->window(), nullptr);
    guitest::click (w, { 20, 20 });
    // From here on w no longer refers to a live window.
    EXPECT_TRUE (guitest::runUntil ([&] { return host->window() == nullptr; }));
}

TEST_F (FenetrePublicationTest, MissingSamplesBlockPublishing)
{
    auto& w = open (preset ("Gone", {}, "<Z file='/gone/a.wav'/><Z file='/gone/b.wav'/>"));
    EXPECT_EQ (w.getControls()[0].etat, 2);
    EXPECT_EQ (w.getControls()[0].texte, "2 sample file(s) missing: a.wav, b.wav (external drive unplugged?)");
    EXPECT_FALSE (w.boutonPublier.isEnabled());
    EXPECT_EQ (w.getMessage(), "Plug in the drive that holds the samples, then reopen this window.");
    // Called directly, past the disabled button, to show that publier() itself refuses to start a
    // run.
    w.publier();
    EXPECT_FALSE (w.isBusy());
}

TEST_F (FenetrePublicationTest, MissingPreviewsRenderFirstThenTheRunGoesOnAndIsLogged)
{
    const auto p = withTake ("Pluck");
    auto& w = open (p, script ("ok.mjs", "console.log('RESULT ok')"));
    EXPECT_TRUE (w.boutonRendre.isVisible());
    EXPECT_EQ (w.boutonRendre.getBounds(), juce::Rectangle<int> (768, 423, 70, 24));
    int published = 0;
    host->publie = [&] { ++published; };
    // The host's renders are replaced by one that the test finishes by hand.
    juce::Array<int> asked;
    // The replacement notes the slot and renders nothing, so the window stays in its waiting state
    // until the test writes the WAV itself.
    w.rendrePrise = [&] (const juce::File&, int slot) { asked.add (slot); };

    w.publier();
    // Slots count from 0 while file names count from 1: Pluck_take1.mid is slot 0.
    EXPECT_EQ (asked, juce::Array<int> ({ 0 }));
    EXPECT_EQ (w.getMessage(), "Rendering 1 demo preview(s)...");
    EXPECT_TRUE (w.isBusy());
    EXPECT_FALSE (w.boutonPublier.isEnabled());
    EXPECT_FALSE (w.boutonRendre.isEnabled());

    // The file's appearance is the only sign that the render is done. The window has to notice it
    // and go on to the run without a second click on Publish.
    writeWav (PresetPreviewRenderer::previewWavFileFor (p, 0));
    EXPECT_TRUE (guitest::runUntil ([&] { return w.succeeded(); }, 20000)) << w.getMessage();
    EXPECT_EQ (w.getMessage(), "Pluck is online. It shows in the catalogue and in the explorer's Cloud tab.");
    EXPECT_FALSE (w.isBusy());
    // The callback may come after the success state, so it is waited for; the count must be 1.
    EXPECT_TRUE (guitest::runUntil ([&] { return published == 1; }));
    EXPECT_TRUE (EtatsDev::carnet().loadFileAsString().contains ("nom=\"Pluck\""));
}

TEST_F (FenetrePublicationTest, RendersThatNeverFinishAreGivenUp)
{
    auto& w = open (withTake ("Slow"));
    w.rendrePrise = [] (const juce::File&, int) {};
    w.boutonRendre.triggerClick();
    // triggerClick() only posts the click, so the loop has to run before the rendering starts.
    guitest::runFor (50);
    // The ticks are called by hand to avoid waiting out the real delay. The limit itself is still
    // allowed: after tickMax ticks the window goes on rendering, and the next one gives up.
    for (int i = 0; i < FenetrePublication::tickMax; ++i)
        w.tick();
    EXPECT_TRUE (w.getMessage().startsWith ("Rendering"));
    w.tick();
    EXPECT_EQ (w.getMessage(), "The demo previews did not finish rendering.");
    EXPECT_TRUE (w.failed());
    // Giving up must hand the button back, or the user could not try the renders again.
    EXPECT_TRUE (w.boutonRendre.isEnabled());
}

TEST_F (FenetrePublicationTest, APasswordRequestShowsTheFieldAndTheTypedPasswordGoesToTheScript)
{
    const auto seen = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("seen.txt");
    // Without a password file the script asks for one. With one it writes down the file's path,
    // then its text, so the test can later look for a file that should be gone. The exact
    // comparison also shows that nothing, not even a line end, is added to the password.
    auto& w = open (preset ("Keys"), script ("pw.mjs",
        "import fs from 'node:fs';\n"
        "const i = process.argv.indexOf('--password-file');\n"
        "if (i < 0) { console.log('RESULT NEED_PASSWORD'); process.exit(0); }\n"
        "const text = fs.readFileSync(process.argv[i + 1], 'utf8');\n"
        "fs.writeFileSync('" + seen.getFullPathName() + "', process.argv[i + 1] + '\\n' + text);\n"
        "console.log(text === 'open sesame' ? 'RESULT ok updated' : 'RESULT BAD_PASSWORD');\n"));
    guitest::click (w.boutonPublier);
    // The window is also idle before the click is handled, so a message is required as well.
    EXPECT_TRUE (guitest::runUntil ([&] { return ! w.isBusy() && w.getMessage().isNotEmpty(); }, 20000));
    EXPECT_EQ (w.getMessage(), "Type the admin password once (it is kept by the site project's script), then Publish.");
    EXPECT_TRUE (w.failed());
    EXPECT_TRUE (w.motDePasse.isVisible());
    EXPECT_EQ (w.motDePasse.getBounds(), juce::Rectangle<int> (362, 572, 256, 30));

    juce::String error;
    ASSERT_TRUE (host->run ("publish-password", "wrong", error)) << error;
    // The field is emptied as soon as the run starts, so the typed password does not stay in the
    // window.
    EXPECT_TRUE (w.motDePasse.isEmpty());
    EXPECT_TRUE (guitest::runUntil ([&] { return ! w.isBusy(); }, 20000));
    EXPECT_EQ (w.getMessage(), "Wrong admin password - type it again, then Publish.");

    ASSERT_TRUE (host->run ("publish-password", "open sesame", error)) << error;
    EXPECT_TRUE (guitest::runUntil ([&] { return w.succeeded(); }, 20000)) << w.getMessage();
    EXPECT_EQ (w.getMessage(), "Keys is online (updated). It shows in the catalogue and in the explorer's Cloud tab.");
    EXPECT_FALSE (w.motDePasse.isVisible());
    // Each run overwrites seen.txt, so its first line is the path used by the last, successful
    // run.
    const auto used = juce::File (seen.loadFileAsString().upToFirstOccurrenceOf ("\n", false, false));
    EXPECT_TRUE (used.isAChildOf (PasswordFile::folder()));
    // The script read this file during the run, so its absence now means it was deleted
    // afterwards.
    EXPECT_FALSE (used.exists());
}

// The author's name travels from the script's "RESULT OTHER_AUTHOR alice" into the question and
// the autreAuteur property. Consent holds for one click on Replace: a plain Publish runs without
// --replace and gets the same answer.
TEST_F (FenetrePublicationTest, AnotherDevelopersSoundIsReplacedOnlyAfterTheWindowAsks)
{
    // The stand-in site: the name is alice's until the run says --replace.
    auto& w = open (preset ("Shared"), script ("other.mjs",
        "console.log(process.argv.includes('--replace') ? 'RESULT ok updated' : 'RESULT OTHER_AUTHOR alice');\n"));
    guitest::click (w.boutonPublier);
    EXPECT_TRUE (guitest::runUntil ([&] { return ! w.isBusy() && w.getMessage().isNotEmpty() && w.boutonRemplacer.isVisible(); }, 20000))
        << "the window did not ask: " << w.getMessage();
    EXPECT_EQ (w.getMessage(), "Shared is already published by alice. Replace their sound with yours?");
    EXPECT_FALSE (w.succeeded());
    EXPECT_EQ (w.getProperties()["autreAuteur"].toString(), "alice");
    EXPECT_TRUE (w.panelBounds().contains (w.boutonRemplacer.getBounds()));
    EXPECT_FALSE (w.boutonRemplacer.getBounds().intersects (w.boutonPublier.getBounds()));

    // "Publish" again asks again; only "Replace" replaces.
    guitest::click (w.boutonPublier);
    EXPECT_TRUE (guitest::runUntil ([&] { return ! w.isBusy() && w.boutonRemplacer.isVisible(); }, 20000)) << w.getMessage();
    EXPECT_FALSE (w.succeeded());
    guitest::click (w.boutonRemplacer);
    EXPECT_TRUE (guitest::runUntil ([&] { return w.succeeded(); }, 20000)) << w.getMessage();
    EXPECT_EQ (w.getMessage(), "Shared is online (updated). It shows in the catalogue and in the explorer's Cloud tab.");
    EXPECT_FALSE (w.boutonRemplacer.isVisible());
    // The name is cleared on success, so the window's state no longer speaks of another author.
    EXPECT_EQ (w.getProperties()["autreAuteur"].toString(), "");
}

TEST_F (FenetrePublicationTest, AWindowClosedMidRunDropsTheResultButThePasswordFileStillGoes)
{
    const auto seen = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("seen2.txt");
    // The path is written at once and the result comes 800 ms later, which leaves time to close
    // the window while the run is going.
    auto& w = open (preset ("Late"), script ("late.mjs",
        "import fs from 'node:fs';\n"
        "const i = process.argv.indexOf('--password-file');\n"
        "fs.writeFileSync('" + seen.getFullPathName() + "', i < 0 ? '' : process.argv[i + 1]);\n"
        "setTimeout(() => console.log('RESULT ok'), 800);\n"));
    // The field starts hidden and normally appears when a password is asked for; it is shown by
    // hand so that this first run already carries one.
    w.motDePasse.setVisible (true);
    w.motDePasse.setText ("pw", false);
    w.publier();
    EXPECT_TRUE (w.isBusy());
    // Without --password-file the script would write an empty file, so a size above zero proves
    // that a path was passed.
    EXPECT_TRUE (guitest::runUntil ([&] { return seen.existsAsFile() && seen.getSize() > 0; }, 20000));
    guitest::click (w.boutonFermer);   // "Close" works while a run goes
    EXPECT_TRUE (guitest::runUntil ([&] { return host->window() == nullptr; }));
    // The run is followed through PublishRuns because the window is gone by now.
    EXPECT_TRUE (guitest::runUntil ([] { return ! PublishRuns::instance().running(); }, 20000));
    // Leaves time for a late result to be delivered, so the missing log entry below is a real
    // absence.
    guitest::runFor (200);
    EXPECT_FALSE (juce::File (seen.loadFileAsString()).exists());
    // A finished publication is written to this log by a live window's run; here the script said
    // ok, yet nothing may be recorded.
    EXPECT_FALSE (EtatsDev::carnet().exists());
}

TEST (PublishPageBatch, PublishesThroughTheShippedScriptAndShowsTheResultInTheTree)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    for (const auto& d : { Produits::documents(), Produits::donnees(), home().getChildFile ("kestruma") })
        d.deleteRecursively();
    const auto pw = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("admin-pw");
    // The server checks against this password, and the batch run below types the same words.
    pw.replaceWithText ("batch horse");
    testsupport::ServeurCatalogue serveur ({ "--admin-password-file", pw.getFullPathName() });
    ASSERT_TRUE (serveur.pret());
    ASSERT_TRUE (ClientSite::setRoot (serveur.racine));
    ASSERT_EQ (testsupport::runProgram ({ "/bin/sh", juce::File (ONDAVELL_SITE_SCRIPT).getSiblingFile ("install-publisher.sh").getFullPathName() })
                   .exitCode, 0);
    // A first process saves the preset and quits; the later ones find it on disk, so the file is
    // all that passes between them.
    auto saved = testsupport::runProgram (ONDAVELL_APP_BINARY, { "--do", "save:Batch Bell", "--quit" });
    ASSERT_EQ (saved.exitCode, 0) << saved.output;
    // The front panel under the editor picked the catalogue's first sound but reads no poster
    // while hidden: the run does not wait for one.
    EXPECT_FALSE (saved.output.contains ("still busy")) << saved.output;
    const auto p = Produits::sousDossier ("Presets").getChildFile ("Batch Bell.xml");
    ASSERT_TRUE (p.existsAsFile());

    // Without a preset there is nothing to publish: the page says so and shows the editor alone.
    auto bare = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "publish" });
    EXPECT_EQ (bare.code, 0) << bare.out;
    EXPECT_TRUE (bare.out.contains ("publish: no current preset to publish (--load PRESET.xml)")) << bare.out;
    // The window must be absent from the tree, not just empty, when there is no preset.
    EXPECT_FALSE (guitest::treeNode (bare.tree, "fenetrePublication").isObject());

    // The actions run in the order given: the click on Publish first, then the password with a new
    // run.
    auto run = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "publish", "--load", p.getFullPathName(), "--do", "click:boutonPublier",
                                                        "--do", "publish-password:batch horse" });
    EXPECT_EQ (run.code, 0) << run.out;
    const auto node = guitest::treeNode (run.tree, "fenetrePublication");
    // An ASSERT, since the properties below can only be read from a node that exists.
    ASSERT_TRUE (node.isObject()) << run.out;
    EXPECT_EQ (node["props"]["message"].toString(),
               "Batch Bell is online. It shows in the catalogue and in the explorer's Cloud tab.");
    EXPECT_TRUE ((bool) node["props"]["reussi"]);
    EXPECT_FALSE ((bool) node["props"]["echec"]);
    EXPECT_EQ (node["props"]["controle1"].toString(), "Sound complete - 0 sample files found");
    // Asks the server itself, so the publication is confirmed apart from what the window claims.
    EXPECT_TRUE (juce::URL (serveur.url ("/api/public/onda-presets")).readEntireTextStream().contains ("\"Batch Bell\""));
}
