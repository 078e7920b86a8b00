// The bank panel's My presets detail: name, stars, heart, description, tags, designer, notes,
// and the Rename, Delete and Save operations.
#include "ui/bank/PresetBrowserPanel.h"
#include "core/modulation/MacroManager.h"
#include "core/settings/PluginSettings.h"
#include "library/MyPresetEdits.h"
#include "ui/kit/Dialogs.h"
#include "online/Illustration.h"
#include "ui/style/Palette.h"

namespace
{
juce::String utf8 (const char* s) { return juce::String::fromUTF8 (s); }

void buttonColours (juce::TextButton& b, juce::Colour button, juce::Colour text, juce::Colour textOn)
{
    b.setColour (juce::TextButton::buttonColourId, button);
    b.setColour (juce::TextButton::buttonOnColourId, button);
    b.setColour (juce::TextButton::textColourOffId, text);
    b.setColour (juce::TextButton::textColourOnId, textOn);
}
} // namespace

void PresetBrowserPanel::KebabButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    auto colour = findColour (juce::TextButton::textColourOffId);
    g.setColour (colour.withAlpha (highlighted || down ? 1.0f : 0.8f));
    const float d = 0.16f * (float) juce::jmin (getWidth(), getHeight());
    const float cx = (float) getWidth() / 2.0f, cy = (float) getHeight() / 2.0f;
    for (const float dy : { -2.4f * d, 0.0f, 2.4f * d })
        g.fillEllipse (cx - d / 2, cy + dy - d / 2, d, d);
}

void PresetBrowserPanel::buildDetail()
{
    kebabButton.setTooltip ("Preset options");
    kebabButton.onClick = [this]
    {
        juce::PopupMenu menu;
        menu.addItem (1, detailOpen ? "Close Edit" : "Edit");
        juce::Component::SafePointer<PresetBrowserPanel> self (this);
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&kebabButton), [self] (int chosen)
        {
            if (self != nullptr && chosen == 1)
                self->setDetailOpen (! self->detailOpen);
        });
    };
    addChildComponent (kebabButton);

    userNameLabel.setName ("userNameLabel");
    userNameLabel.setFont (juce::Font (14.0f, juce::Font::bold));
    addChildComponent (userNameLabel);
    renameButton.setName ("renameButton");
    deleteButton.setName ("deleteButton");
    userSaveButton.setName ("userSaveButton");
    renameButton.onClick = [this] { renameMyPreset(); };
    deleteButton.onClick = [this] { deleteMyPreset(); };
    userSaveButton.onClick = [this] { saveMyDetail(); };
    userFavouriteButton.setName ("userFavouriteButton");
    userFavouriteButton.setButtonText (utf8 ("\xe2\x99\xa5"));
    userFavouriteButton.setClickingTogglesState (true);
    userFavouriteButton.onClick = [this] { toggleMyFavourite(); };
    for (auto* b : { &renameButton, &deleteButton, &userSaveButton, &userFavouriteButton })
        addChildComponent (*b);
    for (int k = 0; k < 5; ++k)
    {
        auto& star = userStarButtons[(size_t) k];
        star.setName ("userStar" + juce::String (k + 1));
        star.setButtonText (utf8 ("\xe2\x98\x85"));
        star.onClick = [this, k] { rateMyPreset (k + 1); };
        addChildComponent (star);
    }
    const char* captions[] = { "Description", "Tags", "Designer", "Notes" };
    juce::TextEditor* editors[] = { &descriptionEditor, &tagsEditor, &designerEditor, &notesEditor };
    const char* names[] = { "descriptionEditor", "tagsEditor", "designerEditor", "notesEditor" };
    for (size_t i = 0; i < 4; ++i)
    {
        fieldLabels[i].setText (captions[i], juce::dontSendNotification);
        fieldLabels[i].setFont (juce::Font (10.5f, juce::Font::bold));
        fieldLabels[i].setBorderSize ({});
        addChildComponent (fieldLabels[i]);
        auto& e = *editors[i];
        e.setName (names[i]);
        e.setFont (juce::Font (12.0f));
        addChildComponent (e);
    }
    // A description keeps its line breaks, as the notes do.
    for (auto* e : { &descriptionEditor, &notesEditor })
    {
        e->setMultiLine (true, true);
        e->setReturnKeyStartsNewLine (true);
    }
}

