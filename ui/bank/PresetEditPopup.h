#pragma once
#include "library/PresetMetaStore.h"
#include "ui/kit/TagChipFlow.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>

struct SF2Preset;

/** The metadata form of one SoundFont preset ("PRESET INFO"): display name, sound designer,
    favourite, rating, tags (chips and text kept in step), description, comment, bank and program.

    It keeps the preset's key and bank file from the moment it opened: SAVE writes that record of
    that bank's metadata file, whatever the panel has selected or loaded since.
    Thread: message. */
class PresetEditPopup : public juce::Component
{
public:
    PresetEditPopup();

    /** Fills the form from `store`'s record of `preset` (the preset's own name, bank and program
        where the record has none) and remembers the preset's key and `bankFile`. */
    void open (const SF2Preset& preset, const PresetMetaStore& store, const juce::String& bankFile);

    /** The record the form holds now (texts trimmed, bank and program 0 when not a number). */
    PresetMeta record() const;
    /** Writes the record into the bank file's metadata kept when the form opened and learns its
        tags; false when nothing was open or the file could not be written. */
    bool save();

    const juce::String& getKey() const noexcept { return key; }
    const juce::String& getBankFile() const noexcept { return bankFile; }

    /** Called after SAVE wrote (or tried to write) the record, and by CANCEL. */
    std::function<void()> onSaved, onCancel;

    /** The chips' rule: the tags of the chips that are on, in chip order, then the typed tags
        that match no chip (case ignored), joined with ", ". */
    void chipsChanged();
    void setRating (int stars);
    int getRating() const noexcept { return rating; }

    void paint (juce::Graphics&) override;
    /** A style change colours the fields again (their ground, outline and the text in them). */
    void lookAndFeelChanged() override;
    void resized() override;

    juce::TextEditor nameEditor, designerEditor, tagsEditor, descriptionEditor, commentEditor, bankEditor, programEditor;
    std::array<juce::TextButton, 5> stars;
    juce::TextButton favouriteButton, saveButton { "SAVE" }, cancelButton { "CANCEL" };
    TagChipFlow chips;
    juce::Viewport chipViewport;

private:
    void colourFields();
    std::array<juce::Label, 7> labels;
    int rating = 0;
    juce::String key, bankFile;
};
