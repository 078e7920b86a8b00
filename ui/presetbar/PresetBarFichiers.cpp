// The preset bar's file operations: quick save, the save and edit dialogs, export and import of
// a preset and of a pack file, the batch export, a new pack, a new preset and the Plim Trap
// window. Preset contents are written and read by the owner through the callbacks.
#include "ui/presetbar/PresetBar.h"
#include "core/settings/PluginSettings.h"
#include "core/settings/Produits.h"
#include "core/files/LegalFileName.h"
#include "library/EditionPreset.h"
#include "library/OvakpackFormat.h"
#include "library/PackStore.h"
#include "library/TagStore.h"
#include "ui/generators/PlimTrapFenetre.h"
#include "ui/presetbar/ExportSettingsBox.h"
#include "ui/kit/Dialogs.h"
#include "ui/savedialog/PresetSaveBox.h"

namespace
{
// Creates the folder on every call, so the choosers that start from it find it present even if it
// was deleted since the last export.
juce::File cloudExports()
{
    auto folder = Produits::sousDossier ("CloudExports");
    folder.createDirectory();
    return folder;
}
} // namespace

// Gives the component that the bar's overlays are laid over. It is never null, since a bar without
// a parent is its own top-level component, so callers use the result unchecked.
juce::Component* PresetBar::hote()
{
    // The editor when there is one (the window's own frame is not ours to cover), else the top.
    if (auto* editor = findParentComponentOfClass<juce::AudioProcessorEditor>())
        return editor;
    return getTopLevelComponent();
}

//==============================================================================
void PresetBar::quickSave()
{
    // While comparing, the saved file is in place instead of the edit, and saving now would write
    // the wrong version. The save therefore runs again from the completion, when COMPARE is off,
    // and this call stops here.
    if (comparing)
    {
        // The edit is saved once it is back in place, whenever the switch completes.
        juce::WeakReference<PresetBar> self (this);
        revenirAVersionEnCours ([self]
        {
            if (self != nullptr)
                self->quickSave();
        });
        return;
    }
    if (currentName.isEmpty())
    {
        openSaveDialog();
        return;
    }
    const auto target = EditionPreset::fichierPour (presetsDir, currentName);
    // An empty File means that the name gives no file to write to, so the user is asked for
    // another one.
    if (target == juce::File())
    {
        openSaveDialog();
        return;
    }
    if (getCurrentPresetFile)
    {
        // If Bass.xml was loaded from another folder and the presets folder holds its own
        // Bass.xml, the dialog opens. If there is no such file in the presets folder, the save
        // goes ahead without a question.
        const auto loaded = getCurrentPresetFile();
        // A preset loaded from elsewhere is never written over a different preset of its name.
        if (loaded != juce::File() && ! Produits::memeChemin (loaded.getParentDirectory(), presetsDir)
            && target.existsAsFile())
        {
            openSaveDialog();
            return;
        }
    }
    // The sidecar on disk wins over the copy in memory, and loading starts from a blank meta so
    // that no old value is carried over. Without a sidecar, the meta held by the bar is what gets
    // saved.
    if (PluginPresetMeta::sidecarFor (target).existsAsFile())
    {
        currentMeta = PluginPresetMeta();
        currentMeta.load (target);
    }
    currentMeta.completerDesigner();
    if (onSave)
        onSave (currentName, currentMeta.fav, currentMeta.tags, currentMeta.comment, currentMeta.designer);
    // The order matters: refresh does not re-select, and a first save adds a file that can shift
    // the indexes, so the name is looked up in the new list.
    refresh();
    selectByName (currentName);
}

