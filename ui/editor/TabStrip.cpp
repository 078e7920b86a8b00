#include "ui/editor/TabStrip.h"
#include "ui/editor/PageTable.h"

TabStrip::TabStrip()
{
    const auto& rows = pageRows();
    for (int i = 0; i < (int) rows.size(); ++i)
    {
        auto& b = *buttons.emplace_back (std::make_unique<IconTabButton>());
        const auto& row = rows[(size_t) i];
        b.setButtonText (row.tabText);
        b.setTooltip (row.tabTooltip);
        b.setName (row.tabMember);
        // A click only asks for the tab: the frame lights it (and the radio group puts the others
        // out without a click of their own), or keeps the current one lit for a detached tab.
        b.setRadioGroupId (1);
        b.onClick = [this, i]
        {
            if (onTabClicked)
                onTabClicked (i);
        };
    }
    buttons[0]->setToggleState (true, juce::dontSendNotification);
}

void TabStrip::addTo (juce::Component& parent)
{
    for (auto& b : buttons)
        parent.addAndMakeVisible (*b);
}

void TabStrip::light (int n)
{
    buttons[(size_t) n]->setToggleState (true, juce::dontSendNotification);
}

void TabStrip::setDetached (int n, bool detached)
{
    buttons[(size_t) n]->setTooltip (detached ? juce::String ("Detached - click to bring its window to front") : juce::String());
}

int TabStrip::layout (juce::Rectangle<int>& row, const std::function<void (int, juce::Rectangle<int>)>& placePart)
{
    const auto& rows = pageRows();
    int tabsRight = row.getX();
    for (int position = 0; position < (int) rows.size(); ++position)
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].rowPosition == position)
            {
                buttons[i]->setBounds (row.removeFromLeft (rows[i].tabWidth));
                tabsRight = buttons[i]->getRight();
                if (rows[i].partAfter >= 0)
                {
                    placePart (rows[i].partAfter, row.removeFromLeft (38));
                    row.removeFromLeft (8);
                }
            }
    return tabsRight;
}
