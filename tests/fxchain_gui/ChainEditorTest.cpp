// The chain editor: drag feedback and drop targets, moves through the rows' callbacks, the
// re-pointing at another chain, the header layout, chain preset files through the Dialogs seam
// and the load menu, and audio that keeps running through edits, moves and loads.
#include "effects/FxTestRig.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "state/FxChainFiles.h"
#include "ui/inspect/ComponentTree.h"
#include "ui/kit/MenuSeam.h"
#include "ui/effects/FxChainActions.h"
#include "ui/effects/FxSlotChainEditor.h"
#include "ui/style/Palette.h"
#include <gtest/gtest.h>
#include "effects/FxSlotParams.h"

namespace
{
using Ed = FxSlotChainEditor;

/** Types 1..8 in slots 0..7, so every slot is recognisable by its type. */
void numberSlots (FxSlotChain& chain)
{
    // Numbering starts at 1 because 0 is what an untouched slot holds, so a slot lost in a move
    // would stand out from the others.
    for (int i = 0; i < 8; ++i)
        chain.slots[(size_t) i].type = i + 1;
}

// Takes a plain copy of the atomic types in slot order, so that a whole chain can be compared, and
// printed on failure, in one expectation.
std::vector<int> types (const FxSlotChain& chain)
{
    std::vector<int> t;
    for (const auto& s : chain.slots)
        t.push_back (s.type.load());
    return t;
}

// Vertical position inside a given row, measured from the top of the first row and by default in
// the row's middle: with 72 per row, y (5) is 396 and y (2, 3) is 147.
int y (int row, int within = 36) { return Ed::rowHeight * row + within; }

// Gives each test a numbered chain and an editor on it. The chain is numbered before the editor is
// built, so the rows show these types from the start.
struct ChainEditorTest : ::testing::Test
{
    void SetUp() override
    {
        // The preset folder is shared by these tests, and several of them count its files or rely
        // on their order, so it is emptied before and after each one.
        FxChainFiles::folder().deleteRecursively();
        numberSlots (chain);
        editor = std::make_unique<Ed> (chain);
        editor->setSize (1000, 640);
    }
    void TearDown() override
    {
        // The editor goes first, while the chain its rows point into still exists.
        editor = nullptr;
        FxChainFiles::folder().deleteRecursively();
    }

    // Declared before the editor, so that it would also be destroyed after it if TearDown did not
    // run.
    FxSlotChain chain;
    std::unique_ptr<Ed> editor;
};
} // namespace

TEST (ChainEditorDrop, TargetsAreWholeRowsHeldInsideTheChain)
{
    // A row is 72 high and owns its first pixel: 71 is still row 0 and 72 is row 1, while 215 is
    // the last pixel of row 2. Division would put 576 in a ninth row, and it is held at 7;
    // negative positions are held at 0.
    const std::pair<int, int> cases[] = { { -500, 0 }, { -1, 0 }, { 0, 0 }, { 71, 0 }, { 72, 1 }, { 215, 2 },
                                          { 575, 7 }, { 576, 7 }, { 5000, 7 } };
    for (auto [pos, row] : cases)
        EXPECT_EQ (Ed::targetFor (pos), row) << pos;
}

TEST_F (ChainEditorTest, ADragMovesTheSlotToWhereTheMouseIsReleased)
{
    auto& row = *editor->row (5);
    // The callbacks take the row's index and a position measured down the whole chain, not within
    // the row. Pressing alone makes the row its own target.
    row.onDragStart (5, y (5));
    EXPECT_EQ (editor->getDragFrom(), 5);
    EXPECT_EQ (editor->getDropTo(), 5);
    row.onDragMove (5, y (6));
    EXPECT_EQ (editor->getDropTo(), 6);
    row.onDragMove (5, y (1));
    EXPECT_EQ (editor->getDropTo(), 1);
    // Released over row 2: the release decides, not the last drag event.
    row.onDrop (5, y (2, 3));
    // The slot is taken out and put back in, not swapped: type 6 goes from 5 to 2, and types 3, 4
    // and 5 each move down one place. The last drag event pointed at row 1, which would have given
    // 1, 6, 2 instead.
    EXPECT_EQ (types (chain), (std::vector<int> { 1, 2, 6, 3, 4, 5, 7, 8 }));
    EXPECT_EQ (editor->getDragFrom(), -1);
    EXPECT_EQ (editor->getDropTo(), -1);

    // Dragged below the last row and above the first: positions 7 and 0.
    editor->row (0)->onDragStart (0, y (0));
    editor->row (0)->onDrop (0, 5000);
    // The release at 5000 is held at row 7, so type 1 goes from the first place to the last and
    // all the others move up one.
    EXPECT_EQ (types (chain), (std::vector<int> { 2, 6, 3, 4, 5, 7, 8, 1 }));
    editor->row (7)->onDragStart (7, y (7));
    editor->row (7)->onDrop (7, -40);
    // The release at -40 is held at row 0, which undoes the move before it.
    EXPECT_EQ (types (chain), (std::vector<int> { 1, 2, 6, 3, 4, 5, 7, 8 }));
}