// Builds the box shared by save and edit but does not show it. The caller still has to set
// onConfirm and then hand the box to showPresetBox, which takes ownership.
std::unique_ptr<PresetSaveBox> PresetBar::nouveauDialogue (const juce::String& name, const PluginPresetMeta& meta, bool edit)
{
    const auto packs = PackStore::allPacks (presetsDir);
    const auto pack = PackStore::packOf (presetsDir, currentName);
    auto box = std::make_unique<PresetSaveBox> (name, meta, edit ? PresetSaveBox::Mode::edit : PresetSaveBox::Mode::save,
                                                packs, pack);
    juce::WeakReference<PresetBar> self (this);
    // The bar's callback is looked up when the box asks for the state, not copied now, so a
    // callback set later is still used. The box gets null when the bar is gone or has no callback.
    box->getStateXml = [self]() -> std::unique_ptr<juce::XmlElement>
    {
        return self != nullptr && self->getStateXml ? self->getStateXml() : nullptr;
    };
    // These are names from the whole folder, across all packs, and they include the current
    // preset's own name when it is listed.
    for (const auto& f : presets)
        box->takenNames.add (f.getFileNameWithoutExtension());
    box->setDossierPresets (presetsDir);
    return box;
}

void PresetBar::openSaveDialog()
{
    // COMPARE is ended first, so that the save concerns the edit in progress and not the saved
    // version being heard.
    revenirAVersionEnCours();
    auto box = nouveauDialogue (currentName.isNotEmpty() ? currentName : juce::String ("Preset"), currentMeta, false);
    juce::WeakReference<PresetBar> self (this);
    box->onConfirm = [self] (const juce::String& name, const PluginPresetMeta& meta, const juce::String& pack)
    {
        if (self == nullptr)
            return;
        auto& bar = *self;
        bar.currentName = name;
        bar.currentMeta = meta;
        bar.showName (name);
        // The tags are split only for TagStore: "bass, ,dark " teaches it "bass" and "dark". The
        // text handed to onSave and to the sidecar keeps the form the user typed.
        auto tags = juce::StringArray::fromTokens (meta.tags, ",", {});
        tags.trim();
        tags.removeEmptyStrings();
        TagStore::learn (tags);
        if (bar.onSave)
            bar.onSave (name, meta.fav, meta.tags, meta.comment, meta.designer);
        // The sidecar and the pack entry are written only if the preset file exists after onSave,
        // so a save that produced nothing leaves neither behind for a new name. This relies on
        // onSave having written the file by the time it returns.
        const auto file = EditionPreset::fichierPour (bar.presetsDir, name);
        if (file.existsAsFile())
        {
            meta.save (file);
            PackStore::setPack (bar.presetsDir, name, pack);
        }
        bar.refresh();
        bar.selectByName (name);
    };
    showPresetBox (std::move (box));
}

void PresetBar::openEditDialog()
{
    const auto file = currentFile();
    // Editing works on a file, so a name alone is not enough. currentFile may also be a preset
    // from outside the list, which can be edited too.
    if (currentName.isEmpty() || file == juce::File() || ! file.existsAsFile())
    {
        Dialogs::get().information ("Edit preset", "Load or save a preset first - there is nothing to edit yet.");
        return;
    }
    // Read again from the file's sidecar, so the dialog starts from what is on disk and not from
    // the copy the bar holds.
    PluginPresetMeta fresh;
    fresh.load (file);
    auto box = nouveauDialogue (currentName, fresh, true);
    juce::WeakReference<PresetBar> self (this);
    // The file is captured by value: the edit applies to the preset the box was opened on, even if
    // another one has become current meanwhile.
    box->onConfirm = [self, file] (const juce::String& name, const PluginPresetMeta& meta, const juce::String& pack)
    {
        if (self == nullptr)
            return;
        const auto result = EditionPreset::appliquer (file, name, meta, pack, [] (const juce::String& t, const juce::String& x)
                                                      { Dialogs::get().message (t, x); });
        // An empty result means that nothing was applied. The bar then keeps its name, meta and
        // selection.
        if (result == juce::File())
            return;
        auto& bar = *self;
        // Paths are compared ignoring case: Bass.xml becoming Lead.xml is reported to the owner,
        // Bass.xml becoming bass.xml is not.
        if (! result.getFullPathName().equalsIgnoreCase (file.getFullPathName()) && bar.onPresetRenamed)
            bar.onPresetRenamed (file, result);
        // A preset from outside the list must follow its rename here, because selectByName
        // searches only the listed files and currentFile would otherwise go on giving the old
        // path.
        if (bar.fichierHorsListe == file)
            bar.fichierHorsListe = result;
        bar.currentName = name;
        bar.currentMeta = meta;
        bar.showName (name);
        bar.refresh();
        bar.selectByName (name);
    };
    showPresetBox (std::move (box));
}

