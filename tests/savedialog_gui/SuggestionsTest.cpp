#include "support/GuiTestSupport.h"
#include "SaveDialogTestUtil.h"
#include "ui/savedialog/PresetSaveBox.h"
#include "online/assistant/AssistantProcessus.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace
{
using savedialogtest::HeldAssistant;

// A dialog with typed texts and a held assistant. The clipboard lambda keeps `this`, so a Rig must
// stay where it was built.
struct Rig
{
    Rig()
    {
        auto a = std::make_unique<HeldAssistant>();
        // The shared pointers are taken before the assistant is moved into the box, since the test
        // has no other way to reach it afterwards.
        briefs = a->briefs;
        pending = a->pending;
        PluginPresetMeta meta;
        meta.tags = "Warm, Pad";
        meta.comment = "Typed by hand.";
        meta.notes = "My notes.";
        box = std::make_unique<PresetSaveBox> ("Draft", meta, PresetSaveBox::Mode::save, juce::StringArray(), juce::String(),
                                               std::move (a));
        box->getAssistantRow().copyToClipboard = [this] (const juce::String& t) { copied = t; };
    }

    template <typename T>
    T* child (const juce::String& name) { return savedialogtest::child<T> (*box, name); }

    // Calls a copy of the stored callback, so a request started while it runs can replace the slot
    // without destroying the function being executed.
    void answer (const AssistantNommage::Reponse& r)
    {
        auto callback = *pending;
        ASSERT_TRUE (callback != nullptr);
        callback (r);
    }

    std::shared_ptr<juce::StringArray> briefs;
    // Holds the latest request's callback; a new request overwrites it.
    std::shared_ptr<std::function<void (AssistantNommage::Reponse)>> pending;
    std::unique_ptr<PresetSaveBox> box;
    juce::String copied;
};

// "warm" repeats a tag the Rig already has in another case, and "Cinematic" is new, so one answer
// covers both sides of the tag merge.
AssistantNommage::Reponse goodAnswer()
{
    AssistantNommage::Reponse r;
    r.names = { "One", "Two", "Three", "Four", "Five", "Six" };
    r.tags = { "warm", "Cinematic" };
    r.description = "A suggested description.";
    r.notes = "Suggested notes.";
    r.imagePrompt = "A synth at dusk.";
    return r;
}
} // namespace

TEST (SaveSuggestions, AnAnswerFillsNamesTagsTextsAndThePrompt)
{
    Rig rig;
    ASSERT_TRUE (rig.box->getAssistantRow().isFound());
    rig.box->getAssistantRow().setStyleText ("slow cinematic pad");
    rig.box->suggerer();
    rig.box->suggerer();   // a request is running: nothing
    ASSERT_EQ (rig.briefs->size(), 1);
    EXPECT_TRUE ((*rig.briefs)[0].startsWith ("Style (the sound designer's own words, what the sound IS): slow cinematic pad"));
    EXPECT_TRUE (rig.box->getAssistantRow().isWaiting());
    EXPECT_EQ (rig.box->getAssistantRow().getStatus(), "Asking Claude...");
    EXPECT_FALSE (rig.child<juce::Button> ("suggestButton")->isEnabled());

    rig.answer (goodAnswer());
    EXPECT_FALSE (rig.box->getAssistantRow().isWaiting());
    EXPECT_TRUE (rig.child<juce::Button> ("suggestButton")->isEnabled());
    EXPECT_EQ (rig.box->getAssistantRow().getSuggestedNames(), juce::StringArray ({ "One", "Two", "Three", "Four", "Five", "Six" }));
    // The buttons are numbered from 1, so number 3 carries the third name.
    rig.child<juce::Button> ("nameSuggestion3")->triggerClick();
    guitest::runFor (20);
    EXPECT_EQ (rig.child<juce::TextEditor> ("nameField")->getText(), "Three");
    // "warm" matches the stored "Warm" and is not added twice; "Cinematic" goes after the existing
    // tags. "MPE" is in neither the record nor the answer, yet it ends the list once an answer is
    // applied.
    EXPECT_EQ (rig.box->getTagPage().collect(), "Warm, Pad, Cinematic, MPE");

    auto* description = rig.child<juce::TextEditor> ("descriptionField");
    EXPECT_EQ (description->getText(), "A suggested description.");
    EXPECT_EQ (rig.child<juce::TextEditor> ("notesField")->getText(), "Suggested notes.");
    description->undo();
    EXPECT_EQ (description->getText(), "Typed by hand.");   // one undo brings the typed text back

    auto* copy = rig.child<juce::Button> ("copyPromptButton");
    EXPECT_TRUE (copy->isVisible());
    copy->triggerClick();
    guitest::runFor (20);
    EXPECT_EQ (rig.copied, "A synth at dusk.");
    EXPECT_EQ (rig.box->getAssistantRow().getStatus(), "Image prompt copied.");

    rig.box->suggerer();   // a new request removes the name buttons at once
    EXPECT_TRUE (rig.box->getAssistantRow().getSuggestedNames().isEmpty());
    auto second = goodAnswer();
    // Without an image prompt there is nothing to copy, so the button that the first answer showed
    // must disappear again.
    second.imagePrompt = {};
    second.description = {};
    rig.answer (second);
    EXPECT_FALSE (copy->isVisible());
    EXPECT_EQ (description->getText(), "Typed by hand.");   // an empty description keeps the field
}

