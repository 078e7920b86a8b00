// The SoundFont preset form: filling, the chips and the tags text in step, the stars, and SAVE
// writing the record of the preset and bank the form was opened on.
#include "BankPanelFixture.h"
#include "library/TagStore.h"

namespace
{
// Every test opens the form by clicking a row and calling openEditPopup. Rows are sorted by bank
// and program while meta and saved take the preset's index, so the two numbers can differ for one
// preset.
struct PresetEditPopupTest : BankPanelFixture
{
    void SetUp() override
    {
        BankPanelFixture::SetUp();
        presets ({ "Grand", "Bass One", "Strings" });
        // Bank 3 moves index 1 behind index 2. Row 2 is therefore index 1, and row 1 is index 2.
        layer->parser.presets[1].bank = 3;
        layer->parser.presets[1].program = 7;
        // The rows in bank:program order: 0 "Grand" (0:000), 1 "Strings" (0:002), 2 "Bass One" (3:007).
        TagStore::learn ({ "bass", "warm" });
    }
    // Case is ignored because a tag learned as "bass" can be spelled "Bass" on its chip. The
    // result is nullptr when no chip carries the text.
    juce::TextButton* chip (PresetEditPopup& popup, const juce::String& text)
    {
        for (auto* c : popup.chips.getChips())
            if (c->getButtonText().equalsIgnoreCase (text))
                return c;
        return nullptr;
    }
};

TEST_F (PresetEditPopupTest, OpensOnTheStoredRecordOrThePresetsOwnValues)
{
    // The record is stored before the form opens. Its tags differ in case from the learned ones
    // yet must switch both chips on, and the rating of 9 must show as 5 stars.
    meta (0).tags = "BASS, Warm";
    meta (0).rating = 9;
    auto& p = build();
    // Row 2 is index 1, which has no stored record here, so name, bank and program come from the
    // preset itself and the rating starts at 0.
    p.sf2Page.clickRow (2, 30);
    p.sf2Page.openEditPopup();
    ASSERT_TRUE (p.sf2Page.editPopup.isVisible());
    EXPECT_EQ (p.sf2Page.editPopup.getBounds(), p.getLocalBounds());   // nothing of the panel shows at its edges
    // Every tag chip is in full view (the form gives them the rows they need).
    for (auto* c : p.sf2Page.editPopup.chips.getChips())
        EXPECT_TRUE (p.sf2Page.editPopup.chipViewport.getViewArea().contains (c->getBounds())) << c->getButtonText();
    EXPECT_EQ (p.sf2Page.editPopup.nameEditor.getText(), "Bass One");
    EXPECT_EQ (p.sf2Page.editPopup.bankEditor.getText(), "3");
    EXPECT_EQ (p.sf2Page.editPopup.programEditor.getText(), "7");
    EXPECT_EQ (p.sf2Page.editPopup.getRating(), 0);
    for (auto* c : p.sf2Page.editPopup.chips.getChips())
        EXPECT_FALSE (c->getToggleState()) << c->getButtonText();

    p.sf2Page.editPopup.cancelButton.triggerClick();
    // triggerClick only posts the click, so the message loop has to run before its effect can be
    // checked.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (p.sf2Page.editPopup.isVisible());
    p.sf2Page.clickRow (0, 30);
    p.sf2Page.openEditPopup();
    EXPECT_EQ (p.sf2Page.editPopup.getRating(), 5);
    ASSERT_NE (chip (p.sf2Page.editPopup, "bass"), nullptr);
    EXPECT_TRUE (chip (p.sf2Page.editPopup, "bass")->getToggleState());
    EXPECT_TRUE (chip (p.sf2Page.editPopup, "warm")->getToggleState());

    // Star 3 twice keeps 3.
    p.sf2Page.editPopup.setRating (3);
    p.sf2Page.editPopup.stars[2].triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (p.sf2Page.editPopup.getRating(), 3);
}

TEST_F (PresetEditPopupTest, ChipsAndTextFollowEachOther)
{
    auto& p = build();
    p.sf2Page.clickRow (0, 30);
    p.sf2Page.openEditPopup();
    auto& popup = p.sf2Page.editPopup;
    // No notification is sent, so chips and text disagree until chipsChanged is called below.
    chip (popup, "bass")->setToggleState (true, juce::dontSendNotification);
    chip (popup, "warm")->setToggleState (true, juce::dontSendNotification);
    popup.tagsEditor.setText ("dusty, BASS", false);
    popup.chipsChanged();
    // Chips that are on come first in their own spelling, then typed tags that no chip names.
    // "BASS" merges into its chip and "dusty" moves to the end.
    EXPECT_EQ (popup.tagsEditor.getText(), "Bass, warm, dusty");

    chip (popup, "bass")->setToggleState (false, juce::dontSendNotification);
    popup.chipsChanged();
    EXPECT_EQ (popup.tagsEditor.getText(), "warm, dusty") << "a typed tag naming an off chip goes";
}

TEST_F (PresetEditPopupTest, SaveWritesTheRecordOfThePresetAndBankItOpenedOn)
{
    auto& p = build();
    p.sf2Page.clickRow (1, 30);
    p.sf2Page.openEditPopup();
    // The outer spaces must be gone from the saved name, while the line break in the description
    // must stay.
    p.sf2Page.editPopup.nameEditor.setText ("  Silk Strings ", false);
    p.sf2Page.editPopup.descriptionEditor.setText ("two\nlines", false);
    p.sf2Page.editPopup.bankEditor.setText ("x", false);

    // Meanwhile the selection moves and the layer loads another bank.
    p.sf2Page.clickRow (0, 30);
    const auto otherBank = folder.getChildFile ("Other.sf2");
    otherBank.replaceWithText ("x");
    layer->sf2 = otherBank.getFullPathName();
    // From here the panel's own selection and bank both differ from those the form was opened on.
    p.setEngine (layer.get());

    p.sf2Page.editPopup.saveButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (p.sf2Page.editPopup.isVisible());
    // Row 1 was clicked, which is index 2.
    const auto written = saved (2);
    EXPECT_EQ (written.displayName, "Silk Strings");
    EXPECT_EQ (written.description, "two\nlines");
    EXPECT_EQ (written.bank, 0);
    EXPECT_EQ (saved (0).displayName, "") << "the preset selected at SAVE time";
    // A fresh store reads the other bank's records, so a misdirected save would appear as an
    // entry.
    PresetMetaStore other;
    other.load (otherBank);
    EXPECT_TRUE (other.entries.empty()) << "the bank loaded at SAVE time";
}
} // namespace
