#pragma once
#include "library/BankRows.h"
#include "ui/bank/HeroMacros.h"
#include "ui/bank/MyPresetListReader.h"
#include "ui/bank/PresetListModel.h"
#include "library/MyPresetList.h"
#include "library/PresetMetaStore.h"
#include "ui/bank/PresetEditPopup.h"
#include "ui/bank/DemoTakeStrip.h"
#include "ui/kit/BankPanelView.h"
#include "ui/kit/TagChipFlow.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>

class SamplerEngine;
class CloudWebBrowser;

/** The bank and preset panel of a sampler layer: the SoundFont page (the bank's presets with a
    search, filter chips, sorts, ratings and favourites kept in the bank's metadata store) and the
    My presets page (the user's presets folder, rated filter, stars and hearts in the sidecars, a
    hero card with the four macro knobs in the full-window form).

    The editor builds two: the compact one on the SoundFont list (`topRowHidden`) and the full
    window one fixed to My presets (`sf2TabHidden`, `fullScreenForm`). It calls its owner back only
    through the function members below; an unset one is never called.

    The selection of the SoundFont list is the selected preset's key (name|bank|program) with its
    bank file, found again after every rebuild of the rows: after a search the stars and the heart
    act on that preset or, when it left the view, on none.

    Thread: message. */
class PresetBrowserPanel : public juce::Component,
                           public BankPanelView,
                           private juce::Timer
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
    void renderSlotPreviewAsync (const juce::File& preset, int slot, bool playWhenDone) override;
    void togglePreviewPlay (const juce::File& wav) override;
    const void* previewSource() const override;
    juce::File previewFile() const override { return takePlayer.getFile(); }

    // ---- SoundFont page ----
    /** Rebuilds the rows from the search text, the chip and the sort, then finds the selected
        preset's row again by its key. */
    void rebuildFilter();
    /** "All", "★ Fav", then the known tags; keeps the chip that was on when it still exists. */
    void rebuildFilterChips();
    /** The stars and the heart show the selected preset's rating and favourite. */
    void syncDetailControls();
    /** A click on row `row` at x (as the list reports it). */
    void clickRow (int row, int x);
    /** Star n (1..5) of the selected preset: n, or 0 when it had n. */
    void rateSelected (int stars);
    /** Toggles the selected preset's favourite. */
    void toggleSelectedFavourite();
    /** The PREVIEW button: the note of the layer's first zone (middle of its key range, 21..108,
        60 without zones), released 1200 ms after the last click. */
    void audition();
    /** "EDIT INFO": the form on the selected preset (nothing without one). */
    void openEditPopup();
    /** Puts `text` in the search box and rebuilds the rows at once (as typing it does). */
    void setSearchText (const juce::String& text);
    /** The sort button: the next sort mode. */
    void nextSort();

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

    int getSelectedRow() const noexcept { return selectedRow; }
    const std::vector<int>& getRowTable() const noexcept { return rowTable; }
    const PresetMetaStore& getMetaStore() const noexcept { return metaStore; }
    int getSortMode() const noexcept { return sortMode; }
    int getPreviewNote() const noexcept { return previewNote; }
    bool isMyPresetsShown() const noexcept { return myPresetsShown; }
    juce::String chipOn() const;
    /** Switches chip `text` on (as a click). */
    bool chooseChip (const juce::String& text);

    // ---- My presets page ----
    MyPresetList& getMyPresets() noexcept { return myPresets; }
    /** From this many listed presets on, the list is read again off the message thread, the
        page showing "Reading…" meanwhile. */
    int largeListSize = 400;
    /** True while a large list is being read. */
    bool isReadingList() const noexcept { return listReader.isReading(); }
    int getSelectedUserPreset() const noexcept { return selectedUser; }
    void setRatedOnly (bool rated);
    /** A click on user preset row `row` at x in a list `width` wide: stars, heart or choose. */
    void clickUserRow (int row, int x, int width);

    /** Selects user preset `index` (-1: none) and fills the detail from its sidecar; the detail
        closes unless `keepDetailOpen`. */
    void syncMyDetail (int index, bool keepDetailOpen);
    /** The hero card's "Edit" / "Close Edit". */
    void setDetailOpen (bool open);
    bool isDetailOpen() const noexcept { return detailOpen; }
    /** "Rename": asks for the new name. */
    void renameMyPreset();
    /** The rename itself (legal file name, companions follow); a refused name is reported. */
    bool renameSelectedTo (const juce::String& typed);
    /** "Delete": asks, then moves the preset, its sidecar and previews to the Trash. */
    void deleteMyPreset();
    bool trashSelected();
    /** The detail's "Save": the sidecar from the editors, and the macros into the preset file when
        it is the one the preset bar has loaded. */
    void saveMyDetail();
    /** A detail star k (1..5) and the detail heart. */
    void rateMyPreset (int stars);
    void toggleMyFavourite();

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

    juce::TextEditor searchBox;
    juce::TextButton clearSearchButton { "x" }, sortButton { "A-Z" };
    juce::Viewport chipViewport;
    TagChipFlow chipFlow;
    juce::ListBox presetList { "presetList" };
    juce::TextButton previewButton, favouriteButton, editInfoButton { "EDIT INFO" };
    PresetEditPopup editPopup;
    std::array<juce::TextButton, 5> starButtons;
    juce::TextButton sf2Tab { "SF2 PATCHES" }, myPresetsTab { "MY PRESETS" };
    juce::TextButton exploreButton { "Explore" }, closeButton, ratedButton;
    juce::TextButton cloudTab { "CLOUD" }, cloudButton { "Cloud" }, playButton;
    juce::ListBox myList { "myList" };
    /** The hero card's four macro knobs and their captions. */
    HeroMacros heroMacros { *this, [this] { return heroShown(); } };

    /** The hero card's three-dot menu button ("Preset options"). */
    struct KebabButton : juce::Button
    {
        KebabButton() : juce::Button ("kebabButton") {}
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    } kebabButton;
    juce::Label userNameLabel;
    juce::TextButton renameButton { "Rename" }, deleteButton { "Delete" }, userSaveButton { "Save" }, userFavouriteButton;
    std::array<juce::TextButton, 5> userStarButtons;
    std::array<juce::Label, 4> fieldLabels;
    juce::TextEditor descriptionEditor, tagsEditor, designerEditor, notesEditor;

