/*
 * Builds, places and fills the form that edits one preset's metadata. The data makes a round trip:
 * show() puts a PluginPresetMeta into the controls, the user edits them, and readInto() collects
 * them into a PluginPresetMeta again. The controls themselves are the only store of unsaved edits,
 * so another show() replaces them. Buttons only forward to the Actions given to build(), which
 * holds all the wiring; colours come separately from applyColours().
 */
#include "ui/bank/MyPresetDetail.h"
#include "ui/bank/BankPainting.h"
#include "ui/bank/DemoTakeStrip.h"
#include "ui/style/Palette.h"
#include "ui/kit/Utf8.h"

void MyPresetDetail::build (Actions a)
{
    actions = std::move (a);
    // Calling an empty std::function throws, so an unset action is skipped. The handlers look the
    // action up in `actions` at each click and hold no copy of it.
    auto call = [] (const std::function<void()>& f) { if (f) f(); };
    userNameLabel.setName ("userNameLabel");
    userNameLabel.setFont (juce::Font (14.0f, juce::Font::bold));
    panel.addChildComponent (userNameLabel);
    renameButton.setName ("renameButton");
    deleteButton.setName ("deleteButton");
    userSaveButton.setName ("userSaveButton");
    renameButton.onClick = [this, call] { call (actions.rename); };
    deleteButton.onClick = [this, call] { call (actions.remove); };
    userSaveButton.onClick = [this, call] { call (actions.save); };
    userFavouriteButton.setName ("userFavouriteButton");
    userFavouriteButton.setButtonText (utf8 ("\xe2\x99\xa5"));
    // The button flips its own state before onClick runs, so the favourite action already finds
    // the new state in favouriteOn().
    userFavouriteButton.setClickingTogglesState (true);
    userFavouriteButton.onClick = [this, call] { call (actions.favourite); };
    for (auto* b : { &renameButton, &deleteButton, &userSaveButton, &userFavouriteButton })
        panel.addChildComponent (*b);
    for (int k = 0; k < 5; ++k)
    {
        auto& star = userStarButtons[(size_t) k];
        star.setName ("userStar" + juce::String (k + 1));
        star.setButtonText (utf8 ("\xe2\x98\x85"));
        // Unlike the heart, a star doesn't toggle itself: the click only reports 1 to 5, and the
        // stars light up when show() is next given the metadata.
        star.onClick = [this, k] { if (actions.rate) actions.rate (k + 1); };
        panel.addChildComponent (star);
    }
    const char* captions[] = { "Description", "Tags", "Designer", "Notes" };
    juce::TextEditor* editors[] = { &descriptionEditor, &tagsEditor, &designerEditor, &notesEditor };
    const char* names[] = { "descriptionEditor", "tagsEditor", "designerEditor", "notesEditor" };
    for (size_t i = 0; i < 4; ++i)
    {
        fieldLabels[i].setText (captions[i], juce::dontSendNotification);
        fieldLabels[i].setFont (juce::Font (10.5f, juce::Font::bold));
        fieldLabels[i].setBorderSize ({});
        panel.addChildComponent (fieldLabels[i]);
        auto& e = *editors[i];
        e.setName (names[i]);
        e.setFont (juce::Font (12.0f));
        panel.addChildComponent (e);
    }
    // A description keeps its line breaks, as the notes do.
    for (auto* e : { &descriptionEditor, &notesEditor })
    {
        e->setMultiLine (true, true);
        e->setReturnKeyStartsNewLine (true);
    }
}

void MyPresetDetail::applyColours()
{
    userNameLabel.setColour (juce::Label::textColourId, SynthUI::TEXT_HI);
    for (auto* b : { &renameButton, &deleteButton, &userSaveButton })
    {
        b->setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
        b->setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
    }
    BankPainting::setButtonColours (userFavouriteButton, juce::Colours::transparentBlack, juce::Colours::transparentBlack, SynthUI::TEXT_LO, juce::Colour (0xffff4466));
    for (auto& star : userStarButtons)
        BankPainting::setButtonColours (star, juce::Colours::transparentBlack, juce::Colours::transparentBlack, SynthUI::TEXT_LO, juce::Colour (0xffffcc00));
    for (auto& l : fieldLabels)
        l.setColour (juce::Label::textColourId, SynthUI::TEXT_LO);
    for (auto* e : { &descriptionEditor, &tagsEditor, &designerEditor, &notesEditor })
    {
        e->setColour (juce::TextEditor::backgroundColourId, SynthUI::CARD);
        e->setColour (juce::TextEditor::outlineColourId, SynthUI::BORDER);
        // Text already in a TextEditor keeps the colour it was inserted with, so setting the text
        // colour id alone would not recolour it.
        e->applyColourToAllText (SynthUI::TEXT_MID);
    }
    tagsEditor.setTextToShowWhenEmpty ("bass, warm, analog...", SynthUI::TEXT_LO);
    designerEditor.setTextToShowWhenEmpty ("Your name...", SynthUI::TEXT_LO);
}

