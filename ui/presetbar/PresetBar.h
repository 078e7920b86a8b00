#pragma once
#include "library/PluginPresetMeta.h"
#include "state/history/HistoriqueEdition.h"
#include "core/events/EditCounter.h"
#include "ui/kit/BoutonDe.h"
#include "ui/kit/CallOutVeil.h"
#include "ui/kit/Observateur.h"
#include "ui/common/FileApercus.h"
#include "ui/presetbar/FlecheHistorique.h"
#include "ui/presetbar/PackBrowserOverlay.h"
#include "ui/presetbar/PresetSaveOverlay.h"
#include "ui/style/IconButtons.h"
#include "ui/style/SynthLAF.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

class EcouteHote;
class PresetSaveBox;

/** The one-row strip at the top of the full editor through which the user steps through and
    manages whole-instrument presets: the list of the presets folder, the current preset (listed,
    loaded from elsewhere, or none) with its sidecar, stepping within its pack, the presets list,
    the action menu, save and edit through the save dialog, export and import, COMPARE and the
    undo and redo history of the whole instrument. The bar never reads, applies or writes preset
    contents itself: it asks its owner through the callback members (an unset one is skipped).
    Thread: message. */
class PresetBar : public juce::Component,
                  private juce::Timer
{
public:
    void parentHierarchyChanged() override;
    /** `renderer` renders the previews (the offline preview renderer when empty). */
    explicit PresetBar (FileApercus::Renderer renderer = {});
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
    void basculerComparaison();
    /** Ends COMPARE by applying the held edit again; `done` runs once it is in place (at once
        when COMPARE was off or nothing was held). */
    void revenirAVersionEnCours (std::function<void()> done = {});
    /** Ends COMPARE without restoring: the saved version stays. */
    void oublierComparaison();
    /** Undo (-1) or redo (+1), what the arrows and Ctrl+Z / Ctrl+Shift+Z do. */
    void pasHistorique (int step);

    // ---- Menus ----
    /** The name button's list of presets, grouped by pack. */
    void showPresetList();
    /** The action menu. */
    void showActionMenu();

    // ---- Files ----
    void quickSave();
    void openSaveDialog();
    void openEditDialog();
    void showPresetBox (std::unique_ptr<PresetSaveBox> box);
    void closeSaveOverlayAsync();
    void startExport();
    void continueExport (const juce::String& name);
    void startImport();
    void startExportOvakpack();
    void continueExportOvakpack (const juce::String& name);
    void startImportOvakpack();
    void newPackDialog();
    void confirmNewPreset();
    void ouvrirPlimTrap();
    /** The buttons' own colours, from the current style's palette (again at a style change). */
    void appliquerCouleurs();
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
    /** The main presets folder setting changed: nothing current, the new folder listed. */
    void mainPresetsFolderChanged();

    // ---- Preview ----
    void clicLecture();
    void startPreviewPlayback (const juce::File& wav);
    /** Renders the preview on the render queue, then plays it (nothing while one runs). */
    void renderThenPlay (const juce::File& preset, const juce::File& midi, const juce::File& wav);
    bool isRendering() const noexcept { return rendering; }
    void stopPreview();
    void attachDemoMidi();
    void reRenderPreview();

    void paint (juce::Graphics&) override {}
    void resized() override;
    void lookAndFeelChanged() override;

    // ---- What tests and the tree dump read ----
    const juce::Array<juce::File>& getPresets() const noexcept { return presets; }
    int getCurrentIndex() const noexcept { return currentIndex; }
    const juce::String& getCurrentName() const noexcept { return currentName; }
    const PluginPresetMeta& getCurrentMeta() const noexcept { return currentMeta; }
    const juce::File& getPresetsDir() const noexcept { return presetsDir; }
    const juce::File& getFichierHorsListe() const noexcept { return fichierHorsListe; }
    bool isComparing() const noexcept { return comparing; }
    HistoriqueEdition& getHistorique() noexcept { return historique; }
    PresetSaveOverlay* getSaveOverlay() const noexcept { return saveOverlay.get(); }
    juce::Component* getPlimTrapWindow() const noexcept { return fenetrePlimTrap.getComponent(); }
    /** The text the name button shows when there is no current preset. */
    static juce::String noPresetText();
    /** The version shown after "Settings..." in the action menu. */
    static juce::String versionText();

    SynthChevronButton prevButton { false }, nextButton { true };
    juce::TextButton nameButton;
    MenuIconButton menuButton;
    juce::TextButton playButton, editButton;
    PlimTrap::BoutonDe dieButton;
    juce::TextButton compareButton { "COMPARE" };
    FlecheHistorique undoButton { false }, redoButton { true };

private:
    void timerCallback() override;
    void showName (const juce::String& text);
    void majFleches();
    void majComparaison();
    /** Shows the bar's state to the tree dump as component properties. */
    void publierEtat();
    void loadMetaFrom (const juce::File& file);
    void devenirCourant (const juce::File& file, int index);
    /** The packs and current pack the dialogs offer, and the dialog's common wiring. */
    std::unique_ptr<PresetSaveBox> nouveauDialogue (const juce::String& name, const PluginPresetMeta& meta, bool edit);
    void exporterEnLot (const juce::String& pack);
    /** Goes on with the current name, or asks for one ("My Preset") when there is none. */
    void avecNom (const juce::String& title, void (PresetBar::*next) (const juce::String&));
    /** One existing file from the bar's chooser, handed on (an empty File when cancelled). */
    void choisirFichier (const juce::String& title, const juce::String& pattern,
                         std::function<void (PresetBar&, const juce::File&)> then);
    /** What the overlays cover: the editor holding the bar, else its top-level component. */
    juce::Component* hote();

    /** Sees every mouse release and wheel move of the program for the history. */
    struct GestesSouris : juce::MouseListener
    {
        explicit GestesSouris (HistoriqueEdition& h) : historique (h) {}
        void mouseUp (const juce::MouseEvent&) override { fin(); }
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { fin(); }
        void fin()
        {
            EditCounter::bump();
            historique.gesteTermine();
        }
        HistoriqueEdition& historique;
    };
    /** The history's change count: the edit counter, bumped first while the user is at work
        anywhere in the program (a click since the last look, a button held, a menu or dialog
        open, a text field with the keyboard), plus the owner's whole-state count. */
    std::uint32_t compteurModifications();
    juce::Time dernierClic;

    juce::File presetsDir;
    juce::Array<juce::File> presets;
    int currentIndex = -1;
    juce::String currentName;
    PluginPresetMeta currentMeta;
    juce::SharedResourcePointer<SynthLAF> lookAndFeel;
    std::unique_ptr<PlimTrap::Observateur> observateur;
    juce::Component::SafePointer<juce::Component> fenetrePlimTrap;
    juce::File fichierHorsListe;
    std::unique_ptr<juce::FileChooser> chooser;
    std::unique_ptr<PresetSaveOverlay> saveOverlay;
    std::unique_ptr<PackBrowserOverlay> packBrowser;
    juce::Component::SafePointer<juce::CallOutBox> settingsBox;
    /** The page's ground under the settings call-out while it is open. */
    CallOutVeil settingsVeil;
    juce::AudioFormatManager formatManager;
    bool rendering = false;
    FileApercus apercus;
    std::unique_ptr<juce::XmlElement> compareSnapshot;
    bool comparing = false;
    HistoriqueEdition historique;
    GestesSouris gestes { historique };
    /** The window the gestures are heard in (the bar's top-level component). A listener of the
        whole desktop would do too, but the framework then polls the mouse ten times a second for
        as long as it listens. */
    juce::Component::SafePointer<juce::Component> ecouteGestes;
    void suivreFenetre();

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetBar)
    JUCE_DECLARE_NON_COPYABLE (PresetBar)
};
