#pragma once
#include "core/events/PollTicker.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include "ui/editor/BankPanels.h"
#include "ui/editor/CanvasScroll.h"
#include "ui/editor/ExplorerLinks.h"
#include "ui/editor/FileDrops.h"
#include "ui/editor/FrameKeys.h"
#include "ui/editor/FrameLayout.h"
#include "ui/editor/FrameLooks.h"
#include "ui/editor/FrameMeters.h"
#include "ui/editor/LayerChains.h"
#include "ui/editor/MacroFace.h"
#include "ui/editor/PageOpener.h"
#include "ui/editor/PresetBarLinks.h"
#include "ui/editor/ServiceHooks.h"
#include "ui/editor/SideWindowManager.h"
#include "ui/editor/StatusLine.h"
#include "ui/editor/TuningStrip.h"
#include "ui/kit/FrameComponents.h"
#include "ui/editor/LayerMenu.h"
#include "ui/editor/MorlixKeyboard.h"
#include "ui/editor/PageTable.h"
#include "ui/editor/FrameButtons.h"
#include "ui/editor/PartSoloMute.h"
#include "ui/editor/TabStrip.h"
#include "ui/modulation/MpeControlBox.h"
#include "ui/kit/DialogAsks.h"
#include "instrument/InstrumentService.h"
#include <array>
#include <functional>
#include <memory>

class MacroPanel;
class ModMatrixEditor;
class NavigateurHote;
class OndavellProcessor;
class PanneauPresets;
class PresetBar;
class SamplerPage;
class SynthPage;

/** The full editor of the instrument: one window of design size 1200 x 880 with two faces (the
    simple view and the full view of a tab per page). The tabs are the rows of the page table
    (ui/editor/PageTable): the frame builds each row's page and tab button, and shows, lays out,
    detaches and refreshes the pages through the page contract. It learns of whole-state changes
    by polling the processor's state-change counter every 200 ms (in the poll ticker).
    Thread: message. */
