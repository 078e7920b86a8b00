/*
 * Builds the save dialog around a stored record, acts on it as a user would and compares what its
 * callbacks hand back. Confirming passes the name, record and pack to onConfirm and then closes; a
 * blank name or a declined replacement stops that path before either callback. The helper writes
 * each callback's arguments into a record owned by the test, which must therefore outlive the
 * dialog. Most cases call the dialog directly, and the one that clicks the dice needs a display.
 */
#include "support/GuiTestSupport.h"
#include "SaveDialogTestUtil.h"
#include "ui/savedialog/PresetSaveBox.h"
#include <gtest/gtest.h>

namespace
{
// Counts the calls as well as keeping the last arguments, so a test can tell "never confirmed"
// from "confirmed with empty values".
struct Confirmed
{
    int calls = 0, closes = 0;
    juce::String name, pack;
    PluginPresetMeta meta;
};

/** A dialog whose callbacks record into `out`. */
std::unique_ptr<PresetSaveBox> makeBox (Confirmed& out, const juce::String& name, const PluginPresetMeta& meta,
                                        PresetSaveBox::Mode mode = PresetSaveBox::Mode::save,
                                        const juce::StringArray& packs = {}, const juce::String& currentPack = {})
{
    auto box = std::make_unique<PresetSaveBox> (name, meta, mode, packs, currentPack);
    // Both lambdas hold `out` by reference, so it must be declared before the box that uses it.
    box->onConfirm = [&out] (const juce::String& n, const PluginPresetMeta& m, const juce::String& p)
    {
        ++out.calls;
        out.name = n;
        out.meta = m;
        out.pack = p;
    };
    box->onClose = [&out] { ++out.closes; };
    return box;
}

using savedialogtest::child;
} // namespace

TEST (PresetSaveBox, ConfirmHandsTheRecordToTheOwnerThenCloses)
{
    PluginPresetMeta stored;
    stored.fav = true;
    stored.stars = 9;
    stored.tags = "Warm, plim trap, Pad";
    stored.comment = "  A warm pad. ";
    stored.notes = "Hold it.";
    stored.designer = "Ana";

    struct Case { const char* why; const char* typed; juce::StringArray packs; const char* current; const char* pack; };
    // "Keys" is among the offered packs, so it comes back even with an empty entry in the list.
    // "Gone" is not offered, so the confirmed pack is empty rather than a name the user could not
    // have picked.
    const Case cases[] = {
        { "pack kept", "  Night Drive ", { "Trap", "", "Keys" }, "Keys", "Keys" },
        { "pack not offered", "Night Drive", { "Trap" }, "Gone", "" },
        { "no pack", "Night Drive", {}, "", "" },
    };
    for (const auto& c : cases)
    {
        Confirmed out;
        auto box = makeBox (out, "Warm Keys", stored, PresetSaveBox::Mode::save, c.packs, c.current);
        // The stored 9 is limited to 5 as the dialog opens, and the same 5 leaves in the confirmed
        // record.
        EXPECT_EQ (box->getStars().getRating(), 5) << c.why;
        box->setTypedName (c.typed);
        box->confirm();
        ASSERT_EQ (out.calls, 1) << c.why;
        EXPECT_EQ (out.closes, 1) << c.why;
        EXPECT_EQ (out.name, "Night Drive") << c.why;
        EXPECT_EQ (out.pack, c.pack) << c.why;
        EXPECT_EQ (out.meta.tags, "Warm, plim trap, Pad") << c.why;   // nothing claimed on its own
        EXPECT_TRUE (out.meta.fav);
        EXPECT_EQ (out.meta.stars, 5);
        EXPECT_EQ (out.meta.comment, "A warm pad.");
        EXPECT_EQ (out.meta.notes, "Hold it.");
        EXPECT_EQ (out.meta.designer, "Ana");
        EXPECT_EQ (out.meta.recadrage, "");
    }
}

// Three spaces count as no name. The close count matters too: the dialog stays open, so the user
// can still type one.
TEST (PresetSaveBox, ABlankNameConfirmsNothing)
{
    Confirmed out;
    auto box = makeBox (out, "   ", {});
    box->confirm();
    EXPECT_EQ (out.calls, 0);
    EXPECT_EQ (out.closes, 0);
}

