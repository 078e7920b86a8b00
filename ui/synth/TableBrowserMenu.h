#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The wavetable browser's menu over a table list: one submenu per folder below `root`, in the
    list's order, then the tables at the root itself; item id = list index + 1. Thread: message. */
juce::PopupMenu tableBrowserMenu (const juce::Array<juce::File>& tables, const juce::File& root);
