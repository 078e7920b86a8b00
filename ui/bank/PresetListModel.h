#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PresetBrowserPanel;

/** The rows of the bank panel's two lists, whichever page shows: the SoundFont page's presets
    (the filtered rows, with the selection, the loaded preset, ratings and favourites from the
    bank's metadata) or the My presets page's files (none while a large list is read), and where
    a click on a row goes. Thread: message. */
class PresetListModel : public juce::ListBoxModel
{
public:
    explicit PresetListModel (PresetBrowserPanel& owner) : panel (owner) {}

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

private:
    PresetBrowserPanel& panel;

    JUCE_DECLARE_NON_COPYABLE (PresetListModel)
};
