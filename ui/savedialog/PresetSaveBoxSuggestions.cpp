#include "ui/savedialog/PresetSaveBox.h"

void PresetSaveBox::suggerer()
{
    if (! claudeFound || waiting || ! suggestButton.isEnabled())
        return;
    waiting = true;
    getProperties().set ("occupe", true);
    suggestButton.setEnabled (false);
    suggestButton.setButtonText (juce::String (juce::CharPointer_UTF8 ("\xe2\x9c\xa6 \xe2\x80\xa6")));
    suggestedNames.clear();
    setStatus ("Asking Claude...");
    resized();

    juce::Component::SafePointer<PresetSaveBox> self (this);
    assistant->lancer (brief(), [self] (AssistantNommage::Reponse answer)
    {
        if (self != nullptr)
            self->recevoir (answer);
    });
}

void PresetSaveBox::recevoir (const AssistantNommage::Reponse& answer)
{
    waiting = false;
    getProperties().remove ("occupe");
    suggestButton.setEnabled (true);
    suggestButton.setButtonText (juce::String (juce::CharPointer_UTF8 ("\xe2\x9c\xa6 SUGGEST")));
    if (answer.erreur.isNotEmpty())
    {
        setStatus (answer.erreur);
        resized();
        return;
    }

    setStatus ({});
    for (int i = 0; i < answer.names.size(); ++i)
    {
        const auto suggested = answer.names[i];
        auto* button = suggestedNames.add (new juce::TextButton (suggested, "Use this name"));
        button->setName ("nameSuggestion" + juce::String (i + 1));
        button->onClick = [this, suggested] { nameEditor.setText (suggested, true); };
        addAndMakeVisible (button);
    }

    auto tags = juce::StringArray::fromTokens (collectTags(), ",", {});
    tags.trim();
    tags.removeEmptyStrings();
    for (const auto& tag : answer.tags)
        if (! tags.contains (tag, true))
            tags.add (tag);
    if (! tags.contains ("MPE", true))
        tags.add ("MPE");
    tagPage.clearOrder();
    loadTags (tags.joinIntoString (", "));

    if (answer.description.isNotEmpty())
        descriptionEditor.replaceAllAsOneEdit (answer.description);
    if (answer.notes.isNotEmpty())
        notesEditor.replaceAllAsOneEdit (answer.notes);

    imagePrompt = answer.imagePrompt;
    copyPromptButton.setVisible (imagePrompt.isNotEmpty());
    resized();
    repaint();
}
