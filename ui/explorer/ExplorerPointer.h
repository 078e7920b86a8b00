#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class NavigateurPresets;

/** The explorer's pointer: the target it hovers (1000 + a chip of the open panel, a header
    target's id, 9994 the current sound's heart; -1 none), which the parts read to draw it lit and
    which sets the cursor, and where a click goes: a chip toggles, a compact header target runs
    (`ExplorerHeaderActions`), a full header target acts, the heart marks the current sound a
    favourite. Thread: message. */
class ExplorerPointer
{
public:
    explicit ExplorerPointer (NavigateurPresets& owner) : owner (owner) {}

    void move (juce::Point<float>);
    void exit();
    void down (juce::Point<float>);
    int getHovered() const noexcept { return survol; }

private:
    int targetAt (juce::Point<float>) const;

    NavigateurPresets& owner;
    int survol = -1;

    JUCE_DECLARE_NON_COPYABLE (ExplorerPointer)
};