class OndavellEditor : public juce::AudioProcessorEditor,
                       public juce::FileDragAndDropTarget,
                       public juce::MidiKeyboardState::Listener,
                       private PollTicker::Client
{
public:
    explicit OndavellEditor (OndavellProcessor&);
    ~OndavellEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    /** A style change (or a new look): the frame's own colours are set again. */
    void lookAndFeelChanged() override;
    /** The wheel scrolls the canvas of the view shown (full or simple) while the window is too
        small to show it whole. */
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    /** Files dropped on the window (ui/editor/FileDrops). */
    bool isInterestedInFileDrag (const juce::StringArray& files) override { return FileDrops::isInterestedInFileDrag (files); }
    void filesDropped (const juce::StringArray& files, int, int) override { fileDrops.filesDropped (files, getSamplerPage()); }
    /** The frame's shortcuts, on the page shown; true when used. */
    bool keyPressed (const juce::KeyPress& key) override { return keys.keyPressed (key, getPage (currentTab)); }
    void handleNoteOn (juce::MidiKeyboardState*, int, int, float) override {}
    void handleNoteOff (juce::MidiKeyboardState*, int, int, float) override {}

    /** Shows tab n (0-11, index order SAMPLER, SYNTH, MIXER, FX, MIDI, FRACTAL, MOD, ARP, ZONES,
        PHYSICAL, DNA, FM). */
    void switchTab (int n);

    /** The SAMPLER and SYNTH pages: the first two rows of the page table. */
    SamplerPage& getSamplerPage() const;
    SynthPage& getSynthPage() const;
    /** The chain editors the SAMPLER and SYNTH pages show on their FX sub-tab, and
        the modulation matrix of the SAMPLER page's band: other pages' components the frame holds
        and hands to them. */
    LayerChains& getLayerChains() noexcept { return layerChains; }
    ModMatrixEditor& getModMatrixPage() noexcept { return *modMatrixPage; }

    /** Switches between the simple view and the full view (the BACK and EXPERT action). */
    void toggleView();
    /** Every page of the table re-reads the processor's state; then missing files are reported
        and the state-change counter is recorded as seen. */
    void refreshAllFromState (bool updateSynthPresetName);

    /** Shows the pages by name. */
    PageOpener& getPageOpener() noexcept { return pageOpener; }
    /** The meters, the MPE monitor and the CPU profile. */
    FrameMeters& getMeters() noexcept { return meters; }

    int getCurrentTab() const noexcept { return currentTab; }
    /** The page of tab n, in the page table's order. */
    Page& getPage (int n) const { return *pages[(size_t) n]; }
    bool isFullView() const noexcept { return fullView; }
    /** The status line at the right of the tab row. */
    const StatusLine& getStatusLine() const noexcept { return statusLine; }
    int getRefreshCount() const noexcept { return refreshCount; }
    /** Period of the state poll. */
    static constexpr int pollMs = 200;
    /** Runs one poll now (what the 200 ms poll does). */
    void pollNow() { frameTick(); }

    std::function<void()> onBack;

    /** The whole-instrument service the editor's preset bars, lists and takes work through; its
        status lines show in the status line and its questions go through the Dialogs seam. */
    InstrumentService& getService() noexcept { return service; }

    /** The key shortcuts and the component inspector (Ctrl+I). */
    FrameKeys& getKeys() noexcept { return keys; }

    /** Moves tab n (normally currentTab) into its own window; ignored for an index outside the
        table, a tab already detached or a page that cannot be detached. */
    void detachTab (int n);
    /** Moves a detached tab back into the main window and makes it the current tab. */
    void reattachTab (int n);
    /** The floating windows: detached tabs, INFO and the routing window (MATRIX). */
    SideWindowManager& getSideWindows() noexcept { return sideWindows; }
    const SideWindowManager& getSideWindows() const noexcept { return sideWindows; }
    /** Both sound explorers working through the preset bar. */
    ExplorerLinks& getExplorerLinks() noexcept { return explorerLinks; }
    /** BACK, RESET, POP OUT, the window size, MATRIX, "µ" and INFO. */
    FrameButtons& getFrameButtons() noexcept { return frameButtons; }
    /** The whole-instrument preset bar. */
    PresetBar& getPresetBar() noexcept { return *presetBar; }
    /** The layer menu and operations (copy, paste, reset, export, import). */
    LayerMenu& getLayerMenu() noexcept { return *layerMenu; }
    /** The full-size sound explorer over the editor, and the SAMPLER tab's side panel with the
        compact one. */
    NavigateurHote& getSoundBrowserHost() noexcept { return *soundBrowserHost; }
    PanneauPresets& getPresetsPanel() noexcept { return *presetsPanel; }

    /** The preset bar's and the service's links to the macro face, the bank panels and the
        explorers. */
    PresetBarLinks& getPresetBarLinks() noexcept { return presetBarLinks; }
    /** What the macro face shows of the current preset. */
    const MacroFace& getMacroFace() const noexcept { return macroFace; }
    /** The compact and the full-window bank panels, their lists and the take previews. */
    BankPanels& getBankPanels() noexcept { return bankPanels; }

private:
    MacroFace macroFace;
    /** The 200 ms poll; true when it re-read a changed state. */
    bool frameTick() override;
    void buildButtons();
    /** Sets the frame's own colours from the current style's palette. */
    void restyle();
    bool frameBuilt = false;

    OndavellProcessor& processor;
    DialogAsks dialogAsks;
    InstrumentService service { processor };
    BankPanels bankPanels { processor, service };
    FrameLooks looks;
    juce::Component content;
    StatusLine statusLine;
    /** The whole-instrument preset bar at the top of every full-editor page. */
    std::unique_ptr<PresetBar> presetBar;
    /** The folding side panel of the SAMPLER tab: the compact sound explorer. */
    std::unique_ptr<PanneauPresets> presetsPanel;
    std::unique_ptr<MacroPanel> macroPanel;
    bool fullView = false;
    FrameMeters meters;
    /** The edited layers' chains (SAMPLER and SYNTH pages, FX sub-tab). */
    LayerChains layerChains { processor, pages, currentTab };
    MorlixKeyboard keyboard;
    TuningStrip tuningStrip;
    /** The scales of the simple view and the canvas, and their scroll bars (shown while the
        window is too small for them at their minimum scale). */
    CanvasScroll canvasScroll;
    /** Shows the simple or the full view, whichever is chosen, unless the explorer covers them. */
    void followExplorerCover();
    MorlixTopBar topBar;
    /** The tab row's part solo and mute pairs. */
    PartSoloMute partSoloMute { processor };
    /** BACK, RESET, POP OUT, the window size, MATRIX, "µ" and INFO. */
    FrameButtons frameButtons;
    int currentTab = 0;
    /** The tab row's buttons and the pages of the page table, in its order. */
    TabStrip tabStrip;
    std::vector<std::unique_ptr<Page>> pages;
    /** The modulation matrix the SAMPLER page's band shows. */
    std::unique_ptr<ModMatrixEditor> modMatrixPage;
    int lastSeenStateCounter = 0;
    int refreshCount = 0;
    /** Pinned MPE boxes float here, over the whole design area (clicks pass through it). */
    MpeBoxLayer mpeBoxLayer;
    /** The full-size sound explorer over everything, hidden until opened. */
    std::unique_ptr<NavigateurHote> soundBrowserHost;
    /** Both sound explorers working through the preset bar. */
    ExplorerLinks explorerLinks { *presetBar, *presetsPanel, *soundBrowserHost };
    PageOpener pageOpener { *this };
    /** The preset bar working through the service. */
    PresetBarLinks presetBarLinks { { processor, service, *presetBar, *macroPanel, macroFace, bankPanels, explorerLinks, statusLine } };

    /** The floating windows; their buttons and the layer menu are wired in buildSideWindows. */
    SideWindowManager sideWindows { processor, looks.getOwn(), pageRows().size() };
    void buildSideWindows();
    std::unique_ptr<LayerMenu> layerMenu;

    ServiceHooks serviceHooks { { service, dialogAsks, statusLine, bankPanels, presetBarLinks, macroFace, *macroPanel } };
    FileDrops fileDrops { { processor, service, statusLine, bankPanels } };
    FrameKeys keys { { *this, *soundBrowserHost, bankPanels, *presetBar, *presetsPanel } };

    /** The geometry around the pages. */
    FrameLayout layout { { canvasScroll, mpeBoxLayer, bankPanels, *soundBrowserHost, topBar, frameButtons, meters, *presetBar,
                           tabStrip, partSoloMute, statusLine, tuningStrip, keyboard } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OndavellEditor)
};
