#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/kit/BankPanelView.h"
#include <functional>
#include <memory>

class OndavellProcessor;
class InstrumentService;
class NavigateurHote;
class PanneauPresets;
class PresetBrowserPanel;
class SamplerPage;
class StatusLine;

/** The frame's two bank panels on the edited sampler layer: the compact one (the SoundFont list
    of the presets side panel) and the full-window one (My presets, over the whole window, hidden
    until asked for). They follow the edited layer, keep its current SoundFont preset selected in
    the side list, and the side one plays and renders the take previews. Tests may hand it panels
    of their own (setBankPanels); every call that needs a panel is skipped while it holds none.
    Thread: message. */
class BankPanels
{
public:
    BankPanels (OndavellProcessor&, InstrumentService&);
    ~BankPanels();

    /** Builds both panels on the edited sampler layer and fills their callbacks; the full-window
        one becomes a hidden child of `window`, which is laid out again whenever it opens. */
    void build (juce::Component& window);
    /** After build: the presets side panel shows the compact panel (its enlarge icon opens the
        full-window one, as do both sound explorers' SoundFont and site links); both panels follow
        the SAMPLER page's edited layer, and the page re-reads its engine after the lists did. */
    void connect (PanneauPresets& sidePanel, NavigateurHote& soundBrowserHost, SamplerPage& samplerPage, StatusLine& status);
    /** The SF2 lists' (and the SAMPLER page's) choice of preset `presetIndex` on the edited
        sampler layer: the per-preset switch with its effect memory, the "Preset: " status text,
        the page's follower, then onPlayingChanged (the bars name the chosen preset). An index
        outside the layer's preset list is ignored. Nothing before connect. */
    void onSf2PresetChosen (int presetIndex);
    /** After the lists were re-read (refreshPresetList): the SAMPLER page re-reads its engine. */
    std::function<void()> onListsRefreshed;
    /** A bank put in a layer (onBankReplaced) or one of its presets chosen became what plays:
        the frame shows it. */
    std::function<void()> onPlayingChanged;

    /** Hands it the side panel's bank panel and the full-window one (null: none). */
    void setBankPanels (BankPanelView* side, BankPanelView* overlay) noexcept { bankPanelView = side; overlayView = overlay; }
    /** The compact bank panel (the SoundFont list) and the full-window one (My presets). */
    PresetBrowserPanel* getBankPanel() noexcept { return bankPanel.get(); }
    PresetBrowserPanel* getBrowserOverlay() noexcept { return browserOverlay.get(); }
    bool isBrowserOverlayShown() const noexcept { return browserOverlayShown; }
    /** Whether it holds the side bank panel, which plays and renders take previews. */
    bool holdsBankPanel() const noexcept { return bankPanelView != nullptr; }

    /** Re-points and refreshes both panels at the edited sampler layer and selects its current
        SoundFont preset in the side panel's list. */
    void refreshPresetList();
    /** Both panels point at sampler layer n (clamped to 0-3). */
    void followLayer (int n);
    /** The side panel selects the edited layer's current SoundFont preset. */
    void selectCurrentPreset();
    /** Both panels re-read their My presets list. */
    void refreshMyPresets();
    /** The side panel renders take `slot` of `preset` and plays it when done. */
    void renderPreview (const juce::File& preset, int slot);
    /** Plays or stops a take preview through the side bank panel's player. */
    void togglePreview (const juce::File& wav);
    /** Whether that preview is the sound the audition player plays for the side bank panel. */
    bool isPreviewPlaying (const juce::File& wav) const;
    /** The SAMPLER page appended preset `presetIndex` to the edited layer's bank. */
    void onPresetAdded (int presetIndex);
    /** A bank was put in sampler layer `layer` (a drop, the SAMPLER page's load, new bank and
        imports): it is what plays now and the layer is switched on (PlayingSound); the status
        line shows "L" + layer + ": " + its bank file's name when it has one; both panels' filters
        are cleared and their lists re-read on the edited layer. */
    void onBankReplaced (int layer);
    /** A preset was loaded: the full-window panel, while shown, selects it on My presets. */
    void selectLoadedPreset();
    /** The bank panel's full-screen button: the overlay shown on its SoundFont list (My presets
        in the full-window form), with the loaded preset selected there when it is listed. */
    void openFullScreenBrowser();
    /** The overlay's close button and Escape: the overlay hidden. */
    void closeFullScreenBrowser();

private:
    /** Selects the edited layer's current SoundFont preset in a panel, when the layer has presets. */
    void selectCurrentPreset (BankPanelView& panel);

    OndavellProcessor& processor;
    InstrumentService& service;
    juce::Component* window = nullptr;
    SamplerPage* samplerPage = nullptr;
    StatusLine* status = nullptr;
    BankPanelView* bankPanelView = nullptr;
    BankPanelView* overlayView = nullptr;
    bool browserOverlayShown = false;
    std::unique_ptr<PresetBrowserPanel> bankPanel, browserOverlay;

    JUCE_DECLARE_NON_COPYABLE (BankPanels)
};
