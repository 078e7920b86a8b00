#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>

/** The MPE instrument that every MonoLegatoSynth plays through. It keeps the framework's note
    tracking (zones, legacy mode, per-note and master dimensions, sustain and sostenuto), but its
    notes live in a fixed table sized for every channel/key pair there can be, so adding or
    removing a note never allocates or frees (the framework's own list grows and shrinks on the
    audio thread).

    The framework's instrument still owns the zone layout, legacy settings and the 14-bit
    controller halves; every note event it dispatches lands here. Notes are reported to one
    listener, set once by the owner.

    Thread: construction and setListener on the message thread; everything else on the audio
    thread (or the message thread while the audio thread is stopped). */
class FixedNoteInstrument : public juce::MPEInstrument
{
public:
    /** Every channel/key pair once: a note-on for a pair already held replaces it, so the table
        can never overflow. */
    static constexpr int noteCapacity = 16 * 128;

    FixedNoteInstrument();

    /** The one listener told of note changes (the synthesiser). Thread: message. */
    void setListener (Listener* l) noexcept { listener = l; }

    void processNextMidiEvent (const juce::MidiMessage& message) override;
    void noteOn (int midiChannel, int midiNoteNumber, juce::MPEValue velocity) override;
    void noteOff (int midiChannel, int midiNoteNumber, juce::MPEValue velocity) override;
    void pitchbend (int midiChannel, juce::MPEValue value) override;
    void pressure (int midiChannel, juce::MPEValue value) override;
    void timbre (int midiChannel, juce::MPEValue value) override;
    void polyAftertouch (int midiChannel, int midiNoteNumber, juce::MPEValue value) override;
    void sustainPedal (int midiChannel, bool isDown) override;
    void sostenutoPedal (int midiChannel, bool isDown) override;

    /** Releases every held note (listener told), as the framework's releaseAllNotes does for its
        own list. */
    void releaseHeldNotes();

    /** Notes held (keys down or sustained). */
    int getNumHeldNotes() const noexcept { return numNotes; }
    /** The held note at `index`, oldest first. */
    const juce::MPENote& getHeldNote (int index) const noexcept { return notes[(size_t) index]; }

private:
    enum class Dim { pitchbend, pressure, timbre };

    bool isMemberChannel (int ch) const noexcept;
    bool isMasterChannel (int ch) const noexcept;
    bool isUsingChannel (int ch) const noexcept;
    int findNote (int ch, int key) const noexcept;
    int lastPlayedOn (int ch) const noexcept;
    void removeAt (int index) noexcept;
    /** After a key or pedal change of the note at `index`: a note now off leaves the table and
        is reported released, any other reports its new key state. */
    void settle (int index);
    juce::MPEValue initialValue (int ch, Dim d) const noexcept;
    void updateDimension (int ch, Dim d, juce::MPEValue value);
    void setDimension (juce::MPENote& note, Dim d, juce::MPEValue value);
    void updateTotalPitchbend (juce::MPENote& note) const noexcept;
    void handlePedal (int ch, bool isDown, bool sostenuto);

    static juce::MPEValue& valueOf (juce::MPENote& n, Dim d) noexcept
    {
        return d == Dim::pitchbend ? n.pitchbend : d == Dim::pressure ? n.pressure : n.timbre;
    }

    std::array<juce::MPENote, (size_t) noteCapacity> notes {};
    int numNotes = 0;
    Listener* listener = nullptr;
    juce::MPEValue lastValue[3][16] {};
    bool channelSustained[16] {};

    JUCE_DECLARE_NON_COPYABLE (FixedNoteInstrument)
};
