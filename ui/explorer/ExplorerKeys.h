#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class NavigateurPresets;

/** The explorer's keys (none with a modifier): Return closes the full form (the compact one
    leaves it to others), Escape closes an open chip panel or else the explorer, the arrows move the
    selection a row and load it (the first row when none is selected). Thread: message. */
class ExplorerKeys
{
public:
    explicit ExplorerKeys (NavigateurPresets& owner) : owner (owner) {}

    /** Whether the key was used. */
    bool pressed (const juce::KeyPress&);

private:
    NavigateurPresets& owner;

    JUCE_DECLARE_NON_COPYABLE (ExplorerKeys)
};