TEST_F (ChainEditorTest, ADropOnTheDraggedRowOrWithoutADragChangesNothingAndClearsTheDrag)
{
    const auto before = types (chain);
    auto& row = *editor->row (4);
    row.onDragStart (4, y (4));
    row.onDragMove (4, y (6));
    // 358 is near the bottom of row 4, which ends at 359, so the target is the dragged row again
    // after having been row 6.
    row.onDragMove (4, y (4, 70));
    row.onDrop (4, y (4, 70));
    EXPECT_EQ (types (chain), before);
    EXPECT_EQ (editor->getDragFrom(), -1);
    EXPECT_EQ (editor->getDropTo(), -1);

    // A release that no press in the grip started (a press right of the grip).
    editor->row (2)->onDrop (2, y (6));
    EXPECT_EQ (types (chain), before);
    EXPECT_EQ (editor->getDragFrom(), -1);
}

TEST_F (ChainEditorTest, TheDropIndicatorDrawsTheBarAtTheTargetAndVeilsTheDraggedRow)
{
    auto& indicator = editor->getDropIndicator();
    bool self = true, children = true;
    // Both flags start as true, so the check passes only if the call has cleared them.
    indicator.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self || children);   // presses pass through to the rows
    auto& row = *editor->row (1);
    row.onDragStart (1, y (1));
    row.onDragMove (1, y (3));
    // The indicator is painted alone, without the rows beneath, so an alpha of 0 means that it
    // drew nothing at that point.
    auto picture = guitest::paint (indicator);
    // Dragging down: the bar lies under the target row, at 72 * 4 - 1.5.
    EXPECT_TRUE (guitest::near (picture.getPixelAt (500, 72 * 4), DS::ACCENT.withAlpha ((juce::uint8) 0xE6), 12))
        << guitest::hex (picture.getPixelAt (500, 72 * 4));
    // The top edge of the target row stays empty: on the way down the bar marks the far side of
    // the row, where the slot will land.
    EXPECT_EQ (picture.getPixelAt (500, 72 * 3).getAlpha(), 0);
    EXPECT_EQ (picture.getPixelAt (500, y (1)).getAlpha(), 0x59);   // the veil over the dragged row
    // Dragging up: over the target row.
    row.onDragMove (1, y (0));
    picture = guitest::paint (indicator);
    EXPECT_GT (picture.getPixelAt (500, 0).getAlpha(), 0x80);
    EXPECT_EQ (picture.getPixelAt (500, 72 * 3).getAlpha(), 0);
    // Releasing on the dragged row ends the drag without a move, after which neither the bar nor
    // the veil may be left.
    row.onDrop (1, y (1));
    picture = guitest::paint (indicator);
    EXPECT_EQ (picture.getPixelAt (500, y (1)).getAlpha(), 0);
}

