/*
 * Shows categories of labelled actions in three columns under a search field. Each edit of the
 * search text makes rebuildRows discard the rows and headers, build the matching ones and set the
 * menu's size; resized then places them. A click on an enabled row runs its action and dismisses
 * the call-out box around the menu. The row heights and the choice of column stand in both
 * rebuildRows and resized and have to agree.
 */
#include "ui/modulation/AddModulatorMenu.h"

// An item without an action becomes a greyed row that ignores clicks.
AddModulatorMenu::Row::Row (const Item& item)
    : enabled (item.action != nullptr), action (item.action), text (item.label)
{
    setName ("row " + item.label);
}

void AddModulatorMenu::Row::mouseUp (const juce::MouseEvent&)
{
    if (! enabled || ! action)
        return;
    // The box is found before the action runs: the action may open another call-out.
    juce::Component::SafePointer<juce::CallOutBox> box (findParentComponentOfClass<juce::CallOutBox>());
    // The action may get this row deleted, so a local copy runs, and the code after it touches
    // locals alone; the box's pointer turns null if the box is gone.
    auto run = action;
    run();
    if (box != nullptr)
        box->dismiss();
}

void AddModulatorMenu::Row::paint (juce::Graphics& g)
{
    if (enabled && isMouseOver())
    {
        g.setColour (juce::Colour (0xff2a6fdb));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
    }
    g.setFont (juce::Font (12.5f));
    g.setColour (enabled ? juce::Colours::white.withAlpha ((juce::uint8) 0xd9) : juce::Colour (0xff555555));
    g.drawText (text, getLocalBounds().reduced (6, 0), juce::Justification::centredLeft, true);
}

AddModulatorMenu::AddModulatorMenu (std::vector<Category> c) : categories (std::move (c))
{
    setName ("addModulatorMenu");
    searchLabel.setName ("searchLabel");
    searchLabel.setText ("SEARCH", juce::dontSendNotification);
    searchLabel.setFont (juce::Font (13.0f));
    searchLabel.setColour (juce::Label::textColourId, juce::Colour (0xff777777));
    searchLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (searchLabel);
    searchBox.setName ("searchBox");
    searchBox.setTextToShowWhenEmpty ("Search...", juce::Colour (0xff666666));
    searchBox.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff2a2a2a));
    searchBox.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    searchBox.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    searchBox.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0xff00cfff));
    searchBox.onTextChange = [this] { rebuildRows(); };
    addAndMakeVisible (searchBox);
    // The column for each category index: 0 and 3 go left, 1 in the middle, 2 and 4 right, and
    // later ones fall to the left. It has to be set before rebuildRows, which adds up the column
    // heights from it.
    columnOf = { 0, 1, 2, 0, 2 };
    rebuildRows();
    setWantsKeyboardFocus (true);
    focusSearchSoon (juce::Component::SafePointer<AddModulatorMenu> (this), 0);
}

void AddModulatorMenu::focusSearchSoon (juce::Component::SafePointer<AddModulatorMenu> safe, int tries)
{
    // The box's window may not be mapped yet when it first shows (a busy machine maps it late), and
    // the focus cannot go to an unmapped window: try again until the search field has it, for
    // about a second.
    juce::Timer::callAfterDelay (30, [safe, tries]
    {
        // Ends once the menu is deleted or the field has the focus. Tries 0 to 32 make 33 waits of
        // 30 ms, about 990 ms.
        if (safe == nullptr || safe->searchBox.hasKeyboardFocus (false))
            return;
        if (safe->isShowing())
            safe->searchBox.grabKeyboardFocus();
        if (tries < 32)
            focusSearchSoon (safe, tries + 1);
    });
}

AddModulatorMenu::~AddModulatorMenu() = default;

void AddModulatorMenu::rebuildRows()
{
    const auto filtre = searchBox.getText();
    categoryRows.clear();
    // One entry per category, even one without matches, keeps the indices in step with categories
    // and columnOf.
    categoryRows.resize (categories.size());
    int heights[3] = { 0, 0, 0 };
    for (size_t i = 0; i < categories.size(); ++i)
    {
        const auto& cat = categories[i];
        int n = 0;
        for (const auto& item : cat.items)
            if (filtre.isEmpty() || item.label.containsIgnoreCase (filtre))
            {
                auto row = std::make_unique<Row> (item);
                addAndMakeVisible (*row);
                categoryRows[i].rows.push_back (std::move (row));
                ++n;
            }
        // The header stays null, which is how resized knows to skip this category.
        if (n == 0)
            continue;
        auto header = std::make_unique<juce::Label> ("header " + cat.name, cat.name);
        header->setFont (juce::Font (11.0f, juce::Font::italic));
        header->setColour (juce::Label::textColourId, juce::Colour (0xff888888));
        addAndMakeVisible (*header);
        categoryRows[i].header = std::move (header);
        const int col = i < columnOf.size() ? juce::jlimit (0, 2, columnOf[i]) : 0;
        // 20 for each row, plus 18 for the header and 6 below the group: three rows make 84.
        heights[col] += n * 20 + 24;
    }
    const int tallest = juce::jmax (heights[0], heights[1], heights[2]);
    // The 48 are 8 + 26 + 6 above the columns and 8 below. A tallest column of 84 gives a height
    // of 132, and no match at all gives 108.
    setSize (480, juce::jmax (tallest, 60) + 48);
    // setSize calls resized just when the size changes; a filter that keeps the height would leave
    // the new rows without bounds.
    resized();
}

void AddModulatorMenu::resized()
{
    const int W = juce::jmax (0, getWidth() - 16), H = juce::jmax (0, getHeight() - 16);
    const int t = juce::jmin (26, H);
    const int label = juce::jmin (18, W);
    searchLabel.setBounds (8, 8, label, t);
    searchBox.setBounds (8 + label, 8, W - label, t);
    const int y0 = 8 + t + juce::jmin (6, H - t);
    // At a width of 480, W is 464 and c is 154: the columns start at 8, 162 and 316, and each is
    // 146 wide, which leaves a gap of 8.
    const int c = W / 3;
    int y[3] = { y0, y0, y0 };
    for (size_t i = 0; i < categoryRows.size(); ++i)
    {
        auto& cr = categoryRows[i];
        if (cr.header == nullptr)
            continue;
        const int col = i < columnOf.size() ? juce::jlimit (0, 2, columnOf[i]) : 0;
        const int x = 8 + col * c;
        cr.header->setBounds (x, y[col], c - 8, 18);
        y[col] += 18;
        for (auto& row : cr.rows)
        {
            row->setBounds (x, y[col], c - 8, 20);
            y[col] += 20;
        }
        y[col] += 6;
    }
}

void AddModulatorMenu::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1c1c1e));
    g.setColour (juce::Colour (0xff3a3a3a));
    g.drawRect (getLocalBounds(), 1);
}
