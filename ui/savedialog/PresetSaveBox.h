#pragma once
#include "library/PluginPresetMeta.h"
#include "state/naming/BriefSon.h"
#include "ui/savedialog/NamingAssistantRow.h"
#include "ui/savedialog/PresetArtwork.h"
#include "ui/savedialog/PresetDesignerAndPack.h"
#include "ui/savedialog/PresetDice.h"
#include "ui/savedialog/PresetRatingStars.h"
#include "ui/style/SynthLAF.h"
#include "ui/savedialog/PresetTagPage.h"
#include "ui/savedialog/SaveDialogFooter.h"
#include "ui/savedialog/SaveDialogTabs.h"
#include "ui/savedialog/TagSummary.h"
#include "ui/savedialog/UndoableTextEditor.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include <vector>

/** The dialog in which a whole-instrument preset is named and described before it is saved (save
    mode), or renamed and described again (edit mode). It gathers the preset's sidecar record and
    its pack and hands them to its owner through `onConfirm`; it writes no preset file. The three
    die buttons roll a name, a description and notes from the offline writer.
    Thread: message. */
class PresetSaveBox : public juce::Component,
                      public juce::FileDragAndDropTarget
{
public:
    enum class Mode { save = 0, edit = 1 };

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

    /** Gives the presets folder: the dialog shows the preset's current artwork and, on
        confirmation, installs or removes artwork in its `Images` folder. Without it the dialog
        never touches artwork files. */
    /** The artwork part: the chosen picture, its framer and buttons. */
    PresetArtwork& getArtwork() noexcept { return artwork; }
    /** True while image files are dragged over the dialog. */
    bool isFileHovering() const noexcept { return survolFichier; }

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    /** Confirms: an empty name takes the focus back; in save mode a name that is another preset's
        asks "Replace "X"?" first. */
    void confirm();

    /** Puts `text` in the name field as typing would. */
    void setTypedName (const juce::String& text) { nameEditor.setText (text, true); }

    /** The naming assistant's row: only when the assistant was found (`isFound`) does the
        dialog show its STYLE row and SUGGEST. */
    NamingAssistantRow& getAssistantRow() noexcept { return assistantRow; }
    /** Starts one request to the assistant (nothing while one runs, or without the assistant). */
    void suggerer();
    /** Shows an answer: name buttons, merged tags, description and notes, the image prompt; an
        error changes only the status line. */
    void recevoir (const AssistantNommage::Reponse& answer);

    /** The brief for the assistant and the offline writer's record of the sound, from the fields
        and a fresh copy of the state. */
    juce::String brief() const;
    Redacteur808::Son son() const;

    /** Shows the sound page (0), the tag page (1) or, when the tags need two pages, the second (2). */
    void showPage (int page);
    /** The tag page: the chip rows of the four families (a typed sound designer's name goes to
        the designer field). */
    PresetTagPage& getTagPage() noexcept { return tagPage; }

    /** The three die buttons and the generator they roll with. */
    PresetDice& getDice() noexcept { return dice; }

    Mode getMode() const noexcept { return mode; }
    /** The rating stars. */
    PresetRatingStars& getStars() noexcept { return stars; }

    /** The header tabs. */
    const SaveDialogTabs& getHeaderTabs() const noexcept { return tabs; }
    /** The tag summary of the sound page. */
    const TagSummary& getSummary() const noexcept { return summary; }
    /** The confirm, cancel and close buttons and the presets folder's path. */
    const SaveDialogFooter& getFooter() const noexcept { return footer; }
    juce::Rectangle<int> getCategoryArea() const noexcept { return zoneCategorieSon; }
    int getSeparatorY() const noexcept { return yFilet; }
    bool hasTwoTagPages() const noexcept { return deuxPagesTags; }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;
    void visibilityChanged() override;

    /** Sets up a title row of the dialog and adds it (for the dialog's parts too). */
    void setUpTitle (juce::Label&, const juce::String& text);
    /** Sets up a text field of the dialog (Escape closes) and adds it. */
    void setUpField (juce::TextEditor&, const juce::String& placeholder);

private:
    void finishConfirm (const juce::String& name);
    void tagsChanged();
    void layoutSoundPage (juce::Rectangle<int> page);
    std::vector<juce::Component*> soundPageComponents();
    juce::String title() const;
    BriefSon::DialogFields fields() const;

    const Mode mode;
    const juce::String initialName;

    juce::Label nameTitle, ratingTitle, descriptionTitle, notesTitle;
    juce::TextEditor nameEditor;
    UndoableTextEditor descriptionEditor, notesEditor;
    PresetDice dice { *this, nameEditor, descriptionEditor, notesEditor };
    PresetDesignerAndPack designerAndPack;
    PresetRatingStars stars;
    juce::TextButton favButton;
    SaveDialogFooter footer;

    PresetArtwork artwork { *this, initialName };
    bool survolFichier = false;

    juce::SharedResourcePointer<SynthLAF> lookAndFeel;
    juce::ComponentBoundsConstrainer constrainer;
    juce::ResizableCornerComponent resizer { this, &constrainer };

    // The header tabs and the tag page, in a viewport over the sound page.
    int onglet = 0;
    bool deuxPagesTags = false;
    SaveDialogTabs tabs;
    int yFilet = 0;
    juce::Rectangle<int> zoneCategorieSon;
    TagSummary summary;
    juce::Viewport tagViewport;
    PresetTagPage tagPage;

    // The assistant's row (added to the dialog only when the assistant was found); last: its
    // worker ends before the rest goes.
    NamingAssistantRow assistantRow;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetSaveBox)
    JUCE_DECLARE_NON_COPYABLE (PresetSaveBox)
};
