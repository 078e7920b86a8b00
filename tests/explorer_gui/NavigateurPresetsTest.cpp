// The sound explorer in a real window, both forms, with callbacks that log: keys, the click zones
// of a row, double clicks, the header's targets and chip panels, the menus walked and run, the
// file operations behind them, pixel probes of rows and chips, and the macro knobs against the
// process-wide macro manager.
#include "ExplorerFixture.h"
#include "core/modulation/MacroManager.h"
#include "library/PluginPresetMeta.h"
#include "ui/editor/FrameWindows.h"
#include "ui/inspect/ComponentTree.h"
#include "ui/kit/MenuSeam.h"
#include "ui/kit/PresetSaveOverlay.h"
#include "ui/savedialog/PresetSaveBox.h"
#include "online/ClientSite.h"
#include "ui/kit/SettingsPanel.h"
#include <gtest/gtest.h>

using explorertest::LoggedExplorer;

namespace
{
struct NavigateurPresetsTest : explorertest::MenuTest
{
    // The frame makes the dialogs the explorer opens; the explorer is built here without one.
    NavigateurPresetsTest() { FrameWindows::installOnce(); }

    static const juce::PopupMenu* sub (const juce::PopupMenu& m, const juce::String& text)
    {
        for (juce::PopupMenu::MenuItemIterator it (m); it.next();)
            if (it.getItem().text == text)
                return it.getItem().subMenu.get();
        return nullptr;
    }

    guitest::FakeDialogs dialogs;
};

const juce::KeyPress up (juce::KeyPress::upKey), down (juce::KeyPress::downKey), escape (juce::KeyPress::escapeKey),
    enter (juce::KeyPress::returnKey);
} // namespace

TEST_F (NavigateurPresetsTest, RowsAreListedInNaturalOrderAndTheTreeShowsThem)
{
    LoggedExplorer e (folder);
    EXPECT_EQ (e.rows(), juce::StringArray ({ "Deep Bass", "Glass Bells", "Pad 2", "Pad 10", "Warm Pad" }));
    auto& props = e.explorer->getProperties();
    EXPECT_EQ ((int) props["count"], 5);
    EXPECT_EQ (props["rows"].getArray()->getReference (2).toString(), "Pad 2");
    EXPECT_EQ (props["tab"].toString(), "all");
    EXPECT_EQ (props["sort"].toString(), "az");

    e.explorer->chercher ("dark");
    EXPECT_EQ (e.rows(), juce::StringArray ({ "Deep Bass", "Pad 2" }));
    EXPECT_EQ (props["query"].toString(), "dark");
    e.explorer->chooseSort (BibliothequeSons::nomZA);
    EXPECT_EQ (e.rows(), juce::StringArray ({ "Pad 2", "Deep Bass" }));
    EXPECT_EQ (props["sort"].toString(), "za");
    e.explorer->chercher ({});
    e.explorer->chooseTab (1);
    EXPECT_EQ (e.rows(), juce::StringArray ({ "Warm Pad", "Glass Bells" }));
    EXPECT_EQ (props["tab"].toString(), "fav");
}

TEST_F (NavigateurPresetsTest, ArrowsLoadAsTheSelectionMovesAndEscapeClosesAChipPanelFirst)
{
    LoggedExplorer e (folder);
    auto& n = *e.explorer;
    // No selection: the first row is chosen and loaded.
    EXPECT_TRUE (n.keyPressed (down));
    EXPECT_EQ (e.loaded, juce::StringArray ({ "Deep Bass" }));
    EXPECT_TRUE (n.keyPressed (up)); // row 0 stays row 0, loaded again
    EXPECT_EQ (e.loaded[1], "Deep Bass");
    for (int i = 0; i < 6; ++i)
        n.keyPressed (down);
    EXPECT_EQ (e.loaded[e.loaded.size() - 1], "Warm Pad");
    EXPECT_EQ (n.liste.getSelectedRow(), 4);
    EXPECT_EQ (n.getProperties()["current"].toString(), "Warm Pad");

    n.chipPanel.openChips (2);
    EXPECT_FALSE (n.liste.isVisible());
    EXPECT_TRUE (n.keyPressed (escape));
    EXPECT_EQ (n.chipPanel.getOpenPanel(), 0);
    EXPECT_TRUE (n.liste.isVisible());
    EXPECT_EQ (e.closed, 0);
    EXPECT_TRUE (n.keyPressed (escape));
    EXPECT_EQ (e.closed, 1);
    EXPECT_TRUE (n.keyPressed (enter));
    EXPECT_EQ (e.closed, 2);
    // A key with a modifier is left to others.
    EXPECT_FALSE (n.keyPressed (juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier, 0)));
}