void PresetBrowserPanel::colourDetail()
{
    kebabButton.setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_LO);
    userNameLabel.setColour (juce::Label::textColourId, SynthUI::TEXT_HI);
    for (auto* b : { &renameButton, &deleteButton, &userSaveButton })
    {
        b->setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
        b->setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
    }
    buttonColours (userFavouriteButton, juce::Colours::transparentBlack, SynthUI::TEXT_LO, juce::Colour (0xffff4466));
    for (auto& star : userStarButtons)
        buttonColours (star, juce::Colours::transparentBlack, SynthUI::TEXT_LO, juce::Colour (0xffffcc00));
    for (auto& l : fieldLabels)
        l.setColour (juce::Label::textColourId, SynthUI::TEXT_LO);
    for (auto* e : { &descriptionEditor, &tagsEditor, &designerEditor, &notesEditor })
    {
        e->setColour (juce::TextEditor::backgroundColourId, SynthUI::CARD);
        e->setColour (juce::TextEditor::outlineColourId, SynthUI::BORDER);
        e->applyColourToAllText (SynthUI::TEXT_MID);
    }
    tagsEditor.setTextToShowWhenEmpty ("bass, warm, analog...", SynthUI::TEXT_LO);
    designerEditor.setTextToShowWhenEmpty ("Your name...", SynthUI::TEXT_LO);
}

void PresetBrowserPanel::setDetailVisible (bool visible)
{
    for (juce::Component* c : std::initializer_list<juce::Component*> { &userNameLabel, &renameButton, &deleteButton, &userSaveButton,
                                                                        &userFavouriteButton, &descriptionEditor, &tagsEditor,
                                                                        &designerEditor, &notesEditor })
        c->setVisible (visible);
    for (auto& s : userStarButtons)
        s.setVisible (visible);
    for (auto& l : fieldLabels)
        l.setVisible (visible);
    takes.setVisible (visible);
}

void PresetBrowserPanel::layoutDetail (juce::Rectangle<int> e)
{
    auto row = [&e] (int h) { return e.removeFromTop (juce::jmin (h, e.getHeight())); };
    {
        auto r = row (26);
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
        editors[i]->setBounds (i == 3 ? e : row (i == 0 ? 44 : 22));
        if (i < 3)
            row (6);
    }
}

void PresetBrowserPanel::setDetailOpen (bool open)
{
    detailOpen = open && selectedUser >= 0;
    resized();
    repaint();
}

void PresetBrowserPanel::syncMyDetail (int index, bool keepDetailOpen)
{
    takes.reset();
    selectedUser = index >= 0 && index < myPresets.size() ? index : -1;
    if (! keepDetailOpen)
        detailOpen = false;
    if (selectedUser < 0)
    {
        userNameLabel.setText ("-", juce::dontSendNotification);
        myList.deselectAllRows();
    }
    else
        myList.selectRow (selectedUser, true, true);
    const auto file = myPresets.file (selectedUser);
    const auto& m = myPresets.meta (file);
    // The hero card's picture is looked up once per selection, not at every paint.
    heroArtwork = {};
    if (file != juce::File())
        if (const auto picture = Illustration::trouver (file.getParentDirectory(), file.getFileNameWithoutExtension());
            picture.existsAsFile())
            heroArtwork = juce::ImageCache::getFromFile (picture);
    if (selectedUser >= 0)
        userNameLabel.setText (file.getFileNameWithoutExtension(), juce::dontSendNotification);
    userFavouriteButton.setToggleState (selectedUser >= 0 && m.fav, juce::dontSendNotification);
    for (int k = 0; k < 5; ++k)
        userStarButtons[(size_t) k].setToggleState (selectedUser >= 0 && k < m.stars, juce::dontSendNotification);
    descriptionEditor.setText (selectedUser >= 0 ? m.comment : juce::String(), false);
    tagsEditor.setText (selectedUser >= 0 ? m.tags : juce::String(), false);
    designerEditor.setText (selectedUser >= 0 ? m.designer : juce::String(), false);
    notesEditor.setText (selectedUser >= 0 ? m.notes : juce::String(), false);
    takes.refresh();
    updateProperties();
    resized();
    repaint();
}