TEST_F (ChainEditorTest, RebrancherRebuildsTheRowsOnTheNewChainUnderTheIndicatorAndKeepsTheName)
{
    FxSlotChain other;
    other.slots[3].type = 16;
    auto* oldRow = editor->row (3);
    // Turns null when the row is deleted, so the check does not have to touch the raw pointer,
    // which is no longer valid after repoint().
    juce::Component::SafePointer<juce::Component> watch (oldRow);
    editor->repoint (other);
    EXPECT_EQ (watch.getComponent(), nullptr);   // the old rows are gone
    EXPECT_EQ (&editor->getChain(), &other);
    auto& content = editor->getContent();
    // Eight rows and the indicator. JUCE draws later children on top, so the indicator must come
    // last again after the rows are rebuilt, or they would hide the bar.
    EXPECT_EQ (content.getNumChildComponents(), 9);
    EXPECT_EQ (content.getChildComponent (8), &editor->getDropIndicator());
    for (int i = 0; i < 8; ++i)
    {
        // Addresses are compared, not values: a row works directly on a slot of the chain, and
        // equal contents would not show which chain it is tied to.
        EXPECT_EQ (&editor->row (i)->params, &other.slots[(size_t) i]) << i;
        EXPECT_EQ (editor->row (i)->getBounds(), juce::Rectangle<int> (0, 72 * i, 1000, 72)) << i;
        EXPECT_EQ (editor->row (i)->getName(), "fxRow" + juce::String (i + 1));
    }
    // Moves now act on the new chain only.
    EXPECT_TRUE (editor->moveSlot (3, 0));
    // Type 16 has gone from slot 3 to slot 0 of the new chain, while the chain the editor had
    // before keeps its order.
    EXPECT_EQ (other.slots[0].type.load(), 16);
    EXPECT_EQ (types (chain), (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8 }));
}

TEST_F (ChainEditorTest, TheHeaderBandHoldsTheButtonsAndTheViewportTheRest)
{
    editor->setSize (1000, 640);
    // The size is the one given in SetUp, and JUCE does not call resized() when the size is
    // unchanged, so the layout is asked for directly.
    editor->resized();
    std::map<juce::String, juce::Rectangle<int>> bounds;
    for (auto* c : editor->getChildren())
        bounds[c->getName()] = c->getBounds();
    // The right edge is at 994, 6 short of the window's; the save button ends at 930, 4 to the
    // left of this one.
    EXPECT_EQ (bounds["loadButton"], juce::Rectangle<int> (934, 3, 60, 20));
    EXPECT_EQ (bounds["saveButton"], juce::Rectangle<int> (870, 3, 60, 20));
    EXPECT_EQ (bounds["viewport"], juce::Rectangle<int> (0, 26, 1000, 614));
    EXPECT_EQ (editor->getContent().getBounds().getWidth(), 1000);
    // Eight rows of 72 make 576, less than the viewport's 614, so no vertical scroll bar takes
    // anything from the width of 1000.
    EXPECT_EQ (editor->getContent().getHeight(), 576);
    EXPECT_EQ (editor->getDropIndicator().getBounds(), juce::Rectangle<int> (0, 0, 1000, 576));
    // Narrower than the hint's room, everything clamps at zero instead of going negative.
    editor->setSize (40, 10);
    // At a height of 10 the band of 26 alone is taller than the editor, and plain subtraction
    // would give the viewport a height of -16.
    for (auto* c : editor->getChildren())
        EXPECT_GE (c->getHeight(), 0) << c->getName();
    // The picture is not looked at; the point is that painting copes with a size this small.
    guitest::paint (*editor);
}

TEST_F (ChainEditorTest, SavingAsksForANameThenBeforeReplacingAndShowsTheSavedName)
{
    // Answers the prompts in place of the real dialogs: `name` and `answer` are the replies it
    // gives, and `asked` records each question in order.
    guitest::FakeDialogs dialogs;
    dialogs.name = "  Bright Room  ";
    editor->demanderNomEtSauver();
    ASSERT_EQ (dialogs.asked.size(), 1u);
    EXPECT_EQ (dialogs.asked[0].kind, "namePrompt");
    EXPECT_EQ (dialogs.asked[0].title, "Save FX chain");
    EXPECT_EQ (dialogs.asked[0].text, "My FX Chain");   // the initial text without a preset name
    // The blanks around the typed name are dropped both from the file name and from the name
    // shown.
    const auto file = FxChainFiles::folder().getChildFile ("Bright Room.fxchain");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (editor->getPresetName(), "Bright Room");

    // The same name again: the question first; "Cancel" keeps the file as it was.
    const auto first = file.loadFileAsString();
    // Changes the chain so that a file written now must differ from `first`; without this, a save
    // that went through despite "Cancel" would look the same.
    chain.slots[0].type = 16;
    dialogs.answer = false;
    // saveAs() takes the name directly and skips the name prompt, so the replace question is the
    // only new entry.
    editor->saveAs ("Bright Room");
    ASSERT_EQ (dialogs.asked.size(), 2u);
    EXPECT_EQ (dialogs.asked[1].kind, "confirm");
    EXPECT_EQ (dialogs.asked[1].text, "\"Bright Room\" already exists. Replace it?");
    EXPECT_EQ (dialogs.lastOkText, "Replace");
    EXPECT_EQ (file.loadFileAsString(), first);
    dialogs.answer = true;
    editor->saveAs ("Bright Room");
    EXPECT_NE (file.loadFileAsString(), first);

    // The prompt now starts from the preset's name; a cancelled prompt or an empty name writes nothing.
    dialogs.answer = false;
    editor->demanderNomEtSauver();
    EXPECT_EQ (dialogs.asked.back().text, "Bright Room");
    dialogs.answer = true;
    dialogs.name = "   ";
    editor->demanderNomEtSauver();
    // Still the one file from the first save: replacing it added none, and neither the cancelled
    // prompt nor the blank name wrote anything.
    EXPECT_EQ (FxChainFiles::list().size(), 1);
}

