/*
 * Sends the dialog's brief to the naming assistant and merges the answer into the fields. The
 * reply arrives through a callback, possibly after the dialog has gone, so it passes through a
 * guarded pointer before `recevoir` touches anything.
 */
#include "ui/savedialog/PresetSaveBox.h"

void PresetSaveBox::suggerer()
{
    juce::Component::SafePointer<PresetSaveBox> self (this);
    assistantRow.ask ([this] { return brief(); }, [self] (const AssistantNommage::Reponse& answer)
    {
        if (self != nullptr)
            self->recevoir (answer);
    });
}

void PresetSaveBox::recevoir (const AssistantNommage::Reponse& answer)
{
    assistantRow.endWait();
    if (answer.erreur.isNotEmpty())
    {
        // A failed request changes the status line alone; name, tags and texts stay as they were.
        assistantRow.setStatus (answer.erreur);
        resized();
        return;
    }

    assistantRow.setStatus ({});
    assistantRow.showNames (answer.names, [this] (const juce::String& suggested) { nameEditor.setText (suggested, true); });

    auto tags = juce::StringArray::fromTokens (collectTags(), ",", {});
    tags.trim();
    tags.removeEmptyStrings();
    // Ticked tags come first and keep their spelling: "Bass, mpe" with the answer "bass", "Dark"
    // gives "Bass, mpe, Dark".
    for (const auto& tag : answer.tags)
        if (! tags.contains (tag, true))
            tags.add (tag);
    if (! tags.contains ("MPE", true))
        tags.add ("MPE");
    tagPage.clearOrder();
    loadTags (tags.joinIntoString (", "));

    // An empty field in the answer leaves the user's own text in place.
    if (answer.description.isNotEmpty())
        descriptionEditor.replaceAllAsOneEdit (answer.description);
    if (answer.notes.isNotEmpty())
        notesEditor.replaceAllAsOneEdit (answer.notes);

    assistantRow.setImagePrompt (answer.imagePrompt);
    resized();
    repaint();
}
