#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include "ui/editor/BankPanelView.h"
#include "ui/editor/DetachedTabWindow.h"
#include "ui/kit/FrameComponents.h"
#include "ui/inspect/InspecteurComposants.h"
#include "ui/editor/LayerBars.h"
#include "ui/editor/LayerMenu.h"
#include "ui/editor/MorlixKeyboard.h"
#include "ui/kit/PagePlaceholder.h"
#include "ui/effects/FxSlotChainEditor.h"
#include "ui/arp/ArpeggiatorEditor.h"
#include "ui/sampler/ADSREditor.h"
#include "ui/modulation/ModulationEditor.h"
#include "ui/modulation/MpeControlBox.h"
#include "ui/sampler/SamplerLayerPresetBar.h"
#include "ui/style/OndavellLookAndFeel.h"
#include "ui/style/SynthLAF.h"
#include <array>
#include <functional>
#include <memory>

class OndavellProcessor;

/** The full editor of the instrument: one window of design size 1200 x 880 with two faces (the
    simple view and the full view of twelve tabs). It owns every page by value, reads and writes
    the processor's engines directly and learns of whole-state changes by polling the processor's
    state-change counter every 200 ms. Pages of later work stand in their member's place as
    placeholders. Thread: message. */
class OndavellEditor : public juce::AudioProcessorEditor,
                       public juce::FileDragAndDropTarget,
                       public juce::MidiKeyboardState::Listener,
                       private juce::Timer
{
public:
    explicit OndavellEditor (OndavellProcessor&);
    ~OndavellEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    /** True when a path ends with ".sf2" or ".xml" (any case). */
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    /** The first SoundFont of the drop goes into the edited sampler layer; without one, the first
        preset file is loaded with loadPresetFromFile (ui/editor/EditorKeysDrops.cpp). */
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    /** The editor's shortcuts (Ctrl on Linux where the Mac has Cmd); true when used. */
    bool keyPressed (const juce::KeyPress&) override;
    void handleNoteOn (juce::MidiKeyboardState*, int, int, float) override {}
    void handleNoteOff (juce::MidiKeyboardState*, int, int, float) override {}

    /** Shows tab n (0-11, index order SAMPLER, SYNTH, MIXER, FX, MIDI, FRACTAL, MOD, ARP, ZONES,
        PHYSICAL, DNA, FM). */
    void switchTab (int n);
    void switchSamplerSubTab (int n);
    void switchSynthSubTab (int n);
    /** Lays out the SAMPLER tab in the page area (content coordinates). */
    void layoutSamplerTab (juce::Rectangle<int> area);
    /** Lays out the SYNTH tab's pages in the page area. */
    void layoutSynthTab (juce::Rectangle<int> area);
    /** The layout of the SAMPLER tab's host: with the tab detached, the sampler layer bar first. */
    void layoutSamplerTabHost (juce::Rectangle<int> area, bool detached);
    /** The layout of the SYNTH tab's host: with the tab detached, the synth layer bar first. */
    void layoutSynthTabHost (juce::Rectangle<int> area, bool detached);

    /** The layer bars (see LayerBars). */
    void updateLayerBtnAppearance() { layerBars.updateLayerBtnAppearance(); }
    void updateSynthLayerBtnAppearance() { layerBars.updateSynthLayerBtnAppearance(); }
    void switchEditLayer (int layer) { layerBars.switchEditLayer (layer); }
    void switchEditSynthLayer (int layer) { layerBars.switchEditSynthLayer (layer); }
    int poserBarreCouches (juce::Rectangle<int> area, bool synth) { return layerBars.poserBarreCouches (area, synth); }
    void cacherBarreCouches (bool synth) { layerBars.cacherBarreCouches (synth); }
    void deplacerBarreCouches (juce::Component& parent, bool synth) { layerBars.deplacerBarreCouches (parent, synth); }
    LayerBars& getLayerBars() noexcept { return layerBars; }

    // Effect-chain pages (ui/editor/EditorFxChains.cpp).
    /** Names, looks, macro prefixes and layer hooks of the three chain editors. */
    void construireChainesFx();
    /** Every row of the three chain editors re-reads its slot. */
    void resyncChainesFx();
    /** The chain editor of the page shown (FX, SAMPLER FX or SYNTH FX), or null. */
    FxSlotChainEditor* pageChainEditor();
    /** The SF2 list's choice of preset `presetIndex` on the edited sampler layer: the per-preset
        switch with its effect memory and the "Preset: " status text. An index outside the
        layer's preset list is ignored. */
    void onSf2PresetChosen (int presetIndex);
    /** Switches between the simple view and the full view (the BACK and EXPERT action). */
    void basculerVue();
    /** Re-reads every built page from the processor, reports missing files, and records the
        state-change counter as seen. */
    void refreshAllFromState (bool updateSynthPresetName);

    /** Page names of the face and the tabs ("simple", "sampler", "sampler/fx", "synth", ...). */
    static const juce::StringArray& nomsDePages();
    /** Shows a named page; false for a name that is not one of nomsDePages(). */
    bool afficherPage (const juce::String& name);

    int getCurrentTab() const noexcept { return currentTab; }
    bool isFullView() const noexcept { return fullView; }
    juce::String getStatusText() const { return statusLabel.getText(); }
    int getRefreshCount() const noexcept { return refreshCount; }
    /** Runs one poll now (what the 200 ms timer does). */
    void sonder() { timerCallback(); }

    std::function<void()> onBack;

    // Whole-instrument presets (ui/editor/EditorPresetLoad.cpp). Thread: message.
    /** Loads a preset file (a drop, an import, --load): a missing path or a folder does nothing; a
        file that does not read shows "Invalid preset file" and changes nothing; otherwise the file
        becomes the current preset and the instrument switches to it behind a fade, then the
        status shows "Imported: NAME". */
    void loadPresetFromFile (const juce::File&);
    /** The preset lists' load (the preset bar's and the bank panel's): as loadPresetFromFile, the
        status showing "Preset: NAME" once switched. */
    void loadPresetFromList (const juce::File&);
    /** Imports a pack and switches to its preset; an unreadable pack alerts "Import failed". The
        pack's artwork goes to the presets folder unless that preset name has one already. */
    void loadOvakpackFile (const juce::File&);
    /** The state as preset XML: createStateXml named "Preset". */
    std::unique_ptr<juce::XmlElement> getStateXml() const;
    /** The state after the MOD page's records are copied in, with the "Macros" block last. */
    std::unique_ptr<juce::XmlElement> getCompareSnapshot();
    /** The compare snapshot, with the "DNAModele" block while the DNA engine holds an instrument. */
    std::unique_ptr<juce::XmlElement> getHistorySnapshot();
    /** Switches to a compare snapshot (edit layers back to the first). */
    void applySnapshot (const juce::XmlElement&);
    /** Undo and redo: puts the DNA settings back, then switches to the snapshot unless it equals
        the current state (done at once); the edited layers come back after the switch, then done
        runs. done is not called once the editor is gone. */
    void applyHistorySnapshot (const juce::XmlElement&, std::function<void()> done);
    /** The smooth switch the loaders call (the processor's applyStateXmlSmooth when empty). */
    std::function<void (const juce::XmlElement&, std::function<void()>)> smoothApplier;

    /** The component inspector (Ctrl+I), null until first asked for and after its close button. */
    InspecteurComposants* getInspector() const noexcept { return inspector.get(); }
    /** What Ctrl+I does: builds the inspector once, shows it and switches inspection on. */
    void showInspector();

    /** Moves tab n (normally currentTab) into its own window; ignored for an index outside 0..11
        or a tab already detached. */
    void detachTab (int n);
    /** Moves a detached tab back into the main window and makes it the current tab. */
    void reattachTab (int n);
    /** Opens or closes the routing window after matrixButton's toggle state. */
    void openMatrixWindow();
    /** Opens or closes the INFO window after infoButton's toggle state. */
    void toggleInfoWindow();
    bool isTabDetached (int n) const noexcept { return n >= 0 && n < 12 && tabDetached[(size_t) n]; }
    /** The window of a detached tab, the INFO window, the routing window (null when closed). */
    DetachedTabWindow* getDetachedWindow (int n) const noexcept { return n >= 0 && n < 12 ? detachedWindows[(size_t) n].get() : nullptr; }
    DetachedTabWindow* getInfoWindow() const noexcept { return infoWindow.get(); }
    DetachedTabWindow* getMatrixWindow() const noexcept { return matrixWindow.get(); }
    /** Lines "window: <title> <w>x<h>" for every open side window. */
    juce::StringArray sideWindowLines() const;
    /** The layer menu and operations (copy, paste, reset, export, import). */
    LayerMenu& getLayerMenu() noexcept { return *layerMenu; }

    // Synth presets, the layer library and the global modulation block (EditorSynthPresets.cpp).
    /** Copies the MOD page's four envelope and four LFO working copies into the processor. */
    void pushModulationToProcessor();
    /** Copies the processor's four LFOs back into the MOD page's working copies and re-shows
        the LFO pages (after a change made elsewhere, e.g. the routing page). */
    void reloadLfoCopies();
    /** Saves the edited synth layer, its chain and the global modulation as the synth preset
        `name` (file: the legal form of the name + ".xml" in the synth presets folder, through a
        temporary file). `engineName` of the layer takes the name only once the file is written;
        a failure is told through Dialogs and changes no name. Returns the file written (empty
        File on failure). */
    juce::File saveSynthPreset (const juce::String& name);
    /** Loads a synth preset file into the edited synth layer: its voices stop at the top of the
        layer's next block (an audio-thread request), then parameters, chain and, when the file
        has them, the modulation records are read; `engineName` takes the file's name and the
        pages are re-read. Returns what the reader said. */
    juce::Result loadSynthPreset (const juce::File& file);
    /** The synth preset bar's explorer renamed (or, with an empty name, deleted) the current
        preset file: the edited synth layer's `engineName` follows. */
    void synthPresetRenamed (const juce::String& name);
    /** Saves the edited layer pair as a bundle `name` in the layer library folder; the status
        line reads "Layer saved: NAME" or "Layer save failed: NAME". */
    bool saveLibraryLayer (const juce::String& name);
    /** Imports a bundle into the edited layer pair; "Layer loaded: NAME" or "Layer load failed: NAME". */
    bool loadLibraryLayer (const juce::File& bundle);
    /** The layer library folder setting changed: the layer bar lists the new folder (created
        when missing) with nothing chosen. */
    void layerLibraryFolderChanged();
    /** The SAMPLER tab's layer library bar. */
    SamplerLayerPresetBar& getLayerPresetBar() noexcept { return layerPresetBar; }
    /** Adds the global modulation block (after the MOD page's push) to a physical preset being written. */
    void addPhysicalPresetExtra (juce::XmlElement& root);
    /** Reads the global modulation block of a loaded physical preset and re-reads the pages. */
    void readPhysicalPresetExtra (const juce::XmlElement& root);

    // The PHYSICAL tab's layer strip (EditorPhysicalStrip.cpp).
    /** Makes physical layer n (clamped to 0..3) the edited one and shows its model. */
    void editPhysicalLayer (int n);
    /** Gives the edited physical layer model m (-1 none, 0..6): nothing when it already plays it;
        when another layer plays m with its engine on, editing moves there; with that engine off
        the two layers exchange models and the edited layer's old model is switched off. */
    void setPhysicalLayerModel (int m);
    /** Whether the engine of physical layer n's model (n clamped to 0..3) is on; false for a
        layer without a model. */
    bool isPhysicalLayerOn (int n) const;
    // ---- Presets: save, export, new preset and reset (ui/editor/EditorPresetSave.cpp) ----
    /** The whole-instrument presets folder the saves write to. */
    static juce::File presetsFolder();
    /** The file a preset typed as `name` is saved to in `folder`: the name made a legal file
        name, then the library's naming rule; an empty File when nothing legal remains. */
    static juce::File presetFileFor (const juce::File& folder, const juce::String& name);
    /** Saves the instrument with its macros as NAME.xml in the presets folder (keeping the demo
        takes of the file it replaces) and its sidecar (fav, tags, comment and designer from the
        arguments, the rest kept). A failed write shows "Save failed: NAME", writes no sidecar
        and keeps the current preset. Returns whether the preset was written. */
    bool savePreset (const juce::String& name, bool fav, const juce::String& tags, const juce::String& comment,
                     const juce::String& designer);
    /** Writes NAME_Samples (every sampler layer's samples as WAV), NAME.xml pointing at them (no
        SoundFont, no macros) and a default sidecar into `folder`; the running instrument keeps
        its own sample files. An empty name does nothing. Returns whether NAME.xml was written. */
    bool exportPresetWithSamples (const juce::String& name, const juce::File& folder);
    /** Writes the live instrument with its macros as a pack to outFile, then tells the user. An
        empty name does nothing. */
    bool exportPresetPack (const juce::String& name, const juce::File& outFile);
    /** No current preset, the whole instrument reset at once, no artwork on the macro face. */
    void newPreset();
    /** The RESET button: asks through the Dialogs seam, then resets the whole instrument (the
        current preset and the artwork stay). */
    void confirmResetAll();

    // ---- Preset lists and the macro face (ui/editor/EditorPresetLists.cpp) ----
    /** The preset the lists, the heart and the takes work on (the processor's current preset). */
    juce::File currentPresetFile() const;
    /** Re-points and refreshes both bank panels at the edited sampler layer and selects its
        current SoundFont preset in the side panel's list. */
    void refreshPresetList();
    /** The macro face's artwork, caption, first tag and heart from a preset file and its sidecar. */
    void updateMacroBackgroundForPreset (const juce::File& presetFile);
    /** The heart: toggles the current preset's favourite in its sidecar; nothing without one. */
    void toggleFavourite();
    /** A preset file was renamed: the current preset follows when it was that file. */
    void onPresetRenamed (const juce::File& oldFile, const juce::File& newFile);
    /** What the macro face shows of the current preset. */
    struct MacroFace
    {
        juce::Image artwork;
        juce::String caption, firstTag;
        bool favourite = false;
    };
    const MacroFace& getMacroFace() const noexcept { return macroFace; }
    /** Hands the editor the side panel's bank panel and the full-window one (null: none). */
    void setBankPanels (BankPanelView* side, BankPanelView* overlay) noexcept { bankPanelView = side; overlayView = overlay; }
    bool isBrowserOverlayShown() const noexcept { return browserOverlayShown; }

    // ---- Demo takes and their previews (ui/editor/EditorTakes.cpp) ----
    /** Writes the song's heard notes as a MIDI take file and tells the user; returns success. */
    bool saveMidiTake (const juce::File& file);
    /** The MIDI file of take `slot` (0..4) of the current preset: its present file, else where a
        new one goes; empty without a current preset. */
    juce::File takeFileFor (int slot);
    /** Take `slot` was written to `midi`: referenced in the current preset, its preview rendered
        again and played; status "Take N : FILE". */
    void onTakeWritten (int slot, const juce::File& midi);
    /** A MIDI file was saved: every take of the current preset using it is rendered again. */
    void onMidiFileSaved (const juce::File& midi);
    /** Plays or stops a take preview through the side bank panel's player. */
    void togglePreview (const juce::File& wav);
    /** Whether that preview is the sound the audition player plays for the side bank panel. */
    bool isPreviewPlaying (const juce::File& wav) const;
    /** Deletes the preview of take `slot` of `preset` and renders it again, played when done. */
    void rerenderPreview (const juce::File& preset, int slot);
    /** The SAMPLER page appended preset `presetIndex` to the edited layer's bank. */
    void onPresetAdded (int presetIndex);
    /** The SAMPLER page replaced the edited layer's bank. */
    void onBankReplaced();
    /** The bank panel's full-screen button: the overlay shown on its SoundFont list. */
    void openFullScreenBrowser();

private:
    friend struct EditorTestAccess;
    /** Fills the preset callbacks of the frame (the RESET button). */
    void construirePresets();
    /** Selects the edited layer's current SoundFont preset in a panel, when the layer has presets. */
    void selectionnerPresetCourant (BankPanelView& panel);
    BankPanelView* bankPanelView = nullptr;
    BankPanelView* overlayView = nullptr;
    bool browserOverlayShown = false;
    MacroFace macroFace;
    void timerCallback() override;
    void majSoloMuteParties();
    void majBandeEnveloppe();
    /** The band header's click: folds or unfolds the envelope band and remembers it. */
    void basculerBande();
    /** The "[ ]" click: lets the open band take the whole SAMPLER area, or gives it back. */
    void basculerMaximisation();
    /** Shows the maximise button and the envelope editor exactly when the open band is on screen. */
    void majVisibiliteBande();
    void construireBoutons();
    /** Builds the two layer bars and binds the pages that follow the edited layer. */
    void construireBarresCouches();
    /** Fills the layer library bar's callbacks (EditorSynthPresets.cpp). */
    void brancherBibliotheques();
    /** Copies the processor's four envelope and four LFO records into the MOD page and re-syncs it. */
    void relireModulation();
    void styleMorlix (juce::TextButton&);

    OndavellProcessor& processor;
    OndavellLookAndFeel ownLookAndFeel;
    juce::Component content;
    juce::Label statusLabel;
    PagePlaceholder presetBar { "PRESET BAR" };
    PagePlaceholder presetsPanel { "PRESETS" };
    SimpleFacePlaceholder macroPanel;
    bool fullView = false;
    juce::TextButton backButton { "BACK" };
    PeakBars masterMeter;
    PagePlaceholder mpeMonitor { "MPE MONITOR" };
    /** The amp envelope of the edited sampler layer, in the folding band of the SAMPLER tab. */
    ADSREditor envelopeEditor;
    PagePlaceholder synthPage { "SYNTH" };
    PagePlaceholder mixerPage { "MIXER" };
    juce::TextButton matrixButton { "MATRIX" };
    PagePlaceholder samplerPage { "SAMPLER" };
    /** The global master chain (FX tab). */
    FxSlotChainEditor masterFxPage;
    /** The edited sampler layer's chain (SAMPLER tab, FX sub-tab). */
    FxSlotChainEditor samplerFxPage;
    PagePlaceholder voiceFxPage { "SYNTH VOICE FX" };
    /** The edited synth layer's chain (SYNTH tab, FX sub-tab). */
    FxSlotChainEditor synthFxPage;
    PagePlaceholder midiPage { "MIDI" };
    PagePlaceholder fractalPage { "FRACTAL" };
    MorlixKeyboard keyboard;
    /** The microtonal panel's place at the bottom of the content (the panel is later work). */
    PagePlaceholder microtonalPanel { "MICROTONAL" };
    juce::TextButton microtonalButton { juce::String (juce::CharPointer_UTF8 ("\xc2\xb5")) };
    bool microtonalShown = false;
    juce::TextButton resetAllButton { "RESET" };
    SamplerLayerPresetBar layerPresetBar;
    PagePlaceholder synthPresetBar { "SYNTH PRESETS" };
    std::unique_ptr<SynthLAF> tabLookAndFeel;
    juce::SharedResourcePointer<SynthLAF> sharedLookAndFeel;
    SynthTabBackdrop synthBackdrop, samplerBackdrop;
    MorlixTopBar topBar;
    std::array<IconTabButton, 12> tabButtonsOwned;
    std::array<juce::TextButton, 4> partSoloButtons, partMuteButtons;
    juce::TextButton infoButton { "INFO" };
    juce::TextButton popOutButton { "POP OUT" };
    juce::TextButton windowSizeButton { "100%" };
    int currentTab = 0;
    std::array<IconTabButton*, 12> tabButtons {};
    ModulationEditor modulationPage;
    PagePlaceholder zonesPage { "ZONES" };
    PagePlaceholder physicalPage { "PHYSICAL" };
    PagePlaceholder dnaPage { "DNA" };
    PagePlaceholder fmPage { "FM" };
    ArpeggiatorEditor arpPage;
    std::array<juce::TextButton, 2> synthSubTabButtons { juce::TextButton { "SYNTH" }, juce::TextButton { "FX" } };
    int synthSubTab = 0;
    std::array<juce::TextButton, 2> samplerSubTabButtons { juce::TextButton { "SAMPLER" }, juce::TextButton { "FX" } };
    int samplerSubTab = 0;
    LayerBars layerBars { processor };
    juce::TextButton bandHeaderButton { "AMP ENVELOPE" }, bandMaximiseButton { "[ ]" };
    bool bandOpen = true, bandMaximised = false;
    int lastSeenStateCounter = 0;
    bool mpeFolded = false;
    int refreshCount = 0;
    juce::TooltipWindow tooltips { this, 600 };
    /** Pinned MPE boxes float here, over the whole design area (clicks pass through it). */
    MpeBoxLayer mpeBoxLayer;

    // Side windows (ui/editor/SideWindows.cpp): detached tabs, INFO and the routing window.
    std::array<bool, 12> tabDetached {};
    std::array<std::unique_ptr<DetachedTabWindow>, 12> detachedWindows;
    CallbackViewHost samplerTabHost, synthTabHost;
    std::unique_ptr<DetachedTabWindow> infoWindow;
    bool matrixWindowOpen = false;
    std::unique_ptr<DetachedTabWindow> matrixWindow;
    PagePlaceholder routingPage { "ROUTING MATRIX" };
    void construireFenetres();
    /** Moves the SAMPLER (0) or SYNTH (1) tab's components into `target`, each made visible. */
    void deplacerOnglet (int tab, juce::Component& target);
    void closeMatrixWindow();
    std::unique_ptr<LayerMenu> layerMenu;

    // Presets, drops and keys (EditorPresetLoad.cpp, EditorKeysDrops.cpp).
    /** Steps 2-4 of every switch: edit layers back to the first, macros, then the smooth apply. */
    void basculerVers (const juce::XmlElement& tree, std::function<void()> completion);
    /** The completion shared by the loaders: pages, macro mappings, status. */
    void apresChargement (const juce::String& status);
    void chargerPreset (const juce::File&, const juce::String& statusPrefix);
    void chargerSoundFontDepose (const juce::File&);
    std::unique_ptr<InspecteurComposants> inspector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OndavellEditor)
};
