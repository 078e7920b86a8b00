// The preset bar's file operations and the windows they open. Preset contents are written and
// read by the bar's owner through the bar's callbacks.
#include "ui/presetbar/PresetFileActions.h"
#include "ui/presetbar/PresetBar.h"
#include "core/settings/PluginSettings.h"
#include "core/settings/Produits.h"
#include "core/files/LegalFileName.h"
#include "library/EditionPreset.h"
#include "library/OvakpackFormat.h"
#include "library/PackStore.h"
#include "library/TagStore.h"
#include "ui/presetbar/ExportSettingsBox.h"
#include "ui/common/SharedWindows.h"
#include "ui/kit/Dialogs.h"

namespace
{
// Start folder for the .ovakpack save and batch choosers. It is created on each call, so they have
// a folder to open in.
juce::File cloudExports()
{
    auto folder = Produits::sousDossier ("CloudExports");
    folder.createDirectory();
    return folder;
}
} // namespace

PresetFileActions::~PresetFileActions()
{
    // The window is watched through a SafePointer and may already be gone, in which case the
    // pointer reads null and nothing is deleted twice.
    if (plimTrapWindow != nullptr)
        delete plimTrapWindow.getComponent();
    packBrowser = nullptr;
    saveOverlay = nullptr;
    chooser = nullptr;
}

juce::Component* PresetFileActions::overlayHost()
{
    // The editor when there is one (the window's own frame is not ours to cover), else the top.
    if (auto* editor = bar.findParentComponentOfClass<juce::AudioProcessorEditor>())
        return editor;
    // Never null, as a component without a parent is its own top level. Callers use the result
    // unchecked.
    return bar.getTopLevelComponent();
}

//==============================================================================
void PresetFileActions::quickSave()
{
    // While a comparison is on, the save is put off and quickSave starts again from the top, so
    // the checks below see the name and file in place by then.
    if (bar.comparing)
    {
        // The edit is saved once it is back in place, whenever the switch completes.
        juce::WeakReference<PresetFileActions> self (this);
        bar.revenirAVersionEnCours ([self]
        {
            if (self != nullptr)
                self->quickSave();
        });
        return;
    }
    if (bar.currentName.isEmpty())
    {
        openSaveDialog();
        return;
    }
    const auto target = EditionPreset::fichierPour (bar.presetsDir, bar.currentName);
    // An empty File means this name gives no target to write to, so the user is asked for another.
    if (target == juce::File())
    {
        openSaveDialog();
        return;
    }
    if (bar.getCurrentPresetFile)
    {
        // Example: "Bass" was loaded from another folder. If the presets folder already has its
        // own "Bass", the save dialog opens; if not, the save goes straight into the presets
        // folder.
        const auto loaded = bar.getCurrentPresetFile();
        // A preset loaded from elsewhere is never written over a different preset of its name.
        if (loaded != juce::File() && ! Produits::memeChemin (loaded.getParentDirectory(), bar.presetsDir)
            && target.existsAsFile())
        {
            openSaveDialog();
            return;
        }
    }
    // A reference, so what is read below also becomes the bar's current metadata.
    auto& meta = bar.currentMeta;
    // Metadata on disk wins over the bar's copy, which may be older. Loading starts from a blank
    // object so that no old value lingers. Without a sidecar the bar's copy is saved as it is.
    if (PluginPresetMeta::sidecarFor (target).existsAsFile())
    {
        meta = PluginPresetMeta();
        meta.load (target);
    }
    meta.completerDesigner();
    if (bar.onSave)
        bar.onSave (bar.currentName, meta.fav, meta.tags, meta.comment, meta.designer);
    // Refresh comes before the selection, because a first save adds a file that the old list
    // doesn't have.
    bar.refresh();
    bar.selectByName (bar.currentName);
}