void MyPresetDetail::setVisible (bool visible)
{
    for (juce::Component* c : std::initializer_list<juce::Component*> { &userNameLabel, &renameButton, &deleteButton, &userSaveButton,
                                                                        &userFavouriteButton, &descriptionEditor, &tagsEditor,
                                                                        &designerEditor, &notesEditor })
        c->setVisible (visible);
    for (auto& s : userStarButtons)
        s.setVisible (visible);
    for (auto& l : fieldLabels)
        l.setVisible (visible);
}

void MyPresetDetail::layout (juce::Rectangle<int> e, DemoTakeStrip& takes)
{
    // Cuts the next row off the top of `e`, never more than is left: in an area that is too low
    // the last rows come out shorter or empty instead of running past the bottom.
    auto row = [&e] (int h) { return e.removeFromTop (juce::jmin (h, e.getHeight())); };
    {
        auto r = row (26);
        // Placed from the right edge inwards, Delete outermost; the null entry is a gap of 8 that
        // keeps Delete apart from Save. The cells take 212 in all, so a form 300 wide leaves 88
        // for the name.
        for (auto [button, width] : { std::pair<juce::Component*, int> { &deleteButton, 58 }, { nullptr, 8 }, { &userSaveButton, 50 },
                                      { &renameButton, 68 }, { &userFavouriteButton, 28 } })
        {
            const auto cell = r.removeFromRight (juce::jmin (width, r.getWidth()));
            if (button != nullptr)
                button->setBounds (cell.reduced (2, 1));
        }
        userNameLabel.setBounds (r.reduced (0, 1));
    }
    row (8);
    {
        auto r = row (22);
        for (auto& star : userStarButtons)
        {
            const auto cell = r.removeFromLeft (juce::jmin (26, r.getWidth()));
            star.setBounds (cell.reduced (1, 0));
            r.removeFromLeft (juce::jmin (2, r.getWidth()));
        }
    }
    row (8);
    const auto takeRow = row (22);
    row (6);
    const auto actionRow = row (22);
    takes.layout (takeRow, actionRow);
    row (8);
    juce::TextEditor* editors[] = { &descriptionEditor, &tagsEditor, &designerEditor, &notesEditor };
    for (size_t i = 0; i < 4; ++i)
    {
        fieldLabels[i].setBounds (row (14));
        // Notes comes last because it takes whatever remains. Everything above it, its caption
        // included, uses 284, so an area 340 high gives it 56.
        editors[i]->setBounds (i == 3 ? e : row (i == 0 ? 44 : 22));
        if (i < 3)
            row (6);
    }
}

void MyPresetDetail::show (const juce::File& file, const PluginPresetMeta& m)
{
    // Without a file `m` is ignored altogether, whatever it holds.
    const bool any = file != juce::File();
    userNameLabel.setText (any ? file.getFileNameWithoutExtension() : juce::String ("-"), juce::dontSendNotification);
    userFavouriteButton.setToggleState (any && m.fav, juce::dontSendNotification);
    // Stars light cumulatively: a rating of 3 lights k = 0, 1 and 2.
    for (int k = 0; k < 5; ++k)
        userStarButtons[(size_t) k].setToggleState (any && k < m.stars, juce::dontSendNotification);
    descriptionEditor.setText (any ? m.comment : juce::String(), false);
    tagsEditor.setText (any ? m.tags : juce::String(), false);
    designerEditor.setText (any ? m.designer : juce::String(), false);
    notesEditor.setText (any ? m.notes : juce::String(), false);
}

// Writes only what the form shows, so anything else in `m` keeps its value; callers pass in the
// stored metadata for that reason.
void MyPresetDetail::readInto (PluginPresetMeta& m) const
{
    m.fav = userFavouriteButton.getToggleState();
    m.stars = 0;
    // The highest lit star decides: with k = 0, 1 and 2 lit the result is 3, with none lit it
    // stays 0.
    for (int k = 0; k < 5; ++k)
        if (userStarButtons[(size_t) k].getToggleState())
            m.stars = k + 1;
    m.comment = descriptionEditor.getText();
    m.notes = notesEditor.getText();
    m.tags = tagsEditor.getText();
    m.designer = designerEditor.getText();
}
