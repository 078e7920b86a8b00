#pragma once
#include <juce_core/juce_core.h>

/** What the program does with a file of its own that it finds damaged, and with a file it cannot
    write: nothing is written over a damaged file before a copy is kept, and nothing fails without
    a word.

    - keepAside renames (or copies) the damaged file beside itself with a timestamp and the suffix
      ".damaged" ("Packs.xml" becomes "Packs.xml.2026-12-17_06-40-12.damaged"), then reports it.
    - report prints the message on standard error (the tools' errors) and keeps it for the
      application, whose status line shows what takeNotices hands it.

    Thread: message or worker (file I/O, a short lock around the notices); never audio. */
namespace DamagedFiles
{
/** The name the damaged copy of `file` takes at `when`. Thread: any. */
juce::File asideName (const juce::File& file, juce::Time when);

/** Keeps the damaged `file` aside under asideName (renamed, or copied when `copy`, for a file
    whose undamaged parts the program still uses) and reports it with `reason`. The copy's file,
    or an empty File when it could not be made (reported too; the caller must then leave the
    damaged file alone). `outcome`, when given, ends the report (what the program does instead). */
juce::File keepAside (const juce::File& file, const juce::String& reason, bool copy = false, const juce::String& outcome = {});

/** Prints `message` on standard error and keeps it for the application's status line. */
void report (const juce::String& message);

/** The messages reported since the last call, oldest first (at most the last 32). */
juce::StringArray takeNotices();
} // namespace DamagedFiles
