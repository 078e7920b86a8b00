/*
 * Pins the save dialog's layout to exact pixels and checks how its pages, tabs and limits follow
 * its size. Children are found by component name, while the current page and the tab labels are
 * read from the dialog's properties. The placement depends on three things the tests set up first:
 * the size, whether the assistant is found, and whether an answer with an image prompt has
 * arrived.
 */
#include "support/GuiTestSupport.h"
#include "SaveDialogTestUtil.h"
#include "ui/savedialog/PresetSaveBox.h"
#include <gtest/gtest.h>

namespace
{
using savedialogtest::child;
using R = juce::Rectangle<int>;

/** A dialog at its starting size with the assistant found and an image prompt stored. */
std::unique_ptr<PresetSaveBox> promptedBox()
{
    // `pending` is taken before std::move empties `held`; it is the one way left to answer once
    // the dialog owns the assistant. suggerer comes before the answer because it makes the request
    // that the answer belongs to.
    auto held = std::make_unique<savedialogtest::HeldAssistant>();
    auto pending = held->pending;
    auto box = std::make_unique<PresetSaveBox> ("Draft", PluginPresetMeta(), PresetSaveBox::Mode::save, juce::StringArray(), juce::String(),
                                                std::move (held));
    box->suggerer();
    AssistantNommage::Reponse r;
    r.imagePrompt = "A synth at dusk.";
    (*pending) (r);
    return box;
}

// A missing component gives a rectangle that no expected value equals, so a wrong name shows up as
// a failed comparison and not as a null access.
R boundsOf (PresetSaveBox& box, const juce::String& name)
{
    auto* c = child<juce::Component> (box, name);
    return c != nullptr ? c->getBounds() : R (-1, -1, -1, -1);
}
} // namespace

