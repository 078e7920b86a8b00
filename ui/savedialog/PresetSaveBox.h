#pragma once
#include "library/PluginPresetMeta.h"
#include "state/naming/PresetTagOrder.h"
#include "ui/generators/BoutonDe.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

/** The dialog in which a whole-instrument preset is named and described before it is saved (save
    mode), or renamed and described again (edit mode). It gathers the preset's sidecar record and
    its pack and hands them to its owner through `onConfirm`; it writes no preset file. The three
    die buttons roll a name, a description and notes from the offline writer.
    Thread: message. */
class PresetSaveBox : public juce::Component
{
public:
    enum class Mode { save = 0, edit = 1 };

    PresetSaveBox (const juce::String& name, const PluginPresetMeta& meta, Mode mode, const juce::StringArray& packs,
                   const juce::String& currentPack);
    ~PresetSaveBox() override;

    /** Called once per confirmation with the trimmed name, a fresh record and the pack ("" for none). */
    std::function<void (const juce::String& name, const PluginPresetMeta& meta, const juce::String& pack)> onConfirm;
    /** Asks the owner to close the dialog. */
    std::function<void()> onClose;
    /** A fresh copy of the whole-instrument state of the sound being saved; may be unset. */
    std::function<std::unique_ptr<juce::XmlElement>()> getStateXml;
    /** Names already used by presets of the folder (file names without extension). */
    juce::StringArray takenNames;

    /** Confirms: an empty name takes the focus back; in save mode a name that is another preset's
        asks "Replace "X"?" first. */
    void confirm();
    /** The stored tag text for what the dialog holds now. */
    juce::String collectTags() const;

    /** Puts `text` in the name field as typing would. */
    void setTypedName (const juce::String& text) { nameEditor.setText (text, true); }

    /** Rolls a new text for "name", "description" or "notes"; false for another field. */
    bool rollDie (const juce::String& field);
    /** The offline writer's generator (tests seed it). */
    juce::Random& getRandom() noexcept { return random; }

    Mode getMode() const noexcept { return mode; }
    int getRating() const noexcept { return rating; }
    /** A click on star n (1 to 5): the same star again clears the rating. */
    void clickStar (int n);

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;
    void visibilityChanged() override;

private:
    void setUpTitle (juce::Label&, const juce::String& text);
    void setUpField (juce::TextEditor&, const juce::String& placeholder);
    void setUpDie (PlimTrap::BoutonDe&, const juce::String& tooltip, std::function<void()> action);
    void finishConfirm (const juce::String& name);
    void updateStars();

    const Mode mode;
    const juce::String initialName;
    int rating = 0;
    juce::Random random;
    PresetTagOrder tagOrder;
    PresetTagOrder::Families storedTags;

    juce::Label nameTitle, designerTitle, packTitle, ratingTitle, descriptionTitle, notesTitle;
    juce::TextEditor nameEditor, designerEditor, descriptionEditor, notesEditor;
    PlimTrap::BoutonDe nameDie, descriptionDie, notesDie;
    juce::ComboBox packBox;
    juce::OwnedArray<juce::TextButton> starButtons;
    juce::TextButton favButton, confirmButton, cancelButton, closeButton;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetSaveBox)
    JUCE_DECLARE_NON_COPYABLE (PresetSaveBox)
};