// Takes the box, wraps it in an overlay that fills the host and keeps that overlay in saveOverlay.
// The box and the overlay share one close callback, so both ways of closing end in
// closeSaveOverlayAsync.
void PresetBar::showPresetBox (std::unique_ptr<PresetSaveBox> box)
{
    juce::WeakReference<PresetBar> self (this);
    const auto close = [self]
    {
        if (self != nullptr)
            self->closeSaveOverlayAsync();
    };
    box->onClose = close;
    auto overlay = std::make_unique<PresetSaveOverlay> (std::move (box));
    overlay->onClose = close;
    auto* top = hote();
    top->addAndMakeVisible (*overlay);
    overlay->setBounds (top->getLocalBounds());
    overlay->toFront (true);
    // Ownership moves to the bar last, once the overlay is placed. An overlay still held from
    // before is destroyed by this assignment.
    saveOverlay = std::move (overlay);
}

// The close request comes from inside the overlay or its box, and deleting them at once would
// destroy objects whose code is still running. The deletion waits for a later turn of the message
// loop, by which time the bar may be gone as well.
void PresetBar::closeSaveOverlayAsync()
{
    juce::WeakReference<PresetBar> self (this);
    juce::MessageManager::callAsync ([self]
    {
        if (self != nullptr)
            self->saveOverlay = nullptr;
    });
}

//==============================================================================
void PresetBar::avecNom (const juce::String& title, void (PresetBar::*next) (const juce::String&))
{
    // With a current preset, `next` runs at once under its name. Otherwise it runs later, from the
    // prompt, or not at all if the prompt is cancelled. The typed text is passed on unchecked, so
    // `next` has to deal with an empty or unusable name.
    if (currentName.isNotEmpty())
    {
        (this->*next) (currentName);
        return;
    }
    juce::WeakReference<PresetBar> self (this);
    Dialogs::get().namePromptAt (menuButton, title, "My Preset", [self, next] (bool ok, juce::String text)
    {
        if (self != nullptr && ok)
            (self.get()->*next) (text);
    });
}

// Wraps the chooser for the two imports. The chooser is released before `then` runs, so `then` may
// open another one. `then` receives the file as it came and must test it itself.
void PresetBar::choisirFichier (const juce::String& title, const juce::String& pattern,
                                std::function<void (PresetBar&, const juce::File&)> then)
{
    juce::WeakReference<PresetBar> self (this);
    Dialogs::get().chooseFile (chooser, title, {}, pattern, false, [self, then] (juce::File file)
    {
        if (self == nullptr)
            return;
        self->chooser = nullptr;
        then (*self, file);
    });
}

void PresetBar::startExport()
{
    avecNom ("Export", &PresetBar::continueExport);
}

void PresetBar::continueExport (const juce::String& typed)
{
    // The typed name becomes a file inside the chosen folder, never a path out of it.
    const auto name = legalFileName (typed);
    if (name.isEmpty())
        return;
    // A configured folder that is still there skips the question. If it was removed or never set,
    // the user chooses one, starting at the desktop.
    const auto configured = PluginSettings::getExportFolder();
    if (configured != juce::File() && configured.isDirectory())
    {
        if (onExport)
            onExport (name, configured);
        return;
    }
    juce::WeakReference<PresetBar> self (this);
    Dialogs::get().chooseFile (chooser, "Choose destination folder for export",
                               juce::File::getSpecialLocation (juce::File::userDesktopDirectory), {}, true,
                               [self, name] (juce::File folder)
    {
        if (self == nullptr)
            return;
        self->chooser = nullptr;
        if (folder.isDirectory() && self->onExport)
            self->onExport (name, folder);
    });
}

