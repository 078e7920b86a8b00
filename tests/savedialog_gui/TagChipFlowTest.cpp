/*
 * Checks the chip layout as plain arithmetic, then the ticking of chips in a real row. The layout
 * fills a list of rectangles and returns the total height.
 */
#include "ui/kit/TagChipFlow.h"
#include <gtest/gtest.h>

TEST (TagChipFlow, ChipsFlowOntoLinesAtTheRowWidth)
{
    using R = juce::Rectangle<int>;
    std::vector<R> b;
    // Each chip is its text width plus 24, but at least 46: 10 gives 46 and 36 gives 60. With gaps
    // of 5 the third would span 116 to 196, past 120, so it starts a line at y 27, and 27 + 22 =
    // 49.
    EXPECT_EQ (TagChipFlow::flow ({ 10.0f, 36.0f, 56.0f }, 120, b), 49);
    EXPECT_EQ (b, (std::vector<R> { { 0, 0, 46, 22 }, { 51, 0, 60, 22 }, { 0, 27, 80, 22 } }));
    // A row width of 0 means no wrapping, so all three stay on one line.
    EXPECT_EQ (TagChipFlow::flow ({ 10.0f, 36.0f, 56.0f }, 0, b), 22);
    EXPECT_EQ (b, (std::vector<R> { { 0, 0, 46, 22 }, { 51, 0, 60, 22 }, { 116, 0, 80, 22 } }));
    EXPECT_EQ (TagChipFlow::flow ({}, 120, b), 0);
    EXPECT_TRUE (b.empty());
    TagChipFlow::flow ({ 23.9f }, 120, b);
    EXPECT_EQ (b[0].getWidth(), 47);   // the fraction is dropped
}

TEST (TagChipFlow, ChipsToggleAloneOrAsOneRadioGroup)
{
    TagChipFlow row;
    int changes = 0;
    row.onChange = [&changes] { ++changes; };
    row.setTags ({ "Pad", "Keys", "Lead" }, true, juce::Colours::black, juce::Colours::white);
    row.setSize (200, 60);
    row.getChips()[0]->triggerClick();
    row.getChips()[2]->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_EQ (row.ticked(), juce::StringArray ({ "Pad", "Lead" }));
    EXPECT_EQ (changes, 2);
    EXPECT_EQ (row.getChips()[1]->getName(), "Keys");

    row.setTags ({ "A", "B" }, false, juce::Colours::black, juce::Colours::white);
    row.getChips()[0]->triggerClick();
    // The first click must be handled before the second is posted, so that "B" really takes the
    // tick from "A".
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    row.getChips()[1]->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_EQ (row.ticked(), juce::StringArray ({ "B" }));
}
