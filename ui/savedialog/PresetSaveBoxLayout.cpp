#include "ui/savedialog/PresetSaveBox.h"
#include "ui/style/SynthUI.h"

void PresetSaveBox::paint (juce::Graphics& g)
{
    g.fillAll (SynthUI::CARD);
    g.setColour (SynthUI::BORDER);
    g.drawRect (getLocalBounds(), 1);
    g.setColour (SynthUI::TEXT_HI);
    g.setFont (SynthUI::titleFont().withHeight (16.0f));
    g.drawText (mode == Mode::save ? "SAVE PRESET" : "EDIT PRESET", getLocalBounds().reduced (20, 14).removeFromTop (24),
                juce::Justification::centredLeft);
}

void PresetSaveBox::resized()
{
    auto area = getLocalBounds().reduced (20, 14);
    auto header = area.removeFromTop (28);
    closeButton.setBounds (header.removeFromRight (28));
    area.removeFromTop (4);
    auto tabs = area.removeFromTop (26);
    soundTab.setBounds (tabs.removeFromLeft (110));
    tabs.removeFromLeft (6);
    tagsTab.setBounds (tabs.removeFromLeft (110));
    soundTab.setToggleState (onglet == 0, juce::dontSendNotification);
    tagsTab.setToggleState (onglet == 1, juce::dontSendNotification);
    area.removeFromTop (10);

    auto footer = area.removeFromBottom (36);
    confirmButton.setBounds (footer.removeFromRight (120));
    footer.removeFromRight (10);
    cancelButton.setBounds (footer.removeFromRight (110));
    area.removeFromBottom (12);

    tagViewport.setBounds (area);
    tagViewport.setVisible (onglet == 1);
    if (onglet == 1)
        tagViewport.toFront (false);
    layoutTagPage();

    constexpr int titleH = 18, fieldH = 34, gap = 12, dieW = 34;
    auto row = [&] (juce::Label& title, int height)
    {
        title.setBounds (area.removeFromTop (titleH));
        auto r = area.removeFromTop (height);
        area.removeFromTop (gap);
        return r;
    };

    auto nameRow = row (nameTitle, fieldH);
    favButton.setBounds (nameRow.removeFromRight (fieldH));
    nameRow.removeFromRight (6);
    nameDie.setBounds (nameRow.removeFromRight (dieW));
    nameRow.removeFromRight (6);
    nameEditor.setBounds (nameRow);

    if (claudeFound)
        layoutAssistantRow (area);

    auto line = area.removeFromTop (titleH + fieldH);
    area.removeFromTop (gap);
    const int third = line.getWidth() / 3;
    auto designerColumn = line.removeFromLeft (third - 8);
    line.removeFromLeft (8);
    auto packColumn = line.removeFromLeft (third - 8);
    line.removeFromLeft (8);
    auto ratingColumn = line;
    designerTitle.setBounds (designerColumn.removeFromTop (titleH));
    designerEditor.setBounds (designerColumn);
    packTitle.setBounds (packColumn.removeFromTop (titleH));
    packBox.setBounds (packColumn);
    ratingTitle.setBounds (ratingColumn.removeFromTop (titleH));
    const int starW = juce::jmin (fieldH, ratingColumn.getWidth() / starCount);
    for (auto* star : starButtons)
        star->setBounds (ratingColumn.removeFromLeft (starW).reduced (1));

    auto tagsRow = area.removeFromTop (titleH + 22);
    area.removeFromTop (gap);
    tagsTitle.setBounds (tagsRow.removeFromTop (titleH));
    tagSummary.setBounds (tagsRow);

    const int textH = juce::jmax (fieldH, (area.getHeight() - 2 * (titleH + gap)) / 2);
    auto descriptionRow = row (descriptionTitle, textH);
    descriptionDie.setBounds (descriptionRow.removeFromRight (dieW).removeFromTop (dieW));
    descriptionRow.removeFromRight (6);
    descriptionEditor.setBounds (descriptionRow);
    auto notesRow = row (notesTitle, juce::jmax (fieldH, area.getHeight()));
    notesDie.setBounds (notesRow.removeFromRight (dieW).removeFromTop (dieW));
    notesRow.removeFromRight (6);
    notesEditor.setBounds (notesRow);
}

void PresetSaveBox::layoutAssistantRow (juce::Rectangle<int>& area)
{
    constexpr int titleH = 18, fieldH = 30, gap = 12;
    styleTitle.setBounds (area.removeFromTop (titleH));
    auto row = area.removeFromTop (fieldH);
    suggestButton.setBounds (row.removeFromRight (130));
    row.removeFromRight (6);
    styleEditor.setBounds (row);
    area.removeFromTop (4);

    auto names = area.removeFromTop (26);
    area.removeFromTop (gap);
    if (copyPromptButton.isVisible())
    {
        copyPromptButton.setBounds (names.removeFromRight (170));
        names.removeFromRight (6);
    }
    if (suggestedNames.isEmpty())
    {
        statusLabel.setBounds (names);
        return;
    }
    statusLabel.setBounds (area.getX(), styleTitle.getY(), area.getWidth() - 8, titleH);
    statusLabel.setJustificationType (juce::Justification::centredRight);
    const int each = juce::jmin (180, (names.getWidth() + 6) / suggestedNames.size() - 6);
    for (auto* b : suggestedNames)
    {
        b->setBounds (names.removeFromLeft (each));
        names.removeFromLeft (6);
    }
}

void PresetSaveBox::layoutTagPage()
{
    constexpr int titleH = 18, gap = 12, rightMargin = 4;
    auto place = [this] (int width)
    {
        int y = 0;
        for (size_t k = 0; k < tagRows.size(); ++k)
        {
            familyTitles[k].setBounds (0, y, 160, titleH);
            plusButtons[k].setBounds (164, y, 22, titleH);
            y += titleH + 2;
            const int h = tagRows[k].layout (width - rightMargin);
            tagRows[k].setBounds (0, y, width - rightMargin, h);
            y += h + gap;
        }
        return y;
    };
    // The page covers the whole viewport (the sound page lies beneath it); the scroll bar takes
    // its width only when the rows need it.
    int width = tagViewport.getWidth();
    int height = place (width);
    if (height > tagViewport.getHeight())
    {
        width -= tagViewport.getScrollBarThickness();
        height = place (width);
    }
    pageTags.setSize (width, juce::jmax (height, tagViewport.getHeight()));
}