TEST_F (NavigateurPresetsTest, TheSearchFieldFiltersAsTypedAndItsKeysCloseByForm)
{
    struct Case
    {
        bool compact;
        const char* hint;
        int closedByReturn;
    };
    for (const auto& c : { Case { false, "Search sounds, tags...", 1 }, Case { true, "Search...", 0 } })
    {
        LoggedExplorer e (folder, c.compact);
        auto& field = e.explorer->searchField.editor;
        EXPECT_EQ (field.getName(), "recherche");
        EXPECT_EQ (field.getTextToShowWhenEmpty(), c.hint) << c.compact;
        // Typed text filters once the field reports its change.
        field.setText ("dark", true);
        EXPECT_TRUE (guitest::waitFor ("the typed search to filter the rows",
                                       [&] { return e.rows() == juce::StringArray ({ "Deep Bass", "Pad 2" }); }));
        EXPECT_EQ (e.explorer->getProperties()["query"].toString(), "dark");
        EXPECT_TRUE (e.explorer->canReset());
        // Return closes only the full form; Escape closes either. The field reports both keys
        // later, in the order pressed: once Escape's close has come, Return's has too.
        field.keyPressed (enter);
        field.keyPressed (escape);
        EXPECT_TRUE (guitest::waitFor ("the field's Escape to close the explorer", [&] { return e.closed > c.closedByReturn; }));
        EXPECT_EQ (e.closed, c.closedByReturn + 1) << c.compact;
        // Reset empties the field.
        e.explorer->resetAll();
        EXPECT_TRUE (field.isEmpty());
        EXPECT_EQ (e.rows().size(), 5);
    }
}

TEST_F (NavigateurPresetsTest, CompactFormLeavesReturnToOthers)
{
    LoggedExplorer e (folder, true);
    EXPECT_FALSE (e.explorer->keyPressed (enter));
    EXPECT_EQ (e.closed, 0);
    EXPECT_EQ (e.explorer->liste.getRowHeight(), 28);
    EXPECT_FALSE (e.explorer->macroKnobs.knobs[0].isVisible());
}

TEST_F (NavigateurPresetsTest, RowClickZonesInBothForms)
{
    for (const bool compact : { false, true })
    {
        explorertest::writeLibrary (folder);
        LoggedExplorer e (folder, compact);
        auto& n = *e.explorer;
        const int w = n.liste.getVisibleRowWidth();
        const int star = compact ? 12 : w - 58;
        // The name: selected and loaded.
        ASSERT_TRUE (guitest::click (n, e.rowPoint (2, w / 3)));
        EXPECT_EQ (e.loaded, juce::StringArray ({ "Pad 2" })) << compact;
        EXPECT_EQ (n.liste.getSelectedRow(), 2);
        // The star: a favourite, written to the sidecar; nothing loaded.
        ASSERT_TRUE (guitest::click (n, e.rowPoint (0, star)));
        EXPECT_EQ (e.loaded.size(), 1);
        EXPECT_TRUE (n.library.sons[(size_t) n.library.indexDuNom ("Deep Bass")].fav) << compact;
        PluginPresetMeta meta;
        meta.load (folder.getChildFile ("Deep Bass.xml"));
        EXPECT_TRUE (meta.fav);
        // The dots: the row's menu, nothing loaded.
        ASSERT_TRUE (guitest::click (n, e.rowPoint (1, w - 10)));
        ASSERT_EQ (menus.size(), 1u);
        EXPECT_EQ (texts (menus[0])[0], "Glass Bells");
        EXPECT_EQ (e.loaded.size(), 1);
        menus.clear();
        // A double click loads (twice: its first click too) and closes.
        const auto p = e.rowPoint (3, w / 3);
        auto* peer = n.getPeer();
        ASSERT_NE (peer, nullptr);
        const auto pos = n.getTopLevelComponent()->getLocalPoint (&n, p).toFloat();
        for (int i = 0; i < 2; ++i)
        {
            ComponentTree::sendMouse (*peer, pos, juce::ModifierKeys::leftButtonModifier);
            ComponentTree::sendMouse (*peer, pos, {});
        }
        guitest::runFor (30);
        EXPECT_EQ (e.loaded[e.loaded.size() - 1], "Pad 10") << compact;
        EXPECT_EQ (e.closed, 1) << compact;
    }
}

