#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "library/PresetFolderList.h"
#include "ui/style/IconButtons.h"
#include "ui/style/SynthLAF.h"
#include <functional>
#include <memory>

/** The layer library bar of the SAMPLER tab: previous, the current bundle's name (a button that
    opens the list), next and save. It lists the `.ovak` files of its folder, remembers the current
    one and hands a chosen file or a typed name to its owner, which reads and writes the bundles;
    it writes nothing itself except the deletion of the current file. Thread: message. */
class SamplerLayerPresetBar : public juce::Component
{
public:
    /** Lists the layer library folder of the settings (created when missing); nothing current. */
    SamplerLayerPresetBar();
    ~SamplerLayerPresetBar() override;

    /** Re-lists `folder` (files matching "*.ovak", sorted by name ignoring case); keeps the
        current index and name. */
    void refresh();
    /** Points the bar at another folder (created when missing): nothing current, "— layer —". */
    void setLibraryFolder (const juce::File& f);
    /** Makes listed file `index` current and hands it to onLoad; an index outside the list is
        ignored. */
    void loadIndex (int index);
    /** The save button's action: a name prompt at the button, then saveAs(name). */
    void openSaveDialog();
    /** Shows `name` as current without loading anything (the owner's own name after a load). */
    void setCurrentName (const juce::String& name);
    /** A confirmed save: shows the name, calls onSave, re-lists and makes the listed bundle of
        that name (ignoring case) current, or none. */
    void saveAs (const juce::String& name);
    /** Makes the listed file `file` current and hands it to onLoad; false (nothing done) when the
        file is not in the list. */
    bool loadFile (const juce::File& file);
    /** The name button's action: the list menu, or a message when the folder has no bundle. */
    void showPresetList();
    void resized() override;

    std::function<void (const juce::File&)> onLoad;
    std::function<void (const juce::String&)> onSave;
    /** When set, the list menu ends with "New", which calls it and shows nothing current. */
    std::function<void()> onNew;
    /** What the bar lists and says, for a bar of another kind of file (set before use). */
    PresetFolderList list { "*.ovak" };
    juce::String& pattern = list.wildcard;
    juce::String emptyText { noLayerText() };
    juce::String menuTitle { "SAMPLER LAYERS" };
    juce::String saveTitle { "Save Layer" };
    juce::String newName { "New Layer" };
    juce::File& folder = list.folder;
    juce::Array<juce::File>& files = list.files;
    int& currentIndex = list.currentIndex;
    juce::String& currentName = list.currentName;

    /** The text the name button shows when nothing is current. */
    static juce::String noLayerText();

private:
    void showName (const juce::String& text);
    void step (int delta);

    std::unique_ptr<SynthLAF> lookAndFeel;

public:
    SynthChevronButton prevButton { false };
    SynthChevronButton nextButton { true };
    juce::TextButton nameButton;
    SaveIconButton saveButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SamplerLayerPresetBar)
};