TEST_F (ChainEditorTest, AFailedSaveShowsCouldNotWriteAndKeepsTheName)
{
    guitest::FakeDialogs dialogs;
    ASSERT_TRUE (editor->sauver (FxChainFiles::fileForName ("Kept")));
    const auto folder = FxChainFiles::fileForName ("Folder");
    // A folder standing at the preset's path makes the write fail without relying on file
    // permissions.
    folder.createDirectory();
    EXPECT_FALSE (editor->sauver (folder));
    // The successful save before it asked and reported nothing, so this single entry belongs to
    // the failure.
    ASSERT_EQ (dialogs.asked.size(), 1u);
    EXPECT_EQ (dialogs.asked[0].kind, "message");
    EXPECT_EQ (dialogs.asked[0].title, "Save FX chain");
    EXPECT_EQ (dialogs.asked[0].text, "Could not write " + folder.getFullPathName());
    // The name changes only after a write has succeeded, so the editor still names the preset that
    // is really on disk.
    EXPECT_EQ (editor->getPresetName(), "Kept");
    // A folder in the way is no existing preset: no replace question.
    dialogs.asked.clear();
    editor->saveAs ("Folder");
    ASSERT_EQ (dialogs.asked.size(), 1u);
    EXPECT_EQ (dialogs.asked[0].kind, "message");
}

TEST_F (ChainEditorTest, TheLoadMenuListsPresetsInNaturalOrderAndTicksOnlyTheExactName)
{
    // menuFor() works from the list it is handed, so the empty menu can be checked without
    // touching the folder.
    auto empty = guitest::items (editor->menuFor ({}));
    ASSERT_EQ (empty.size(), 3u);   // item, separator, "Show folder"
    EXPECT_EQ (empty[0].text, "No FX chain preset yet");
    EXPECT_EQ (empty[0].id, -1);
    EXPECT_FALSE (empty[0].enabled);
    EXPECT_EQ (empty[2].text, "Show folder");
    // Kept far away from the numbers of the presets, which start at 1 and follow the list.
    EXPECT_EQ (empty[2].id, 10000);

    // Saved out of order and with mixed case. Natural order compares the numbers as numbers and
    // ignores the case, so "pad 10" comes after "Pad 2", where plain text order would put 10
    // before 2.
    for (auto name : { "Pad 2", "pad 10", "Pad 1" })
        ASSERT_TRUE (FxChainFiles::save (chain, FxChainFiles::fileForName (name)).wasOk());
    ASSERT_TRUE (editor->charger (FxChainFiles::fileForName ("Pad 2")));
    ASSERT_EQ (editor->getPresetName(), "Pad 2");
    const auto files = FxChainFiles::list();
    auto lines = guitest::items (editor->menuFor (files));
    ASSERT_EQ (lines.size(), 5u);
    const char* expected[] = { "Pad 1", "Pad 2", "pad 10" };
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (lines[(size_t) i].text, expected[i]);
        // A preset's number is its place in the list plus one, since 0 is what a menu gives when
        // it is dismissed.
        EXPECT_EQ (lines[(size_t) i].id, i + 1);
        EXPECT_EQ (lines[(size_t) i].ticked, i == 1) << expected[i];
    }
    // "pad 2" in another case would not be ticked.
    ASSERT_TRUE (editor->charger (FxChainFiles::fileForName ("pad 10")));
    lines = guitest::items (editor->menuFor (files));
    EXPECT_FALSE (lines[0].ticked || lines[1].ticked);
    EXPECT_TRUE (lines[2].ticked);
}

