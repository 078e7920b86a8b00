#pragma once
#include <juce_core/juce_core.h>

/** Shows a folder (created when missing) in the system's file manager; when that cannot run, a
    message titled `title` says where it is. Thread: message. */
void showFolderOrSayWhere (const juce::File& folder, const juce::String& title);
