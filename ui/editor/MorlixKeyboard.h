#pragma once
#include "ui/kit/KeyboardStatePoll.h"
#include <juce_audio_utils/juce_audio_utils.h>
#include <atomic>

class HeldNotes;

/** The full editor's on-screen keyboard: plays on MIDI channel 2 over keys 21 to 108 through the
    processor's keyboard state, and also shows the keys that the MIDI input holds (from the
    road's per-block published set, polled while the keyboard is showing). The keyboard's own
    redraw of the keys its state holds runs in the same poll, through the poll ticker. Thread: message. */
class MorlixKeyboard : public juce::MidiKeyboardComponent
{
public:
    MorlixKeyboard (juce::MidiKeyboardState&, const HeldNotes&);
    ~MorlixKeyboard() override;

    /** Sets the palette colours (again after a style change). */
    void restyle();

    void drawWhiteNote (int note, juce::Graphics&, juce::Rectangle<float> area, bool isDown, bool isOver,
                        juce::Colour lineColour, juce::Colour textColour) override;
    void drawBlackNote (int note, juce::Graphics&, juce::Rectangle<float> area, bool isDown, bool isOver,
                        juce::Colour noteFillColour) override;
    void lookAndFeelChanged() override;

private:
    /** Repaints the keys whose held state changed; true when one did. */
    bool repaintHeldKeys();
    const HeldNotes& held;
    std::array<bool, 128> shownHeld {};
    KeyboardStatePoll poll;
};
