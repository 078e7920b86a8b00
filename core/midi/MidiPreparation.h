#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <cstdint>

/** The front of the audio road: prepares a block's incoming MIDI in four passes.

    1. A controller 74 of value 0 is inserted before each note-on on a member channel (2..16)
       that has not sent its own timbre since its last note-on.
    2. Channel and key pressure go through the input pressure calibration (EntreePression).
    3. Note-on velocities go through the input velocity curve (EntreeVelocite).
    4. Notes of channel 1 are spread, one after the other, over the member channels 2..16.

    A pass that changes the block writes the whole new sequence into a work buffer and swaps it
    with the block, so once the buffers have grown no storage is allocated. The tracking state
    lives for the owner's whole life; neither a preset change nor a preparation resets it. */
class MidiPreparation
{
public:
    MidiPreparation() = default;

    /** Gives both work buffers room for at least `bytes` bytes of events (an event takes its
        length plus 6 bytes). Thread: message (from prepareToPlay); allocates. */
    void reserve (size_t bytes);

    /** Runs the four passes on the block in place. Thread: audio (no allocation once the work
        buffers have grown to the block's size). */
    void prepare (juce::MidiBuffer& block) noexcept;

    /** Per channel (index = channel - 1): notes sounding as seen in the incoming MIDI. */
    std::array<int32_t, 16> channelHeldNotes {};
    /** Per channel: a controller 74 arrived while none of its notes sounded, since its last note-on. */
    std::array<bool, 16> channelTimbreSeen {};
    /** The member channel (2..16) the next note of channel 1 goes to. */
    int32_t nextSpreadChannel = 2;
    /** Per key: the member channel the sounding channel-1 note of that key was sent to, 0 when none. */
    std::array<int32_t, 128> spreadNoteChannel {};
    /** Work buffer of passes 1 to 3. */
    juce::MidiBuffer midiScratch;
    /** Work buffer of pass 4. */
    juce::MidiBuffer spreadScratch;

private:
    void insertTimbre (juce::MidiBuffer& block) noexcept;
    void calibratePressure (juce::MidiBuffer& block) noexcept;
    void applyVelocityCurve (juce::MidiBuffer& block) noexcept;
    void spreadChannel1 (juce::MidiBuffer& block) noexcept;
};
