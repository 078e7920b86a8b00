#pragma once
#include "library/BankRows.h"
#include "library/PresetMetaStore.h"
#include "ui/bank/PresetEditPopup.h"
#include "ui/kit/TagChipFlow.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>
#include <vector>

class SamplerEngine;

/** The SoundFont page of the bank panel: the bank's presets with a search, filter chips and
    sorts, the selected preset's stars and heart kept in the bank's metadata store, PREVIEW, and
    the "EDIT INFO" form.

    The selection is the selected preset's key (name|bank|program) with its bank file, found again
    after every rebuild of the rows: after a search the stars and the heart act on that preset or,
    when it left the view, on none. The controls are children of the panel, which places the page
    and calls the owner's functions it was given; an unset one is never called. Thread: message. */
class SoundFontPage : private juce::Timer
{
public:
    /** What the page asks of the panel that owns it. */
    struct Host
    {
        /** A row was clicked outside its heart zone: the engine's preset index. */
        const std::function<void (int)>& presetChosen;
        /** PREVIEW's note on and off. */
        const std::function<void (int, bool)>& auditionNote;
        /** After the rows or the selection changed (the panel's tree properties follow). */
        std::function<void()> changed;
    };

    SoundFontPage (juce::Component& panel, Host host);
    ~SoundFontPage() override;

    /** Makes the page's controls on `rows` and adds them to the panel. */
    void build (juce::ListBoxModel& rows);
    /** Adds the "EDIT INFO" form to the panel, hidden (above every other control). */
    void buildEditPopup();
    /** The palette's colours on every control. */
    void applyColours();
    void setVisible (bool visible);
    /** The search row, the chips, the list and the detail strip's controls in `area`. */
    void layout (juce::Rectangle<int> area);
    /** The detail strip of the selected preset at the bottom of `bounds`. */
    void paintDetail (juce::Graphics&, juce::Rectangle<int> bounds) const;

    /** The first engine, at the panel's construction: the chips, then the rows of `layer`'s bank. */
    void start (SamplerEngine* layer);
    /** Points the page at `layer`: its bank's metadata, the filters cleared when the bank is
        another one, the rows rebuilt. */
    void setEngine (SamplerEngine* layer);
    /** The metadata read again, the chips and the rows rebuilt (the filters cleared when the
        bank is another one). */
    void refresh();
    /** The metadata read again and the rows rebuilt. */
    void reload();
    /** Filter chips back to "All", search text emptied. */
    void clearFilters();
    /** Selects the first row whose preset index is `presetIndex`; the row or -1. */
    int selectSf2Preset (int presetIndex);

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
    juce::String chipOn() const;
    /** Switches chip `text` on (as a click). */
    bool chooseChip (const juce::String& text);

    /** The shown names of the rows and the selected row's name. */
    void listRows (juce::StringArray& rows, juce::String& selected) const;
    /** Paints row `row` of the list. */
    void paintRow (juce::Graphics&, int row, int width, int height) const;

    SamplerEngine* getEngine() const noexcept { return engine; }
    int getSelectedRow() const noexcept { return selectedRow; }
    const std::vector<int>& getRowTable() const noexcept { return rowTable; }
    const PresetMetaStore& getMetaStore() const noexcept { return metaStore; }
    int getSortMode() const noexcept { return sortMode; }
    int getPreviewNote() const noexcept { return previewNote; }

    juce::TextEditor searchBox;
    juce::TextButton clearSearchButton { "x" }, sortButton { "A-Z" };
    juce::Viewport chipViewport;
    TagChipFlow chipFlow;
    juce::ListBox presetList { "presetList" };
    juce::TextButton previewButton, favouriteButton, editInfoButton { "EDIT INFO" };
    std::array<juce::TextButton, 5> starButtons;
    PresetEditPopup editPopup;

    /** The detail strip's height under the list. */
    static constexpr int detailStrip = 140;

private:
    void timerCallback() override;
    juce::String bankPath() const;
    /** The selected preset's index in the engine's list, or -1. */
    int selectedPreset() const;
    void editSelected (const std::function<void (PresetMeta&)>& edit);
    void changed();

    juce::Component& panel;
    Host host;
    SamplerEngine* engine = nullptr;
    juce::String lastBankFile;
    PresetMetaStore metaStore;
    std::vector<int> rowTable;
    BankRows::Selection selection;
    int selectedRow = -1;
    int previewNote = 60;
    int sortMode = 0;

    JUCE_DECLARE_NON_COPYABLE (SoundFontPage)
};
