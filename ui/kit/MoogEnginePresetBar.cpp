/*
 * Steps through, loads, saves and deletes the presets of one folder while leaving their contents
 * to its owner. The arrows, the list menu and an explorer's choice of a listed file all meet in
 * loadIndex, which selects the file, shows its name and calls onLoad. Saving runs the other way:
 * saveAs calls onSave and then looks for the result in the folder. `folder`, `files`,
 * `currentIndex` and `currentName` are references into `list`, so a change made there is seen here
 * at once. Dialogs and menus answer later, hence the safe pointers in their callbacks.
 */
#include "ui/kit/MoogEnginePresetBar.h"
#include "core/settings/PluginSettings.h"
#include "ui/kit/Dialogs.h"
#include "ui/kit/MenuSeam.h"
#include "ui/kit/PresetBarLayout.h"
#include "ui/kit/ExplorePuces.h"
#include "ui/style/Palette.h"

namespace
{
// File rows use their index plus one as id, so these two stay clear of them up to 999,999 files.
constexpr int deleteCurrentId = 1000000, newId = 1000001;

// Paths that differ only in case count as the same folder.
bool sameFolder (const juce::File& a, const juce::File& b)
{
    return a.getFullPathName() == b.getFullPathName() || a.getFullPathName().equalsIgnoreCase (b.getFullPathName());
}
} // namespace

juce::String MoogEnginePresetBar::noPresetText()
{
    return juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x94 preset \xe2\x80\x94"));
}

MoogEnginePresetBar::MoogEnginePresetBar()
{
    setName ("synthPresetBar");
    laf = std::make_unique<SynthLAF>();
    for (juce::Button* b : { static_cast<juce::Button*> (&prevButton), static_cast<juce::Button*> (&nextButton),
                             static_cast<juce::Button*> (&nameButton) })
        b->setLookAndFeel (laf.get());
    prevButton.setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
    nextButton.setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
    prevButton.setName ("prevButton");
    nextButton.setName ("nextButton");
    nameButton.setName ("nameButton");
    saveButton.setName ("saveButton");
    nameButton.setButtonText (noPresetText());
    nameButton.getProperties().set ("morlixSelector", "ENGINE");
    saveButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    saveButton.setColour (juce::TextButton::textColourOffId, SynthUI::ACCENT);
    saveButton.setTooltip ("Save the current oscillator / filter / envelope / unison setup as a reusable engine preset");

    prevButton.onClick = [this] { stepPrevious(); };
    nextButton.onClick = [this] { stepNext(); };
    nameButton.onClick = [this] { showPresetList(); };
    saveButton.onClick = [this] { openSaveDialog(); };
    for (auto* c : { static_cast<juce::Component*> (&prevButton), static_cast<juce::Component*> (&nameButton),
                     static_cast<juce::Component*> (&nextButton), static_cast<juce::Component*> (&saveButton) })
        addAndMakeVisible (c);
    // The folder is created before the first listing, so a new installation starts with an empty
    // list in an existing folder.
    list.folder = PluginSettings::getSynthPresetsFolder();
    list.folder.createDirectory();
    refresh();
}

MoogEnginePresetBar::~MoogEnginePresetBar()
{
    // The explorer was built on this bar, so its box must not stay open without it. Dismissal only
    // takes effect through a later message, hence the box is hidden first.
    if (auto* box = explorerBox.getComponent())
    {
        box->setVisible (false);
        box->dismiss();
    }
    // `laf` is declared after the buttons and is therefore destroyed before them; they must let go
    // of it here.
    prevButton.setLookAndFeel (nullptr);
    nextButton.setLookAndFeel (nullptr);
    nameButton.setLookAndFeel (nullptr);
}

void MoogEnginePresetBar::configurer (const juce::File& dir, const juce::String& modelName, const juce::String& t,
                                      const juce::String& defName, const juce::String& saveTooltip)
{
    nameButton.getProperties().set ("morlixSelector", modelName);
    title = t;
    defaultName = defName;
    saveButton.setTooltip (saveTooltip);
    setPresetDir (dir);
}