bool PresetBrowserPanel::editMyPreset (const std::function<void (PluginPresetMeta&)>& edit)
{
    if (selectedUser < 0)
        return false;
    const auto file = myPresets.file (selectedUser);
    auto m = myPresets.meta (file);
    edit (m);
    myPresets.write (file, m);
    myList.repaint();
    repaint();
    return true;
}

void PresetBrowserPanel::rateMyPreset (int stars)
{
    if (editMyPreset ([stars] (PluginPresetMeta& m) { m.stars = m.stars == stars ? 0 : stars; }))
        syncMyDetail (selectedUser, false);
}

void PresetBrowserPanel::toggleMyFavourite()
{
    editMyPreset ([this] (PluginPresetMeta& m) { m.fav = userFavouriteButton.getToggleState(); });
}

void PresetBrowserPanel::saveMyDetail()
{
    const bool written = editMyPreset ([this] (PluginPresetMeta& m)
    {
        m.fav = userFavouriteButton.getToggleState();
        m.stars = 0;
        for (int k = 0; k < 5; ++k)
            if (userStarButtons[(size_t) k].getToggleState())
                m.stars = k + 1;
        m.comment = descriptionEditor.getText();
        m.notes = notesEditor.getText();
        m.tags = tagsEditor.getText();
        m.designer = designerEditor.getText();
    });
    // Only the preset the bar has loaded takes the macros as they stand now.
    const auto file = myPresets.file (selectedUser);
    if (written && getSelectedPresetFile && getSelectedPresetFile().getFullPathName().equalsIgnoreCase (file.getFullPathName()))
    {
        juce::XmlElement holder ("holder");
        MacroManager::get().saveToXml (holder);
        if (auto* macros = holder.getChildByName ("Macros"))
            MyPresetEdits::replaceMacros (file, *macros);
    }
}

void PresetBrowserPanel::renameMyPreset()
{
    if (selectedUser < 0)
        return;
    juce::Component::SafePointer<PresetBrowserPanel> self (this);
    Dialogs::get().namePromptAt (renameButton, "Rename preset", myPresets.file (selectedUser).getFileNameWithoutExtension(),
                                 [self] (bool ok, juce::String name)
                                 {
                                     if (self != nullptr && ok && name.trim().isNotEmpty())
                                         self->renameSelectedTo (name);
                                 });
}

bool PresetBrowserPanel::renameSelectedTo (const juce::String& typed)
{
    if (selectedUser < 0)
        return false;
    juce::String why;
    const auto moved = MyPresetEdits::rename (myPresets.file (selectedUser), typed, why);
    if (moved == juce::File())
    {
        Dialogs::get().message ("Rename preset", why);
        return false;
    }
    myPresets.forget();
    myPresets.rebuild (PluginSettings::getMainPresetsFolder(), ratedOnly, {});
    myList.updateContent();
    syncMyDetail (myPresets.indexOf (moved), false);
    if (why.isNotEmpty())
        Dialogs::get().information ("Rename preset", "Renamed. " + why);
    return true;
}

void PresetBrowserPanel::deleteMyPreset()
{
    if (selectedUser < 0)
        return;
    const auto file = myPresets.file (selectedUser);
    juce::Component::SafePointer<PresetBrowserPanel> self (this);
    Dialogs::get().okCancel ("Delete Preset", "Move \"" + file.getFileNameWithoutExtension() + "\" to the Trash?",
                             [self, file] (bool ok)
                             {
                                 if (self != nullptr && ok && self->myPresets.file (self->selectedUser) == file)
                                     self->trashSelected();
                             });
}

bool PresetBrowserPanel::trashSelected()
{
    if (selectedUser < 0)
        return false;
    juce::String why;
    const bool moved = MyPresetEdits::moveToTrash (myPresets.file (selectedUser), why);
    if (! moved)
        Dialogs::get().message ("Delete Preset", why);
    myPresets.forget();
    myPresets.rebuild (PluginSettings::getMainPresetsFolder(), ratedOnly, {});
    myList.updateContent();
    syncMyDetail (-1, false);
    return moved;
}
