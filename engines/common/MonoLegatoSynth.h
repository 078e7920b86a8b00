#pragma once
#include "engines/common/FixedNoteInstrument.h"
#include "engines/common/LegatoVoice.h"
#include "engines/common/StealFade.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>
#include <vector>

/** The MPE synthesiser that every voice-based engine owns. Beside the framework's behaviour it
    caps how many voices sound at once, takes a released voice before a held one (the quietest
    of them) when it must steal, and offers a mono mode with a stack of held notes and a legato
    mode that retargets the sounding voice instead of restarting it.

    With the steal fade on, a voice taken for a new note is not restarted: it fades out of its
    old note within a few milliseconds (StealFade) while the new note starts on a free voice, so
    an owner keeps fadeVoices voices beyond its polyphony. Fading voices do not count towards
    the limit. Without a free voice the taken voice is restarted at once, as before.

    Owners: add the voices, set the zone layout and maxPolyphony; once per block call
    setModes() with the block's mono/legato settings, then renderNextBlock().

    Thread: construction and voice adding on the message thread; note handling, setModes and
    rendering on the audio thread. The held-note stack belongs to the audio thread; a reset asked
    for by another thread must be handed over (the owner does that). Notes are tracked in a
    FixedNoteInstrument, so no note change allocates. */
/** Holds the note table ahead of the synthesiser base, which keeps a reference to it. */
struct FixedNoteInstrumentHolder
{
    FixedNoteInstrument noteTable;
};

class MonoLegatoSynth : private FixedNoteInstrumentHolder,
                        public juce::MPESynthesiser
{
public:
    /** Held notes kept at most; the stack drops its oldest entry past this (never allocates). */
    static constexpr size_t heldNoteCapacity = 128;
    /** Voices an owner keeps beyond its polyphony for taken voices to fade out on. */
    static constexpr int fadeVoices = 8;

    MonoLegatoSynth();
    ~MonoLegatoSynth() override;

    std::atomic<int> maxPolyphony { 64 };
    std::atomic<bool> monoMode { false };
    std::atomic<bool> legatoMode { false };

    /** Switches the steal fade on or off (off at construction). An owner that switches it on
        renders through this class's sub-block render. Thread: message, before audio starts. */
    void setStealFade (bool on) noexcept { stealFadeOn.store (on); }

    /** Names the outputs besides the render buffer that the voices add to in the coming render
        (sends, buses), at the buffer's positions, so that a fading voice's share of them fades
        too; (nullptr, 0) once the render is done. Thread: audio. */
    void setStealFadeLanes (float* const* lanes, int numLanes) noexcept { stealFade.setLanes (lanes, numLanes); }

    /** True while `voice` fades out of a note it was taken from. Thread: audio. */
    bool isStealFading (const juce::MPESynthesiserVoice* voice) const noexcept { return stealFade.isFading (voice); }

    /** Stores the block's mono/legato settings; a change of mono mode empties the held-note
        stack and releases every voice (with tails). Thread: audio. */
    void setModes (bool mono, bool legato);

    /** Empties the held-note stack, then turns every voice off. Thread: audio (or message while
        the audio thread is stopped). */
    void turnOffAllVoices (bool allowTailOff) override;

    /** Sets the zone layout; held notes are released first. Thread: message, or audio while
        no other thread renders. */
    void setZoneLayout (juce::MPEZoneLayout newLayout);

    /** Releases held notes when the rate changes, then does what the framework does. */
    void setCurrentPlaybackSampleRate (double newRate) override;

    /** The held notes (keys down or sustained) as the synthesiser tracks them. Thread: audio. */
    const FixedNoteInstrument& getNoteTable() const noexcept { return noteTable; }

    void handleController (int, int, int) override {}
    void handleProgramChange (int, int) override {}

    /** The held-note stack, oldest first. Thread: audio (tests read it between blocks). */
    const std::vector<juce::MPENote>& getHeldNotes() const noexcept { return heldNotes; }

    /** The LegatoVoice of a framework voice, or null. Thread: any. */
    static LegatoVoice* legatoOf (juce::MPESynthesiserVoice* v) noexcept;

protected:
    /** Renders the voices; fading ones through their fade. */
    void renderNextSubBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) override;
    using juce::MPESynthesiser::renderNextSubBlock;
    void noteAdded (juce::MPENote newNote) override;
    void noteReleased (juce::MPENote finishedNote) override;
    juce::MPESynthesiserVoice* findFreeVoice (juce::MPENote note, bool stealIfNoneAvailable) const override;
    /** The framework's choice of a voice to take over (the oldest voice of the same key, then the
        oldest released, then the oldest without a finger, then the oldest that is neither the
        lowest nor the highest note), made in a fixed list: the framework's own list is freed and
        grown again on every steal. */
    juce::MPESynthesiserVoice* findVoiceToSteal (juce::MPENote note) const override;

private:
    /** The voice a new note starts on, and the voice that fades out for it (or null). */
    struct Choice
    {
        juce::MPESynthesiserVoice* voice = nullptr;
        juce::MPESynthesiserVoice* fadeOut = nullptr;
    };
    Choice choose (juce::MPENote note, bool steal) const;
    /** The sounding voice to take at the limit: released before sustained before held, in each
        group the quietest (above 1e-6), else the oldest. */
    juce::MPESynthesiserVoice* voiceToTake() const;
    /** Starts `note` on the voice choose() gives, starting the fade it asks for. */
    void startNote (juce::MPENote note);
    juce::MPESynthesiserVoice* firstActiveVoice() const;
    void restartVoice (juce::MPESynthesiserVoice* voice, juce::MPENote note);

    std::vector<juce::MPENote> heldNotes;
    bool storedMono = false;
    std::atomic<bool> stealFadeOn { false };
    StealFade stealFade;

    JUCE_DECLARE_NON_COPYABLE (MonoLegatoSynth)
};
