#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class NavigateurPresets;

/** The explorer's search field ("recherche"): a borderless text field whose text filters as it is
    typed (the explorer's `chercher`), Return closes the full form, Escape closes either form; its
    colours and hint follow the explorer's palette and form; the arrows keep moving through the
    list while it has the keyboard focus. The explorer places it. Thread: message. */
class ExplorerSearchField : private juce::KeyListener
{
public:
    explicit ExplorerSearchField (NavigateurPresets& owner) : owner (owner) {}

    /** Sets the field up and adds it to the explorer. */
    void addTo (juce::Component& parent);
    /** Its colours from the explorer's palette, and its hint. */
    void recolour();
    /** The hint of the explorer's form: "Search sounds, tags..." or, compact, "Search...". */
    void showHint();

    juce::TextEditor editor;

private:
    /** Up and Down go to the explorer's list, before the field takes them. */
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;

    NavigateurPresets& owner;

    JUCE_DECLARE_NON_COPYABLE (ExplorerSearchField)
};
