// The window's settings place and the front panel's welcome: the gear opens the place over the
// window, the catalogue address and the assistant's program are checked and kept in the settings
// file, a kept address lets the catalogue be read at once (a real local server), and the panel
// says what to do on an empty start, shows the way to the editor and takes dropped files.
#include "instrument/FrontPanelSide.h"
#include "support/EditorHarness.h"
#include "ui/front/FrontCanvas.h"
#include "support/GuiTestSupport.h"
#include "support/ServeurCatalogue.h"
#include "ui/kit/SettingsPanel.h"
#include "ui/front/FacadeTactivane.h"
#include "ui/kit/MenuSeam.h"
#include "core/settings/PluginSettings.h"
#include "core/settings/Produits.h"
#include "core/system/ProcessusEnfant.h"
#include "online/ClientSite.h"
#include <gtest/gtest.h>

namespace
{
// Goes through loadXml() at each call, so a check sees what has been saved, not what the panel
// shows. An attribute that is absent also reads as an empty string here, so a test that has to
// tell "absent" from "empty" asks hasAttribute() instead.
juce::String stored (const char* key)
{
    return PluginSettings::loadXml()->getStringAttribute (key);
}

// Clicks the middle of the "pr.reglages" box, then fetches the place through
// SettingsPanel::current(). It throws because ASSERT_* can only be used in functions returning
// void; GoogleTest reports the exception as a failure of the calling test. The reference must not
// be used after SettingsPanel::close(), when current() is null again.
SettingsPanel& openFromGear (FacadeTactivane& panel)
{
    panel.getPointer().clickAt (FrontCanvas::boite ("pr.reglages").getCentre());
    auto* p = SettingsPanel::current();
    if (p == nullptr)
        throw std::runtime_error ("the gear opened no settings place");
    return *p;
}
} // namespace

TEST (SettingsPlace, TheGearOpensItOverTheWindowAndAddressAndAssistantAreCheckedAndKept)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    // Deleted before the harness is built, so that no address or program path kept by an earlier
    // run is there when the window starts.
    PluginSettings::getSettingsFile().deleteFile();
    guitest::FacadeHarness h;
    auto& place = openFromGear (h.panel());
    EXPECT_EQ (place.getParentComponent(), h.facade) << "laid over the window, not inside the scaled panel";
    EXPECT_EQ (place.getBounds(), h.facade->getLocalBounds());
    EXPECT_NE (guitest::child (place, "calibrationButton"), nullptr);
    EXPECT_NE (guitest::child (place, "windowSizeButton"), nullptr);

    // Addresses: refused ones name what was typed and why, and keep the stored one.
    ASSERT_TRUE (ClientSite::setRoot ("http://127.0.0.1:9"));
    struct Case { const char* typed; bool kept; const char* storedAfter; };
    for (const auto& c : { Case { "ftp://example.org", false, "http://127.0.0.1:9" },
                           Case { "http://example.org/a/path", false, "http://127.0.0.1:9" },
                           Case { "not an address", false, "http://127.0.0.1:9" },
                           Case { "  https://sounds.example.org:8443/  ", true, "https://sounds.example.org:8443" },
                           Case { "", true, "" } })
    {
        SCOPED_TRACE (c.typed);
        // No change message is sent, so the outcome checked below comes from commitAddress()
        // itself.
        place.addressEditor().setText (c.typed, juce::dontSendNotification);
        EXPECT_EQ (place.commitAddress(), c.kept);
        EXPECT_EQ (stored ("siteRacine"), c.storedAfter);
        // The status must quote the typed text without its outer blanks, so that the user can see
        // which entry was turned down.
        if (! c.kept)
            EXPECT_TRUE (place.addressStatus().getText().contains (juce::String (c.typed).trim())
                         && place.addressStatus().getText().contains ("not kept"))
                << place.addressStatus().getText();
    }

    // The assistant's program: an existing file, or empty for its usual places.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("assistant-place");
    folder.createDirectory();
    const auto program = folder.getChildFile ("claude");
    // Nothing here marks the file as executable: being an existing file at a full path is enough
    // for commitAssistant() to keep it.
    ASSERT_TRUE (program.replaceWithText ("#!/bin/sh\n"));
    struct Path { juce::String typed; bool kept; const char* reason; };
    // The third case is a bare name that does exist as a file in the folder, yet it is refused,
    // since only a full path is accepted. The accepted case comes last so that its path is the one
    // found in the settings after the loop.
    for (const auto& c : { Path { folder.getChildFile ("missing").getFullPathName(), false, "there is no such file" },
                           Path { folder.getFullPathName(), false, "it is a folder" },
                           Path { "claude", false, "it is not a full path" },
                           Path { program.getFullPathName(), true, "" } })
    {
        SCOPED_TRACE (c.typed);
        place.assistantEditor().setText (c.typed, juce::dontSendNotification);
        EXPECT_EQ (place.commitAssistant(), c.kept);
        if (! c.kept)
            EXPECT_TRUE (place.assistantStatus().getText().contains (c.typed) && place.assistantStatus().getText().contains (c.reason))
                << place.assistantStatus().getText();
    }
    EXPECT_EQ (stored ("assistantChemin"), program.getFullPathName());
    // The lookup of the program has to follow the setting too, not just the text field.
    EXPECT_EQ (ProcessusEnfant::assistant(), program.getFullPathName());

    // Kept between runs: a new place shows what the file holds.
    SettingsPanel::close();
    // From here on `place` is not touched; the next opening has to fill its fields from the
    // settings.
    EXPECT_EQ (SettingsPanel::current(), nullptr);
    auto& again = openFromGear (h.panel());
    EXPECT_EQ (again.assistantEditor().getText(), program.getFullPathName());
    again.assistantEditor().clear();
    EXPECT_TRUE (again.commitAssistant());
    // stored() would give an empty string whether the attribute was emptied or removed, so the
    // removal is checked on the XML itself.
    EXPECT_FALSE (PluginSettings::loadXml()->hasAttribute ("assistantChemin")) << "empty: its usual places";
    folder.deleteRecursively();
}

