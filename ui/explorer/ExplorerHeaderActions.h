#pragma once
#include "ui/explorer/ExplorerHeader.h"
#include <juce_gui_basics/juce_gui_basics.h>

class NavigateurPresets;

/** What the explorer's header targets do. The full header's: Back closes, the sort button and the
    "More" chips open their menus under them, a tab chooses all sounds, favourites or a pack, the
    SF2 and cloud links close the explorer and open their place, Reset clears every filter, a
    token's cross drops its tag, Tags toggles the tag panel, a type chip filters by its type (again:
    all types). The compact header's: back, the title menu, favourites only, the full explorer,
    Reset and the three chip panels. Thread: message. */
class ExplorerHeaderActions
{
public:
    explicit ExplorerHeaderActions (NavigateurPresets& owner) : owner (owner) {}

    /** Sets the full header's callbacks. */
    void connect (ExplorerHeader&);
    /** Runs a compact header target (an id of `CompactHeader::targetAt`). */
    void compactTarget (int id);

private:
    void choisirTuile (const ExplorerHeader::Tuile&);
    void chooseType (const ExplorerHeader::Onglet&, int firstHidden);
    void montrerMenu (const juce::PopupMenu&, juce::Rectangle<float> zone);

    NavigateurPresets& owner;

    JUCE_DECLARE_NON_COPYABLE (ExplorerHeaderActions)
};