TEST_F (NavigateurPresetsTest, SoundMenuItemsAndTheirActions)
{
    LoggedExplorer e (folder);
    auto& n = *e.explorer;
    const int warm = n.library.indexDuNom ("Warm Pad");
    auto menu = n.menus.soundMenu (warm);
    EXPECT_EQ (texts (menu), juce::StringArray ({ "Warm Pad", "Load", "Remove from Favorites", "", "Edit...", "Rename...",
                                                  "Duplicate", "Move to pack", "Tags", "Show in File Manager", "", "Delete..." }));
    // A host that shows takes gets its item; publishing is offered where the host allows it.
    n.ouvrirPrises = [] (const juce::File&) {};
    EXPECT_TRUE (texts (n.menus.soundMenu (warm)).contains ("Takes..."));
    EXPECT_FALSE (texts (n.menus.soundMenu (warm)).contains ("Publish to site..."));
    n.publicationPermise = true;   // allowed, but this machine has no site project
    EXPECT_FALSE (texts (n.menus.soundMenu (warm)).contains ("Publish to site..."));
    EXPECT_EQ (n.menus.soundMenu (-1).getNumItems(), 0);
    EXPECT_EQ (n.menus.soundMenu ((int) n.library.sons.size()).getNumItems(), 0);

    // Packs: the declared ones, ticked by exact name, and "No pack" for a sound in one.
    const auto* packs = sub (menu, "Move to pack");
    ASSERT_NE (packs, nullptr);
    const auto items = guitest::items (*packs);
    EXPECT_EQ (texts (*packs).joinIntoString ("|"), "Pads|Low|No pack||New pack...");
    EXPECT_TRUE (items[0].ticked);
    EXPECT_FALSE (items[1].ticked);
    ASSERT_TRUE (guitest::choose (*packs, "Low"));
    EXPECT_EQ (n.library.sons[(size_t) n.library.indexDuNom ("Warm Pad")].pack, "Low");

    // A tag toggled off in every letter case and back on as the list writes it; foreign
    // attributes of the sidecar survive.
    auto xml = juce::parseXML (folder.getChildFile ("Pad 2.pmeta"));
    xml->setAttribute ("foreign", "kept");
    xml->writeTo (folder.getChildFile ("Pad 2.pmeta"));
    n.relire();
    const int pad2 = n.library.indexDuNom ("Pad 2");
    const auto chooseType = [&] (const juce::String& word)
    {
        const auto m = n.menus.soundMenu (n.library.indexDuNom ("Pad 2"));
        const auto* tags = sub (m, "Tags");
        const auto* types = tags != nullptr ? sub (*tags, "Types") : nullptr;
        return types != nullptr && guitest::choose (*types, word);
    };
    ASSERT_GE (pad2, 0);
    ASSERT_TRUE (chooseType ("Pad"));
    EXPECT_FALSE (n.library.sons[(size_t) n.library.indexDuNom ("Pad 2")].tags.contains ("Pad", true));
    ASSERT_TRUE (chooseType ("Pad"));
    xml = juce::parseXML (folder.getChildFile ("Pad 2.pmeta"));
    EXPECT_EQ (xml->getStringAttribute ("foreign"), "kept");
    EXPECT_TRUE (juce::StringArray::fromTokens (xml->getStringAttribute ("tags"), ",", "").contains ("Pad"));

    // Duplicate, then rename the copy through the prompt.
    ASSERT_TRUE (guitest::choose (n.menus.soundMenu (n.library.indexDuNom ("Deep Bass")), "Duplicate"));
    EXPECT_TRUE (folder.getChildFile ("Deep Bass copy.xml").existsAsFile());
    EXPECT_TRUE (e.rows().contains ("Deep Bass copy"));
    dialogs.name = "Sub Bass";
    ASSERT_TRUE (guitest::choose (n.menus.soundMenu (n.library.indexDuNom ("Deep Bass copy")), "Rename..."));
    EXPECT_EQ (e.renamed, juce::StringArray ({ "Deep Bass copy -> Sub Bass" }));
    EXPECT_TRUE (folder.getChildFile ("Sub Bass.xml").existsAsFile());
    EXPECT_TRUE (folder.getChildFile ("Sub Bass.pmeta").existsAsFile());
    EXPECT_TRUE (e.rows().contains ("Sub Bass"));
}

