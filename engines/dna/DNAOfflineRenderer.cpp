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
    const int off = note.noteOffSeconds > 0.0 ? (int) (note.noteOffSeconds * sampleRate) : -1;
    while (w < length && ! voice.isSilent())
    {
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
