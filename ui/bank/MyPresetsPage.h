#pragma once
#include "library/MyPresetList.h"
#include "ui/bank/MyPresetDetail.h"
#include "ui/bank/MyPresetListReader.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

class DemoTakeStrip;

/** The My presets page of the bank panel: the user's presets folder listed with their sidecars
    (stars, hearts, the rated filter), the selected preset, the detail form on it and its
    operations (Rename, Delete, Save), and the hero card's picture of the selection. Large lists
    are read on a worker. The controls are children of the panel, which places the page; the
    panel's demo take strip follows the selection. Thread: message. */
class MyPresetsPage
{
public:
    /** What the page asks of the panel that owns it. */
    struct Host
    {
        /** A row was clicked outside its star and heart zones. */
        const std::function<void (const juce::File&)>& presetChosen;
        /** The preset the preset bar has loaded. */
        const std::function<juce::File()>& barPreset;
        /** True while the page shows. */
        std::function<bool()> shown;
        /** After the list or the selection changed (the panel's tree properties follow). */
        std::function<void()> changed;
    };

    MyPresetsPage (juce::Component& panel, DemoTakeStrip& takes, Host host);
    ~MyPresetsPage();

    /** Makes the rated button and the list on `rows` and adds them to the panel, hidden. */
    void build (juce::ListBoxModel& rows);
    /** Makes the detail form and adds it to the panel, hidden. */
    void buildDetail();
    void applyColours();
    /** Shows or hides the rated button and the list. */
    void setVisible (bool visible);
    /** The detail form and the take strip. */
    void setDetailVisible (bool visible);
    /** The rated button, the list's header, the list and the open detail in `area`. */
    void layout (juce::Rectangle<int> area);
    /** The list's column header, where `layout` put it. */
    void paintHeader (juce::Graphics&) const;
    /** "Reading…" over the list while a large list is read. */
    void paintReading (juce::Graphics&) const;

    /** Reads the list again, on the worker from `largeListSize` presets on. */
    void refresh();
    /** The shown names of the rows and the selected one's name. */
    void listRows (juce::StringArray& rows, juce::String& selected) const;
    /** Paints row `row` of the list. */
    void paintRow (juce::Graphics&, int row, int width, int height);
    int rowCount() const { return listReader.isReading() ? 0 : myPresets.size(); }

    MyPresetList& getMyPresets() noexcept { return myPresets; }
    /** From this many listed presets on, the list is read again off the message thread, the
        page showing "Reading…" meanwhile. */
    int largeListSize = 400;
    /** True while a large list is being read. */
    bool isReadingList() const noexcept { return listReader.isReading(); }
    int getSelectedUserPreset() const noexcept { return selectedUser; }
    /** The selected preset's file (none: an empty file). */
    juce::File selectedFile() const { return myPresets.file (selectedUser); }
    const juce::Image& getHeroArtwork() const noexcept { return heroArtwork; }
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
    /** The selected user preset, else the preset bar's when it is listed; -1 when none. */
    int ensurePresetRowSelected();

    juce::TextButton ratedButton;
    juce::ListBox myList { "myList" };
    /** The detail form (name, stars, heart, Rename, Delete, Save and the fields). */
    MyPresetDetail detail;

private:
    /** Lists the folder and reads the sidecars on a worker; the newest read alone is taken. */
    void readListInBackground (const juce::File& folder);
    void takeList (MyPresetList&& list, const juce::File& kept);
    /** Reads the selected user preset's sidecar, edits and writes it; false without a selection. */
    bool editMyPreset (const std::function<void (PluginPresetMeta&)>& edit);
    /** The list read again at once after a rename or a delete. */
    void relist();
    void changed();

    juce::Component& panel;
    DemoTakeStrip& takes;
    Host host;
    bool ratedOnly = false;
    MyPresetList myPresets;
    int selectedUser = -1;
    bool detailOpen = false;
    juce::Image heroArtwork;
    juce::Rectangle<int> headerArea;
    /** The reads of large lists (its worker waited for when the page goes). */
    MyPresetListReader listReader;

    JUCE_DECLARE_NON_COPYABLE (MyPresetsPage)
};