TEST_F (NavigateurPresetsTest, DeleteGoesToTheTrashOrNothingGoes)
{
    const auto trash = testsupport::testHome().getChildFile (".local/share/Trash");
    trash.deleteRecursively();
    // A file where the Trash folder should be: no usable Trash.
    trash.getParentDirectory().createDirectory();
    trash.replaceWithText ("not a folder");
    {
        LoggedExplorer e (folder);
        ASSERT_TRUE (guitest::choose (e.explorer->menus.soundMenu (e.explorer->library.indexDuNom ("Pad 2")), "Delete..."));
        EXPECT_TRUE (folder.getChildFile ("Pad 2.xml").existsAsFile());
        EXPECT_TRUE (e.renamed.isEmpty());
        ASSERT_FALSE (dialogs.asked.empty());
        EXPECT_EQ (dialogs.asked.back().text, "Could not move \"Pad 2\" to the Trash. Nothing was deleted.");
        EXPECT_TRUE (e.rows().contains ("Pad 2"));
    }
    trash.deleteFile();
    LoggedExplorer e (folder);
    ASSERT_TRUE (guitest::choose (e.explorer->menus.soundMenu (e.explorer->library.indexDuNom ("Pad 2")), "Delete..."));
    EXPECT_FALSE (folder.getChildFile ("Pad 2.xml").exists());
    EXPECT_TRUE (trash.getChildFile ("files/Pad 2.xml").existsAsFile());
    EXPECT_TRUE (trash.getChildFile ("info/Pad 2.xml.trashinfo").existsAsFile());
    EXPECT_EQ (e.renamed, juce::StringArray ({ "Pad 2 -> " }));
    EXPECT_FALSE (e.rows().contains ("Pad 2"));
}

TEST_F (NavigateurPresetsTest, TitleMenuSortsAndTheHostCompletesIt)
{
    LoggedExplorer e (folder, true);
    auto& n = *e.explorer;
    n.completerMenu = [] (juce::PopupMenu& m) { m.addItem ("New", [] {}); };
    // The compact title opens the menu.
    ASSERT_TRUE (guitest::click (n, { 60, 17 }));
    ASSERT_EQ (menus.size(), 1u);
    const auto t = texts (menus[0]);
    EXPECT_EQ (t[0], "SORT BY");
    EXPECT_EQ (t[t.size() - 1], "New");
    ASSERT_TRUE (guitest::choose (menus[0], "Name, Z to A"));
    EXPECT_EQ (e.rows()[0], "Warm Pad");
}

