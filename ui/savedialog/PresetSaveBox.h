#pragma once
#include "library/PluginPresetMeta.h"
#include "online/assistant/AssistantNommage.h"
#include "state/naming/BriefSon.h"
#include "state/naming/PresetTagOrder.h"
#include "ui/generators/BoutonDe.h"
#include "ui/savedialog/TagChipFlow.h"
#include "ui/savedialog/UndoableTextEditor.h"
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
    static constexpr int starCount = 5;

    /** `assistant` is the naming assistant to ask (null: the outside tool, when installed). */
    PresetSaveBox (const juce::String& name, const PluginPresetMeta& meta, Mode mode, const juce::StringArray& packs,
                   const juce::String& currentPack, std::unique_ptr<AssistantNommage> assistant = {});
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

    /** Puts the assistant's image prompt somewhere the user can paste it (the system clipboard
        unless replaced). */
    std::function<void (const juce::String&)> copyToClipboard;

    /** True when the naming assistant was found when the dialog was built; only then does the
        dialog show its STYLE row and SUGGEST. */
    bool hasAssistant() const noexcept { return claudeFound; }
    /** Starts one request to the assistant (nothing while one runs, or without the assistant). */
    void suggerer();
    /** Shows an answer: name buttons, merged tags, description and notes, the image prompt; an
        error changes only the status line. */
    void recevoir (const AssistantNommage::Reponse& answer);
    /** The names of the suggested-name buttons, in answer order. */
    juce::StringArray getSuggestedNames() const
    {
        juce::StringArray n;
        for (auto* b : suggestedNames)
            n.add (b->getButtonText());
        return n;
    }
    /** True while a request runs. */
    bool isWaiting() const noexcept { return waiting; }
    /** The status line's text. */
    juce::String getStatus() const { return statusLabel.getText(); }
    /** Puts `text` in the STYLE field. */
    void setStyleText (const juce::String& text) { styleEditor.setText (text, true); }

    /** The brief for the assistant and the offline writer's record of the sound, from the fields
        and a fresh copy of the state. */
    juce::String brief() const;
    Redacteur808::Son son() const;

    /** Shows the sound page (0) or the tag page (1). */
    void showPage (int page);
    /** The chip row of a family (0 TYPE, 1 GENRES, 2 STYLES, 3 CHARACTERISTICS). */
    TagChipFlow& getTagRow (int family) { return tagRows[(size_t) juce::jlimit (0, 3, family)]; }

    /** Opens the new-tag prompt for `family` beside `anchor`. */
    void askNewTag (int family, juce::Component& anchor);
    /** What the new-tag prompt does with the typed text: built-in tags are ticked in their own
        family, other tags are learned into `family` and ticked there, a sound designer's name
        goes to the designer field. */
    void addTypedTags (int family, const juce::String& text);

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
    void setStatus (const juce::String& text);
    void loadTags (const juce::String& tags);
    void fillFlow (TagChipFlow& row, int family, const juce::StringArray& ticked);
    PresetTagOrder::Families tickedTags() const;
    void tagsChanged();
    void layoutTagPage();
    BriefSon::DialogFields fields() const;
    void layoutAssistantRow (juce::Rectangle<int>& area);

    const Mode mode;
    const juce::String initialName;
    int rating = 0;
    juce::Random random;
    PresetTagOrder tagOrder;

    juce::Label nameTitle, designerTitle, packTitle, ratingTitle, descriptionTitle, notesTitle;
    juce::TextEditor nameEditor, designerEditor;
    UndoableTextEditor descriptionEditor, notesEditor;
    PlimTrap::BoutonDe nameDie, descriptionDie, notesDie;
    juce::ComboBox packBox;
    juce::OwnedArray<juce::TextButton> starButtons;
    juce::TextButton favButton, confirmButton, cancelButton, closeButton;
    juce::Label tagsTitle, tagSummary;

    // The tag page: one chip row per family, in a viewport over the sound page.
    int onglet = 0;
    juce::TextButton soundTab, tagsTab;
    juce::Viewport tagViewport;
    /** The component inside the tag page's viewport; paints through `dessiner`. */
    struct PageTags : juce::Component
    {
        std::function<void (juce::Graphics&)> dessiner;
        void paint (juce::Graphics& g) override { if (dessiner) dessiner (g); }
    };
    PageTags pageTags;
    std::array<juce::Label, 4> familyTitles;
    std::array<TagChipFlow, 4> tagRows;
    std::array<juce::TextButton, 4> plusButtons;   // the "+" of each family (TYPE's is addTypeButton)

    // The assistant's row (added to the dialog only when the assistant was found).
    bool claudeFound = false;
    bool waiting = false;
    juce::Label styleTitle, statusLabel;
    juce::TextEditor styleEditor;
    juce::TextButton suggestButton, copyPromptButton;
    juce::OwnedArray<juce::TextButton> suggestedNames;
    juce::String imagePrompt;
    std::unique_ptr<AssistantNommage> assistant;   // last: its worker ends before the rest goes

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetSaveBox)
    JUCE_DECLARE_NON_COPYABLE (PresetSaveBox)
};
