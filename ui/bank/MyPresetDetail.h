#pragma once
#include "library/PluginPresetMeta.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>

class DemoTakeStrip;

/** The detail form of the bank panel's My presets page: the preset's name, its five stars and
    heart, Rename, Delete and Save, and the Description, Tags, Designer and Notes fields. It shows
    a preset's sidecar and reads the edited one back; what its buttons do is the owner's. The
    controls are children of the panel, which places the form. Thread: message. */
class MyPresetDetail
{
public:
    /** What the buttons ask for; an unset one is never called. */
    struct Actions
    {
        std::function<void()> rename, remove, save, favourite;
        /** Star k (1..5). */
        std::function<void (int)> rate;
    };

    explicit MyPresetDetail (juce::Component& panel) : panel (panel) {}

    /** Makes the controls and adds them to the panel, hidden. */
    void build (Actions actions);
    /** The palette's colours on every control. */
    void applyColours();
    void setVisible (bool visible);
    /** The rows of the form in `area`, the take strip's two rows among them. */
    void layout (juce::Rectangle<int> area, DemoTakeStrip& takes);
    /** Shows `file`'s sidecar `meta`; an empty file shows none ("-", no stars, empty fields). */
    void show (const juce::File& file, const PluginPresetMeta& meta);
    /** The stars, heart and fields as edited, into `meta`. */
    void readInto (PluginPresetMeta& meta) const;
    bool favouriteOn() const { return userFavouriteButton.getToggleState(); }

    juce::Label userNameLabel;
    juce::TextButton renameButton { "Rename" }, deleteButton { "Delete" }, userSaveButton { "Save" }, userFavouriteButton;
    std::array<juce::TextButton, 5> userStarButtons;
    std::array<juce::Label, 4> fieldLabels;
    juce::TextEditor descriptionEditor, tagsEditor, designerEditor, notesEditor;

private:
    juce::Component& panel;
    Actions actions;

    JUCE_DECLARE_NON_COPYABLE (MyPresetDetail)
};
