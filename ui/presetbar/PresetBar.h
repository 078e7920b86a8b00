#pragma once
#include "library/PluginPresetMeta.h"
#include "state/history/HistoriqueEdition.h"
#include "ui/kit/BoutonDe.h"
#include "ui/kit/Observateur.h"
#include "ui/common/PreviewQueue.h"
#include "ui/presetbar/FlecheHistorique.h"
#include "ui/presetbar/HistoryGestures.h"
#include "ui/presetbar/PresetBarMenus.h"
#include "ui/presetbar/PresetFileActions.h"
#include "ui/presetbar/PresetPreview.h"
#include "ui/style/IconButtons.h"
#include "ui/style/SynthLAF.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

class EcouteHote;

/** The one-row strip at the top of the full editor through which the user steps through and
    manages whole-instrument presets: the list of the presets folder, the current preset (listed,
    loaded from elsewhere, or none) with its sidecar, stepping within its pack, the presets list,
    the action menu, save and edit through the save dialog, export and import, COMPARE and the
    undo and redo history of the whole instrument. The bar never reads, applies or writes preset
    contents itself: it asks its owner through the callback members (an unset one is skipped).
    Thread: message. */
class PresetBar : public juce::Component
{
public:
    void parentHierarchyChanged() override;
    /** `renderer` renders the previews (the offline preview renderer when empty). */
    explicit PresetBar (PreviewQueue::Renderer renderer = {});
    ~PresetBar() override;

    // ---- What the owner fills ----
    std::function<void (const juce::File&)> onLoadFile;
    std::function<std::unique_ptr<juce::XmlElement>()> getStateXml;
    std::function<std::unique_ptr<juce::XmlElement>()> getCompareSnapshot;
    /** Applies a whole state; calls the completion once when it is in place (may be empty). */
    std::function<void (const juce::XmlElement&, std::function<void()>)> applySnapshot;
    std::function<void (const juce::XmlElement&, std::function<void()>)> applyHistorySnapshot;
    std::function<std::unique_ptr<juce::XmlElement>()> getHistorySnapshot;
    /** A count that moves with every whole-state switch (a load, a reset, an applied snapshot);
        the history adds it to the program's edit counter. */
    std::function<std::uint32_t()> getStateChangeCount;
    std::function<void (const juce::String& name, bool fav, const juce::String& tags, const juce::String& comment,
                        const juce::String& designer)> onSave;
    std::function<void (const juce::String& name, const juce::File& folder)> onExport;
    std::function<void (const juce::File&)> onImport;
    std::function<void (const juce::String& name, const juce::File& outFile)> onExportPack;
    std::function<void (const juce::File&)> onImportPack;
    std::function<bool (const juce::File&)> saveMidiTake;
    std::function<void()> onNewPreset;
    /** After the settings panel changed the sampler layer library folder or the synth presets folder. */
    std::function<void()> onLayerLibraryFolderChanged;
    std::function<void()> onSynthPresetsFolderChanged;
    /** The processor's audition player (null: no previews). */
    EcouteHote* ecouteHote = nullptr;
    std::function<void()> onOpenExplore;
    std::function<void (const juce::File& oldFile, const juce::File& newFile)> onPresetRenamed;
    std::function<juce::File()> getCurrentPresetFile;
    /** Filled by the frame, which builds the variation generator's window (the die): over the
        presets folder and the reference preset (may be empty), `listen` auditions a try and
        `afterKeep` follows a kept one. The window deletes itself when closed; the bar deletes one
        still open when it goes. */
    std::function<juce::Component* (const juce::File& presetsFolder, const juce::File& reference,
                                    std::function<void (const juce::File&)> listen,
                                    std::function<void (const juce::File&)> afterKeep)> makeGeneratorWindow;