TEST (SettingsPlace, AnAddressKeptThereLetsTheCatalogueBeReadAtOnce)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    // Without a settings file there is no address when the facade is built, which is what makes
    // the first read fail with noRootReason.
    PluginSettings::getSettingsFile().deleteFile();
    testsupport::ServeurCatalogue server;
    ASSERT_TRUE (server.pret());
    guitest::FacadeHarness h;
    auto& site = h.panel().getCatalogue().getSiteSounds();
    // This failure is waited for before an address is given. Otherwise a first read still under
    // way could pick up the new address, and the success below would not prove that the commit
    // started a new read. etat() is 2 after the failed read and 1 after the good one.
    ASSERT_TRUE (guitest::waitFor ("the first read failing for want of an address",
                                   [&] { return site.etat() == 2 && site.raisonLecture() == ClientSite::noRootReason; }, 60000));
    auto& place = openFromGear (h.panel());
    place.addressEditor().setText (server.racine, juce::dontSendNotification);
    // The test asks for no reload: keeping the address has to be enough to start the next read.
    ASSERT_TRUE (place.commitAddress());
    EXPECT_TRUE (guitest::waitFor ("the catalogue read from the server", [&] { return site.etat() == 1; }, 60000))
        << site.raisonLecture().toStdString();
    SettingsPanel::close();
    // The server ends with this test, so its address is taken out of the settings before another
    // test can try to read from it.
    ClientSite::setRoot ({});
}

