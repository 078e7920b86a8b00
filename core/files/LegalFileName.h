#pragma once
#include <juce_core/juce_core.h>

/** The file name (without extension) that a name a player typed becomes inside a chosen folder,
    the one rule for every typed name (save, rename, export, new DNA instrument, FX chain):
    - control characters, line breaks and tabs become spaces;
    - path separators and the other characters a file name cannot hold (the framework's legal
      form: "#@,;:<>*^|?) are removed, so a name never leaves its folder;
    - the result is trimmed and loses its leading dots, so it is never a hidden file;
    - empty when nothing usable is left (an empty name, "." or "..").
    When `changes` is not null it receives what was changed, in words a player reads ("removed
    the path separators and the leading dots"), or an empty text when the name is kept as typed
    (apart from spaces trimmed). The typed name itself is kept by the callers for what they show
    and store. Thread: any. */
juce::String legalFileName (const juce::String& typed, juce::String* changes = nullptr);

/** The note a caller shows after using a changed name: `As "NAME": CHANGES.`, or an empty text
    when nothing was changed. Thread: any. */
juce::String legalFileNameNote (const juce::String& name, const juce::String& changes);
