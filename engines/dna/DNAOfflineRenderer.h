#pragma once
#include "engines/dna/DNAParams.h"
#include <vector>

/** Plays one note of the string model with a given record into a mono buffer, away from the audio
    thread (calibration candidates, the editor's model side of the A/B audition).
    Thread: any; keeps no state, so calls may run concurrently; allocates. */
class DNAOfflineRenderer
{
public:
    DNAOfflineRenderer() = delete;

    /** One played note and the buffer it is rendered into. */
    struct Note
    {
        float frequencyHz = 440.0f;   ///< frequency of the played key, Hz
        float velocity = 1.0f;        ///< note-on velocity 0..1
        float pressure = 0.0f;
        float slide = 0.5f;
        float bendSemitones = 0.0f;
        double startSeconds = 0.0;    ///< where the note starts in the buffer
        double lengthSeconds = 1.0;   ///< length of the buffer
        double noteOffSeconds = 0.0;  ///< time of the note-off; 0 or less: no note-off
    };

    /** Largest block rendered at once. */
    static constexpr int blockSize = 512;

    /** The note in max(1, (int) (lengthSeconds x sampleRate)) samples: zeros before the start, the
        note from the start, zeros once the voice fell silent. A block always ends at the note-off. */
    static std::vector<float> rendre (const DNAParams& params, const Note& note, double sampleRate);

    /** The gain that keeps `params` at or under -0.5 dBFS played at its reference velocity at its
        own note and 2, 5, 7, 12, 19 and 24 semitones below (the first 0.3 s of each): 1 when no
        peak gets there, and 1 for an invalid record. */
    static float headroom (const DNAParams& params);
};
