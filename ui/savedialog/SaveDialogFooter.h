#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** The save dialog's closing controls: the footer's confirm button (SAVE or APPLY) and CANCEL, the
    presets folder's path shown beside them, and the close cross of the header. The buttons are
    children of the dialog, which owns this part. Thread: message. */
class SaveDialogFooter
{
public:
    /** Adds the three buttons to `dialog`: the confirm button says SAVE in save mode, else APPLY. */
    void addTo (juce::Component& dialog, bool saveMode, std::function<void()> confirm, std::function<void()> close);
    /** Places the close cross in the header of a dialog `width` wide and the footer in `row`: the
        confirm button and CANCEL from the right, the path in what is left. */
    void place (int width, juce::Rectangle<int> row);
    /** Draws the presets folder's path (the home folder as "~"). */
    void paintPath (juce::Graphics&) const;

    juce::Rectangle<int> getPathArea() const noexcept { return pathArea; }

private:
    juce::TextButton confirmButton, cancelButton, closeButton;
    juce::Rectangle<int> pathArea;
};