TEST_F (NavigateurPresetsTest, CompactHeaderButtonsAndChipsFilter)
{
    LoggedExplorer e (folder, true);
    auto& n = *e.explorer;
    const auto pal = n.getPalette();
    // Favourites button.
    ASSERT_TRUE (guitest::click (n, { 252 - 41, 17 }));
    EXPECT_EQ (e.rows(), juce::StringArray ({ "Glass Bells", "Warm Pad" }));
    ASSERT_TRUE (guitest::click (n, { 252 - 41, 17 }));
    EXPECT_EQ (e.rows().size(), 5);
    // No expand button without ouvrirExplore: the corner does nothing.
    ASSERT_TRUE (guitest::click (n, { 252 - 15, 17 }));

    // Tags: the chip panel replaces the list; a chip filters and is drawn chosen.
    ASSERT_TRUE (guitest::click (n, { 126, 77 }));
    EXPECT_EQ (n.chipPanel.getOpenPanel(), 2);
    EXPECT_FALSE (n.liste.isVisible());
    int dark = -1;
    for (size_t j = 0; j < n.chipPanel.getChips().size(); ++j)
        if (n.chipPanel.getChips()[j].valeur == "Dark")
            dark = (int) j;
    ASSERT_GE (dark, 0);
    const auto zone = n.chipPanel.getChips()[(size_t) dark].zone;
    ASSERT_TRUE (guitest::click (n, zone.getCentre().toInt()));
    EXPECT_EQ (e.rows(), juce::StringArray ({ "Deep Bass", "Pad 2" }));
    EXPECT_TRUE (n.chipPanel.getChips()[(size_t) dark].choisie);
    const auto image = guitest::paint (n);
    const auto border = image.getPixelAt (juce::roundToInt (zone.getCentreX()), juce::roundToInt (zone.getY()));
    EXPECT_TRUE (guitest::near (border, pal[9], 40)) << guitest::hex (border);
    // Reset clears every filter.
    ASSERT_TRUE (guitest::click (n, { 252 - 35, 47 }));
    EXPECT_EQ (e.rows().size(), 5);
}

TEST_F (NavigateurPresetsTest, PixelProbesOfRows)
{
    LoggedExplorer e (folder);
    auto& n = *e.explorer;
    const auto pal = n.getPalette();
    e.current = folder.getChildFile ("Pad 2.xml");
    n.followCurrent();
    ASSERT_EQ (n.liste.getSelectedRow(), 2);
    const auto image = guitest::paint (n);
    const int w = n.liste.getVisibleRowWidth();
    // The selected row's background and its accent bar.
    const auto row2 = e.rowPoint (2, w / 2);
    EXPECT_TRUE (guitest::near (image.getPixelAt (row2.x, row2.y - 9), pal[3], 3)) << guitest::hex (image.getPixelAt (row2.x, row2.y - 9));
    const auto bar = e.rowPoint (2, 7);
    EXPECT_TRUE (guitest::near (image.getPixelAt (bar.x, bar.y), pal[9], 3));
    // A favourite's star is the accent colour at its centre.
    const auto star = e.rowPoint (1, w - 58);
    EXPECT_TRUE (guitest::near (image.getPixelAt (star.x, star.y), pal[9], 40)) << guitest::hex (image.getPixelAt (star.x, star.y));
}

