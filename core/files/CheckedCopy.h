#pragma once
#include <juce_core/juce_core.h>

/** The one copy of a file or a folder the program installs or writes from another file (delivered
    sounds, effect chains, previews, sidecars, instrument folders, catalogue installs, kept
    samples). The bytes go to a hidden temporary name beside the target (`.<name>.copie`); what was
    written is checked (every write answered in full, the data flushed to the disk, the temporary
    file's size equal to the source's) before it is moved into place. A copy that fails removes its
    temporary file, leaves the target as it was and says which file failed and why ("No space left
    on device", "only 28672 of 432104 bytes were written"). A killed copy leaves only the hidden
    temporary name, which clearLeftovers removes.
    Thread: message or worker (file I/O); never audio. */
namespace CheckedCopy
{
/** Copies `from` to `to`, replacing a file already there only once the copy is whole. False with
    `reason` (naming the file) when nothing was copied. Thread: message or worker. */
bool copyFile (const juce::File& from, const juce::File& to, juce::String* reason = nullptr);

/** Copies the folder `from` with everything in it to `to`, which must not exist yet: every file is
    copied and checked into the hidden folder `.<name>.copie` beside `to`, which is then moved to
    `to` in one step. False with `reason` when nothing was copied (the hidden folder removed).
    Thread: message or worker. */
bool copyFolder (const juce::File& from, const juce::File& to, juce::String* reason = nullptr);

/** The hidden temporary name a copy to `target` writes first. Thread: any. */
juce::File temporaryFor (const juce::File& target);

/** Removes what killed copies left directly in `folder` (files and folders named `.*.copie`).
    Thread: message or worker. */
void clearLeftovers (const juce::File& folder);

/** For tests: after `bytes` more bytes written by copies of this process, every write fails as on
    a full disk; a negative value lifts the limit (the default). Thread: any. */
void failAfterBytes (juce::int64 bytes);
} // namespace CheckedCopy
