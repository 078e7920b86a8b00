#pragma once
#include <juce_core/juce_core.h>

/** The admin password handed to the upload script: a file that only its owner can read, in a
    private folder (~/.cache/Tactivane/Publication, mode 0700), under a random name, created with
    O_CREAT|O_EXCL and mode 0600 from the start, so no other user can read it, guess its name or
    place a file there first. The run deletes it when the script ends; leftovers of a crashed run
    are removed when the program's first publish window opens. Thread: any (file I/O). */
namespace PasswordFile
{
/** The private folder (not created). */
juce::File folder();

/** Creates the folder when missing (mode 0700) and a new file in it holding exactly `text`.
    An empty File, with `error` set, when the folder or the file cannot be made. */
juce::File create (const juce::String& text, const juce::File& folder, juce::String* error = nullptr);

/** Deletes every file in the folder (the leftovers of runs that did not end). */
void emptyFolder (const juce::File& folder);

/** Calls emptyFolder on folder() the first time it is called in this run of the program. */
void emptyOnce();
} // namespace PasswordFile