void PresetBar::startImport()
{
    choisirFichier ("Choose a preset .xml file", "*.xml", [] (PresetBar& bar, const juce::File& file)
    {
        // existsAsFile also turns away an empty File, so the owner is only given a file that is
        // really there.
        if (file.existsAsFile() && bar.onImport)
            bar.onImport (file);
    });
}

void PresetBar::startExportOvakpack()
{
    avecNom ("Export .ovakpack", &PresetBar::continueExportOvakpack);
}

// Two forms of the name are used: the legal one for the proposed file, and the typed one, trimmed,
// for onExportPack, so characters that a file name cannot hold are not lost there.
void PresetBar::continueExportOvakpack (const juce::String& typed)
{
    const auto name = legalFileName (typed);
    if (name.isEmpty())
        return;
    juce::WeakReference<PresetBar> self (this);
    Dialogs::get().chooseSaveFile (chooser, "Export .ovakpack", cloudExports().getChildFile (name + ".ovakpack"),
                                   "*.ovakpack", [self, typed] (juce::File file)
    {
        if (self == nullptr)
            return;
        self->chooser = nullptr;
        // The extension is forced whatever was typed in the chooser: "Lead" and "Lead.zip" both
        // become "Lead.ovakpack".
        if (file != juce::File() && self->onExportPack)
            self->onExportPack (typed.trim(), file.withFileExtension ("ovakpack"));
    });
}

void PresetBar::startImportOvakpack()
{
    choisirFichier ("Load .ovakpack", "*.ovakpack", [] (PresetBar& bar, const juce::File& file)
    {
        if (file != juce::File() && bar.onImportPack)
            bar.onImportPack (file);
    });
}