TEST_F (ChainEditorTest, ChoosingAPresetLoadsItAndOtherAnswersDoNothing)
{
    FxSlotChain source;
    source.slots[0].type = 13;
    source.slots[0].enabled = true;
    ASSERT_TRUE (FxChainFiles::save (source, FxChainFiles::fileForName ("Drive")).wasOk());
    // "Bad" sorts before "Drive", so the unreadable file is item 1 and the good one item 2 in the
    // answers below.
    const auto bad = FxChainFiles::folder().getChildFile ("Bad.fxchain");
    bad.replaceWithText ("not xml at all");
    const auto files = FxChainFiles::list();   // Bad, Drive
    ASSERT_EQ (files.size(), 2);

    const auto before = types (chain);
    // 0 is a dismissed menu, 3 is one past the two files, 9999 is just below the "Show folder"
    // number and -1 is the number of the disabled line. None of them may be used as an index into
    // the list.
    for (int answer : { 0, 3, 9999, -1 })
        EXPECT_FALSE (editor->takeMenuResult (answer, files)) << answer;
    EXPECT_FALSE (editor->takeMenuResult (1, files));   // the unreadable file: untouched, no name
    EXPECT_EQ (types (chain), before);
    EXPECT_TRUE (editor->getPresetName().isEmpty());

    EXPECT_TRUE (editor->takeMenuResult (2, files));
    // Loading replaces the whole chain: the seven slots the saved chain left untouched come back
    // as 0 and do not keep their earlier types.
    EXPECT_EQ (types (chain), (std::vector<int> { 13, 0, 0, 0, 0, 0, 0, 0 }));
    EXPECT_TRUE (chain.slots[0].enabled.load());
    EXPECT_EQ (editor->getPresetName(), "Drive");
}

TEST_F (ChainEditorTest, TheMenuHandlerDoesNothingOnceTheEditorIsGoneAndKeepsItsOwnList)
{
    ASSERT_TRUE (FxChainFiles::save (chain, FxChainFiles::fileForName ("First")).wasOk());
    std::function<void (int)> answer;
    juce::PopupMenu shown;
    // Keeps a copy of the menu and its callback, so that the answer can be given later, after
    // files have changed and after the editor is gone.
    MenuSeam::intercepter ([&] (const juce::PopupMenu& m, std::function<void (int)> done)
    {
        shown = m;
        answer = std::move (done);
    });
    editor->menuCharger();
    MenuSeam::intercepter ({});
    ASSERT_TRUE (answer != nullptr);
    EXPECT_EQ (guitest::items (shown)[0].text, "First");
    // A file added while the menu is open is not offered: item 2 is not a file.
    ASSERT_TRUE (FxChainFiles::save (chain, FxChainFiles::fileForName ("Added")).wasOk());
    // The saved presets hold type 1 in this slot, so any load made by mistake would turn the 0
    // back into 1.
    chain.slots[0].type = 0;
    // "Added" sorts before "First", so if the handler read the folder again, item 2 would be
    // "First" and would load. With the list the menu was built from, 2 is past the end.
    answer (2);
    EXPECT_EQ (chain.slots[0].type.load(), 0);
    editor = nullptr;
    // Item 1 is a valid choice, so only the handler's own check that the editor still exists keeps
    // it from loading.
    answer (1);   // the editor is gone: nothing happens
    EXPECT_EQ (chain.slots[0].type.load(), 0);
}