void MoogEnginePresetBar::showName (const juce::String& text)
{
    if (nameButton.getButtonText() != text)
        nameButton.setButtonText (text);   // repaints only on a change
}

void MoogEnginePresetBar::setPresetDir (const juce::File& dir)
{
    list.setFolder (dir);
    showName (noPresetText());
}

void MoogEnginePresetBar::refresh()
{
    list.refresh();
}

// Only the display and the selection change: onLoad is not called. The folder is listed again
// first, so a file written a moment ago can be found.
void MoogEnginePresetBar::setCurrentName (const juce::String& name)
{
    refresh();
    const int index = name.isEmpty() ? -1 : list.indexOfName (name);
    if (index < 0)
    {
        list.clearCurrent();
        showName (noPresetText());
        return;
    }
    currentIndex = index;
    currentName = name;
    showName (name);
}

void MoogEnginePresetBar::loadIndex (int index)
{
    // A refused index leaves the shown name and the loaded sound as they were. After a successful
    // select, `currentName` already holds the new name.
    if (! list.select (index))
        return;
    showName (currentName);
    if (onLoad)
        onLoad (files.getReference (index));
}

void MoogEnginePresetBar::stepPrevious()
{
    loadIndex (list.previousIndex());
}

void MoogEnginePresetBar::stepNext()
{
    loadIndex (list.nextIndex());
}

void MoogEnginePresetBar::openSaveDialog()
{
    juce::Component::SafePointer<MoogEnginePresetBar> self (this);
    // The current name is offered first, so saving again under the same name needs no typing.
    Dialogs::get().namePromptAt (saveButton, "Save Preset", currentName.isNotEmpty() ? currentName : defaultName,
                                 [self] (bool ok, juce::String name)
    {
        if (ok && self != nullptr)
            self->saveAs (name);
    });
}

void MoogEnginePresetBar::saveAs (const juce::String& name)
{
    currentName = name;
    showName (name.isEmpty() ? noPresetText() : name);
    // The owner writes the file inside onSave, so the order matters: listing or looking up the
    // index earlier would miss a new preset.
    if (onSave)
        onSave (name);
    refresh();
    currentIndex = list.indexOfName (name);
}

void MoogEnginePresetBar::startNew()
{
    list.clearCurrent();
    showName (noPresetText());
    if (onNew)
        onNew();
}

void MoogEnginePresetBar::showPresetList()
{
    if (! explorerMode())
    {
        showListMenu();
        return;
    }
    refresh();
    // The selection follows the bar's folder on every opening, replacing the chip chosen last
    // time.
    if (! chips.empty())
        selectedChip = chipForFolder();
    auto explorer = explorerFactory (*this);
    if (explorer == nullptr)
        return;
    std::unique_ptr<juce::Component> content;
    if (chips.empty())
    {
        explorer->setSize (340, 500);
        content = std::move (explorer);
    }
    else
    {
        content = std::make_unique<ExplorePuces> (*this, std::move (explorer));
    }
    // The box takes ownership of the content and deletes itself once closed, which empties
    // `explorerBox`. With no parent component given, the target area has to be in screen
    // coordinates.
    explorerBox = &juce::CallOutBox::launchAsynchronously (std::move (content), nameButton.getScreenBounds(), nullptr);
}

