#pragma once
#include "library/PresetFolderList.h"
#include "ui/style/IconButtons.h"
#include "ui/kit/PresetExplorer.h"
#include "ui/style/SynthLAF.h"
#include <functional>
#include <memory>
#include <vector>

/** The one-row preset bar of an engine page: previous, the current preset's name (a button that
    opens the preset explorer, or the list menu while no explorer is installed), next and save.
    It lists the "*.xml" files of one folder (never "Packs.xml"), keeps the current one, and hands
    a chosen file or a typed name to its owner, which reads and writes the presets; the bar's only
    file operation of its own is the deletion of "Delete current". The synth page uses it with the
    synth presets folder; other engine pages call `configurer`. Thread: message. */
class MoogEnginePresetBar : public juce::Component
{
public:
    /** One model chip of the explorer: its caption and its presets folder. */
    struct Puce
    {
        juce::String label;
        juce::File folder;
    };

    /** Lists the synth presets folder of the settings (created when missing); nothing current. */
    MoogEnginePresetBar();
    ~MoogEnginePresetBar() override;

    /** Sets the model name the name button shows its selector style with, the list's title, the
        name the save box offers, the save button's tooltip, then `setPresetDir(folder)`. */
    void configurer (const juce::File& folder, const juce::String& modelName, const juce::String& title,
                     const juce::String& defaultName, const juce::String& saveTooltip);
    /** Another folder (created when missing): nothing current, "— preset —", re-listed. */
    void setPresetDir (const juce::File&);
    /** Re-lists the folder; the current preset stays as it is. */
    void refresh();
    /** Re-lists, then makes the listed file of that name (ignoring case) current, showing `name`
        as passed; an empty or unlisted name: nothing current, "— preset —". */
    void setCurrentName (const juce::String& name);
    /** Makes listed file `index` current and hands it to onLoad; ignored outside the list. */
    void loadIndex (int index);
    /** The previous and next buttons' actions. */
    void stepPrevious();
    void stepNext();
    /** The save button's action: a name box at the button, then `saveAs`. */
    void openSaveDialog();
    /** A confirmed save under `name`: shown, handed to onSave, re-listed, and the listed file of
        that name (ignoring case) current, else none. */
    void saveAs (const juce::String& name);
    /** The name button's action: the explorer when one is installed, else the list menu. */
    void showPresetList();

    // ---- What an explorer asks of the bar ----
    /** The files the explorer offers: with chips, every chip's folder for "ALL" (selectedChip 0),
        else the selected chip's folder (the bar's own list when it is the bar's folder). */
    juce::Array<juce::File> explorerFiles();
    /** The current file, or an empty File. */
    juce::File explorerCurrent() const;
    /** A file chosen in the explorer: a listed one is loaded by index; with chips, another
        model's preset goes to onLoad and leaves the bar's name as it is. */
    void explorerLoad (const juce::File&);
    /** A preset file moved from `before` to `after` (an empty, missing or folder `after`: it was
        removed). When it was the current one, the new name becomes current ("— preset —" when
        removed) and onNameChanged follows. */
    void explorerRenamed (const juce::File& before, const juce::File& after);
    /** The explorer's "New": nothing current, "— preset —", onNew. */
    void startNew();
    /** The chip that opens selected: the last chip whose folder is the bar's, else the first. */
    int chipForFolder() const;

    void resized() override;

    /** The text the name button shows when nothing is current. */
    static juce::String noPresetText();

    std::function<void (const juce::File&)> onLoad;
    std::function<void (const juce::String&)> onSave;
    std::function<void()> onNew;
    std::function<void (const juce::String&)> onNameChanged;

    /** Makes the component that explores this bar's presets (the sound explorer); while empty the
        name button opens the list menu. With chips it is shown under the chip row. */
    std::function<std::unique_ptr<PresetExplorer> (MoogEnginePresetBar&)> explorerFactory;
    class ExplorePuces;
    /** True when an explorer is installed. */
    bool explorerMode() const { return explorerFactory != nullptr; }

    std::vector<Puce> chips;
    int selectedChip = 0;
    juce::String title { "VA ENGINE PRESETS" };
    juce::String defaultName { "New Engine" };

    PresetFolderList list { "*.xml", "Packs.xml" };
    juce::File& folder = list.folder;
    juce::Array<juce::File>& files = list.files;
    int& currentIndex = list.currentIndex;
    juce::String& currentName = list.currentName;

    SynthChevronButton prevButton { false };
    SynthChevronButton nextButton { true };
    juce::TextButton nameButton;
    SaveIconButton saveButton;

private:
    void showName (const juce::String&);
    void showListMenu();

    std::unique_ptr<SynthLAF> laf;
    juce::Component::SafePointer<juce::CallOutBox> explorerBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MoogEnginePresetBar)
};
