#pragma once
#include "core/modulation/MacroTargets.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <vector>

/** The level checks every delivered sound meets, measured on offline renders of a whole-instrument
    document by a private processor of its own:
    - six phrases, on MPE member channels: a legato line over velocities 30..127, a held
      five-note chord (its notes struck a few milliseconds apart, as hands strike them), a fast
      repeated-note figure, a dense eight-note chord over three octaves struck softly, a pedal-held
      arpeggio, and
      a check phrase (a short line, a held chord, a late high note and one note played with
      pressure and slide); the gains are fitted on the median of the first five, the sixth is
      never fitted on. Each is measured for its integrated loudness, its sample peak, how many
      samples lie within 0.1 dB of that peak (a limiter or a clipper shows as a flat top), and its
      tail 4 s after its last note-off;
    - the headroom: a nine-note chord at velocities 70..110 (keys 36 43 48 52 55 59 62 65 69,
      1.2 s), whose peak stays under -1 dBFS, where the instrument's output safety begins, and the
      ten-note chord at velocity 127, of whose sounding samples at most 1 % may pass -1 dBFS
      (each such sample is one the output safety bends);
    - the expression: one held note played with and without channel pressure rising after the
      strike, and with the timbre controller (CC 74) at either end from the note-on, to tell
      whether a dimension changes the sound.
    Thread: worker or message (allocates; blocks for the renders). */
namespace SoundLevels
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
/** The band: every phrase within targetLufs +/- phraseTolerance for most sounds (`mostShare`) and
    +/- widestTolerance for all; each sound's median of the fitted phrases within +/- medianTolerance.
    The target lies 2 LU under the usual -18 LUFS: a struck or plucked sound at -18 LUFS on a
    melody reaches full scale on a nine-note chord, which the headroom below forbids. */
constexpr double targetLufs = -22.0, phraseTolerance = 3.0, widestTolerance = 5.0, medianTolerance = 2.0;
constexpr double mostShare = 0.9;
/** Every phrase's peak stays below peakCeilingDb, with at most `mostNearPeak` samples (a
    millisecond's worth) within nearPeakDb of it: a limiter or a clipper holds hundreds there, a
    steady low tone a few dozen. */
constexpr double peakCeilingDb = -1.0, nearPeakDb = 0.1;
constexpr int mostNearPeak = 48;
constexpr double largestOffset = 0.0002;
/** The tail: the peak over half a second from `tailAfterSeconds` after a phrase's last note-off
    stays below tailCeilingDb. */
constexpr double tailAfterSeconds = 4.0, tailCeilingDb = -70.0;
/** The headroom chords: the nine-note chord peaks under spreadChordCeilingDb; of the loud chord's
    sounding samples (above soundingDb) at most mostBentShare pass the output safety's knee. */
constexpr double spreadChordCeilingDb = -1.0, soundingDb = -60.0, mostBentShare = 0.01;

/** The previews: each sound's take preview, its power over the whole file and both channels,
    near previewTargetDb, the previews within previewSpreadDb of one another from the 5th to the
    95th. */
constexpr double previewTargetDb = -24.0, previewSpreadDb = 6.0;

/** The phrases, in order; the first `fittedPhrases` are the ones the gains are fitted on. */
enum Phrase { melody, heldChord, repeated, denseChord, arpeggio, check, phraseCount };
constexpr int fittedPhrases = 5;

/** A phrase's name for a table ("melody", "chord", "repeat", "dense", "arpeggio", "check").
    Thread: any. */
const char* phraseName (int phrase) noexcept;

/** What one phrase's render measured. */
struct PhraseFigures
{
    double lufs = -70.0;          ///< integrated loudness up to a second after the last note-off
    double peakDb = -200.0;       ///< sample peak
    int nearPeak = 0;             ///< samples within nearPeakDb of the peak
    double tailDb = -200.0;       ///< peak of the half second from tailAfterSeconds after the last note-off
};

/** What the level checks found for one sound. */
struct Figures
{
    PhraseFigures phrases[phraseCount];
    double chordPeakDb = -200.0;  ///< sample peak of the ten-note chord at velocity 127
    double bentShare = 0.0;       ///< share of that chord's sounding samples past the safety's knee
    double spreadChordPeakDb = -200.0;   ///< sample peak of the nine-note chord at velocities 70..110
    double offset = 0.0;          ///< the larger channel mean over the melody
    bool finite = true;           ///< no NaN or infinity in any render