TEST (SaveDialogLayout, StartingSizeWithTheAssistantPlacesEveryPiece)
{
    auto box = promptedBox();
    ASSERT_EQ (box->getBounds(), R (0, 0, 980, 720));
    // Lays the dialog out again at an unchanged size; setSize with the same numbers would not call
    // resized.
    box->resized();
    struct Case { const char* name; R expected; };
    // The margins are 20 pixels: the right column runs from 456 to 960, the left from 20 to 432.
    // Rows end flush with the column, for example styleField at 456 + 356 = 812, a gap of 8, then
    // suggestButton from 820 to 960. The two text fields share the remaining height at 177 each,
    // and notesField ends at 632, 20 above the separator.
    const Case cases[] = {
        { "NAME", { 456, 52, 478, 18 } },            { "nameDie", { 883, 51, 24, 20 } },
        { "nameField", { 456, 70, 452, 40 } },       { "favButton", { 916, 70, 44, 40 } },
        { "STYLE", { 456, 126, 504, 18 } },          { "styleField", { 456, 144, 356, 34 } },
        { "suggestButton", { 820, 144, 140, 34 } },  { "copyPromptButton", { 790, 184, 170, 26 } },
        { "statusLabel", { 456, 184, 326, 26 } },    { "DESCRIPTION", { 456, 226, 478, 18 } },
        { "descriptionDie", { 935, 225, 24, 20 } },  { "descriptionField", { 456, 244, 504, 177 } },
        { "NOTES", { 456, 437, 478, 18 } },          { "notesDie", { 935, 436, 24, 20 } },
        { "notesField", { 456, 455, 504, 177 } },    { "ARTWORK", { 20, 52, 412, 18 } },
        { "apercu", { 20, 70, 412, 157 } },          { "chooseImageButton", { 20, 235, 150, 28 } },
        { "removeImageButton", { 178, 235, 90, 28 } }, { "artworkHint", { 20, 267, 412, 30 } },
        { "SOUND DESIGNER", { 20, 313, 200, 18 } },  { "designerField", { 20, 331, 200, 34 } },
        { "PACK", { 232, 313, 200, 18 } },           { "packBox", { 232, 331, 200, 34 } },
        { "RATING", { 20, 381, 80, 18 } },           { "cancelButton", { 702, 668, 110, 36 } },
        { "confirmButton", { 820, 668, 140, 36 } },  { "closeButton", { 944, 5, 28, 22 } },
        { "resizer", { 964, 704, 16, 16 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (boundsOf (*box, c.name), c.expected) << c.name;
    EXPECT_EQ (box->getCategoryArea(), R (100, 381, 332, 18));
    EXPECT_EQ (box->getFooter().getPathArea(), R (20, 668, 666, 36));
    EXPECT_EQ (box->getSeparatorY(), 652);
    // Counts the stars and also places them: child order must be left to right, with x at 20, 52,
    // 84, 116 and 148. EXPECT_EQ evaluates its arguments once, so the increment is sound there.
    int star = 0;
    for (auto* c : box->getChildren())
        if (dynamic_cast<PresetStarButton*> (c) != nullptr)
            EXPECT_EQ (c->getBounds(), R (20 + 32 * star++, 399, 32, 28));
    EXPECT_EQ (star, 5);
    // The summary's room is 189 pixels; the answer ticked "MPE": a heading and one row of chips,
    // at the bottom of the column.
    EXPECT_EQ (box->getSummary().getTags(), juce::StringArray ("MPE"));
    // 586 + 46 = 632, the same bottom edge as notesField.
    EXPECT_EQ (box->getSummary().getArea(), R (20, 586, 412, 46));
}

TEST (SaveDialogLayout, WithoutTheAssistantTheTextsStartHigher)
{
    auto absent = std::make_unique<savedialogtest::HeldAssistant>();
    // Must be set before the dialog takes ownership of the assistant.
    absent->found = false;
    PresetSaveBox box ("Draft", {}, PresetSaveBox::Mode::save, {}, {}, std::move (absent));
    ASSERT_FALSE (box.getAssistantRow().isFound());
    // With no style row the description heading moves up by 100 pixels, from 226 to the place
    // STYLE had. The two texts still share the height equally.
    EXPECT_EQ (boundsOf (box, "DESCRIPTION").getY(), 126);
    EXPECT_EQ (boundsOf (box, "descriptionField").getHeight(), boundsOf (box, "notesField").getHeight());
}

TEST (SaveDialogLayout, TabsCountTickedTagsAndSummaryShowsEachTagOnce)
{
    PluginPresetMeta meta;
    meta.tags = "Pad, Warm";
    auto box = std::make_unique<PresetSaveBox> ("Draft", meta, PresetSaveBox::Mode::save, juce::StringArray(), juce::String(),
                                                std::make_unique<savedialogtest::HeldAssistant>());
    const auto& tabs = box->getHeaderTabs().getTabs();
    ASSERT_EQ (tabs.size(), 2u);
    EXPECT_EQ (tabs[0].texte, "SOUND");
    // -1 marks a tab without a count, as opposed to a tag tab whose count is 0.
    EXPECT_EQ (tabs[0].compte, -1);
    EXPECT_EQ (tabs[1].texte, "TAGS");
    EXPECT_EQ (tabs[1].compte, 2);
    EXPECT_EQ (tabs[0].zone.getY(), 0);
    EXPECT_EQ (tabs[0].zone.getHeight(), 32);
    EXPECT_EQ (tabs[1].zone.getX(), tabs[0].zone.getRight() + 4);
    EXPECT_EQ (box->getSummary().getTags().size(), 2);
    EXPECT_EQ (box->getSummary().getArea().getHeight(), 46);
    EXPECT_EQ (box->getTagPage().category(), "Pad");

    // A click on the summary opens the tag page; a click on the SOUND tab comes back.
    juce::Component window;
    window.setSize (1000, 800);
    window.addAndMakeVisible (*box);
    // The areas are looked up at the moment of the click, so the second click uses the tabs as
    // they stand after the page has changed.
    auto click = [&] (juce::Point<int> at) { box->mouseUp (savedialogtest::eventAt (*box, at.toFloat(), at.toFloat())); };
    click (box->getSummary().getArea().getCentre());
    EXPECT_EQ (box->getProperties()["page"].toString(), "tags");
    click (box->getHeaderTabs().getTabs()[0].zone.getCentre());
    EXPECT_EQ (box->getProperties()["page"].toString(), "sound");
}

TEST (SaveDialogLayout, ResizeCornerKeepsTheLimits)
{
    PresetSaveBox box ("Draft", {}, PresetSaveBox::Mode::save, {}, {}, std::make_unique<savedialogtest::HeldAssistant>());
    juce::Component window;
    // Larger than the greatest size the dialog may take, so the stop at 1400 x 1000 comes from the
    // dialog's own limits and not from the parent's edge.
    window.setSize (2000, 1500);
    window.addAndMakeVisible (box);
    auto* resizer = child<juce::ResizableCornerComponent> (box, "resizer");
    ASSERT_NE (resizer, nullptr);
    struct Case { juce::Point<int> asked, got; };
    // The second drag starts from the size the first one left, so it also shows that a dialog at
    // its minimum can grow again.
    for (auto c : { Case { { 100, 100 }, { 420, 400 } }, Case { { 3000, 3000 }, { 1400, 1000 } } })
    {
        const auto size = c.asked;
        // The drag distance is the asked corner minus the present one. For a dialog of 980 x 720
        // at the origin, asking for 100 x 100 means a drag of (-880, -620).
        const auto start = box.getBounds().getBottomRight();
        // The corner's mouse handlers are protected in its own class but public in Component,
        // hence the cast. mouseDown has to come first, as it records the bounds that mouseDrag
        // measures from.
        static_cast<juce::Component*> (resizer)->mouseDown (savedialogtest::eventAt (*resizer, {}));
        static_cast<juce::Component*> (resizer)->mouseDrag (savedialogtest::eventAt (*resizer, (size - start).toFloat()));
        EXPECT_EQ (box.getWidth(), c.got.x);
        EXPECT_EQ (box.getHeight(), c.got.y);
    }
}

TEST (SaveDialogLayout, NarrowDialogSplitsTheTagsOverTwoCompactTabs)
{
    PresetSaveBox box ("Draft", {}, PresetSaveBox::Mode::save, {}, {}, std::make_unique<savedialogtest::HeldAssistant>());
    // This is the smallest size the resize corner allows.
    box.setSize (420, 400);
    ASSERT_TRUE (box.hasTwoTagPages());
    // Tabs are separated by a bar and a tag tab's label ends with its count; SOUND carries none.
    EXPECT_EQ (box.getProperties()["tabs"].toString(), "SOUND|TAGS 1 0|TAGS 2 0");
    // Page 2 is the second tag page, the one that disappears when the dialog grows below.
    box.showPage (2);
    EXPECT_EQ (box.getProperties()["page"].toString(), "tags2");
    EXPECT_FALSE (child<juce::Component> (box, "NAME")->isVisible());

    // Grown until the four families fit one page, the second page no longer exists.
    box.setSize (1400, 1000);
    EXPECT_FALSE (box.hasTwoTagPages());
    // The page being shown was the one that vanished, so the dialog has to fall back to the
    // remaining tag page.
    EXPECT_EQ (box.getProperties()["page"].toString(), "tags");
    EXPECT_EQ (box.getProperties()["tabs"].toString(), "SOUND|TAGS 0");
}
