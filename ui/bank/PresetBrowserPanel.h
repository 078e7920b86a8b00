#pragma once
#include "ui/bank/HeroMacros.h"
#include "ui/bank/MyPresetsPage.h"
#include "ui/bank/PresetListModel.h"
#include "ui/bank/DemoTakeStrip.h"
#include "ui/bank/SoundFontPage.h"
#include "ui/kit/BankPanelView.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

class SamplerEngine;
class CloudWebBrowser;

/** The bank and preset panel of a sampler layer: the tab row, the SoundFont page (`sf2Page`), the
    My presets page (`myPresetsPage`), the cloud page, and in the full-window form the side column
    and the hero card (the selected user preset, its three-dot menu and the four macro knobs). The
    pages' controls are the panel's children; the panel places them and shows one page at a time.

    The editor builds two: the compact one on the SoundFont list (`topRowHidden`) and the full
    window one fixed to My presets (`sf2TabHidden`, `fullScreenForm`). It calls its owner back only
    through the function members below; an unset one is never called.

    Thread: message. */
class PresetBrowserPanel : public juce::Component,
                           public BankPanelView,
                           private juce::ChangeListener
{
public:
    explicit PresetBrowserPanel (SamplerEngine* engine);
    ~PresetBrowserPanel() override;

    // ---- Owner callbacks ----
    /** A SoundFont row was clicked outside its heart zone: the engine's preset index. */
    std::function<void (int)> onPresetChosen;
    /** "PREVIEW": the note on, then off 1200 ms after the last click. */
    std::function<void (int, bool)> onAuditionNote;
    /** A user preset row was clicked outside its star and heart zones. */
    std::function<void (const juce::File&)> onUserPresetChosen;
    /** The full-window panel's close button. */
    std::function<void()> onCloseFullScreen;
    /** Writes the MIDI page's content into a take file; true when written. */
    std::function<bool (const juce::File&)> saveMidiTake;
    /** The preset the preset bar has loaded (its Save also writes the macros into that file). */
    std::function<juce::File()> getSelectedPresetFile;

    // ---- Form, set once by the owner after construction ----
    bool sf2TabHidden = false, topRowHidden = false, fullScreenForm = false, renameOnDoubleClick = true;
    /** Hides the tab row's buttons (the compact form shows only the SoundFont list). */
    void hideTabs();

    // ---- BankPanelView ----
    void setEngine (SamplerEngine* layer) override;
    void refresh() override;
    void refreshMyPresets() override;
    void showMyPresets (bool myPresets) override;
    void clearFilters() override;
    int selectSf2Preset (int presetIndex) override;
    int selectLoadedPreset() override;
    void renderSlotPreviewAsync (const juce::File& preset, int slot, bool playWhenDone) override;
    void togglePreviewPlay (const juce::File& wav) override;
    const void* previewSource() const override;
    juce::File previewFile() const override { return takePlayer.getFile(); }

    // ---- SoundFont page ----
    /** Its controls, rows, selection and metadata store. */
    SoundFontPage sf2Page { *this, { onPresetChosen, onAuditionNote, [this] { updateProperties(); } } };

    // ---- Cloud page ----
    /** True when a catalogue site root is set: only then are the CLOUD tab and the "Cloud"
        entry shown and does `showCloud` open the page. */
    static bool cloudAvailable();
    /** The cloud page: the catalogue site's "/plugin/presets" page in a web view made the first
        time (later times show it again without reloading). Nothing without a site root, nor in
        the form without a top row. */
    void showCloud();
    bool isCloudShown() const noexcept { return cloudShown; }
    CloudWebBrowser* getCloudView() const noexcept { return cloudView.get(); }

    bool isMyPresetsShown() const noexcept { return myPresetsShown; }

    // ---- My presets page ----
    /** Its list, selection, detail form and operations. */
    MyPresetsPage myPresetsPage { *this, takes, { onUserPresetChosen, getSelectedPresetFile,
                                                  [this] { return myPresetsShown; }, [this] { updateProperties(); } } };

    // ---- Demo takes of the selected user preset ----
    /** Plays the take previews, for the take buttons and for the frame's play buttons. */
    TakePreviewPlayer takePlayer;
    /** The take buttons, the attach menu and the preview renders. */
    DemoTakeStrip takes { *this, takePlayer, takesHost() };

    /** The tree-dump properties (`tab`, `query`, `count`, `rows`, `selected`). */
    void updateProperties();

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    juce::TextButton sf2Tab { "SF2 PATCHES" }, myPresetsTab { "MY PRESETS" };
    juce::TextButton exploreButton { "Explore" }, closeButton;
    juce::TextButton cloudTab { "CLOUD" }, cloudButton { "Cloud" }, playButton;
    /** The hero card's four macro knobs and their captions. */
    HeroMacros heroMacros { *this, [this] { return heroShown(); } };

    /** The hero card's three-dot menu button ("Preset options"). */
    struct KebabButton : juce::Button
    {
        KebabButton() : juce::Button ("kebabButton") {}
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    } kebabButton;

private:
    /** A catalogue address kept or cleared: the Cloud tab and button come or go. */
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    /** The two lists' rows (it reads the pages' rows and selections). */
    friend class PresetListModel;
    PresetListModel listModel { *this };

    void setMyControlsVisible (bool visible);
    /** The palette's colours on every control (at the build and at each style change). */
    void applyColours();
    void lookAndFeelChanged() override;
    DemoTakeStrip::Host takesHost();
    bool heroShown() const noexcept { return fullScreenForm && myPresetsShown; }
    juce::Rectangle<int> heroContent() const;

    bool myPresetsShown = false;
    bool cloudShown = false;
    bool tabsHidden = false;
    std::unique_ptr<CloudWebBrowser> cloudView;
    juce::Rectangle<int> heroMacroCaptionArea;

    JUCE_DECLARE_NON_COPYABLE (PresetBrowserPanel)
};
