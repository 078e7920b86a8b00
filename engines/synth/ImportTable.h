#pragma once
#include <juce_core/juce_core.h>
#include <vector>

/** Turns a recording of one sustained, pitched note into a wavetable of 2 to 64 frames of 2048
    samples: the note's period is tracked over time, single cycles of the voiced part are resampled
    to 2048 samples, several neighbouring cycles are aligned and summed per frame, successive
    frames are aligned with each other, levelled, and the table is normalised to a peak of 0.95. */
class ImportTable
{
public:
    ImportTable() = delete;

    /** The outcome of a conversion. */
    struct Resultat
    {
        bool ok = false;
        juce::String error;            ///< the reason when ok is false
        int numFrames = 0;             ///< 2..64
        double fundamentalHz = 0.0;    ///< sample rate / median period
        std::vector<float> frames;     ///< numFrames x 2048 samples, frame after frame
        juce::File fichier;            ///< the written table (convertirFichier only)
    };

    /** Converts n samples at sampleRate. Samples that are not finite count as 0. Fails with
        "The file is too short.", "The file is silent." or "No steady pitch found: use a sustained,
        pitched note.". Thread: worker; allocates, runs for up to about a second per minute of
        sound. */
    static Resultat convertir (const float* samples, int numSamples, double sampleRate);

    /** Reads at most 60 seconds of a recording mixed to one channel. Fails with
        "Unsupported audio file: " + the file name when no reader opens it (or its rate or channel
        count is unusable). Thread: worker; file I/O. */
    static bool lireSource (const juce::File& source, std::vector<float>& mono, double& sampleRate,
                            juce::String& error);

    /** The whole job: reads source, converts it and writes the table to the first free name in
        dossier (created when missing); the written file is in `fichier`. Thread: worker. */
    static Resultat convertirFichier (const juce::File& source, const juce::File& dossier);
};
