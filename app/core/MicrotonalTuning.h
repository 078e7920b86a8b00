#pragma once
#include <juce_core/juce_core.h>
#include <array>
#include <atomic>
#include <vector>

/** A Scala (.scl) tuning: the scale text, its parsed degree pitches, a root key with its
    frequency, and the deviation in cents of each of the 128 MIDI keys from 12-tone equal
    temperament at A = 440 Hz.

    A failed parse or load changes nothing: the previous text, pitches and table stay in use, so a
    text that does not parse is never stored (and never written into a preset).

    Thread: every call except the key readers runs on the message thread. The table is a row of
    relaxed atomics that voices read on the audio thread without a lock; a rebuild overwrites it
    in place, so a voice may see a mix of old and new entries for one block. */
class MicrotonalTuning
{
public:
    static constexpr int maxNoteCount = 1024;
    /** Largest .scl file read; real scales are a few kilobytes. */
    static constexpr juce::int64 maxFileBytes = 1 << 20;
    /** Table entries are kept within this many cents so that a voice's ratio stays finite. */
    static constexpr float maxDeviationCents = 24000.0f;

    MicrotonalTuning();

    bool enabled = false;
    juce::String description;
    juce::String displayName;
    juce::String sclText;
    int rootNote = 60;
    float rootHz = 261.6255f;
    int noteCount = 12;
    std::vector<double> pitches;

    /** Parses a Scala text into description, noteCount and pitches. On failure nothing changes.
        Does not rebuild the table. Thread: message (allocates). */
    bool parseSclContent (const juce::String& text);

    /** Reads and parses a file; on success stores the text and rebuilds the table. A missing file,
        a directory, a file over maxFileBytes or a text that does not parse returns false and leaves
        everything as it was. Thread: message. */
    bool loadSclFile (const juce::File& file);

    /** Stores a text, parses it and rebuilds the table; on failure nothing changes. Thread: message. */
    bool setSclText (const juce::String& text);

    /** The Scala text of n-tone equal temperament (empty for n < 1). Thread: any. */
    static juce::String scaleTET (int n);

    /** The name to show: the user's name, else one derived from the file-name comment, else the
        description up to its first ".", shortened to 16 characters. Thread: message. */
    juce::String nomAffiche() const;

    /** Sets the root key (clamped to 0..127) and its frequency (at least 1 Hz), then rebuilds.
        Thread: message. */
    void setRoot (int note, float hz);

    /** Recomputes the 128 deviations from rootNote, rootHz and pitches. Thread: message. */
    void rebuildCentsTable();

    /** Deviation of a key in cents (key clamped to 0..127). Thread: any (audio-safe). */
    float centsFor (int key) const noexcept
    {
        return centsTable[(size_t) juce::jlimit (0, 127, key)].load (std::memory_order_relaxed);
    }

    /** Frequency factor of a key: 2^(cents / 1200). Thread: any (audio-safe). */
    double ratioFor (int key) const noexcept;

    /** Writes the element "Microtonal" with its five attributes. Thread: message. */
    std::unique_ptr<juce::XmlElement> toXml() const;

    /** Reads an element written by toXml: the switch, root, name, and the text when it parses
        (a text that does not parse leaves the previous scale); rebuilds the table. Thread: message. */
    void fromXml (const juce::XmlElement& e);

private:
    std::array<std::atomic<float>, 128> centsTable {};

    JUCE_DECLARE_NON_COPYABLE (MicrotonalTuning)
};