TEST_F (NavigateurPresetsTest, ACompactRowShowsItsRatingAsOneStarAndItsNumber)
{
    auto meta = juce::XmlDocument::parse (folder.getChildFile ("Deep Bass.pmeta"));
    ASSERT_NE (meta, nullptr);
    meta->setAttribute ("stars", 4);
    ASSERT_TRUE (meta->writeTo (folder.getChildFile ("Deep Bass.pmeta")));
    LoggedExplorer e (folder, true);
    auto& n = *e.explorer;
    ASSERT_EQ (e.rows()[0], "Deep Bass");
    ASSERT_EQ (e.rows()[1], "Glass Bells");
    const auto pal = n.getPalette();
    const auto image = guitest::paint (n);
    const int w = n.liste.getVisibleRowWidth();
    // The star's height in the accent colour, in the band before the type column.
    auto starHeight = [&] (int row)
    {
        int top = 1000, bottom = -1;
        const auto centre = e.rowPoint (row, 0);
        for (int y = centre.y - 14; y < centre.y + 14; ++y)
            for (int x = w - 124; x < w - 108; ++x)
                if (guitest::near (image.getPixelAt (centre.x + x, y), pal[9], 40))
                {
                    top = juce::jmin (top, y);
                    bottom = juce::jmax (bottom, y);
                }
        return bottom < 0 ? 0 : bottom - top + 1;
    };
    // 12 units high, its tips drawn part-covered: at least 8 whole pixels.
    EXPECT_GE (starHeight (0), 8);
    EXPECT_EQ (starHeight (1), 0);
}

TEST_F (NavigateurPresetsTest, MacroKnobsSetTheMacrosAndThePollNeverMovesAHeldKnob)
{
    LoggedExplorer e (folder);
    auto& n = *e.explorer;
    auto& macros = MacroManager::get();
    auto& knob = n.macroKnobs.knobs[1];
    knob.setValue (0.75, juce::sendNotificationSync);
    EXPECT_NEAR (macros.getValue (1), 0.75, 1e-9);

    macros.setValue (1, 0.2);
    n.macroKnobs.readMacros();
    EXPECT_NEAR (knob.getValue(), 0.2, 1e-9);

    // Held: the manager moves, the knob keeps what the hand says.
    const auto centre = knob.getLocalBounds().getCentre();
    guitest::press (knob, centre);
    ASSERT_TRUE (knob.isMouseButtonDown());
    const double held = knob.getValue();
    macros.setValue (1, 0.9);
    n.macroKnobs.readMacros();
    EXPECT_NEAR (knob.getValue(), held, 1e-9);
    guitest::release (knob, centre);
    n.macroKnobs.readMacros();
    EXPECT_NEAR (knob.getValue(), 0.9, 1e-9);
}

TEST_F (NavigateurPresetsTest, EditDialogRenamesAndRereadsThenCloses)
{
    LoggedExplorer e (folder);
    auto& n = *e.explorer;
    ASSERT_TRUE (guitest::choose (n.menus.soundMenu (n.library.indexDuNom ("Deep Bass")), "Edit..."));
    ASSERT_NE (n.overlays.getEditDialog(), nullptr);
    EXPECT_EQ (n.overlays.getEditDialog()->getParentComponent(), n.getTopLevelComponent());
    auto* overlay = dynamic_cast<PresetSaveOverlay*> (n.overlays.getEditDialog());
    ASSERT_NE (overlay, nullptr);
    auto* box = dynamic_cast<PresetSaveBox*> (overlay->getContent());
    ASSERT_NE (box, nullptr);
    PluginPresetMeta meta;
    meta.tags = "Bass,Dark";
    meta.comment = "Edited";
    box->onConfirm ("Sub Bass", meta, "Low");
    EXPECT_EQ (e.renamed, juce::StringArray ({ "Deep Bass -> Sub Bass" }));
    EXPECT_TRUE (e.rows().contains ("Sub Bass"));
    EXPECT_EQ (n.library.sons[(size_t) n.library.indexDuNom ("Sub Bass")].comment, "Edited");
    box->onClose();
    guitest::runUntil ([&] { return n.overlays.getEditDialog() == nullptr; });
    EXPECT_EQ (n.overlays.getEditDialog(), nullptr);
}

TEST_F (NavigateurPresetsTest, WithoutTheFramesWindowMakerEditOpensNothing)
{
    // A page built with no frame to make the dialog stays as it was: no overlay, no crash.
    SharedWindows::install (nullptr);
    struct Reinstall { ~Reinstall() { FrameWindows::installOnce(); } } reinstall;
    LoggedExplorer e (folder);
    auto& n = *e.explorer;
    ASSERT_TRUE (guitest::choose (n.menus.soundMenu (n.library.indexDuNom ("Deep Bass")), "Edit..."));
    EXPECT_EQ (n.overlays.getEditDialog(), nullptr);
    EXPECT_TRUE (e.renamed.isEmpty());
}