TEST (FrontWelcome, AnEmptyStartSaysWhatToDoAndDropsAreTakenOrRefusedByName)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    guitest::FacadeHarness h;
    auto& panel = h.panel();
    panel.getSounds().getSoundList().oublier();
    // The test does not remove the user's presets. Where some exist, the empty-start text does not
    // apply and this check is passed over.
    if (panel.getSounds().mesPresets().isEmpty())
        EXPECT_TRUE (panel.welcomeNotice().startsWith ("No sounds yet. Drop a preset")) << panel.welcomeNotice();

    // The way to the editor: a visible EXPERT button, and the logo's tooltip.
    panel.tick();
    // With the call above, five ticks have run before the button's visibility and bounds are read.
    for (int i = 0; i < 4; ++i)
        panel.tick();
    auto& expert = panel.getHeaderBand().getExpertButton();
    EXPECT_TRUE (expert.isVisible());
    EXPECT_TRUE (panel.getLocalBounds().contains (expert.getBounds()));
    EXPECT_FALSE (expert.getBounds().intersects (FrontCanvas::boite ("pr.capsule").toNearestInt()));
    // triggerClick() posts the click as a message instead of running it at once, so the switch to
    // the full editor has to be waited for.
    expert.triggerClick();
    ASSERT_TRUE (guitest::waitFor ("the full editor", [&] { return h.facade->isFullEditorShown(); }));
    h.facade->showPanel();

    // Drops: refused files are named with the reason; a preset is loaded.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("drops");
    folder.createDirectory();
    const auto notXml = folder.getChildFile ("broken.xml"), other = folder.getChildFile ("other.xml"),
               text = folder.getChildFile ("notes.txt"), preset = folder.getChildFile ("Dropped.xml");
    notXml.replaceWithText ("this is not XML");
    other.replaceWithText ("<Something/>");
    text.replaceWithText ("hello");
    // A root element of this name with nothing inside is enough here, because the loading callback
    // is replaced before the file is dropped.
    juce::XmlElement root ("OndavellPreset");
    ASSERT_TRUE (root.writeTo (preset));
    struct Case { juce::File file; const char* says; };
    // Each file is dropped alone. The texts are compared as beginnings, so a message may go on
    // after them. The last file is never created: its extension leads to the import wording, "was
    // not imported", where the XML files get "was not loaded".
    for (const auto& c : { Case { notXml, "broken.xml was not loaded: it is not XML" },
                           Case { other, "other.xml was not loaded: it is not a preset (its root element is Something)" },
                           Case { text, "notes.txt was not taken" },
                           Case { folder.getChildFile ("gone.ovakpack"), "gone.ovakpack was not imported: the file is not there" } })
    {
        const auto said = panel.dropFiles ({ c.file.getFullPathName() });
        EXPECT_TRUE (said.startsWith (c.says)) << said;
        // The returned message is also what the panel goes on showing as its notice.
        EXPECT_EQ (panel.welcomeNotice(), said);
    }
    juce::String loaded;
    // The callback is kept and put back at the end because its replacement writes to the local
    // `loaded`, which is destroyed before the harness.
    const auto keep = panel.ouvrirPreset;
    panel.ouvrirPreset = [&] (const juce::File& f) { loaded = f.getFullPathName(); };
    // The text file gave a message when dropped alone; beside a preset that loads, the result is
    // empty.
    EXPECT_EQ (panel.dropFiles ({ text.getFullPathName(), preset.getFullPathName() }), "");
    EXPECT_EQ (loaded, preset.getFullPathName());
    // The replaced callback sets nothing but `loaded`, so the path found here was recorded
    // elsewhere. It is read through a new FrontPanelSide on the processor, not from the panel.
    EXPECT_EQ (FrontPanelSide (h.processor).presetFacade, preset.getFullPathName());
    panel.ouvrirPreset = keep;
    folder.deleteRecursively();
}

TEST (SettingsPlace, ThePresetBarsMenuOpensItOverTheFullEditor)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    guitest::EditorHarness h;
    auto* menuButton = h.find ("presetBar/menuButton");
    ASSERT_NE (menuButton, nullptr);
    std::function<void (int)> chosen;
    juce::StringArray lines;
    // Catches the menu together with its completion callback, so the test can read the lines and
    // answer later without a menu on screen. The lambda holds references to locals and is
    // therefore removed right after the click.
    MenuSeam::intercepter ([&] (const juce::PopupMenu& m, std::function<void (int)> done)
    {
        lines = MenuSeam::lignes (m);
        chosen = std::move (done);
    });
    guitest::click (*menuButton);
    MenuSeam::intercepter ({});
    ASSERT_TRUE (chosen != nullptr);
    EXPECT_TRUE (lines.contains ("menu: 15 Audio/MIDI, catalogue and assistant...")) << lines.joinIntoString ("\n");
    // Passing the item's number to the callback has the same effect as picking the line: 15 is the
    // number shown in front of the text above.
    chosen (15);
    auto* place = SettingsPanel::current();
    ASSERT_NE (place, nullptr);
    EXPECT_EQ (place->getParentComponent(), &h.facade());
    EXPECT_EQ (place->getBounds(), h.facade().getLocalBounds());
    // The place is a child of the harness's facade, so it is closed while that facade still
    // exists.
    SettingsPanel::close();
}
