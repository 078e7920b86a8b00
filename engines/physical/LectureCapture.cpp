/*
 * Turns a sound file into a mono buffer and passes it to analyserCapture, reporting failures as a
 * result with a message. lireCapture wraps the reading function so that an allocation failure
 * anywhere in reading or analysis becomes a refusal too. The two small helpers at the end build
 * the alert text and filter files by extension, without opening them.
 */
#include "engines/physical/LectureCapture.h"
#include "engines/common/AudioFileBounds.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <new>

namespace Physique
{
namespace
{
constexpr double tauxMax = 768000.0;

ResultatCapture refus (const char* message)
{
    ResultatCapture r;
    r.message = message;
    return r;
}

ResultatCapture lire (const juce::File& file, std::atomic<float>* progres)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> lecteur (formats.createReaderFor (file));
    if (lecteur == nullptr)
        return refus ("This file cannot be read as audio.");
    const double sr = lecteur->sampleRate;
    if (sr > tauxMax)
        return refus ("The sample rate is above 768 kHz.");
    // Written as a negation so that a NaN rate is refused along with zero and negative ones.
    if (! (sr > 0.0))
        return refus ("This file cannot be read as audio.");

    const int ch = std::max (1, (int) lecteur->numChannels);
    // 20 seconds at 48 kHz is 960000 samples; at the highest accepted rate it is 15.36 million,
    // which still fits the int below.
    const juce::int64 longueur = std::min (audiofilebounds::boundedLength (*lecteur, file), (juce::int64) (sr * 20.0));
    const int n = (int) std::max ((juce::int64) 0, longueur);
    juce::AudioBuffer<float> tampon (ch, std::max (n, 1));
    tampon.clear();
    // Reading in blocks of 65536 samples lets the progress value move during a long file.
    constexpr int morceau = 1 << 16;
    for (int debut = 0; debut < n; debut += morceau)
    {
        const int k = std::min (morceau, n - debut);
        std::vector<float*> canaux ((size_t) ch);
        for (int c = 0; c < ch; ++c)
            canaux[(size_t) c] = tampon.getWritePointer (c, debut);
        lecteur->read (canaux.data(), ch, debut, k);
        if (progres != nullptr)
            progres->store (0.9f * (float) (debut + k) / (float) n);
    }
    // The reader, and below it the multichannel buffer, are released before the analysis, which
    // needs only the mono copy.
    lecteur.reset();

    std::vector<float> mono ((size_t) std::max (n, 1), 0.0f);
    for (int c = 0; c < ch; ++c)
    {
        const float* s = tampon.getReadPointer (c);
        for (int i = 0; i < n; ++i)
            mono[(size_t) i] += s[i] / (float) ch;
    }
    tampon.setSize (0, 0);
    return analyserCapture (mono.data(), n, sr, file.getFileNameWithoutExtension().toStdString());
}
} // namespace

ResultatCapture lireCapture (const juce::File& file, std::atomic<float>* progres)
{
    try
    {
        return lire (file, progres);
    }
    catch (const std::bad_alloc&)
    {
        return refus ("Not enough memory to analyse this sound.");
    }
}

juce::String texteRefusCapture (const juce::File& file, const std::string& message)
{
    return file.getFileName() + ": " + juce::String::fromUTF8 (message.c_str());
}

bool estSon (const juce::File& file)
{
    const auto ext = file.getFileExtension().toLowerCase();
    return ext == ".wav" || ext == ".aif" || ext == ".aiff" || ext == ".flac";
}
} // namespace Physique
