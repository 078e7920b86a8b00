#pragma once
#include "instrument/LiveReadings.h"
#include "ui/kit/KeyboardStatePoll.h"
#include <juce_audio_utils/juce_audio_utils.h>
#include <array>
#include <optional>

class OndavellProcessor;

/** The macro panel's keyboard: white keys as capsules and black keys as dots that lean with the
    sounding note's pitch bend and sink with its pressure. Playing it is the framework keyboard's
    own behaviour. Thread: message (reads the per-channel states lock-free once per paint). */
class RoundKeyKeyboard : public juce::MidiKeyboardComponent
{
public:
    /** The processor may be null (no key leans then). */
    RoundKeyKeyboard (juce::MidiKeyboardState&, OndavellProcessor*);

    void paint (juce::Graphics&) override;
    void drawWhiteNote (int note, juce::Graphics&, juce::Rectangle<float> area, bool isDown, bool isOver,
                        juce::Colour lineColour, juce::Colour textColour) override;
    void drawBlackNote (int note, juce::Graphics&, juce::Rectangle<float> area, bool isDown, bool isOver,
                        juce::Colour noteFillColour) override;

    /** Fills keyBend and keyPressure from the member channels 2..16 (a later channel wins). */
    void readKeyStates();

    std::array<float, 128> keyBend {}, keyPressure {};

private:
    std::optional<LiveReadings> readings;
    /** The keys the state holds, redrawn while the keyboard shows. */
    KeyboardStatePoll poll;
    float bendOf (int note) const noexcept { return note >= 0 && note < 128 ? keyBend[(size_t) note] : 0.0f; }
    float pressureOf (int note) const noexcept { return note >= 0 && note < 128 ? keyPressure[(size_t) note] : 0.0f; }
};