TEST_F (ChainEditorTest, EditsMovesAndLoadsWhileTheAudioThreadRunsNeverAllocateThereAndStayFinite)
{
    // Prepared before the audio run starts, with the sample rate and the largest block it will be
    // given.
    chain.prepare (48000.0, 128);
    const int mixed[8] = { 2, 1, 35, 12, 13, 26, 38, 7 };
    for (int i = 0; i < 8; ++i)
    {
        chain.slots[(size_t) i].type = mixed[i];
        chain.slots[(size_t) i].enabled = true;
    }
    chain.syncBuiltEffects();
    // Both presets are written before the audio starts, so the rounds below load files that
    // already exist.
    ASSERT_TRUE (editor->sauver (FxChainFiles::fileForName ("Mixed")));
    FxSlotChain other;
    for (int i = 0; i < 8; ++i) other.slots[(size_t) i].type = 8 - i;
    ASSERT_TRUE (FxChainFiles::save (other, FxChainFiles::fileForName ("Reversed")).wasOk());

    // From here on the chain is processed on another thread while this one edits it. The waits
    // between the steps let blocks run on each new state, so that the edits are not all over
    // before the audio has met them.
    fxtest::AudioThreadRun audio (chain);
    auto waitBlocks = [&audio] { audio.waitBlocks(); };
    for (int round = 0; round < 6; ++round)
    {
        // The six moves are 0 to 5, 1 to 0, 2 to 3, 3 to 6, 4 to 1 and 5 to 4: both directions,
        // and none onto its own place.
        editor->moveSlot (round % 8, (round * 3 + 5) % 8);
        waitBlocks();
        auto& row = *editor->row ((round * 5) % 8);
        // The combo's ids are the types plus one, so the expression stays between 1 and
        // kFxSlotTypeCount. Synchronous notification applies the change before the next line runs.
        row.typeCombo.setSelectedId ((round * 7 + 3) % kFxSlotTypeCount + 1, juce::sendNotificationSync);
        row.knobSet.mixKnob.setValue (0.1 * round, juce::sendNotificationSync);
        // Called from this thread after the type has changed, so that the effects are built here
        // and not in the audio callback, which must not allocate.
        chain.syncBuiltEffects();
        waitBlocks();
        // Even rounds load the reversed chain and odd ones the mixed chain, so each load replaces
        // what the round's edits have left with a different set of types.
        ASSERT_TRUE (editor->charger (FxChainFiles::fileForName (round % 2 == 0 ? "Reversed" : "Mixed")));
        waitBlocks();
    }
    // The audio is stopped before its results are read and before the slots are emptied below.
    EXPECT_EQ (audio.stop(), 0);
    EXPECT_TRUE (audio.allFinite());
    for (auto& s : chain.slots) s.type = 0;
    chain.syncBuiltEffects();
}

TEST_F (ChainEditorTest, AGripDragInTheWindowMovesTheSlotAndAPressRightOfTheGripDoesNot)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    // Events sent to a window's peer take JUCE's own way to the component under the mouse, so this
    // test covers the grip's limit, which direct calls to the row's callbacks pass by.
    guitest::TestWindow window (*editor, 1000, 640);
    guitest::runFor (50);
    ASSERT_TRUE (editor->row (5)->isShowing());

    // A press just right of the grip, dragged over two rows and released: nothing moves.
    auto& row = *editor->row (5);
    auto& peer = *row.getPeer();
    auto* top = row.getTopLevelComponent();
    const auto left = juce::ModifierKeys::leftButtonModifier;
    // Two pixels past the grip and halfway down the row, converted to the coordinates of the
    // top-level window, which the peer's events use.
    const auto from = top->getLocalPoint (&row, juce::Point<int> (FxSlotRowEditor::gripLimit + 2, 36)).toFloat();
    const auto to = from.translated (0.0f, -2.0f * FxSlotChainEditor::rowHeight);
    // The pointer first arrives with no button down, then the button goes down at the same place.
    // A change in the buttons from one event to the next is what makes a press or a release.
    ComponentTree::sendMouse (peer, from, juce::ModifierKeys());
    ComponentTree::sendMouse (peer, from, left);
    EXPECT_EQ (editor->getDragFrom(), -1);
    // A step halfway, so that the gesture holds real drag events before the end point and not just
    // a press and a release far apart.
    ComponentTree::sendMouse (peer, (from + to) / 2.0f, left);
    ComponentTree::sendMouse (peer, to, left);
    ComponentTree::sendMouse (peer, to, juce::ModifierKeys());
    EXPECT_EQ (types (chain), (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8 }));
    EXPECT_EQ (editor->getDragFrom(), -1);

    // The same gesture from the grip moves slot 5 to 2, and every row shows its new slot.
    ASSERT_TRUE (FxChainActions::dragRow (*editor, 5, 2));
    EXPECT_EQ (types (chain), (std::vector<int> { 1, 2, 6, 3, 4, 5, 7, 8 }));
    EXPECT_EQ (editor->getDragFrom(), -1);
    EXPECT_EQ (editor->getDropTo(), -1);
    // The combo shows the type plus one, because JUCE uses id 0 for "nothing selected". Comparing
    // all eight rows also catches one that still shows the slot it had before the move.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (editor->row (i)->typeCombo.getSelectedId(), chain.slots[(size_t) i].type.load() + 1) << i;
}
