#pragma once
#include <utility>
#include <vector>

/** The fundamental of a recorded note: a YIN estimate with its confidence, and an octave check
    against the harmonic pattern of the spectrum. Thread: any; allocates; keeps no state. */
class DNAPitchDetector
{
public:
    /** (frequency Hz, confidence 0..1); (0, 0) when the signal is too short for 30 Hz. */
    static std::pair<float, float> detecter (const float* samples, int count, double sampleRate);

    /** The estimate, halved or doubled (at most twice) when the spectrum says it is an octave off;
        unchanged for fewer than 1024 samples or a non-positive estimate. */
    static float corrigerOctave (const float* samples, int count, double sampleRate, float frequencyHz);

    /** The pitch of a reference note as the importer and the pitch tool find it: onset at 5 % of
        the peak (less 1 ms), a window from 60 ms after it of up to 190 ms, YIN and the octave check
        give the start, from which the analysis's partial tracking measures the f0 it reports
        (DNAAnalyzer::hauteur). */
    struct Note
    {
        bool clear = false;       ///< false: "no clear pitch" (too short, nothing found or confidence < 0.5)
        float hz = 0.0f, confidence = 0.0f;
        int note = -1;            ///< nearest MIDI note (halves to even), 0..127
    };
    static Note noteDe (const std::vector<float>& mono, double sampleRate);

    /** One of the recording's attacks and the note that follows it. */
    struct Onset
    {
        int sample = 0;           ///< where the attack starts
        float peak = 0.0f;        ///< the loudest sample in the 100 ms after it
        Note note;                ///< noteDe over the stretch from the attack to the next one
    };
    /** The recording's two strongest attacks (20 ms frames every 10 ms, a rise of 6 dB or more
        within 30 ms, at least 150 ms apart, ranked by the peak that follows) with their notes, in
        time order, when both have a clear pitch and their notes differ: a recording holding two
        notes. Empty otherwise. */
    static std::vector<Onset> twoNotes (const std::vector<float>& mono, double sampleRate);
};
