/*
 * Runs one request at a time to a naming assistant and shows its state and results in the dialog.
 * ask() locks the button, clears the old names and starts the request; the answer goes to the
 * caller's function, which has to call endWait() before another request can start. The caller then
 * hands names and image prompt back through showNames() and setImagePrompt(). The wait and the
 * status text are mirrored in the dialog's properties. Visibility and layout are driven by the
 * dialog, which calls showCopyButton() before layout().
 */
#include "ui/savedialog/NamingAssistantRow.h"
#include "online/assistant/AssistantProcessus.h"
#include "ui/savedialog/PresetTagPage.h"
#include "ui/style/SynthUI.h"

NamingAssistantRow::NamingAssistantRow (juce::Component& dialog, std::unique_ptr<AssistantNommage> namingAssistant)
    : owner (dialog), assistant (namingAssistant != nullptr ? std::move (namingAssistant) : std::make_unique<AssistantProcessus>())
{
    // Asked once, here: an assistant installed while the dialog is open isn't noticed.
    found = assistant->installe();
    copyToClipboard = [] (const juce::String& text) { juce::SystemClipboard::copyTextToClipboard (text); };
}

NamingAssistantRow::~NamingAssistantRow() = default;

void NamingAssistantRow::addTo (std::function<void()> suggest)
{
    // The dialog's setUpField() has already applied its own 15 point font to this field, so this
    // has to run after it to win.
    styleEditor.applyFontToAllText (juce::Font (14.0f));
    styleEditor.setName ("styleField");
    suggestButton.setButtonText (juce::String (juce::CharPointer_UTF8 ("\xe2\x9c\xa6 SUGGEST")));
    suggestButton.setTooltip ("Ask Claude for names, a description, notes and an image prompt");
    suggestButton.setName ("suggestButton");
    suggestButton.onClick = std::move (suggest);
    owner.addAndMakeVisible (suggestButton);
    copyPromptButton.setButtonText ("COPY IMAGE PROMPT");
    copyPromptButton.setTooltip ("Copy the cover prompt, to paste in your image generator");
    copyPromptButton.setName ("copyPromptButton");
    copyPromptButton.onClick = [this]
    {
        if (copyToClipboard)
            copyToClipboard (imagePrompt);
        setStatus ("Image prompt copied.");
    };
    // Added hidden, since there is nothing to copy until an answer brings a prompt.
    owner.addChildComponent (copyPromptButton);
    statusLabel.setFont (SynthUI::labelFont());
    statusLabel.setColour (juce::Label::textColourId, SynthUI::TEXT_MID);
    statusLabel.setName ("statusLabel");
    owner.addAndMakeVisible (statusLabel);
}

void NamingAssistantRow::ask (const std::function<juce::String()>& brief,
                              std::function<void (const AssistantNommage::Reponse&)> answered)
{
    // isEnabled() is also false when a parent component is disabled, so a disabled dialog starts
    // no request through the STYLE field's Return key either.
    if (! found || waiting || ! suggestButton.isEnabled())
        return;
    waiting = true;
    owner.getProperties().set ("occupe", true);
    suggestButton.setEnabled (false);
    suggestButton.setButtonText (juce::String (juce::CharPointer_UTF8 ("\xe2\x9c\xa6 \xe2\x80\xa6")));
    suggestedNames.clear();
    setStatus ("Asking Claude...");
    // With the names gone, layout() gives their place to the status line, which had empty bounds
    // while they were shown.
    owner.resized();

    // The answer comes later and the dialog may have closed by then; the weak reference turns it
    // into nothing instead of a call into a deleted row.
    juce::WeakReference<NamingAssistantRow> self (this);
    assistant->lancer (brief(), [self, answered = std::move (answered)] (AssistantNommage::Reponse answer)
    {
        if (self != nullptr)
            answered (answer);
    });
}

void NamingAssistantRow::endWait()
{
    waiting = false;
    owner.getProperties().remove ("occupe");
    suggestButton.setEnabled (true);
    suggestButton.setButtonText (juce::String (juce::CharPointer_UTF8 ("\xe2\x9c\xa6 SUGGEST")));
}

void NamingAssistantRow::showNames (const juce::StringArray& names, std::function<void (const juce::String&)> use)
{
    // Appends to the buttons there are; the clearing was done by ask(). The component names count
    // from 1, so the first is "nameSuggestion1".
    for (int i = 0; i < names.size(); ++i)
    {
        const auto suggested = names[i];
        auto* button = suggestedNames.add (new juce::TextButton (suggested, "Use this name"));
        button->setName ("nameSuggestion" + juce::String (i + 1));
        button->onClick = [use, suggested] { use (suggested); };
        owner.addAndMakeVisible (button);
    }
}

void NamingAssistantRow::setImagePrompt (const juce::String& prompt)
{
    imagePrompt = prompt;
    // This looks at the prompt alone. The page shown counts too, so the dialog's next resized()
    // settles it through showCopyButton().
    copyPromptButton.setVisible (imagePrompt.isNotEmpty());
}

juce::StringArray NamingAssistantRow::getSuggestedNames() const
{
    juce::StringArray n;
    for (auto* b : suggestedNames)
        n.add (b->getButtonText());
    return n;
}

void NamingAssistantRow::setStatus (const juce::String& text)
{
    statusLabel.setText (text, juce::dontSendNotification);
    owner.getProperties().set ("status", text);
}

void NamingAssistantRow::showCopyButton (bool soundPage)
{
    copyPromptButton.setVisible (soundPage && found && imagePrompt.isNotEmpty());
}

void NamingAssistantRow::addSoundPageComponents (std::vector<juce::Component*>& list)
{
    // Without an assistant these components were never added to the dialog, so they stay out of
    // its list.
    if (! found)
        return;
    for (juce::Component* c : { (juce::Component*) &styleTitle, (juce::Component*) &styleEditor,
                                (juce::Component*) &suggestButton, (juce::Component*) &statusLabel })
        list.push_back (c);
    for (auto* b : suggestedNames)
        list.push_back (b);
}

// Takes 100 pixels off the top: 18 for the title, 34 for the field, a gap of 6, 26 for names or
// status, and a gap of 16.
void NamingAssistantRow::layout (juce::Rectangle<int>& area)
{
    styleTitle.setBounds (area.removeFromTop (18));
    auto row = area.removeFromTop (34);
    suggestButton.setBounds (row.removeFromRight (140));
    row.removeFromRight (8);
    styleEditor.setBounds (row);
    area.removeFromTop (6);

    auto names = area.removeFromTop (26);
    area.removeFromTop (16);
    // The copy button takes its 170 pixels from the right before names or status are placed, so
    // its visibility must be settled before this runs.
    if (copyPromptButton.isVisible())
    {
        copyPromptButton.setBounds (names.removeFromRight (170));
        names.removeFromRight (8);
    }
    if (suggestedNames.isEmpty())
    {
        statusLabel.setBounds (names);
        return;
    }
    statusLabel.setBounds ({});
    const juce::Font font (13.0f);
    for (auto* b : suggestedNames)
    {
        b->setBounds (names.removeFromLeft (PresetTagPage::widthOf (font, b->getButtonText()) + 24));
        names.removeFromLeft (6);
    }
}
