#pragma once
#include <juce_core/juce_core.h>

/** Shows a folder (or the folder holding a file) in the desktop's file manager: the opener runs
    with the path as its one argument, never through a shell, so no name can change the command.
    False when the opener could not be started. Thread: message. */
bool showInFileManager (const juce::File&);