//==============================================================================
namespace
{
/** One batch export, one file per turn of the message loop so the window stays alive. */
struct LotExport
{
    // `next` counts the files tried and `done` those written, so after 5 files with one
    // unreadable, next is 5 and done is 4. Incomplete presets are written too, and are counted in
    // done.
    juce::Array<juce::File> files;
    juce::File folder;
    int done = 0, next = 0;
    juce::StringArray incomplete, unreadable;
};

// Exports one file and posts itself again until the list is used up, then shows the summary. The
// shared pointer in each posted call keeps the batch alive between turns. If the bar goes away the
// batch stops there, and the files already written stay.
void etapeLot (juce::WeakReference<PresetBar> self, std::shared_ptr<LotExport> lot)
{
    if (self == nullptr)
        return;
    if (lot->next < lot->files.size())
    {
        const auto file = lot->files[lot->next++];
        const auto name = file.getFileNameWithoutExtension();
        if (OvakpackFormat::exportPresetFile (file, lot->folder.getChildFile (name + ".ovakpack")))
        {
            ++lot->done;
            // The mark is read from the source preset, which is parsed again here, and not from
            // the pack just written.
            if (const auto root = juce::parseXML (file))
                if (root->getBoolAttribute ("ovakpackIncomplete"))
                    lot->incomplete.add (name);
        }
        else
            lot->unreadable.add (name);
        // `next` has already moved on, so after the first of 12 files the button shows 1 / 12.
        self->nameButton.setButtonText (juce::String (juce::CharPointer_UTF8 ("Exporting "))
                                        + juce::String (lot->next) + " / " + juce::String (lot->files.size())
                                        + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6")));
        // Posting instead of looping lets repaints and input through between two files. Only one
        // file at a time can hold up the message thread.
        juce::MessageManager::callAsync ([self, lot] { etapeLot (self, lot); });
        return;
    }
    self->setCurrentName (self->getCurrentName());   // the name button shows the preset again
    auto text = juce::String (lot->done) + " preset(s) exported to " + lot->folder.getFileName();
    if (! lot->incomplete.isEmpty())
        text << "\n\nMissing samples (exported anyway, incomplete): " << lot->incomplete.joinIntoString (", ");
    if (! lot->unreadable.isEmpty())
        text << "\n\nUnreadable, not exported: " << lot->unreadable.joinIntoString (", ");
    if (lot->incomplete.isEmpty() && lot->unreadable.isEmpty())
        Dialogs::get().information ("Export .ovakpack (batch)", text);
    else
        Dialogs::get().message ("Export .ovakpack (batch)", text);
}
} // namespace

// Exports the presets of one pack, or of the whole folder for an empty pack name. The list is
// fixed before the folder is chosen, so presets added meanwhile are not part of the batch.
void PresetBar::exporterEnLot (const juce::String& pack)
{
    auto lot = std::make_shared<LotExport>();
    lot->files = presetsDuPack (pack);
    if (lot->files.isEmpty())
        return;
    auto proposed = cloudExports();
    // A pack gets its own subfolder. When its name leaves nothing legal, CloudExports itself is
    // proposed.
    if (pack.isNotEmpty() && legalFileName (pack).isNotEmpty())
        proposed = proposed.getChildFile (legalFileName (pack));
    proposed.createDirectory();
    juce::WeakReference<PresetBar> self (this);
    Dialogs::get().chooseFile (chooser, "Export " + juce::String (lot->files.size()) + " presets as .ovakpack", proposed, {},
                               true, [self, lot] (juce::File folder)
    {
        if (self == nullptr)
            return;
        self->chooser = nullptr;
        // createDirectory succeeds on a folder that already exists, so this refuses only an empty
        // choice or a folder that cannot be made.
        if (folder == juce::File() || ! folder.createDirectory())
            return;
        // The folder has to be set before the first step, which builds its output path from it.
        // That step runs directly here, and only the following ones are posted.
        lot->folder = folder;
        etapeLot (self, lot);
    });
}

// A pack is made by assigning the current preset to it, so nothing happens without a current name.
// The name is read when the prompt is confirmed, not when it opens.
void PresetBar::newPackDialog()
{
    juce::WeakReference<PresetBar> self (this);
    Dialogs::get().namePromptAt (menuButton, "New pack", "New Pack", [self] (bool ok, juce::String text)
    {
        const auto pack = text.trim();
        if (self == nullptr || ! ok || pack.isEmpty() || self->currentName.isEmpty())
            return;
        PackStore::setPack (self->presetsDir, self->currentName, pack);
    });
}

void PresetBar::confirmNewPreset()
{
    juce::WeakReference<PresetBar> self (this);
    Dialogs::get().confirm ("New Preset",
                            "This clears every sampler and synth layer, all FX, modulation routings, the arpeggiator and the "
                            "global routing matrix back to their defaults - the same as \"Reset All\". Unsaved changes on the "
                            "current preset will be lost. Continue?",
                            "New Preset", [self] (bool ok)
    {
        if (self == nullptr || ! ok)
            return;
        // The owner resets the instrument first, then the bar drops its name. Clearing the name
        // loads nothing by itself.
        if (self->onNewPreset)
            self->onNewPreset();
        self->setCurrentName ({});
    });
}

void PresetBar::ouvrirPlimTrap()
{
    // Only one window at a time: a second request brings the open one to the front, with the
    // folder and reference preset it was created with.
    if (auto* open = fenetrePlimTrap.getComponent())
    {
        open->toFront (true);
        return;
    }
    juce::WeakReference<PresetBar> self (this);
    // The two callbacks differ: the first loads a file as one from outside the list, the second
    // makes a file current without loading it. The second lists the folder again first, because a
    // newly written file has no index yet.
    auto content = std::make_unique<PlimTrap::Fenetre> (
        presetsDir, currentFile(),
        [self] (const juce::File& f) { if (self != nullptr) self->chargerHorsListe (f); },
        [self] (const juce::File& f)
        {
            if (self == nullptr)
                return;
            auto& bar = *self;
            bar.refresh();
            // Matched by full path, because selectByName would take the first file of that name,
            // possibly one in another subfolder. If the file is not listed, the current preset
            // stays as it was.
            for (int i = 0; i < bar.presets.size(); ++i)
                if (bar.presets[i].getFullPathName().equalsIgnoreCase (f.getFullPathName()))
                {
                    // These fields change together: a listed index goes with an empty outside
                    // file, and the name has to match the file at that index.
                    bar.currentIndex = i;
                    bar.fichierHorsListe = juce::File();
                    bar.currentName = f.getFileNameWithoutExtension();
                    bar.showName (bar.currentName);
                    bar.publierEtat();
                    return;
                }
        });
    fenetrePlimTrap = new PlimTrap::FenetreDoc (std::move (content));
}

//==============================================================================
void PresetBar::openPackBrowser()
{
    auto browser = std::make_unique<PackBrowserOverlay> (presetsDir);
    juce::WeakReference<PresetBar> self (this);
    // Posted for the same reason as in closeSaveOverlayAsync: the browser is the caller here and
    // cannot be deleted during its own callback.
    browser->onClose = [self]
    {
        juce::MessageManager::callAsync ([self]
        {
            if (self != nullptr)
                self->packBrowser = nullptr;
        });
    };
    browser->onLoad = [self] (const juce::File& file)
    {
        if (self == nullptr)
            return;
        // The list is refreshed before the search, so that the index passed to loadIndex fits the
        // folder as it is now. A file that is not found loads nothing.
        self->refresh();
        for (int i = 0; i < self->presets.size(); ++i)
            if (self->presets[i].getFullPathName().equalsIgnoreCase (file.getFullPathName()))
            {
                self->loadIndex (i);
                return;
            }
    };
    // reload comes first because the row is computed from the pack count: with 4 packs, row 5 is
    // selected.
    browser->reload();
    browser->selectPackRow (browser->getPacks().size() + 1);
    auto* top = hote();
    top->addAndMakeVisible (*browser);
    browser->setBounds (top->getLocalBounds());
    browser->toFront (true);
    packBrowser = std::move (browser);
}

// Opens the settings in a call-out, one at a time. The call-out owns the box and deletes itself
// when dismissed, so the bar keeps only a pointer to it.
void PresetBar::openSettings (juce::Component* parent)
{
    if (settingsBox != nullptr)
        return;
    auto box = std::make_unique<ExportSettingsBox>();
    box->onLayerLibraryFolderChanged = onLayerLibraryFolderChanged;
    box->onSynthPresetsFolderChanged = onSynthPresetsFolderChanged;
    juce::WeakReference<PresetBar> self (this);
    box->onMainPresetsFolderChanged = [self]
    {
        if (self != nullptr)
            self->mainPresetsFolderChanged();
    };
    // CallOutBox expects the anchor relative to the parent when there is one and in screen
    // coordinates otherwise, so both areas are converted the same way.
    auto areaOf = [parent] (juce::Component& c)
    {
        return parent != nullptr ? parent->getLocalArea (&c, c.getLocalBounds()) : c.getScreenBounds();
    };
    auto anchor = areaOf (menuButton);
    // Stretches the anchor down so that the call-out can open under the row, not over it: a button
    // ending at 30 and a row ending at 62 give an anchor ending at 62. The maximum keeps the
    // anchor from shrinking.
    if (settingsBelow != nullptr)
        anchor.setBottom (juce::jmax (anchor.getBottom(), areaOf (*settingsBelow).getBottom()));
    settingsBox = &juce::CallOutBox::launchAsynchronously (std::move (box), anchor, parent);
    // Under the tab row, the page gives way to a plain ground while the call-out is open, so the
    // call-out covers none of its controls by half.
    if (settingsBelow != nullptr)
    {
        auto& host = parent != nullptr ? *parent : *hote();
        const int top = host.getLocalArea (settingsBelow, settingsBelow->getLocalBounds()).getBottom();
        // withTop keeps the bottom edge, so in a host 700 high with the row ending at 62, the veil
        // covers 62 to 700.
        settingsVeil.cover (host, host.getLocalBounds().withTop (top), *settingsBox);
    }
}

void PresetBar::mainPresetsFolderChanged()
{
    // The outside file is dropped too, otherwise currentFile would still return it once the list
    // has no current index. The new folder must be set and created before refresh, which lists
    // whatever presetsDir points to.
    fichierHorsListe = juce::File();
    presetsDir = PluginSettings::getMainPresetsFolder();
    presetsDir.createDirectory();
    setCurrentName ({});
    refresh();
}