    /** The median loudness of the fitted phrases. */
    double medianLufs() const noexcept;
    /** The largest peak over every phrase. */
    double loudestPeakDb() const noexcept;
    /** True when the renders are clean: on every phrase the peak below the ceiling with few
        samples near it, the tail silent, the nine-note chord under its ceiling, the loud chord
        bent on at most mostBentShare of its samples, no offset, nothing not finite; otherwise
        `why` names each failing check. */
    bool meets (juce::String& why) const;
    /** True when the loudness lies in the band: the median within medianTolerance and every
        fitted phrase within widestTolerance; otherwise `why` names each miss. (The check phrase
        is measured, never fitted on, and not held to the band; the share of sounds within
        phraseTolerance is a check over all the sounds, `bandShares`.) */
    bool inBand (juce::String& why) const;
    /** The gain change that puts the most fitted phrases in the narrow band while the median stays
        within medianTolerance of the target, lowered where a phrase's peak or the nine-note
        chord's would then pass `peakRoomDb` (below the ceiling). */
    double gainStep (double peakRoomDb = -1.3) const noexcept;
};

/** The share of `sounds` whose loudness on each phrase lies within phraseTolerance. */
std::vector<double> bandShares (const std::vector<Figures>& sounds);

/** The median over `sounds` of each phrase's loudness. */
std::vector<double> phraseMedians (const std::vector<Figures>& sounds);

/** How much one expression dimension changes a held note: the loudness change in dB and the
    relative change of brightness (the RMS of the first difference over the RMS). */
struct Response
{
    double levelDb = 0.0;
    double brightness = 0.0;
    /** Audible: 1.5 dB louder or softer, or 10 % brighter or darker. */
    bool audible() const noexcept { return std::abs (levelDb) >= 1.5 || std::abs (brightness) >= 0.10; }
};

/** A phrase and the second of its last note-off, in samples at sampleRate; the ten-note chord at
    velocity 127; the nine-note chord at velocities 70..110. */
juce::MidiBuffer phrase (int which, double& lastOffSeconds);
juce::MidiBuffer chord();
juce::MidiBuffer spreadChord();

/** The share of the samples of `audio` above soundingDb that lie beyond the output safety's knee. */
double bentShareOf (const juce::AudioBuffer<float>& audio);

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

/** The power of every sample of every channel of `audio`, in dBFS (-200 for silence). Thread: any. */
double wholeRmsDb (const juce::AudioBuffer<float>& audio) noexcept;

/** The spread from the 5th to the 95th of `levels` (0 for fewer than two). Thread: any. */
double middleSpread (std::vector<double> levels);

/** What the four macros of a document do: the nine-note chord's peak with every macro at 0 and
    at 1, and, for each macro, how far turning it from 0 to 1 (the others at 0) moves the held
    chord: the RMS of the difference of the two renders against the RMS of the render at 0, in
    dB (-200 when nothing moves). */
struct MacroFigures
{
    juce::String names[4];
    double spreadChordPeakDb[2] = { -200.0, -200.0 };
    double changeDb[4] = { -200.0, -200.0, -200.0, -200.0 };
};

/** The smallest change that counts as a macro moving its sound: a difference 30 dB under the
    sound itself is still heard on a held chord. */
constexpr double leastMacroChangeDb = -30.0;

/** A knob that the delivered sounds' macros map: the identifier under which the editor registers
    it as a macro target, and the attribute of the whole-instrument document that it sets (the
    `attribute` of the child `element` with index `index` of the block `block`), in the same units. */
struct MacroKnob
{
    const char* id;
    const char* block;
    const char* element;
    int index;
    const char* attribute;
};

/** The knobs a delivered sound's macros may map: the synth page's cutoff and filter envelope
    amount (of the edited synth layer, the first after a load) and the depth knobs of the MOD
    page's four global LFOs. Thread: any. */
const std::vector<MacroKnob>& macroKnobs();

/** The knob of `macroKnobs()` registered under `id`, or null. Thread: any. */
const MacroKnob* macroKnob (const juce::String& id);

/** Stand-ins for the knobs of `macroKnobs()`, registered with the process's macro manager for as
    long as this lives, so that a document written without an editor (a delivered pack) keeps the
    knob mappings of its macros. Thread: message. */
class StandInMacroKnobs
{
public:
    StandInMacroKnobs();

private:
    std::vector<MacroKnobHandle> knobs;
};

/** The document with its macros turned to `values`, as the macro manager's knob mappings turn
    them without an editor: each macro's value set (a `Macros` element added when it has none),
    and the attribute behind each knob a macro maps (its `Slider` children whose id is one of
    `macroKnobs()`) set to min + value x (max - min) of the mapping. Thread: any. */
std::unique_ptr<juce::XmlElement> withMacros (const juce::XmlElement& document, const std::array<float, 4>& values);

/** Measures the macros of a document. */
MacroFigures measureMacros (const juce::XmlElement& document);

/** Decibels of a linear value, -200 for 0. Thread: any. */
double decibels (double x) noexcept;
} // namespace SoundLevels