void MoogEnginePresetBar::showListMenu()
{
    refresh();
    if (files.isEmpty())
    {
        Dialogs::get().information ("No Presets", "No saved " + title.toLowerCase() + " in:\n" + folder.getFullPathName());
        return;
    }
    juce::PopupMenu menu;
    menu.addItem (newId, "New");
    menu.addSeparator();
    menu.addSectionHeader (title);
    for (int i = 0; i < files.size(); ++i)
        menu.addItem (i + 1, files.getReference (i).getFileNameWithoutExtension(), true, i == currentIndex);
    menu.addSeparator();
    // Enabled only while a listed file is current.
    menu.addItem (deleteCurrentId, "Delete current", currentIndex >= 0);

    juce::Component::SafePointer<MoogEnginePresetBar> self (this);
    MenuSeam::montrer (menu, juce::PopupMenu::Options().withTargetComponent (&nameButton).withMinimumWidth (nameButton.getWidth()),
                       [self] (int result)
    {
        // The bar may have gone while the menu was open, and 0 means that nothing was chosen.
        if (self == nullptr || result <= 0)
            return;
        if (result == newId)
        {
            self->startNew();
            return;
        }
        if (result == deleteCurrentId)
        {
            // The index is checked again because the list can change between opening the menu and
            // choosing from it.
            if (juce::isPositiveAndBelow (self->currentIndex, self->files.size()))
            {
                // This is a copy, not a reference, since the refresh below rebuilds the list it
                // comes from.
                const auto removed = self->files.getReference (self->currentIndex);
                removed.deleteFile();
                self->list.clearCurrent();
                self->showName (noPresetText());
                self->refresh();
                // The owner's name follows, as it does for a removal through the explorer.
                if (self->onNameChanged)
                    self->onNameChanged ({});
            }
            return;
        }
        // Undoes the offset of the rows: id 3 loads the file at index 2.
        self->loadIndex (result - 1);
    });
}

int MoogEnginePresetBar::chipForFolder() const
{
    // The result counts from 1 because 0 stands for all chips. With three chips and a match on the
    // second, i is 1 and the result 2; without a match the first chip stays chosen.
    int chosen = 1;
    for (size_t i = 0; i < chips.size(); ++i)
        if (sameFolder (chips[i].folder, folder))
            chosen = (int) i + 1;
    return chosen;
}

juce::Array<juce::File> MoogEnginePresetBar::explorerFiles()
{
    refresh();
    if (chips.empty())
        return files;
    if (selectedChip < 1)
    {
        juce::Array<juce::File> all;
        for (const auto& chip : chips)
            all.addArray (list.list (chip.folder));
        return all;
    }
    // Chip numbers start at 1, so chip 2 reads chips[1]. A number past the end falls back to the
    // last chip: 9 with three chips gives index 2.
    const auto& chip = chips[(size_t) juce::jlimit (0, (int) chips.size() - 1, selectedChip - 1)];
    return sameFolder (chip.folder, folder) ? files : list.list (chip.folder);
}

juce::File MoogEnginePresetBar::explorerCurrent() const
{
    return juce::isPositiveAndBelow (currentIndex, files.size()) ? files.getReference (currentIndex) : juce::File();
}

void MoogEnginePresetBar::explorerLoad (const juce::File& file)
{
    refresh();
    // Files are matched by full path, ignoring case, so a preset of the same name in another
    // folder is not mistaken for a listed one. Without chips, an unlisted file is ignored.
    for (int i = 0; i < files.size(); ++i)
        if (files.getReference (i).getFullPathName().equalsIgnoreCase (file.getFullPathName()))
        {
            loadIndex (i);
            return;
        }
    // Another model's preset: loaded, the bar's own name unchanged.
    if (! chips.empty() && onLoad)
        onLoad (file);
}

void MoogEnginePresetBar::explorerRenamed (const juce::File& before, const juce::File& after)
{
    refresh();
    // The comparison uses the remembered name, because after the move the fresh listing no longer
    // holds the file under its old one.
    if (currentName.isEmpty() || ! before.getFileNameWithoutExtension().equalsIgnoreCase (currentName))
        return;
    if (after.getFullPathName().isEmpty() || ! after.existsAsFile())
    {
        list.clearCurrent();
        showName (noPresetText());
    }
    else
    {
        setCurrentName (after.getFileNameWithoutExtension());
    }
    if (onNameChanged)
        onNameChanged (currentName);
}

void MoogEnginePresetBar::resized()
{
    layoutPresetBar (*this, prevButton, nameButton, nextButton, saveButton);
}
