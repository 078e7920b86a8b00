#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class NavigateurPresets;

/** The model of the explorer's list: one row per sound the filters let through, painted for the
    full or the compact form. A click on a row's dots opens its menu, on its favourite mark toggles
    it, elsewhere chooses it; a double click chooses it and closes the explorer. It reads and acts
    on the explorer it belongs to. Thread: message. */
class ExplorerRowModel : public juce::ListBoxModel
{
public:
    explicit ExplorerRowModel (NavigateurPresets& owner) : owner (owner) {}

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    /** Over the explorer where the list shows no row: "Reading…" while the first read is on its
        way, the empty library's text, or that nothing passes the filters. */
    void paintEmpty (juce::Graphics&) const;

private:
    NavigateurPresets& owner;

    JUCE_DECLARE_NON_COPYABLE (ExplorerRowModel)
};
