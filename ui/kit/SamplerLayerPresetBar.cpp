/*
 * Runs a bar for browsing a folder of files. The arrows, the list menu and loadFile all end in
 * loadIndex, which selects the file in the list, shows its name and passes it to onLoad. The
 * folder, files, current index and name live in the list object and are reached here through
 * references, so both sides see one state. The prompt and the menu answer later, so their
 * callbacks hold a SafePointer and check it before they touch the bar.
 */
#include "ui/kit/SamplerLayerPresetBar.h"
#include "core/settings/PluginSettings.h"
#include "ui/kit/MenuSeam.h"
#include "ui/kit/PresetBarLayout.h"
#include "ui/kit/Dialogs.h"
#include "ui/style/Palette.h"

namespace
{
// Files take menu ids from 1 (index + 1), so these two commands stay distinct while the list holds
// fewer than a million files.
constexpr int deleteCurrentId = 1000000;
constexpr int newId = 1000001;
}

juce::String SamplerLayerPresetBar::noLayerText()
{
    return juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x94 layer \xe2\x80\x94"));
}

SamplerLayerPresetBar::SamplerLayerPresetBar()
{
    // This assigns through the reference to list.folder, so the refresh() that ends the
    // constructor reads this folder.
    folder = PluginSettings::getLayerLibraryFolder();
    folder.createDirectory();
    lookAndFeel = std::make_unique<SynthLAF>();
    for (juce::Button* b : { static_cast<juce::Button*> (&prevButton), static_cast<juce::Button*> (&nextButton),
                             static_cast<juce::Button*> (&nameButton) })
        b->setLookAndFeel (lookAndFeel.get());

    prevButton.setName ("prevButton");
    nextButton.setName ("nextButton");
    nameButton.setName ("nameButton");
    nameButton.setButtonText (noLayerText());
    nameButton.getProperties().set ("morlixSelector", "LAYER");
    // The list and the save button read alike at a glance: each says what it does.
    nameButton.setTooltip ("Load a saved layer bundle (.ovak) into the edited layer");
    prevButton.setTooltip ("Previous saved layer bundle");
    nextButton.setTooltip ("Next saved layer bundle");
    saveButton.setName ("saveButton");
    saveButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    saveButton.setColour (juce::TextButton::textColourOffId, SynthUI::ACCENT);
    saveButton.setTooltip ("Save the current layer (samples, ADSR, loop, FX, mixer) as a reusable .ovak bundle");

    prevButton.onClick = [this] { step (-1); };
    nextButton.onClick = [this] { step (+1); };
    saveButton.onClick = [this] { openSaveDialog(); };
    nameButton.onClick = [this] { showPresetList(); };
    for (auto* b : { static_cast<juce::Component*> (&prevButton), static_cast<juce::Component*> (&nameButton),
                     static_cast<juce::Component*> (&nextButton), static_cast<juce::Component*> (&saveButton) })
        addAndMakeVisible (b);
    refresh();
}

SamplerLayerPresetBar::~SamplerLayerPresetBar()
{
    // The buttons point at the look and feel without owning it, so they let go of it before the
    // members are destroyed.
    prevButton.setLookAndFeel (nullptr);
    nextButton.setLookAndFeel (nullptr);
    nameButton.setLookAndFeel (nullptr);
}

void SamplerLayerPresetBar::refresh()
{
    list.refresh();
}

void SamplerLayerPresetBar::showName (const juce::String& text)
{
    if (nameButton.getButtonText() != text)
        nameButton.setButtonText (text);   // repaints only on a change
}

void SamplerLayerPresetBar::setLibraryFolder (const juce::File& f)
{
    list.setFolder (f);
    showName (emptyText);
}

void SamplerLayerPresetBar::setCurrentName (const juce::String& name)
{
    // A name can be shown with no listed file behind it; "Delete current" follows the index, not
    // the name.
    currentName = name;
    showName (name.isNotEmpty() ? name : emptyText);
    currentIndex = list.indexOfName (name);
}

void SamplerLayerPresetBar::loadIndex (int index)
{
    if (! list.select (index))
        return;
    showName (currentName);
    // The handler gets a reference into the list's own array, so it must copy the file before
    // doing anything that changes the list.
    if (onLoad)
        onLoad (files.getReference (index));
}

void SamplerLayerPresetBar::step (int delta)
{
    loadIndex (delta < 0 ? list.previousIndex() : list.nextIndex());
}

void SamplerLayerPresetBar::openSaveDialog()
{
    juce::Component::SafePointer<SamplerLayerPresetBar> self (this);
    Dialogs::get().namePromptAt (saveButton, saveTitle, currentName.isNotEmpty() ? currentName : newName,
                                 [self] (bool ok, juce::String name)
    {
        if (ok && self != nullptr && name.isNotEmpty())
            self->saveAs (name);
    });
}

void SamplerLayerPresetBar::saveAs (const juce::String& name)
{
    currentName = name;
    showName (name);
    // The file must be written by the time onSave returns, because the listing that follows has to
    // find it. The index is looked up last: saving B into a list of A and C moves C from 1 to 2,
    // so an index found earlier could name the wrong file.
    if (onSave)
        onSave (name);
    refresh();
    currentIndex = list.indexOfName (name);
}

bool SamplerLayerPresetBar::loadFile (const juce::File& file)
{
    const int index = files.indexOf (file);
    if (index < 0)
        return false;
    loadIndex (index);
    return true;
}

void SamplerLayerPresetBar::showPresetList()
{
    // With onNew set, an empty folder still opens the menu, since "New" can be chosen there.
    if (files.isEmpty() && ! onNew)
    {
        Dialogs::get().message ("No Layer Bundles", "No saved layer bundles in:\n" + folder.getFullPathName());
        return;
    }
    juce::PopupMenu menu;
    menu.addSectionHeader (menuTitle);
    for (int i = 0; i < files.size(); ++i)
        menu.addItem (i + 1, files.getReference (i).getFileNameWithoutExtension(), true, i == currentIndex);
    menu.addSeparator();
    menu.addItem (deleteCurrentId, "Delete current", currentIndex >= 0);
    if (onNew)
        menu.addItem (newId, "New");

    juce::Component::SafePointer<SamplerLayerPresetBar> self (this);
    MenuSeam::montrer (menu, juce::PopupMenu::Options().withTargetComponent (&nameButton).withMinimumWidth (nameButton.getWidth()),
                       [self] (int result)
    {
        if (self == nullptr || result <= 0)
            return;
        if (result == newId)
        {
            // Cleared before onNew runs, so that a name the handler sets stays.
            self->setCurrentName ({});
            self->onNew();
            return;
        }
        if (result == deleteCurrentId)
        {
            // Checked again here because the list can change while the menu is open.
            if (self->currentIndex < 0 || self->currentIndex >= self->files.size())
                return;
            self->files.getReference (self->currentIndex).deleteFile();
            // refresh() keeps the current index, so it is cleared first; otherwise it could point
            // at the file that moved into the freed row.
            self->currentName.clear();
            self->showName (self->emptyText);
            self->currentIndex = -1;
            self->refresh();
            return;
        }
        self->loadIndex (result - 1);
    });
}

void SamplerLayerPresetBar::resized()
{
    layoutPresetBar (*this, prevButton, nameButton, nextButton, saveButton);
}