namespace
{
using explorertest::cible;

/** The target of the type chip that opens the types that did not fit, or null. */
const ExplorerHeader::Cible* plus (const NavigateurPresets& n)
{
    for (size_t j = 0; j < n.header.getTypeChips().size(); ++j)
        if (n.header.getTypeChips()[j].plus)
            return cible (n, 3000 + (int) j);
    return nullptr;
}

/** The target of the header tab or link of a role, or null. */
const ExplorerHeader::Cible* tuile (const NavigateurPresets& n, int role)
{
    for (size_t i = 0; i < n.header.getTiles().size(); ++i)
        if (n.header.getTiles()[i].role == role)
            return cible (n, 2000 + (int) i);
    return nullptr;
}
} // namespace

TEST_F (NavigateurPresetsTest, TypesThatDoNotFitAndEveryPackAreReachedFromMenus)
{
    LoggedExplorer e (folder);
    auto& n = *e.explorer;
    // Wide enough: every type has a chip and there is no "More" chip.
    EXPECT_EQ (n.header.getFirstHiddenType(), -1);
    EXPECT_EQ (plus (n), nullptr);

    n.setSize (170, 614);
    const int k = n.header.getFirstHiddenType();
    ASSERT_GE (k, 0) << n.library.typesPresents.joinIntoString (",");
    const auto* autres = plus (n);
    ASSERT_NE (autres, nullptr);
    EXPECT_LE (autres->zone.getRight(), 170.0f - 16.0f);
    ASSERT_TRUE (guitest::click (n, autres->zone.getCentre().toInt()));
    ASSERT_EQ (menus.size(), 1u);
    auto hidden = n.library.typesPresents;
    hidden.removeRange (0, k);
    EXPECT_EQ (texts (menus[0]), hidden);
    // Choosing a hidden type filters by it; choosing it again clears it.
    const auto type = hidden[hidden.size() - 1];
    ASSERT_TRUE (guitest::choose (menus[0], type));
    EXPECT_EQ (n.library.filtreType, type);
    EXPECT_LT (e.rows().size(), 5);
    ASSERT_TRUE (guitest::choose (n.menus.menuTypesCaches (k), type));
    EXPECT_TRUE (n.library.filtreType.isEmpty());

    // The title menu of the full form carries both menus; packs show their counts and toggle.
    const auto titre = n.menus.menuTitre();
    ASSERT_NE (sub (titre, "More types"), nullptr);
    const auto* packs = sub (titre, "More packs");
    ASSERT_NE (packs, nullptr);
    EXPECT_EQ (texts (*packs), juce::StringArray ({ "Low  1", "Pads  2" }));
    ASSERT_TRUE (guitest::choose (*packs, "Low  1"));
    EXPECT_EQ (e.rows(), juce::StringArray ({ "Deep Bass" }));
    // The chosen pack now has a tab of its own, so only the other one is left in the menu.
    EXPECT_EQ (texts (n.menus.menuPacksCaches()), juce::StringArray ({ "Pads  2" }));
    n.chooseTab (0);
    EXPECT_EQ (e.rows().size(), 5);
}

