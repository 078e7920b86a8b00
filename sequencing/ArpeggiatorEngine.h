#pragma once
#include "sequencing/ArpData.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <atomic>
#include <cstdint>

/** What the note-sequence grid shows of the arpeggiator: held notes after the last block and the
    sequence step of the last step taken with notes held. Process-wide, one writer (the engine of
    the processor that publishes live values); relaxed atomics. Thread: any. */
struct ArpLiveState
{
    static inline std::atomic<int> numHeld { 0 };
    static inline std::atomic<int> seqCell { 0 };
};

/** The arpeggiator and its 32-step note sequence: turns the held notes into a timed stream of MPE
    notes. Each block it collects the held keys from the block's note-ons and note-offs, builds the
    pattern (seven orders over 1-4 octaves), then steps through the block at a free or
    tempo-synced rate with swing and gate, letting the sequence transpose, rest, accent or tie each
    step and snapping notes to a scale. Every note goes out on the channel of the held note it
    comes from. Switched on, the engine's output replaces the block's MIDI; switched off, it ends
    its own notes and lets the block pass.

    Held notes, the pattern (256 entries: UP/DOWN over 32 notes and 4 octaves makes 254) and the
    sounding notes live in fixed arrays; the MIDI work buffers are reserved by prepare(). Every key
    that is down is counted, stored in the held list or not, so a 33rd key never leaves the count
    stuck above 0. The generator for RANDOM and the random direction is the engine's own.

    Thread: construction and prepare on the message thread; everything else on the audio thread,
    without allocation or locks once prepared. */
class ArpeggiatorEngine
{
public:
    static constexpr int maxHeld = 32;
    static constexpr int maxPattern = 256;
    static constexpr int maxSounding = 128;

    ArpeggiatorEngine();

    /** Reserves the work buffers for blocks of this many bytes of MIDI. Thread: message. */
    void prepare (int midiBytes);

    /** One block. `modSources`: the 14 global modulation values of the previous block (timbre,
        pressure, bend, velocity, LFO 1-4, wheel, envelope 1-4, key track). A sample rate of 0 or
        less keeps the last positive one. Thread: audio. */
    void processBlock (juce::MidiBuffer& midi, int numSamples, double sampleRate, float bpm,
                       const ArpData& settings, const float* modSources) noexcept;

    /** Fills the pattern from the held notes. Thread: audio. */
    void rebuildPattern (const ArpData& settings) noexcept;

    /** When false, ArpLiveState is left alone (a second processor, such as a preview renderer). */
    bool publishesLiveState = true;

    // Read-only views, for the processor, tests and benchmarks.
    int heldCount() const noexcept { return numHeldEntries; }
    int keysDown() const noexcept { return numKeysDown; }
    int patternLength() const noexcept { return patternLen; }
    int chordSize() const noexcept { return chordLen; }
    int patternEntryKey (int i) const noexcept { return patNote[(size_t) i]; }
    int soundingCount() const noexcept { return numSounding; }
    double currentSampleRate() const noexcept { return sampleRate; }

private:
    void switchOff (juce::MidiBuffer& midi, const ArpData& settings) noexcept;
    void collectInput (const juce::MidiBuffer& midi, const ArpData& settings) noexcept;
    void noteOn (int key, int velocity, int channel, bool latch) noexcept;
    void noteOff (int key, int channel, bool latch) noexcept;
    bool isSounding (int key, int channel) const noexcept;
    void takeStep (int position, const ArpData& settings, const ModSources& sources) noexcept;
    void emit (int position, int key, int velocity, int channel, int offset, bool accent, float accentShare,
               int scaleMask, int root) noexcept;
    void endSounding (int position) noexcept;
    void mergeInto (juce::MidiBuffer& out) noexcept;

    double sampleRate = 44100.0;
    double stepSamples = 0.0;

    std::array<int, maxHeld> heldNote {}, heldVelocity {}, heldChannel {};
    std::array<bool, maxHeld> heldDown {};
    int numHeldEntries = 0;
    /** Every key that is down, by channel and key, stored in the held list or not. */
    std::array<std::array<bool, 128>, 16> keyDown {};
    int numKeysDown = 0;
    bool lastLatch = false;

    std::array<int, maxPattern> patNote {}, patVelocity {}, patChannel {};
    int patternLen = 0, chordLen = 0;

    double stepCountdown = 0.0, noteOffCountdown = -1.0;
    std::array<int, maxSounding> soundingNote {}, soundingChannel {};
    int numSounding = 0;
    std::array<int, maxSounding> tiedNote {}, tiedChannel {};
    int numTied = 0;
    int seqPos = 0, seqDir = 1;
    int64_t swingCounter = 0, patternCounter = 0;
    int prevKeysDown = 0;
    bool prevGlide = false;

    juce::Random random;
    /** Events passed through from the input, the engine's own notes, and the merged output. */
    juce::MidiBuffer passed, generated, output;
};
