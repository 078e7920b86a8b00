#pragma once
#include "core/realtime/RelaxedValue.h"
#include <juce_core/juce_core.h>
#include <array>
#include <atomic>
#include <vector>

/** A Scala (.scl) tuning: the scale text, its parsed degree pitches, a root key with its
    frequency, and the deviation in cents of each of the 128 MIDI keys from 12-tone equal
    temperament at A = 440 Hz.

    A failed parse or load from a file or the editor changes nothing: the previous text, pitches and
    table stay in use. A document's text that does not parse (fromXml) is kept for the next save,
    with the tuning switched off and equal-tempered.

    Thread: every call except the key readers runs on the message thread. Voices read the table
    through centsFor and `enabled` on the audio thread without a lock; a rebuild stores each entry
    as one relaxed atomic, so a voice sees every key's old or new deviation, never a torn one. */
class MicrotonalTuning
{
public:
    static constexpr int maxNoteCount = 1024;
    /** Largest .scl file read; real scales are a few kilobytes. */
    static constexpr juce::int64 maxFileBytes = 1 << 20;
    /** Table entries are kept within this many cents so that a voice's ratio stays finite. */
    static constexpr float maxDeviationCents = 24000.0f;
    /** Root frequency when none is given or the given one is unusable. */
    static constexpr float defaultRootHz = 261.6255f;
    /** Highest root frequency read from a document. */
    static constexpr double maxRootHz = 100000.0;

    MicrotonalTuning();

    std::atomic<bool> enabled { false };
    juce::String description;
    juce::String displayName;
    juce::String sclText;
    int rootNote = 60;
    float rootHz = defaultRootHz;
    int noteCount = 12;
    std::vector<double> pitches;

    /** Parses a Scala text into description, noteCount and pitches. On failure nothing changes.
        Does not rebuild the table; `error`, when not null, says why a text is refused. Thread:
        message (allocates). */
    bool parseSclContent (const juce::String& text, juce::String* error = nullptr);

    /** Reads and parses a file; on success stores the text and rebuilds the table. A missing file,
        a directory, a file over maxFileBytes or a text that does not parse returns false and leaves
        everything as it was, with the reason in `error` when not null. Thread: message. */
    bool loadSclFile (const juce::File& file, juce::String* error = nullptr);

    /** Stores a text, parses it and rebuilds the table; on failure nothing changes. Thread: message. */
    bool setSclText (const juce::String& text, juce::String* error = nullptr);

    /** The Scala text of n-tone equal temperament (empty for n < 1). Thread: any. */
    static juce::String scaleTET (int n);

    /** The name to show: the user's name, else one derived from the file-name comment, else the
        description up to its first ".", shortened to 16 characters. A file name's leading number
        is dropped ("12-pythag.scl" gives "pythag") unless the description begins with the same
        number and holds the rest of the name ("19-edo.scl" over "19 EDO" gives "19 EDO"). Thread:
        message. */
    juce::String nomAffiche() const;

    /** Sets the root key (clamped to 0..127) and its frequency (at least 1 Hz), then rebuilds.
        Thread: message. */
    void setRoot (int note, float hz);

    /** Recomputes the 128 deviations from rootNote, rootHz and pitches. Thread: message. */
    void rebuildCentsTable();

    /** Deviation of a key in cents (key clamped to 0..127). Thread: any (audio-safe). */
    float centsFor (int key) const noexcept
    {
        return centsTable[(size_t) juce::jlimit (0, 127, key)].get();
    }

    /** Frequency factor of a key: 2^(cents / 1200). Thread: any (audio-safe). */
    double ratioFor (int key) const noexcept;

    /** The element "Microtonal": `microEnabled`, `microRoot`, `microRootHz`, `microScl` (the whole
        text, empty when no scale is loaded) and `microNom` (the trimmed name, only when not empty).
        Thread: message. */
    std::unique_ptr<juce::XmlElement> toXml() const;

    /** Reads an element written by toXml: the switch (the framework's boolean reading, absent
        off), the name, the root (absent 60, held in 0..127) and its frequency (absent, not finite
        or outside 1..100,000 Hz: 261.6255), then the text: empty gives equal temperament; a text
        that does not parse is kept for the next save but switches the tuning off, equal-tempered,
        and false is returned; otherwise the table is rebuilt. The caller propagates. Thread: message. */
    bool fromXml (const juce::XmlElement& e);

    /** No scale: description empty, 12 notes, no pitches, table all 0 (text and name kept). */
    void resetToEqual();

private:
    /** True when a file name's leading `number` belongs to the scale's name: `rest` names an
        equal division ("edo", "tet", "et", "edt", "edf", "ed" and a number), or the description
        begins with `number` (not followed by a digit or a point) and holds `rest`. */
    bool numberNamesTheScale (const juce::String& number, const juce::String& rest) const;

    alignas (64) std::array<RelaxedValue<float>, 128> centsTable {};

    JUCE_DECLARE_NON_COPYABLE (MicrotonalTuning)
};