TEST (PresetSaveBox, SavingOverAnotherPresetAsksReplaceFirst)
{
    guitest::FakeDialogs dialogs;
    // `answer` is the fake dialog's reply, `asked` whether a question is expected at all, and
    // `calls` the number of confirmations. Where `asked` is false the reply goes unused.
    struct Case { const char* why; PresetSaveBox::Mode mode; const char* typed; bool answer; bool asked; int calls; };
    const Case cases[] = {
        { "another preset, cancelled", PresetSaveBox::Mode::save, "Night Drive", false, true, 0 },
        { "another preset, replaced", PresetSaveBox::Mode::save, "Night Drive", true, true, 1 },
        { "its own name", PresetSaveBox::Mode::save, "Warm Keys", true, false, 1 },
        { "a free name", PresetSaveBox::Mode::save, "Fresh", true, false, 1 },
        { "edit mode", PresetSaveBox::Mode::edit, "Night Drive", true, false, 1 },
    };
    for (const auto& c : cases)
    {
        // One fake serves all the cases, so questions left from the previous case would be counted
        // again.
        dialogs.asked.clear();
        dialogs.answer = c.answer;
        Confirmed out;
        auto box = makeBox (out, "Warm Keys", {}, c.mode);
        // The preset's own name is in the list as well. The "its own name" case therefore shows
        // that saving under it asks nothing.
        box->takenNames = { "Warm Keys", "Night Drive" };
        box->setTypedName (c.typed);
        box->confirm();
        // Lets queued messages run before counting, so a confirmation that arrives late is seen,
        // including one that should not have come.
        guitest::runFor (50);
        EXPECT_EQ (out.calls, c.calls) << c.why;
        ASSERT_EQ (dialogs.asked.size(), c.asked ? 1u : 0u) << c.why;
        if (c.asked)
        {
            EXPECT_EQ (dialogs.asked[0].text, "Replace \"Night Drive\"?");
            EXPECT_EQ (dialogs.lastOkText, "Replace");
        }
    }
}

TEST (PresetSaveBox, StarsAndEscape)
{
    Confirmed out;
    PluginPresetMeta meta;
    meta.stars = 3;
    auto box = makeBox (out, "A", meta);
    // Clicking the star that equals the current rating clears it, so 3 becomes 0; clicking another
    // one sets it, so 0 becomes 5.
    box->getStars().clickStar (3);
    EXPECT_EQ (box->getStars().getRating(), 0);
    box->getStars().clickStar (5);
    EXPECT_EQ (box->getStars().getRating(), 5);
    meta.stars = -2;
    EXPECT_EQ (makeBox (out, "A", meta)->getStars().getRating(), 0);

    // Escape counts only without modifiers: with Shift the key is left unhandled and nothing
    // closes.
    EXPECT_TRUE (box->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)) == false);
    EXPECT_EQ (out.closes, 0);
    EXPECT_TRUE (box->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (out.closes, 1);
}

TEST (PresetSaveBox, TheDiceFillTheirFieldsInARealWindow)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP();
    guitest::tolerateXErrors();
    Confirmed out;
    auto box = makeBox (out, "Before", {});
    // Declared after the box, so the window is destroyed first and does not outlive the component
    // it shows.
    guitest::TestWindow window (*box, 980, 720);
    guitest::runFor (100);

    auto* nameField = child<juce::TextEditor> (*box, "nameField");
    auto* descriptionField = child<juce::TextEditor> (*box, "descriptionField");
    auto* notesField = child<juce::TextEditor> (*box, "notesField");
    ASSERT_TRUE (nameField != nullptr && descriptionField != nullptr && notesField != nullptr);

    // A fixed seed makes the rolls repeat from run to run, so the "not Before" check cannot fail
    // by chance.
    box->getDice().getRandom().setSeed (4);
    ASSERT_TRUE (guitest::click (*child<juce::Component> (*box, "nameDie")));
    guitest::runFor (50);
    EXPECT_NE (nameField->getText(), "Before");
    EXPECT_TRUE (nameField->getText().isNotEmpty());

    ASSERT_TRUE (guitest::click (*child<juce::Component> (*box, "descriptionDie")));
    guitest::runFor (50);
    // No state: the default record, whose description is one of the two fixed 808 sentences.
    const auto d = descriptionField->getText();
    EXPECT_TRUE (d == "A hard-hitting 808 built for modern trap." || d == "A heavy trap 808, ready to drop under your drums.") << d;

    ASSERT_TRUE (guitest::click (*child<juce::Component> (*box, "notesDie")));
    guitest::runFor (50);
    EXPECT_TRUE (notesField->getText().startsWith ("- ")) << notesField->getText();
}

TEST (PresetSaveBox, TicksOnTheTagPageChangeTheStoredTags)
{
    Confirmed out;
    PluginPresetMeta meta;
    meta.tags = "Warm, plim trap, Pad";
    auto box = makeBox (out, "A", meta);
    auto& type = box->getTagPage().getRow (0);
    // "plim trap" shows up in neither of the two rows checked here, yet collect() still returns it
    // in its stored place.
    EXPECT_EQ (type.ticked(), juce::StringArray ({ "Pad" }));
    EXPECT_EQ (box->getTagPage().getRow (2).ticked(), juce::StringArray ({ "Warm" }));
    EXPECT_EQ (box->getTagPage().collect(), "Warm, plim trap, Pad");

    // Unticks "Pad" and ticks "Bells". The clicks are only posted here, so no chip changes while
    // the loop is still walking the list.
    for (auto* chip : type.getChips())
        if (chip->getButtonText() == "Pad" || chip->getButtonText() == "Bells")
            chip->triggerClick();
    guitest::runFor (30);
    // The tags that stay keep their order and the new one goes last: "Pad" drops out and "Bells"
    // follows "plim trap".
    EXPECT_EQ (box->getTagPage().collect(), "Warm, plim trap, Bells");
    box->confirm();
    EXPECT_EQ (out.meta.tags, "Warm, plim trap, Bells");

    box->showPage (1);
    EXPECT_EQ (box->getProperties()["page"].toString(), "tags");
}