// Gathers what the save and edit dialogs have in common. The pack offered is that of the bar's
// current preset, not of `name`: when nothing is loaded the save dialog proposes "Preset", but the
// pack is still looked up with the empty current name. The taken names are a snapshot of the list
// and include the current preset's own name if it is listed.
SharedWindows::PresetDialog PresetFileActions::newDialog (const juce::String& name, const PluginPresetMeta& meta, bool edit)
{
    SharedWindows::PresetDialog dialog;
    dialog.name = name;
    dialog.meta = meta;
    dialog.edit = edit;
    dialog.packs = PackStore::allPacks (bar.presetsDir);
    dialog.pack = PackStore::packOf (bar.presetsDir, bar.currentName);
    juce::WeakReference<PresetBar> owner (&bar);
    // Gives null when the bar is gone or has no state callback, so the dialog has to cope with a
    // missing state.
    dialog.getStateXml = [owner]() -> std::unique_ptr<juce::XmlElement>
    {
        return owner != nullptr && owner->getStateXml ? owner->getStateXml() : nullptr;
    };
    for (const auto& f : bar.presets)
        dialog.takenNames.add (f.getFileNameWithoutExtension());
    dialog.presetsFolder = bar.presetsDir;
    return dialog;
}

void PresetFileActions::openSaveDialog()
{
    bar.revenirAVersionEnCours();
    auto dialog = newDialog (bar.currentName.isNotEmpty() ? bar.currentName : juce::String ("Preset"), bar.currentMeta, false);
    juce::WeakReference<PresetBar> owner (&bar);
    // Runs when the user confirms, possibly long after this method returned, hence the weak
    // reference. The bar takes on the new name and metadata before onSave is called.
    dialog.onConfirm = [owner] (const juce::String& name, const PluginPresetMeta& meta, const juce::String& pack)
    {
        if (owner == nullptr)
            return;
        auto& b = *owner;
        b.currentName = name;
        b.currentMeta = meta;
        b.showName (name);
        // The tags arrive as one comma-separated string: " bass, ,dark" is learned as "bass" and
        // "dark".
        auto tags = juce::StringArray::fromTokens (meta.tags, ",", {});
        tags.trim();
        tags.removeEmptyStrings();
        TagStore::learn (tags);
        if (b.onSave)
            b.onSave (name, meta.fav, meta.tags, meta.comment, meta.designer);
        const auto file = EditionPreset::fichierPour (b.presetsDir, name);
        // The sidecar and the pack entry are written only if the preset file is there after
        // onSave. A save that produced no file thus leaves neither of them behind.
        if (file.existsAsFile())
        {
            meta.save (file);
            PackStore::setPack (b.presetsDir, name, pack);
        }
        b.refresh();
        b.selectByName (name);
    };
    showPresetDialog (std::move (dialog));
}

void PresetFileActions::openEditDialog()
{
    const auto file = bar.currentFile();
    if (bar.currentName.isEmpty() || file == juce::File() || ! file.existsAsFile())
    {
        Dialogs::get().information ("Edit preset", "Load or save a preset first - there is nothing to edit yet.");
        return;
    }
    // Editing starts from the metadata on disk, not from bar.currentMeta, which may differ from
    // it.
    PluginPresetMeta fresh;
    fresh.load (file);
    auto dialog = newDialog (bar.currentName, fresh, true);
    juce::WeakReference<PresetBar> owner (&bar);
    // The file is captured now, so the edit applies to the preset the dialog was opened for.
    dialog.onConfirm = [owner, file] (const juce::String& name, const PluginPresetMeta& meta, const juce::String& pack)
    {
        if (owner == nullptr)
            return;
        const auto result = EditionPreset::appliquer (file, name, meta, pack, [] (const juce::String& t, const juce::String& x)
                                                      { Dialogs::get().message (t, x); });
        // An empty result means the edit was not carried out. The bar then keeps its name,
        // metadata and selection.
        if (result == juce::File())
            return;
        auto& b = *owner;
        // Paths are compared without regard to case, so changing "Bass" to "bass" is not reported
        // as a rename, while "Bass" to "Lead" is.
        if (! result.getFullPathName().equalsIgnoreCase (file.getFullPathName()) && b.onPresetRenamed)
            b.onPresetRenamed (file, result);
        // A current preset from outside the list is followed by its File, which has to move along
        // with the rename.
        if (b.fichierHorsListe == file)
            b.fichierHorsListe = result;
        b.currentName = name;
        b.currentMeta = meta;
        b.showName (name);
        b.refresh();
        b.selectByName (name);
    };
    showPresetDialog (std::move (dialog));
}

