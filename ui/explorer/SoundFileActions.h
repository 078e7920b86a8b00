#pragma once
#include "library/BibliothequeSons.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

class NavigateurPresets;

/** What the explorer does to a sound's files: its favourite mark, its pack, its tags, renaming,
    duplicating and moving it to the Trash. Each works on a copy of the sound's record taken when
    its menu opened and finds the sound again by its file (the list may have been read again since);
    a failure shows its reason and changes nothing; after a change the explorer reads its library
    again and tells its host of a renamed or deleted file. Thread: message. */
class SoundFileActions
{
public:
    using Son = BibliothequeSons::Son;

    explicit SoundFileActions (NavigateurPresets& explorer) : owner (explorer) {}

    /** Toggles a sound's favourite (index into the library's `sons`). */
    void basculerLike (int index);
    void changerPack (const Son& copy, const juce::String& pack);
    void changeTag (const Son& copy, const juce::String& tag, bool on);
    void renameSound (const Son& copy);
    void duplicateSound (const Son& copy);
    void trashSound (const Son& copy);
    /** After a change to the files: reads the library again, lays out and filters. */
    void afterFileChange();
    /** Shows a failure's reason. */
    void erreur (const juce::String& title, const juce::String& text);

    /** A prompt for a line of text, asking `label` (else `title`) in a box at `owner`; the answer
        comes to `then` (not called when cancelled, nor once `owner` is gone). */
    static void demanderTexte (juce::Component& owner, const juce::String& title, const juce::String& label,
                               const juce::String& initial, std::function<void (const juce::String&)> then);

private:
    NavigateurPresets& owner;
};
