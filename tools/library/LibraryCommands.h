#pragma once
// ondavell-library: the preset library's files from the command line. Each command lives in a
// file of its own in this folder and registers itself with a static LibraryCommand, so adding a
// command never touches the others.
#include <juce_core/juce_core.h>

struct LibraryCommand
{
    // args are the words after the command name; returns the exit code (2 for a usage error).
    using Run = int (*) (const juce::StringArray& args);

    LibraryCommand (const char* name, const char* usage, Run run);

    const char* name;
    const char* usage;
    Run run;
    LibraryCommand* next = nullptr;

    static LibraryCommand* first();
};
