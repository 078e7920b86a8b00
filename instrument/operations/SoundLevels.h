#pragma once
#include <juce_audio_processors/juce_audio_processors.h>

/** The level checks every delivered sound meets, measured on offline renders of a whole-instrument
    document by a private processor of its own:
    - the phrase: C4, E4, G4 one after another, then the three together, velocity 100, on MPE
      member channels; its first 8 s are measured (integrated loudness, peak, offset);
    - the chord: ten notes at velocity 127, whose peak must stay at or below -1 dBFS;
    - the tail: the phrase's render goes on after its last note-off until it falls silent;
    - the expression: one held note played with and without channel pressure rising after the
      strike, and with the timbre controller (CC 74) at either end from the note-on, to tell
      whether a dimension changes the sound.
    Thread: worker or message (allocates; blocks for the renders). */
namespace SoundLevels
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double targetLufs = -18.0, lufsTolerance = 3.0;
constexpr double chordCeilingDb = -1.0;
constexpr double largestOffset = 0.0002;
/** The phrase's render is measured over its first `phraseSeconds`; its tail must be silent
    (below -80 dBFS) by `tailEndSeconds`. */
constexpr double phraseSeconds = 8.0, tailEndSeconds = 12.0;

/** What the level checks found for one sound. */
struct Figures
{
    double lufs = -70.0;          ///< integrated loudness of the phrase
    double peakDb = -200.0;       ///< sample peak of the phrase
    double chordPeakDb = -200.0;  ///< sample peak of the ten-note chord at velocity 127
    double offset = 0.0;          ///< the larger channel mean over the phrase
    double tailDb = -200.0;       ///< peak of the last half second before tailEndSeconds
    bool finite = true;           ///< no NaN or infinity in any render

    /** True when every check passes; otherwise `why` names each failing one. */
    bool meets (juce::String& why) const;
};

/** How much one expression dimension changes a held note: the loudness change in dB and the
    relative change of brightness (the RMS of the first difference over the RMS). */
struct Response
{
    double levelDb = 0.0;
    double brightness = 0.0;
    /** Audible: 1.5 dB louder or softer, or 10 % brighter or darker. */
    bool audible() const noexcept { return std::abs (levelDb) >= 1.5 || std::abs (brightness) >= 0.10; }
};

/** The phrase and the chord, in samples at sampleRate. */
juce::MidiBuffer phrase();
juce::MidiBuffer chord();

/** Renders `seconds` of a prepared processor's output (its first two channels) in blocks of
    `block`, feeding `midi` (sample positions from the start of the render). */
juce::AudioBuffer<float> renderPrepared (juce::AudioProcessor& p, const juce::MidiBuffer& midi, double rate, int block, double seconds);

/** Renders `midi` through the document for `seconds` (stereo). */
juce::AudioBuffer<float> render (const juce::XmlElement& document, const juce::MidiBuffer& midi, double seconds);

/** Integrated loudness (400 ms blocks every 100 ms, absolute gate -70 LUFS, relative gate 10 LU
    below), read from the momentary meter; -70 for silence. */
double integratedLufs (const juce::AudioBuffer<float>& audio, double rate);

/** Every figure of the level checks for one document. */
Figures measure (const juce::XmlElement& document);

/** How channel pressure (`timbre` false) or the timbre controller (true) changes a held C4. */
Response response (const juce::XmlElement& document, bool timbre);

/** Decibels of a linear value, -200 for 0. Thread: any. */
double decibels (double x) noexcept;
} // namespace SoundLevels