private:
    /** The two lists' rows (it reads the pages' rows and selections). */
    friend class PresetListModel;
    PresetListModel listModel { *this };
    void timerCallback() override;

    juce::String bankPath() const;
    const std::vector<SF2Preset>* presets() const;
    /** The selected preset's index in the engine's list, or -1. */
    int selectedPreset() const;
    void editSelected (const std::function<void (PresetMeta&)>& edit);
    void setSf2ControlsVisible (bool visible);
    void setMyControlsVisible (bool visible);
    void buildDetail();
    /** The palette's colours on every control (at the build and at each style change). */
    void applyColours();
    void colourDetail();
    void lookAndFeelChanged() override;
    /** The selected user preset, else the preset bar's when it is listed; -1 when none. */
    int ensurePresetRowSelected();
    DemoTakeStrip::Host takesHost();
    /** Reads the selected user preset's sidecar, edits and writes it; false without a selection. */
    bool editMyPreset (const std::function<void (PluginPresetMeta&)>& edit);
    void layoutDetail (juce::Rectangle<int> area);
    void setDetailVisible (bool visible);
    bool heroShown() const noexcept { return fullScreenForm && myPresetsShown; }
    juce::Rectangle<int> heroContent() const;

    SamplerEngine* engine = nullptr;
    juce::String lastBankFile;
    PresetMetaStore metaStore;
    std::vector<int> rowTable;
    BankRows::Selection selection;
    int selectedRow = -1;
    int previewNote = 60;
    int sortMode = 0;
    bool myPresetsShown = false;
    bool cloudShown = false;
    bool tabsHidden = false;
    std::unique_ptr<CloudWebBrowser> cloudView;
    /** Lists the folder and reads the sidecars on a worker; the newest read alone is taken. */
    void readListInBackground (const juce::File& folder);
    void takeList (MyPresetList&& list, const juce::File& kept);
    bool ratedOnly = false;
    MyPresetList myPresets;
    int selectedUser = -1;
    bool detailOpen = false;
    juce::Image heroArtwork;
    juce::Rectangle<int> myListHeaderArea, heroMacroCaptionArea;

    /** The reads of large lists (its worker waited for when the panel goes). */
    MyPresetListReader listReader;

    JUCE_DECLARE_NON_COPYABLE (PresetBrowserPanel)
};
