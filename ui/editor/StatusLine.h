#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class OndavellProcessor;

/** The frame's status line, at the right of the tab row: the last thing the instrument reported
    (a loaded file, an error, a damaged file kept aside, missing files of the loaded state). It
    opens on the first-start hint. Thread: message. */
class StatusLine
{
public:
    StatusLine();

    /** Places the line's label in the frame's content (as its next child). */
    void addTo (juce::Component& content);
    /** Shows `text` in place of what the line showed. */
    void show (const juce::String& text);
    juce::String getText() const { return label.getText(); }
    void setBounds (juce::Rectangle<int> bounds) { label.setBounds (bounds); }
    /** The line's colour from the current style's palette. */
    void restyle();
    /** Damaged files kept aside and writes that failed, reported anywhere in the program: the
        last one shows. */
    void showDamagedFileNotices();
    /** The SoundFonts and samples the last loaded state could not find, per layer: one line
        here and a message box listing them; the processor's lists are emptied. */
    void reportMissingFiles (OndavellProcessor&);

private:
    juce::Label label;

    JUCE_DECLARE_NON_COPYABLE (StatusLine)
};