// The dialog and the overlay around it share one close handler. The overlay is owned by
// saveOverlay; the host component merely shows it as a child. Storing it in the last step also
// deletes an overlay left from an earlier call.
void PresetFileActions::showPresetDialog (SharedWindows::PresetDialog dialog)
{
    auto* windows = SharedWindows::get();
    if (windows == nullptr)
        return;
    juce::WeakReference<PresetFileActions> self (this);
    const auto close = [self]
    {
        if (self != nullptr)
            self->closeSaveOverlayAsync();
    };
    dialog.onClose = close;
    auto overlay = std::make_unique<PresetSaveOverlay> (windows->makePresetDialog (std::move (dialog)));
    overlay->onClose = close;
    auto* top = overlayHost();
    top->addAndMakeVisible (*overlay);
    overlay->setBounds (top->getLocalBounds());
    overlay->toFront (true);
    saveOverlay = std::move (overlay);
}

// The request comes from the overlay or the dialog inside it. Deleting the overlay right here
// would destroy an object whose callback is still running, so that waits for the next turn of the
// message loop.
void PresetFileActions::closeSaveOverlayAsync()
{
    juce::WeakReference<PresetFileActions> self (this);
    juce::MessageManager::callAsync ([self]
    {
        if (self != nullptr)
            self->saveOverlay = nullptr;
    });
}

//==============================================================================
void PresetFileActions::withName (const juce::String& title, void (PresetFileActions::*next) (const juce::String&))
{
    // With a current name the next step runs at once, otherwise after the prompt; a cancelled
    // prompt ends the action. Typed text is passed on as it is, so each `next` has to clean it and
    // handle an empty name itself.
    if (bar.currentName.isNotEmpty())
    {
        (this->*next) (bar.currentName);
        return;
    }
    juce::WeakReference<PresetFileActions> self (this);
    Dialogs::get().namePromptAt (bar.menuButton, title, "My Preset", [self, next] (bool ok, juce::String text)
    {
        if (self != nullptr && ok)
            (self.get()->*next) (text);
    });
}

// `then` is also called after a cancel and must test the file it gets. It is skipped once this
// object is gone, so its bar reference is valid.
void PresetFileActions::chooseFile (const juce::String& title, const juce::String& pattern,
                                        std::function<void (PresetBar&, const juce::File&)> then)
{
    juce::WeakReference<PresetFileActions> self (this);
    Dialogs::get().chooseFile (chooser, title, {}, pattern, false, [self, then] (juce::File file)
    {
        if (self == nullptr)
            return;
        // Cleared before `then` runs, which leaves the member free for another chooser.
        self->chooser = nullptr;
        then (self->bar, file);
    });
}

void PresetFileActions::startExport()
{
    withName ("Export", &PresetFileActions::continueExport);
}

void PresetFileActions::continueExport (const juce::String& typed)
{
    // The typed name becomes a file inside the chosen folder, never a path out of it.
    const auto name = legalFileName (typed);
    if (name.isEmpty())
        return;
    // A folder set in the settings is used without asking. If none is set, or it no longer exists,
    // the chooser opens on the desktop instead.
    const auto configured = PluginSettings::getExportFolder();
    if (configured != juce::File() && configured.isDirectory())
    {
        if (bar.onExport)
            bar.onExport (name, configured);
        return;
    }
    juce::WeakReference<PresetFileActions> self (this);
    Dialogs::get().chooseFile (chooser, "Choose destination folder for export",
                               juce::File::getSpecialLocation (juce::File::userDesktopDirectory), {}, true,
                               [self, name] (juce::File folder)
    {
        if (self == nullptr)
            return;
        self->chooser = nullptr;
        // Covers the cancelled chooser too, since an empty File is not a directory.
        if (folder.isDirectory() && self->bar.onExport)
            self->bar.onExport (name, folder);
    });
}

