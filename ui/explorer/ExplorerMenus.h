#pragma once
#include "library/BibliothequeSons.h"
#include <juce_gui_basics/juce_gui_basics.h>

class NavigateurPresets;

/** The explorer's menus: a sound's action menu, the title menu, the sort menu and the menus of the
    types and packs the full header had no room for. Each is built afresh from the explorer's
    library and state when it opens; its items act on the explorer (through a safe pointer, so an
    item chosen after the explorer went does nothing) and on a copy of the sound's record.
    Thread: message. */
class ExplorerMenus
{
public:
    using Son = BibliothequeSons::Son;

    explicit ExplorerMenus (NavigateurPresets& explorer) : owner (explorer) {}

    /** The action menu of a sound (index into the library's `sons`); empty for an index out of range. */
    juce::PopupMenu soundMenu (int index);
    /** Opens the action menu of a sound at the pointer. */
    void ouvrirMenu (int index);
    /** The title menu: in the compact form the sorts and tabs, in the full one the types and packs
        that did not fit; then the host's items. */
    juce::PopupMenu menuTitre();
    /** The sort menu: "SORT BY", then every order, the current one ticked. */
    juce::PopupMenu menuTri();
    /** The types whose chip did not fit, from type index `k` on (each toggles the type filter). */
    juce::PopupMenu menuTypesCaches (int k);
    /** The packs that have no tab of their own, each with its count (each toggles the pack filter). */
    juce::PopupMenu menuPacksCaches();
    /** The sort menu's text of a sort ("Name, A to Z" ...). */
    static juce::String sortName (int tri);

private:
    NavigateurPresets& owner;
};
