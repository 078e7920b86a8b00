#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The MIDI page's small square icon button (transport, LOOP and SYNC switches, the library's
    folder and refresh buttons): a rounded face, an outline when off, one of twenty vector icons
    and an optional caption, all in the palette's colours read at paint time. Thread: message. */
class MidiToolButton : public juce::Button
{
public:
    explicit MidiToolButton (const juce::String& name = {}, int iconKind = -1, const juce::String& captionText = {});

    /** Icon kinds. */
    enum Icon { toStart, play, stop, toEnd, loop, record, metronome, selection, eraser, scissors, duplicate,
                newDocument, save, saveAs, link, waveOverBar, minus, plus, folder, refresh };

    /** When toggled on, the face is red instead of the accent. */
    bool redWhenOn = false;
    /** Icon kind 0 to 19; any other value draws no icon. */
    int icon = -1;
    /** Text under the icon; none when empty. */
    juce::String caption;

    /** The icon's square for a button of this size (the caption row taken off when there is one). */
    static juce::Rectangle<float> iconSquare (int width, int height, bool withCaption);
    /** The caption's rectangle for a button of this size. */
    static juce::Rectangle<int> captionArea (int width, int height);

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    void drawIcon (juce::Graphics&, juce::Rectangle<float> square, juce::Colour colour, float k);
};
