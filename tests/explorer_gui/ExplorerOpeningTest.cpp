// The explorer as it opens on a long library: the search field has the keyboard focus (typing
// searches at once, the arrows still move through the list), and the loaded sound's row is in
// view, when the explorer opens and whenever the loaded sound changes.
#include "ExplorerFixture.h"
#include <gtest/gtest.h>

namespace
{
/** Forty sounds, "Sound 01" ... "Sound 40", with nothing else. */
juce::File writeLongLibrary()
{
    const auto folder = testsupport::testHome().getChildFile ("explorer-long");
    folder.deleteRecursively();
    folder.createDirectory();
    for (int i = 1; i <= 40; ++i)
        folder.getChildFile ("Sound " + juce::String (i).paddedLeft ('0', 2) + ".xml")
            .replaceWithText ("<?xml version=\"1.0\"?>\n<OndavellPreset/>\n");
    return folder;
}

/** True when the list's selected row lies wholly inside the list's view. */
bool selectedRowInView (NavigateurPresets& n)
{
    const int r = n.liste.getSelectedRow();
    auto* view = n.liste.getViewport();
    if (r < 0 || view == nullptr)
        return false;
    const int top = r * n.liste.getRowHeight(), shown = view->getViewPositionY();
    return top >= shown && top + n.liste.getRowHeight() <= shown + view->getViewHeight();
}
} // namespace

TEST (ExplorerOpening, FocusOnTheSearchFieldAndTheLoadedSoundInView)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    const auto folder = writeLongLibrary();
    juce::File current = folder.getChildFile ("Sound 38.xml");
    juce::StringArray loaded;
    auto explorer = NavigateurPresets::forFolder (folder, [&] (NavigateurPresets& n)
    {
        n.courant = [&] { return current; };
        n.charger = [&] (const juce::File& f) { loaded.add (f.getFileNameWithoutExtension()); current = f; };
        n.fermer = [] {};
    });
    guitest::TestWindow window (*explorer, 768, 614);
    explorer->ouvrir();
    auto& n = *explorer;
    ASSERT_EQ (n.library.lignes.size(), 40);
    EXPECT_EQ (n.getProperties()["current"].toString(), "Sound 38");
    EXPECT_TRUE (selectedRowInView (n)) << "the loaded sound's row in view on opening (row " << n.liste.getSelectedRow() << ")";

    // Keys through the window, as typed: the first letter goes into the search field.
    ASSERT_TRUE (guitest::waitFor ("the search field to take the keyboard focus", [&] { return n.searchField.editor.hasKeyboardFocus (true); }));
    auto* peer = n.getPeer();
    ASSERT_NE (peer, nullptr);
    peer->handleKeyPress (juce::KeyPress ('3', {}, '3'));
    EXPECT_TRUE (guitest::waitFor ("the typed search to filter the rows", [&] { return n.library.lignes.size() == 13; }))
        << n.library.lignes.size();   // 03, 13, 23 and 30 to 39
    EXPECT_EQ (n.searchField.editor.getText(), "3");
    // The arrows still move through the list while the field has the focus.
    const int before = loaded.size();
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (loaded.size(), before + 1) << "Down loads the next row";
    EXPECT_EQ (n.searchField.editor.getText(), "3");

    // The loaded sound changes elsewhere: its row comes into view.
    n.searchField.editor.setText ({}, true);
    ASSERT_TRUE (guitest::waitFor ("the whole list back", [&] { return n.library.lignes.size() == 40; }));
    current = folder.getChildFile ("Sound 02.xml");
    n.followCurrent();
    EXPECT_TRUE (selectedRowInView (n)) << "row " << n.liste.getSelectedRow();
    current = folder.getChildFile ("Sound 40.xml");
    n.followCurrent();
    EXPECT_TRUE (selectedRowInView (n)) << "row " << n.liste.getSelectedRow();
}
