#pragma once
#include "ui/common/SharedWindows.h"
#include "ui/kit/CallOutVeil.h"
#include "ui/kit/PresetSaveOverlay.h"
#include "ui/presetbar/PackBrowserOverlay.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

class PresetBar;
struct PluginPresetMeta;

/** What the preset bar does with files and the windows over it: quick save, the save and edit
    dialogs, export and import of a preset and of a pack file, the batch export, a new pack, a new
    preset, the Plim Trap window, the pack browser and the folder settings call-out. It holds the
    file chooser and the overlays it opens. Preset contents are written and read by the bar's
    owner through the bar's callbacks.
    Thread: message. */
class PresetFileActions
{
public:
    explicit PresetFileActions (PresetBar& owner) : bar (owner) {}
    ~PresetFileActions();

    void quickSave();
    void openSaveDialog();
    void openEditDialog();
    /** Lays the preset dialog the frame makes over the editor (nothing without a maker). */
    void showPresetDialog (SharedWindows::PresetDialog dialog);
    void closeSaveOverlayAsync();
    void startExport();
    void continueExport (const juce::String& name);
    void startImport();
    void startExportOvakpack();
    void continueExportOvakpack (const juce::String& name);
    void startImportOvakpack();
    /** The presets of one pack (all of them for the empty pack name), one file each, into a chosen folder. */
    void exportPack (const juce::String& pack);
    void newPackDialog();
    void confirmNewPreset();
    void openPlimTrap();
    /** The folder settings panel in a call-out box under the menu button, below `settingsBelow`
        when it is set; inside `parent` when given (a batch page), else on the desktop. While one
        is open, it stays the only one. */
    void openSettings (juce::Component* parent = nullptr);
    /** The settings call-out points at the menu button from below this component's bottom edge
        (the frame's top bar with its tab row), so that it covers none of the controls in it;
        null: from the menu button's own bottom edge. */
    juce::Component::SafePointer<juce::Component> settingsBelow;
    /** The pack browser over the whole window (it opens on NO PACK). */
    void openPackBrowser();

    PackBrowserOverlay* getPackBrowser() const noexcept { return packBrowser.get(); }
    PresetSaveOverlay* getSaveOverlay() const noexcept { return saveOverlay.get(); }
    juce::Component* getPlimTrapWindow() const noexcept { return plimTrapWindow.getComponent(); }

private:
    /** The packs and current pack the dialogs offer, and the dialog's common wiring. */
    SharedWindows::PresetDialog newDialog (const juce::String& name, const PluginPresetMeta& meta, bool edit);
    /** Goes on with the current name, or asks for one ("My Preset") when there is none. */
    void withName (const juce::String& title, void (PresetFileActions::*next) (const juce::String&));
    /** One existing file from the chooser, handed on (an empty File when cancelled). */
    void chooseFile (const juce::String& title, const juce::String& pattern,
                         std::function<void (PresetBar&, const juce::File&)> then);
    /** What the overlays cover: the editor holding the bar, else its top-level component. */
    juce::Component* overlayHost();

    PresetBar& bar;
    juce::Component::SafePointer<juce::Component> plimTrapWindow;
    std::unique_ptr<juce::FileChooser> chooser;
    std::unique_ptr<PresetSaveOverlay> saveOverlay;
    std::unique_ptr<PackBrowserOverlay> packBrowser;
    juce::Component::SafePointer<juce::CallOutBox> settingsBox;
    /** The page's ground under the settings call-out while it is open. */
    CallOutVeil settingsVeil;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetFileActions)
    JUCE_DECLARE_NON_COPYABLE (PresetFileActions)
};
