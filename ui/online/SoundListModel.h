#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class NavigateurTactivane;

/** The sound browser's list: one row per sound the filters keep (the browser's `lignes`), with
    its play button, name, sub-type, stars, state word and heart, and what a click, a double click
    or the return key on a row does (audition, update menu, load or install).
    Thread: message. */
class SoundListModel : public juce::ListBoxModel
{
public:
    explicit SoundListModel (NavigateurTactivane& browser) : nav (browser) {}

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    /** Loads an installed sound and closes the browser, or asks for the sound's installation. */
    void returnKeyPressed (int lastRowSelected) override;

private:
    NavigateurTactivane& nav;

    JUCE_DECLARE_NON_COPYABLE (SoundListModel)
};