// A good answer comes first, so that the failed one has suggested tags, texts and a prompt it
// could wrongly clear.
TEST (SaveSuggestions, AnErrorChangesOnlyTheStatus)
{
    Rig rig;
    rig.box->suggerer();
    rig.answer (goodAnswer());
    const auto tags = rig.box->getTagPage().collect();
    rig.box->suggerer();
    AssistantNommage::Reponse failed;
    failed.erreur = "Claude took more than two minutes: cancelled.";
    rig.answer (failed);
    EXPECT_EQ (rig.box->getAssistantRow().getStatus(), failed.erreur);
    // The status is also published as a component property, which must follow the label.
    EXPECT_EQ (rig.box->getProperties()["status"].toString(), failed.erreur);
    EXPECT_EQ (rig.box->getTagPage().collect(), tags);
    EXPECT_EQ (rig.child<juce::TextEditor> ("descriptionField")->getText(), "A suggested description.");
    EXPECT_TRUE (rig.child<juce::Button> ("copyPromptButton")->isVisible());
    EXPECT_TRUE (rig.child<juce::Button> ("suggestButton")->isEnabled());
}

TEST (SaveSuggestions, AnAnswerForAClosedDialogIsDropped)
{
    Rig rig;
    rig.box->suggerer();
    // This copy outlives the dialog, so the callback itself has to find out that the box is gone
    // before it touches a field.
    auto callback = *rig.pending;
    rig.box.reset();
    callback (goodAnswer());   // nothing to touch, nothing crashes
    SUCCEED();
}

TEST (SaveSuggestions, WithoutTheAssistantThereIsNoStyleRow)
{
    // Everything but the installed check is inherited, so a request that slipped through would
    // still be accepted and leave the row waiting.
    struct Absent : HeldAssistant { bool installe() const override { return false; } };
    PresetSaveBox box ("A", {}, PresetSaveBox::Mode::save, {}, {}, std::make_unique<Absent>());
    EXPECT_FALSE (box.getAssistantRow().isFound());
    for (auto* c : box.getChildren())
        EXPECT_NE (c->getName(), "styleField");
    box.suggerer();
    EXPECT_FALSE (box.getAssistantRow().isWaiting());
}

TEST (SaveSuggestions, TheStandInAnswersTheDialogInARealWindow)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP();
    guitest::tolerateXErrors();
    const auto standIn = juce::File (ONDAVELL_TEST_FIXTURES_DIR).getSiblingFile ("support").getChildFile ("assistant-stand-in");
    const auto answerFile = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("answer.json");
    answerFile.replaceWithText (R"({"is_error":false,"structured_output":{"names":["Night Tide","Slow Aurora"],)"
                                R"("tags":["pad","Cinematic"],"description":"From the stand-in.","notes":"n","imagePrompt":"p"}})");
    ::setenv ("STANDIN_ANSWER", answerFile.getFullPathName().toRawUTF8(), 1);

    PluginPresetMeta meta;
    meta.tags = "Pad";
    meta.comment = "Mine.";
    auto assistant = std::make_unique<AssistantProcessus> (
        AssistantProcessus::Options { [standIn] { return standIn.getFullPathName(); }, 20000 });
    PresetSaveBox box ("Draft", meta, PresetSaveBox::Mode::save, {}, {}, std::move (assistant));
    guitest::TestWindow window (box, 980, 720);
    guitest::runFor (50);

    box.suggerer();
    // Waits on the state, not for a fixed time, because the answer comes from another process.
    // Reaching the limit fails the test here, before the checks below read a half-finished dialog.
    ASSERT_TRUE (guitest::runUntil ([&] { return ! box.getAssistantRow().isWaiting(); }, 20000));
    EXPECT_EQ (box.getAssistantRow().getStatus(), "");
    EXPECT_EQ (box.getAssistantRow().getSuggestedNames(), juce::StringArray ({ "Night Tide", "Slow Aurora" }));
    EXPECT_EQ (box.getTagPage().collect(), "Pad, Cinematic, MPE");

    ::setenv ("STANDIN_MODE", "garbage", 1);
    box.suggerer();
    ASSERT_TRUE (guitest::runUntil ([&] { return ! box.getAssistantRow().isWaiting(); }, 20000));
    // Output that cannot be parsed is shown as it came, line break included, and the tags from the
    // earlier answer stay.
    EXPECT_EQ (box.getAssistantRow().getStatus(), "this is not json at all\n");
    EXPECT_EQ (box.getTagPage().collect(), "Pad, Cinematic, MPE");
    ::unsetenv ("STANDIN_MODE");
    ::unsetenv ("STANDIN_ANSWER");
}
