#pragma once
#include <juce_core/juce_core.h>

/** The admin password handed to the upload script: a file that only its owner can read, in a
    private folder (~/.cache/Tactivane/Publication, mode 0700), under a random name, created with
    O_CREAT|O_EXCL and mode 0600 from the start, so no other user can read it, guess its name or
    place a file there first. The run deletes it when the script ends; leftovers of a crashed run
    are removed when the program's first publish window opens. Thread: any (file I/O). */
namespace FichierMotDePasse
{
/** The private folder (not created). */
juce::File dossier();

/** Creates the folder when missing (mode 0700) and a new file in it holding exactly `text`.
    An empty File, with `error` set, when the folder or the file cannot be made. */
juce::File creer (const juce::String& text, const juce::File& folder, juce::String* error = nullptr);

/** Deletes every file in the folder (the leftovers of runs that did not end). */
void viderDossier (const juce::File& folder);

/** Calls viderDossier on dossier() the first time it is called in this run of the program. */
void viderUneFois();
} // namespace FichierMotDePasse
