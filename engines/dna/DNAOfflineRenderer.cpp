/*
 * Plays one note on a fresh string voice, block by block, into a mono buffer and returns a copy of
 * the samples. The voice is prepared, reset and given its parameters and expression before the
 * note-on. The headroom measure runs this render at seven pitches and turns the highest peak into
 * a gain.
 */
#include "engines/dna/DNAOfflineRenderer.h"
#include "engines/dna/DNAPluckedStringVoice.h"
#include <algorithm>
#include <cmath>

std::vector<float> DNAOfflineRenderer::rendre (const DNAParams& params, const Note& note, double sampleRate)
{
    const int length = (int) (note.lengthSeconds * sampleRate);
    juce::AudioBuffer<float> buffer (1, std::max (length, 1));
    buffer.clear();

    DNAPluckedStringVoice voice;
    voice.prepare (sampleRate);
    voice.reset();
    voice.setParameters (params);
    // A fresh voice holds no bend, so the bend is only taken (with its retune) when it is not zero.
    voice.setMpe (note.pressure, note.slide, std::abs (note.bendSemitones) > 1.0e-5f ? note.bendSemitones : 0.0f);
    voice.noteOn (note.frequencyHz, note.velocity);

    int w = std::max (0, (int) (note.startSeconds * sampleRate));
    // -1 can't equal w, which starts at 0 or later, so no note-off is sent.
    const int off = note.noteOffSeconds > 0.0 ? (int) (note.noteOffSeconds * sampleRate) : -1;
    while (w < length && ! voice.isSilent())
    {
        // With a start at 0 and a note-off at 700, the blocks are 0 to 511 and 512 to 699; w then
        // equals off and the note is released exactly there.
        int b = std::min (length - w, blockSize);
        if (w < off && off < w + b)
            b = off - w;
        if (w == off && voice.isActive() && ! voice.isReleased())
            voice.noteOff();
        voice.render (buffer, w, b);
        w += b;
    }

    const float* data = buffer.getReadPointer (0);
    return std::vector<float> (data, data + buffer.getNumSamples());
}

float DNAOfflineRenderer::headroom (const DNAParams& params)
{
    if (! params.valid)
        return 1.0f;
    constexpr float ceiling = 0.944f;   // -0.5 dBFS
    float peak = 0.0f;
    for (const int below : { 0, 2, 5, 7, 12, 19, 24 })
    {
        Note note;
        // Note 69 is 440 Hz: params.note 60 with below 12 gives 440 x 2^(-21/12), about 130.8 Hz.
        note.frequencyHz = 440.0f * std::pow (2.0f, (float) (params.note - below - 69) / 12.0f);
        note.velocity = std::clamp (params.referenceVelocity, 0.0f, 1.0f);
        note.lengthSeconds = 0.3;
        for (const float v : rendre (params, note, 48000.0))
            if (std::isfinite (v))
                peak = std::max (peak, std::abs (v));
    }
    // A peak of 1.18 gives 0.944 / 1.18 = 0.8.
    return peak > ceiling ? ceiling / peak : 1.0f;
}
