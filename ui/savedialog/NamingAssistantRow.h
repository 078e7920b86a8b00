#pragma once
#include "online/assistant/AssistantNommage.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include <vector>

/** The naming assistant's row of the preset save dialog: the STYLE field, SUGGEST, the status
    line, the suggested-name buttons and COPY IMAGE PROMPT, with the assistant itself and the
    request it runs. Its components are children of the dialog, which owns this part and adds
    them only when the assistant was found.
    Thread: message. */
class NamingAssistantRow
{
public:
    /** `assistant` is the naming assistant to ask (null: the outside tool, when installed). */
    NamingAssistantRow (juce::Component& owner, std::unique_ptr<AssistantNommage> assistant);
    ~NamingAssistantRow();

    /** Puts the image prompt somewhere the user can paste it (the system clipboard unless
        replaced). */
    std::function<void (const juce::String&)> copyToClipboard;

    /** True when the naming assistant was found when the dialog was built. */
    bool isFound() const noexcept { return found; }
    /** The STYLE title and field, which the dialog sets up as its other titles and fields. */
    juce::Label& getTitle() noexcept { return styleTitle; }
    juce::TextEditor& getField() noexcept { return styleEditor; }
    /** Adds SUGGEST (which calls `suggest`), COPY IMAGE PROMPT and the status line to the dialog. */
    void addTo (std::function<void()> suggest);

    /** Starts one request with the brief `brief` makes; `answered` gets the answer on the message
        thread, while the dialog lives. Nothing while one runs or without the assistant. */
    void ask (const std::function<juce::String()>& brief, std::function<void (const AssistantNommage::Reponse&)> answered);
    /** Ends the wait for an answer: SUGGEST is offered again. */
    void endWait();
    /** Shows name buttons, in answer order; a click hands the name to `use`. */
    void showNames (const juce::StringArray& names, std::function<void (const juce::String&)> use);
    /** Keeps the answer's image prompt (COPY IMAGE PROMPT shows when there is one). */
    void setImagePrompt (const juce::String& prompt);

    /** The names of the suggested-name buttons, in answer order. */
    juce::StringArray getSuggestedNames() const;
    /** True while a request runs. */
    bool isWaiting() const noexcept { return waiting; }
    /** The status line's text. */
    juce::String getStatus() const { return statusLabel.getText(); }
    void setStatus (const juce::String& text);
    /** Puts `text` in the STYLE field. */
    void setStyleText (const juce::String& text) { styleEditor.setText (text, true); }
    juce::String getStyleText() const { return styleEditor.getText(); }

    /** Shows COPY IMAGE PROMPT when the sound page is shown and there is a prompt. */
    void showCopyButton (bool soundPage);
    /** The row's components on the sound page (with the name buttons). */
    void addSoundPageComponents (std::vector<juce::Component*>& list);
    /** Places the row at the top of `area` and takes its room off it. */
    void layout (juce::Rectangle<int>& area);

private:
    juce::Component& owner;
    bool found = false;
    bool waiting = false;
    juce::Label styleTitle, statusLabel;
    juce::TextEditor styleEditor;
    juce::TextButton suggestButton, copyPromptButton;
    juce::OwnedArray<juce::TextButton> suggestedNames;
    juce::String imagePrompt;
    std::unique_ptr<AssistantNommage> assistant;   // last: its worker ends before the rest goes

    JUCE_DECLARE_WEAK_REFERENCEABLE (NamingAssistantRow)
    JUCE_DECLARE_NON_COPYABLE (NamingAssistantRow)
};
