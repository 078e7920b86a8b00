/*
 * Shows the bundle files of one folder as a list to step through, pick from, save to and delete
 * from. The arrows, the menu and loadFile() all end in loadIndex(), which passes the file to
 * onLoad; saving passes a name to onSave, so the bar itself neither reads nor writes a bundle.
 * currentIndex is a position in the sorted file list, with -1 for none, so whatever rescans the
 * folder must also set it again. currentName can hold a name that has no file in the list.
 */
#include "ui/sampler/SamplerLayerPresetBar.h"
#include "core/settings/PluginSettings.h"
#include "ui/kit/MenuSeam.h"
#include "ui/kit/Dialogs.h"
#include "ui/style/Palette.h"

namespace
{
// Files take the ids from 1 upwards, so these two lie far above them and stay distinct for up to
// 999999 files.
constexpr int deleteCurrentId = 1000000;
constexpr int newId = 1000001;
}

juce::String SamplerLayerPresetBar::noLayerText()
{
    return juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x94 layer \xe2\x80\x94"));
}

SamplerLayerPresetBar::SamplerLayerPresetBar()
    : folder (PluginSettings::getLayerLibraryFolder())
{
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
    // The buttons hold only a pointer to the look and feel, which this object owns, so they let go
    // of it before it is destroyed.
    prevButton.setLookAndFeel (nullptr);
    nextButton.setLookAndFeel (nullptr);
    nameButton.setLookAndFeel (nullptr);
}

// Rebuilds the list alone and leaves currentIndex as it was, so callers reset or look it up again.
// Subfolders are not searched. The sort is needed because a directory scan has no fixed order; it
// ignores case, so "bass" comes before "Lead".
void SamplerLayerPresetBar::refresh()
{
    files.clearQuick();
    if (folder.isDirectory())
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, pattern, juce::File::findFiles))
            files.add (entry.getFile());
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
               { return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0; });
}

void SamplerLayerPresetBar::showName (const juce::String& text)
{
    if (nameButton.getButtonText() != text)
        nameButton.setButtonText (text);   // repaints only on a change
}

void SamplerLayerPresetBar::setLibraryFolder (const juce::File& f)
{
    folder = f;
    folder.createDirectory();
    // The old position and name belong to the previous folder, so both go before the new one is
    // scanned.
    currentIndex = -1;
    currentName.clear();
    showName (emptyText);
    refresh();
}

// Changes what is shown without loading anything. A name with no matching file is still displayed,
// with currentIndex at -1, so the next step starts from an end of the list.
void SamplerLayerPresetBar::setCurrentName (const juce::String& name)
{
    currentName = name;
    showName (name.isNotEmpty() ? name : emptyText);
    currentIndex = -1;
    for (int i = 0; i < files.size() && currentIndex < 0; ++i)
        if (files.getReference (i).getFileNameWithoutExtension().equalsIgnoreCase (name))
            currentIndex = i;
}

void SamplerLayerPresetBar::loadIndex (int index)
{
    if (index < 0 || index >= files.size())
        return;
    currentIndex = index;
    // A copy, so it stays valid if onLoad leads to a refresh that empties the list. Name and index
    // are set before the call, so the callback sees the new state.
    const auto file = files.getReference (index);
    currentName = file.getFileNameWithoutExtension();
    showName (currentName);
    if (onLoad)
        onLoad (file);
}

void SamplerLayerPresetBar::step (int delta)
{
    const int count = files.size();
    if (count == 0)
        return;
    if (delta < 0)
    {
        // Stepping back from the first file, or from none, counts from the end: with five files, 0
        // and -1 both give 5 and load index 4, while 3 loads 2. An index beyond a list that has
        // shrunk loads the first file.
        const int c = currentIndex <= 0 ? count : currentIndex;
        loadIndex (c > count ? 0 : c - 1);
    }
    else
        loadIndex (currentIndex + 1 >= count ? 0 : currentIndex + 1);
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
    // onSave must have written the file by the time it returns, because the rescan below looks for
    // it. If no such file turns up, the name stays shown with no current entry.
    if (onSave)
        onSave (name);
    refresh();
    currentIndex = -1;
    for (int i = 0; i < files.size() && currentIndex < 0; ++i)
        if (files.getReference (i).getFileNameWithoutExtension().equalsIgnoreCase (name))
            currentIndex = i;
}

bool SamplerLayerPresetBar::loadFile (const juce::File& file)
{
    // Only a file found by the last scan can be loaded this way; for another one the bar stays as
    // it was.
    const int index = files.indexOf (file);
    if (index < 0)
        return false;
    loadIndex (index);
    return true;
}

void SamplerLayerPresetBar::showPresetList()
{
    // With no files and no "New" there would be nothing to choose, so a message names the folder
    // instead of opening a menu.
    if (files.isEmpty() && ! onNew)
    {
        Dialogs::get().message ("No Layer Bundles", "No saved layer bundles in:\n" + folder.getFullPathName());
        return;
    }
    juce::PopupMenu menu;
    menu.addSectionHeader (menuTitle);
    // Ids start at 1 because a menu closed without a choice returns 0; the callback subtracts the
    // 1 again.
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
            // The name is cleared before onNew runs, so a name set by that callback is kept.
            self->setCurrentName ({});
            self->onNew();
            return;
        }
        if (result == deleteCurrentId)
        {
            // Checked again because the list or the current entry may have changed while the menu
            // was open.
            if (self->currentIndex < 0 || self->currentIndex >= self->files.size())
                return;
            // Removes the file from disk for good rather than moving it to the trash. The rescan
            // then shows what is really in the folder.
            self->files.getReference (self->currentIndex).deleteFile();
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
    const int W = juce::jmax (0, getWidth() - 4);
    const int H = juce::jmax (0, getHeight() - 2);
    // Side of the square slots, kept between 14 and 30: a height of 24 gives 22, a height of 10
    // gives 14 and a height of 50 gives 30.
    const int s = getHeight() - 2 < 14 ? 14 : juce::jmin (H, 30);
    int left = 2, right = 2 + W;

    // 1. The save button, a square of side s - 6 centred in a slot at the right.
    int slot = juce::jmin (right - left, s);
    // Each slot and gap is capped by the room left, so right never passes left. In a narrow bar
    // the slots shrink while the buttons keep their size.
    right -= slot;
    saveButton.setBounds (right + (slot - (s - 6)) / 2, 1 + (H - (s - 6)) / 2, s - 6, s - 6);
    // 2. A gap.
    right -= juce::jmin (8, right - left);
    // 3. The previous button from the left.
    slot = juce::jmin (right - left, s);
    prevButton.setBounds (2 + (slot - s) / 2, 1 + (H - s) / 2, s, s);
    left += slot;
    // 4. A gap.
    left += juce::jmin (8, right - left);
    // 5. The next button from the right.
    slot = juce::jmin (right - left, s);
    right -= slot;
    nextButton.setBounds (right + (slot - s) / 2, 1 + (H - s) / 2, s, s);
    // 6. A gap; the name button takes the rest.
    right -= juce::jmin (8, right - left);
    // For a bar of 204 by 24, s is 22: save takes 16 pixels at x 183, previous 22 at 2, next 22 at
    // 150, and the name 110 from x 32.
    nameButton.setBounds (left, 1, juce::jmax (0, right - left), H);
}
