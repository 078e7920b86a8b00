// The bank panel's My presets detail: the hero card's menu, the selection shown in the form, and
// the Rename, Delete and Save operations.
#include "ui/bank/PresetBrowserPanel.h"
#include "core/modulation/MacroManager.h"
#include "core/settings/PluginSettings.h"
#include "library/MyPresetEdits.h"
#include "ui/kit/Dialogs.h"
#include "online/Illustration.h"

// Draws three round dots stacked on the button's centre, sized from its shorter side so that they
// scale with it. A 26 by 26 button gives d = 4.16, with the outer dots centred about 10 pixels
// above and below the middle.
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
        // The menu answers after this handler has returned, and the panel may be gone by then. The
        // SafePointer then reads null and the choice is dropped.
        juce::Component::SafePointer<PresetBrowserPanel> self (this);
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&kebabButton), [self] (int chosen)
        {
            if (self != nullptr && chosen == 1)
                self->setDetailOpen (! self->detailOpen);
        });
    };
    addChildComponent (kebabButton);

    // The form receives callbacks instead of the panel, so the edits it starts go through the
    // methods below and their check on selectedUser.
    MyPresetDetail::Actions actions;
    actions.rename = [this] { renameMyPreset(); };
    actions.remove = [this] { deleteMyPreset(); };
    actions.save = [this] { saveMyDetail(); };
    actions.favourite = [this] { toggleMyFavourite(); };
    actions.rate = [this] (int k) { rateMyPreset (k); };
    detail.build (std::move (actions));
}

void PresetBrowserPanel::setDetailVisible (bool visible)
{
    detail.setVisible (visible);
    takes.setVisible (visible);
}

void PresetBrowserPanel::setDetailOpen (bool open)
{
    // Opening needs a selected row: with selectedUser at -1 the flag stays false even when open is
    // true.
    detailOpen = open && selectedUser >= 0;
    resized();
    repaint();
}

// Makes index the selected row and brings the takes, list, picture, form and properties in line
// with it. An index outside the list means no selection, so callers pass -1 to clear it.
void PresetBrowserPanel::syncMyDetail (int index, bool keepDetailOpen)
{
    // The strip is reset while the old selection still stands, and refreshed below once the new
    // preset is in the form.
    takes.reset();
    selectedUser = index >= 0 && index < myPresets.size() ? index : -1;
    if (! keepDetailOpen)
        detailOpen = false;
    if (selectedUser < 0)
        myList.deselectAllRows();
    else
        myList.selectRow (selectedUser, true, true);
    const auto file = myPresets.file (selectedUser);
    const auto& m = myPresets.meta (file);
    // The hero card's picture is looked up once per selection, not at every paint.
    heroArtwork = {};
    // selectedUser may be -1 here, hence the test for an empty File. The picture was cleared
    // first, so a preset without one does not keep the previous preset's.
    if (file != juce::File())
        if (const auto picture = Illustration::trouver (file.getParentDirectory(), file.getFileNameWithoutExtension());
            picture.existsAsFile())
            heroArtwork = juce::ImageCache::getFromFile (picture);
    detail.show (file, m);
    takes.refresh();
    updateProperties();
    resized();
    repaint();
}

// Edits a copy of the selected preset's record and writes the whole record back, so fields that
// the edit leaves alone keep their values. Returns false, with nothing written, when no row is
// selected.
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
    // Choosing the current rating again clears it: at 4 stars, 4 gives 0 and 2 gives 2. The sync
    // then shows the stored value and closes the edit form.
    if (editMyPreset ([stars] (PluginPresetMeta& m) { m.stars = m.stars == stars ? 0 : stars; }))
        syncMyDetail (selectedUser, false);
}

void PresetBrowserPanel::toggleMyFavourite()
{
    // The record takes the state of the form's heart and does not flip its own, so the two cannot
    // drift apart.
    editMyPreset ([this] (PluginPresetMeta& m) { m.fav = detail.favouriteOn(); });
}

void PresetBrowserPanel::saveMyDetail()
{
    const bool written = editMyPreset ([this] (PluginPresetMeta& m)
    {
        detail.readInto (m);
    });
    // Only the preset the bar has loaded takes the macros as they stand now.
    const auto file = myPresets.file (selectedUser);
    // The callback is optional, and without it the macros are left alone. Paths are compared
    // without case, so the same file spelled differently still matches.
    if (written && getSelectedPresetFile && getSelectedPresetFile().getFullPathName().equalsIgnoreCase (file.getFullPathName()))
    {
        // saveToXml writes into a parent element, so a temporary one is supplied and only its
        // Macros child goes on to the preset file.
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
    Dialogs::get().namePromptAt (detail.renameButton, "Rename preset", myPresets.file (selectedUser).getFileNameWithoutExtension(),
                                 [self] (bool ok, juce::String name)
                                 {
                                     // The answer comes later: the panel must still exist, and a
                                     // name of blanks only is ignored. renameSelectedTo checks the
                                     // selection again.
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
    // An empty File means the rename failed, with the reason in why. A successful rename can fill
    // why too, which is then shown as information at the end.
    if (moved == juce::File())
    {
        Dialogs::get().message ("Rename preset", why);
        return false;
    }
    // The list is rebuilt before indexOf, because the renamed file may stand at another row. If
    // the rated filter leaves it out, the index is -1 and the selection is cleared.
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
                                 // The selection can change while the question is open, so the
                                 // preset is moved only if the selected one is still the file
                                 // named in the question.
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
    // Runs after a failed move as well: the list is rebuilt and the selection cleared either way,
    // and only the return value tells the two apart.
    myPresets.forget();
    myPresets.rebuild (PluginSettings::getMainPresetsFolder(), ratedOnly, {});
    myList.updateContent();
    syncMyDetail (-1, false);
    return moved;
}