void PresetFileActions::startImport()
{
    chooseFile ("Choose a preset .xml file", "*.xml", [] (PresetBar& b, const juce::File& file)
    {
        // An empty File from a cancelled chooser fails this test as well.
        if (file.existsAsFile() && b.onImport)
            b.onImport (file);
    });
}

void PresetFileActions::startExportOvakpack()
{
    withName ("Export .ovakpack", &PresetFileActions::continueExportOvakpack);
}

// Two forms of the name are in use. The cleaned one proposes the file name, while the typed one,
// merely trimmed, goes to onExportPack, so a title may hold characters a file name can't.
void PresetFileActions::continueExportOvakpack (const juce::String& typed)
{
    const auto name = legalFileName (typed);
    if (name.isEmpty())
        return;
    juce::WeakReference<PresetFileActions> self (this);
    Dialogs::get().chooseSaveFile (chooser, "Export .ovakpack", cloudExports().getChildFile (name + ".ovakpack"),
                                   "*.ovakpack", [self, typed] (juce::File file)
    {
        if (self == nullptr)
            return;
        self->chooser = nullptr;
        // The extension is set whatever the user typed: both "Bass" and "Bass.xml" end up as
        // "Bass.ovakpack".
        if (file != juce::File() && self->bar.onExportPack)
            self->bar.onExportPack (typed.trim(), file.withFileExtension ("ovakpack"));
    });
}

void PresetFileActions::startImportOvakpack()
{
    chooseFile ("Load .ovakpack", "*.ovakpack", [] (PresetBar& b, const juce::File& file)
    {
        if (file != juce::File() && b.onImportPack)
            b.onImportPack (file);
    });
}

