/*
 * Drives the tag page of a save dialog built without a window and checks where typed tags end up.
 * A built-in tag goes to the row of its own family whichever row it was typed under, while an
 * unknown one is written to the tags file under the family it was typed in. That file is state
 * shared between tests, so each test clears it before the dialog exists and again after it is
 * gone.
 */
#include "support/GuiTestSupport.h"
#include "SaveDialogTestUtil.h"
#include "ui/savedialog/PresetSaveBox.h"
#include "library/TagStore.h"
#include <gtest/gtest.h>

namespace
{
// Declared first in a test, so its destructor runs after the box's and also removes whatever the
// box wrote.
struct TagsFileReset
{
    TagsFileReset() { TagStore::tagsFile().deleteFile(); }
    ~TagsFileReset() { TagStore::tagsFile().deleteFile(); }
};

// Reads the file itself rather than the dialog, so a match proves the tag was saved. The two
// bracketed results tell a missing file from a missing tag, and the case-insensitive match finds
// "Zouk Drill" even after it was retyped in lower case.
juce::String familyWordInFile (const juce::String& tag)
{
    const auto root = juce::parseXML (TagStore::tagsFile());
    if (root == nullptr)
        return "<no file>";
    for (auto* t : root->getChildIterator())
        if (t->getStringAttribute ("n").equalsIgnoreCase (tag))
            return t->getStringAttribute ("f");
    return "<absent>";
}

std::unique_ptr<PresetSaveBox> makeBox()
{
    return std::make_unique<PresetSaveBox> ("A", PluginPresetMeta(), PresetSaveBox::Mode::save, juce::StringArray(),
                                            juce::String());
}
} // namespace

TEST (NewTags, BuiltInTagsGoToTheirFamilyAndNewOnesAreLearned)
{
    TagsFileReset reset;
    auto box = makeBox();

    box->getTagPage().addTypedTags (1, "Dark");   // a built-in STYLES tag under GENRES' "+"
    EXPECT_EQ (box->getTagPage().getRow (2).ticked(), juce::StringArray ({ "Dark" }));
    EXPECT_TRUE (box->getTagPage().getRow (1).ticked().isEmpty());
    EXPECT_FALSE (TagStore::tagsFile().existsAsFile());

    // The text is split at the comma and each part is filed separately: "Pad" goes to row 0, and
    // "Warm" joins "Dark" in row 2. Row 3, where they were typed, gets neither.
    box->getTagPage().addTypedTags (3, "Warm, Pad");
    EXPECT_EQ (box->getTagPage().getRow (0).ticked(), juce::StringArray ({ "Pad" }));
    EXPECT_EQ (box->getTagPage().getRow (2).ticked(), juce::StringArray ({ "Dark", "Warm" }));

    box->getTagPage().addTypedTags (1, "Zouk Drill");
    EXPECT_EQ (familyWordInFile ("Zouk Drill"), "genre");
    EXPECT_TRUE (box->getTagPage().getRow (1).ticked().contains ("Zouk Drill"));

    box->getTagPage().addTypedTags (2, "zouk drill");   // the same tag under STYLES moves there
    EXPECT_EQ (familyWordInFile ("Zouk Drill"), "style");
    EXPECT_FALSE (box->getTagPage().getRow (1).ticked().contains ("Zouk Drill", true));
    bool offeredInGenres = false;
    for (auto* chip : box->getTagPage().getRow (1).getChips())
        offeredInGenres = offeredInGenres || chip->getButtonText().equalsIgnoreCase ("Zouk Drill");
    EXPECT_FALSE (offeredInGenres);
    EXPECT_TRUE (box->getTagPage().getRow (2).ticked().contains ("Zouk Drill", true));

    box->getTagPage().addTypedTags (0, "Pad");   // ticked already: stays ticked once
    EXPECT_EQ (box->getTagPage().getRow (0).ticked(), juce::StringArray ({ "Pad" }));
}

TEST (NewTags, ThePersonaNameFillsTheDesignerAndThePromptRunsFromPlus)
{
    TagsFileReset reset;
    guitest::FakeDialogs dialogs;
    auto box = makeBox();
    // This word fills the designer field instead of becoming a tag, so collect() stays empty.
    box->getTagPage().addTypedTags (3, "PLIM");
    EXPECT_EQ (savedialogtest::child<juce::TextEditor> (*box, "designerField")->getText(), "Plim Trap");
    EXPECT_TRUE (box->getTagPage().collect().isEmpty());

    dialogs.name = "Bells";
    // The "+" buttons live on the tag page, below the dialog's own children.
    juce::Button* typePlus = nullptr;
    // A named std::function, because the lambda has to call itself to go down through the nested
    // components.
    std::function<void (juce::Component&)> find = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            if (child->getName() == "addTypeButton")
                typePlus = dynamic_cast<juce::Button*> (child);
            find (*child);
        }
    };
    find (*box);
    ASSERT_NE (typePlus, nullptr);
    // triggerClick() only posts the click, so the message loop must run before the prompt and its
    // tick can be checked.
    typePlus->triggerClick();
    guitest::runFor (30);
    ASSERT_EQ (dialogs.asked.size(), 1u);
    EXPECT_EQ (box->getTagPage().getRow (0).ticked(), juce::StringArray ({ "Bells" }));
}