TEST_F (NavigateurPresetsTest, DrawnLinksCloseTheExplorerThenOpenTheirPlace)
{
    LoggedExplorer e (folder);
    auto& n = *e.explorer;
    EXPECT_EQ (tuile (n, 5), nullptr);
    int sf2 = 0, cloud = 0;
    n.ouvrirSF2 = [&] { ++sf2; };
    n.ouvrirCloud = [&] { ++cloud; };
    const auto racine = ClientSite::rootSetting();
    ASSERT_TRUE (ClientSite::setRoot ("http://127.0.0.1:9"));
    n.resized();
    // Cloud sits rightmost, then the SF2 link, both right of every type chip.
    const auto* c = tuile (n, 5);
    const auto* s = tuile (n, 4);
    ASSERT_NE (c, nullptr);
    ASSERT_NE (s, nullptr);
    EXPECT_FLOAT_EQ (c->zone.getRight(), 768.0f - 14.0f);
    EXPECT_LT (s->zone.getRight(), c->zone.getX());
    for (const auto& t : n.header.getTargets())
        if (t.id >= 3000 && t.id < 4000)
            EXPECT_LT (t.zone.getRight(), s->zone.getX());
    const auto zoneCloud = c->zone;
    ASSERT_TRUE (guitest::click (n, s->zone.getCentre().toInt()));
    EXPECT_EQ (e.closed, 1);
    EXPECT_EQ (sf2, 1);
    ASSERT_TRUE (guitest::click (n, zoneCloud.getCentre().toInt()));
    EXPECT_EQ (e.closed, 2);
    EXPECT_EQ (cloud, 1);
    // The full form's title menu no longer repeats them; the compact form's still does.
    EXPECT_FALSE (texts (n.menus.menuTitre()).contains ("SF2 patches..."));
    ClientSite::setRoot (racine);
}

TEST_F (NavigateurPresetsTest, TheSiteLinkFollowsTheCatalogueAddressKeptInTheSettings)
{
    LoggedExplorer e (folder);
    auto& n = *e.explorer;
    n.ouvrirCloud = [] {};
    const auto racine = ClientSite::rootSetting();
    ASSERT_TRUE (ClientSite::setRoot (""));
    n.resized();
    EXPECT_EQ (tuile (n, 5), nullptr) << "no address: no link";
    // Kept in the settings panel (which tells its listeners): the link comes at once, no restart.
    ASSERT_TRUE (ClientSite::setRoot ("http://127.0.0.1:9"));
    SettingsPanel::changes().sendSynchronousChangeMessage();
    EXPECT_NE (tuile (n, 5), nullptr);
    ASSERT_TRUE (ClientSite::setRoot (""));
    SettingsPanel::changes().sendSynchronousChangeMessage();
    EXPECT_EQ (tuile (n, 5), nullptr) << "the address cleared: the link goes";
    ClientSite::setRoot (racine);
}

TEST_F (NavigateurPresetsTest, ALargeLibraryIsReadOnAWorkerAndTheFiltersOfThatMomentApply)
{
    const auto big = testsupport::testHome().getChildFile ("explorer-big");
    big.deleteRecursively();
    big.createDirectory();
    const int n = NavigateurPresets::backgroundReadThreshold + 200;
    for (int i = 0; i < n; ++i)
        big.getChildFile ("Sound " + juce::String (i) + ".xml").replaceWithText ("<OndavellPreset/>");

    LoggedExplorer e (big);
    // Opening starts the read and returns at once: "Reading…" and a busy mark for batch runs.
    EXPECT_TRUE (e.explorer->enLecture());
    EXPECT_TRUE ((bool) e.explorer->getProperties()["occupe"]);
    const auto image = guitest::paint (*e.explorer);
    EXPECT_FALSE (image.isNull());
    e.explorer->chercher ("sound 12");
    ASSERT_TRUE (guitest::runUntil ([&] { return ! e.explorer->enLecture(); }, 20000));
    EXPECT_FALSE ((bool) e.explorer->getProperties()["occupe"]);
    EXPECT_EQ ((int) e.explorer->library.sons.size(), n);
    // The query typed while it read filters the rows it brought.
    EXPECT_EQ (e.rows()[0], "Sound 12");
    EXPECT_EQ (e.rows().size(), 1 + 10);

    // A plain read meanwhile makes a read still on its way stale.
    e.explorer->rereadInBackground();
    EXPECT_TRUE (e.explorer->enLecture());
    e.explorer->relire();
    EXPECT_FALSE (e.explorer->enLecture());
    guitest::runFor (300);
    EXPECT_FALSE (e.explorer->enLecture());
    EXPECT_EQ ((int) e.explorer->library.sons.size(), n);
}