    // ---- The list and the current preset ----
    /** Re-lists the presets folder: "*.xml" files except "Packs.xml", no hidden file, sorted by
        full path ignoring case. The current index is not re-selected. */
    void refresh();
    /** Makes `name` the current preset's name (loads nothing). */
    void setCurrentName (const juce::String& name);
    /** The first listed file of that name (ignoring case) becomes current, else none. */
    void selectByName (const juce::String& name);
    /** Loads listed preset `index`; ignored out of range. */
    void loadIndex (int index);
    /** Loads a preset file that is not in the list (nothing for a missing file or a folder). */
    void chargerHorsListe (const juce::File& file);
    /** Steps n presets within the current pack, wrapping. */
    void navigateBy (int n);
    /** The preset files of the folder in listing order (not sorted). */
    juce::Array<juce::File> presetsSurLeDisque() const;
    /** Those of one pack (all of them for the empty pack name). */
    juce::Array<juce::File> presetsDuPack (const juce::String& pack) const;
    /** The current file: the listed one, else the one loaded from elsewhere (may be empty). */
    juce::File currentFile() const;
    /** Points the bar at another presets folder (created when missing) and re-lists it. */
    void setPresetsDir (const juce::File& folder);

    // ---- COMPARE and the history ----
    /** The COMPARE button: engages (the saved file is heard) or releases. */
    void toggleCompare();
    /** Ends COMPARE by applying the held edit again; `done` runs once it is in place (at once
        when COMPARE was off or nothing was held). */
    void revenirAVersionEnCours (std::function<void()> done = {});
    /** Ends COMPARE without restoring: the saved version stays. */
    void oublierComparaison();
    /** Undo (-1) or redo (+1), what the arrows and Ctrl+Z / Ctrl+Shift+Z do. */
    void stepHistory (int step);

    // ---- The parts the bar owns ----
    PresetBarMenus& getMenus() noexcept { return menus; }
    PresetFileActions& getFileActions() noexcept { return fileActions; }
    PresetPreview& getPreview() noexcept { return preview; }
    /** The buttons' own colours, from the current style's palette (again at a style change). */
    void appliquerCouleurs();
    /** The main presets folder setting changed: nothing current, the new folder listed. */
    void mainPresetsFolderChanged();

    void paint (juce::Graphics&) override {}
    void resized() override;
    void lookAndFeelChanged() override;

    // ---- What tests and the tree dump read ----
    const juce::Array<juce::File>& getPresets() const noexcept { return presets; }
    int getCurrentIndex() const noexcept { return currentIndex; }
    const juce::String& getCurrentName() const noexcept { return currentName; }
    const PluginPresetMeta& getCurrentMeta() const noexcept { return currentMeta; }
    const juce::File& getPresetsDir() const noexcept { return presetsDir; }
    const juce::File& getOutsideFile() const noexcept { return fichierHorsListe; }
    bool isComparing() const noexcept { return comparing; }
    HistoriqueEdition& getHistory() noexcept { return historique; }
    /** The text the name button shows when there is no current preset. */
    static juce::String noPresetText();
    /** The version shown after "Settings..." in the action menu. */

    SynthChevronButton prevButton { false }, nextButton { true };
    juce::TextButton nameButton;
    MenuIconButton menuButton;
    juce::TextButton playButton, editButton;
    PlimTrap::BoutonDe dieButton;
    juce::TextButton compareButton { "COMPARE" };
    FlecheHistorique undoButton { false }, redoButton { true };

private:
    void showName (const juce::String& text);
    void updateArrows();
    void updateCompare();
    /** Shows the bar's state to the tree dump as component properties. */
    void publishState();
    void loadMetaFrom (const juce::File& file);
    void becomeCurrent (const juce::File& file, int index);

    juce::File presetsDir;
    juce::Array<juce::File> presets;
    int currentIndex = -1;
    juce::String currentName;
    PluginPresetMeta currentMeta;
    juce::SharedResourcePointer<SynthLAF> lookAndFeel;
    std::unique_ptr<PlimTrap::Observateur> observateur;
    juce::File fichierHorsListe;
    std::unique_ptr<juce::XmlElement> compareSnapshot;
    bool comparing = false;
    HistoriqueEdition historique;
    HistoryGestures gestures { historique };
    PresetPreview preview;
    PresetBarMenus menus { *this };
    /** The file actions change the current preset after a save, an edit or a Plim Trap pick. */
    friend class PresetFileActions;
    PresetFileActions fileActions { *this };

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetBar)
    JUCE_DECLARE_NON_COPYABLE (PresetBar)
};