//==============================================================================
namespace
{
/** One batch export, one file per turn of the message loop so the window stays alive. */
struct LotExport
{
    // Fixed when the export is started, so a change to the bar's list during the run doesn't shift
    // the indices.
    juce::Array<juce::File> files;
    juce::File folder;
    // `next` is the index of the file to take next and `done` counts the successes. After each
    // step, `done` plus the number of unreadable names equals `next`.
    int done = 0, next = 0;
    // Incomplete presets were exported and are part of `done`; unreadable ones are not.
    juce::StringArray incomplete, unreadable;
};

// Exports one file and posts itself again until `next` reaches the end, then reports. The posted
// closure holds the lot, so it lives exactly as long as the run needs it. If the bar goes away the
// run stops without a report, and files already written stay.
void etapeLot (juce::WeakReference<PresetBar> self, std::shared_ptr<LotExport> lot)
{
    if (self == nullptr)
        return;
    if (lot->next < lot->files.size())
    {
        // The index moves on before the export, so a file that fails is noted once and not tried
        // again.
        const auto file = lot->files[lot->next++];
        const auto name = file.getFileNameWithoutExtension();
        if (OvakpackFormat::exportPresetFile (file, lot->folder.getChildFile (name + ".ovakpack")))
        {
            ++lot->done;
            // The mark is read from the source preset, not from the exported file.
            if (const auto root = juce::parseXML (file))
                if (root->getBoolAttribute ("ovakpackIncomplete"))
                    lot->incomplete.add (name);
        }
        else
            lot->unreadable.add (name);
        // `next` has already moved on, so after the third of 12 files the button reads 3 / 12.
        self->nameButton.setButtonText (juce::String (juce::CharPointer_UTF8 ("Exporting "))
                                        + juce::String (lot->next) + " / " + juce::String (lot->files.size())
                                        + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6")));
        // Posting instead of looping lets the button repaint and input be handled between two
        // files.
        juce::MessageManager::callAsync ([self, lot] { etapeLot (self, lot); });
        return;
    }
    self->setCurrentName (self->getCurrentName());   // the name button shows the preset again
    // Example: of 12 files one lacks samples and one can't be read. The text says 11 exported and
    // names both, and the report goes out as a message instead of plain information.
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

void PresetFileActions::exportPack (const juce::String& pack)
{
    auto lot = std::make_shared<LotExport>();
    // Collected before the chooser opens, so its title states exactly how many files will be
    // tried. An empty pack ends here without a word.
    lot->files = bar.presetsDuPack (pack);
    if (lot->files.isEmpty())
        return;
    auto proposed = cloudExports();
    // A pack whose name leaves nothing usable as a folder name is proposed the CloudExports folder
    // itself.
    if (pack.isNotEmpty() && legalFileName (pack).isNotEmpty())
        proposed = proposed.getChildFile (legalFileName (pack));
    // Made before the chooser opens, so that it can start inside the proposed folder.
    proposed.createDirectory();
    juce::WeakReference<PresetFileActions> self (this);
    Dialogs::get().chooseFile (chooser, "Export " + juce::String (lot->files.size()) + " presets as .ovakpack", proposed, {},
                               true, [self, lot] (juce::File folder)
    {
        if (self == nullptr)
            return;
        self->chooser = nullptr;
        // createDirectory also succeeds on an existing folder, so this stops on a cancel or on a
        // folder that can't be made.
        if (folder == juce::File() || ! folder.createDirectory())
            return;
        lot->folder = folder;
        // The first file is exported right here; later ones follow from the message loop.
        etapeLot (&self->bar, lot);
    });
}

void PresetFileActions::newPackDialog()
{
    juce::WeakReference<PresetBar> owner (&bar);
    Dialogs::get().namePromptAt (bar.menuButton, "New pack", "New Pack", [owner] (bool ok, juce::String text)
    {
        const auto pack = text.trim();
        // The current name is read when the prompt is confirmed, not when it opens. Without a
        // preset to put in it, or with a blank name such as "  ", no pack is made.
        if (owner == nullptr || ! ok || pack.isEmpty() || owner->currentName.isEmpty())
            return;
        PackStore::setPack (owner->presetsDir, owner->currentName, pack);
    });
}

void PresetFileActions::confirmNewPreset()
{
    juce::WeakReference<PresetBar> owner (&bar);
    Dialogs::get().confirm ("New Preset",
                            "This clears every sampler and synth layer, all FX, modulation routings, the arpeggiator and the "
                            "global routing matrix back to their defaults - the same as \"Reset All\". Unsaved changes on the "
                            "current preset will be lost. Continue?",
                            "New Preset", [owner] (bool ok)
    {
        if (owner == nullptr || ! ok)
            return;
        if (owner->onNewPreset)
            owner->onNewPreset();
        // With no current name, the next quick save opens the save dialog and can't write over the
        // preset that was loaded before.
        owner->setCurrentName ({});
    });
}

void PresetFileActions::openPlimTrap()
{
    // One window at a time: a second request brings the open one to the front.
    if (auto* open = plimTrapWindow.getComponent())
    {
        open->toFront (true);
        return;
    }
    if (! bar.makeGeneratorWindow)
        return;
    juce::WeakReference<PresetBar> owner (&bar);
    // Held without owning it, so the window may be closed and deleted elsewhere. The destructor
    // deletes one that is still open.
    plimTrapWindow = bar.makeGeneratorWindow (
        bar.presetsDir, bar.currentFile(),
        [owner] (const juce::File& f) { if (owner != nullptr) owner->chargerHorsListe (f); },
        [owner] (const juce::File& f)
        {
            if (owner == nullptr)
                return;
            auto& b = *owner;
            // The file may be new, so the list is refreshed before the search.
            b.refresh();
            for (int i = 0; i < b.presets.size(); ++i)
                if (b.presets[i].getFullPathName().equalsIgnoreCase (f.getFullPathName()))
                {
                    // The bar's state is set directly instead of through loadIndex, so the preset
                    // becomes current without being loaded from here. If the path isn't in the
                    // list, the current preset stays as it was.
                    b.currentIndex = i;
                    b.fichierHorsListe = juce::File();
                    b.currentName = f.getFileNameWithoutExtension();
                    b.showName (b.currentName);
                    b.publierEtat();
                    return;
                }
        });
}

//==============================================================================
void PresetFileActions::openPackBrowser()
{
    auto browser = std::make_unique<PackBrowserOverlay> (bar.presetsDir);
    juce::WeakReference<PresetFileActions> self (this);
    browser->onClose = [self]
    {
        // Posted because the browser itself makes this call and must not be deleted while still
        // inside it.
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
        auto& b = self->bar;
        // An index from before the refresh may point at another preset, so the file is looked up
        // by its path afterwards. One that isn't in the list loads nothing.
        b.refresh();
        for (int i = 0; i < b.presets.size(); ++i)
            if (b.presets[i].getFullPathName().equalsIgnoreCase (file.getFullPathName()))
            {
                b.loadIndex (i);
                return;
            }
    };
    // The packs must be loaded first, as the row below is counted from them: with 3 packs, row 4
    // is selected, the one for presets in no pack.
    browser->reload();
    browser->selectPackRow (browser->getPacks().size() + 1);
    auto* top = overlayHost();
    top->addAndMakeVisible (*browser);
    browser->setBounds (top->getLocalBounds());
    browser->toFront (true);
    packBrowser = std::move (browser);
}

void PresetFileActions::openSettings (juce::Component* parent)
{
    // Reads null again once the call-out has been dismissed and deleted, so a later call can open
    // a new one.
    if (settingsBox != nullptr)
        return;
    auto box = std::make_unique<ExportSettingsBox>();
    // These two callbacks are copied as they are now; assigning new ones to the bar later doesn't
    // reach an open box.
    box->onLayerLibraryFolderChanged = bar.onLayerLibraryFolderChanged;
    box->onSynthPresetsFolderChanged = bar.onSynthPresetsFolderChanged;
    juce::WeakReference<PresetBar> owner (&bar);
    box->onMainPresetsFolderChanged = [owner]
    {
        if (owner != nullptr)
            owner->mainPresetsFolderChanged();
    };
    // launchAsynchronously expects the area in the parent's coordinates, or in screen coordinates
    // without a parent. Both areas go through here so that they can be compared.
    auto areaOf = [parent] (juce::Component& c)
    {
        return parent != nullptr ? parent->getLocalArea (&c, c.getLocalBounds()) : c.getScreenBounds();
    };
    auto anchor = areaOf (bar.menuButton);
    // Stretches the anchor downwards and never shortens it: with the button ending at 30 and the
    // bar at 64, it ends at 64, and the top and sides stay where they are.
    if (settingsBelow != nullptr)
        anchor.setBottom (juce::jmax (anchor.getBottom(), areaOf (*settingsBelow).getBottom()));
    // The call-out box owns the panel and deletes itself when dismissed; settingsBox only watches
    // it.
    settingsBox = &juce::CallOutBox::launchAsynchronously (std::move (box), anchor, parent);
    // Under the tab row, the page gives way to a plain ground while the call-out is open, so the
    // call-out covers none of its controls by half.
    if (settingsBelow != nullptr)
    {
        auto& host = parent != nullptr ? *parent : *overlayHost();
        // Converted to the host's own coordinates, unlike the anchor, which may be in screen ones.
        // In a host 880 high with the bar ending at 64, the veil covers 64 to 880.
        const int top = host.getLocalArea (settingsBelow, settingsBelow->getLocalBounds()).getBottom();
        settingsVeil.cover (host, host.getLocalBounds().withTop (top), *settingsBox);
    }
}
