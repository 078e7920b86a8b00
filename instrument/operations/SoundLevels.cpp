/*
 * Measures how loud a sound document plays and how far its expression and macros move it, by
 * rendering fixed MIDI phrases offline. Phrase builders place notes in samples at one fixed rate;
 * render loads the document into a fresh private processor, seeds its noise and runs the phrase
 * through block by block. measure turns those renders into Figures, whose methods judge them
 * against the limits and derive a gain correction. response and measureMacros compare renders of
 * the same notes with one control moved, which works because the seeding keeps everything else
 * alike.
 */
#include "instrument/operations/SoundLevels.h"
#include "core/metering/LUFSMeter.h"
#include "core/modulation/MacroManager.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "engines/synth/MoogEngine.h"
#include "instrument/operations/PreviewRender.h"
#include "core/mixing/OutputSafety.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace SoundLevels
{
namespace
{
// Rounds to the nearest sample of the fixed measuring rate. Phrases and measuring windows both go
// through here, so a window boundary falls on the same sample as the event it is named after.
int at (double seconds) { return (int) std::lround (seconds * sampleRate); }

/** Notes on MPE member channels 2, 3, ..., each note on the next channel, as a controller hands
    them out. */
struct Notes
{
    juce::MidiBuffer midi;
    // The channel the next note will take; channel 1 is never handed out.
    int channel = 2;
    // The latest note-off in seconds, which callers use to size the render and place the tail
    // window.
    double lastOff = 0.0;

    /** Each key held from `on` to `off` seconds, each struck `spread` seconds after the one
        before, as hands strike a chord; returns the channel of the last one. */
    int add (std::initializer_list<int> keys, double on, double off, int velocity, double spread = 0.0)
    {
        // With five keys and a spread of 0.006 the strikes fall at 0, 6, 12, 18 and 24 ms, while
        // all note-offs share `off`. That time must therefore lie after the last strike.
        int used = channel;
        double strike = on;
        for (int k : keys)
        {
            used = channel;
            midi.addEvent (juce::MidiMessage::noteOn (channel, k, (juce::uint8) velocity), at (strike));
            strike += spread;
            midi.addEvent (juce::MidiMessage::noteOff (channel, k), at (off));
            // Fifteen channels go round: the note after channel 16 takes channel 2 again, so a
            // sixteenth note shares its channel with the first.
            channel = channel == 16 ? 2 : channel + 1;
        }
        lastOff = std::max (lastOff, off);
        return used;
    }
};

// Needed beside the level figures because decibels turns NaN into -200, which would pass for
// silence.
bool finite (const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (! std::isfinite (b.getSample (c, i)))
                return false;
    return true;
}

float peak (const juce::AudioBuffer<float>& b, int start, int length)
{
    float p = 0.0f;
    for (int c = 0; c < b.getNumChannels(); ++c)
        p = juce::jmax (p, b.getMagnitude (c, start, length));
    return p;
}

/** Mono RMS and first-difference RMS of a window. */
std::pair<double, double> energies (const juce::AudioBuffer<float>& b, int start, int length)
{
    double sum = 0.0, diff = 0.0, previous = 0.0;
    for (int i = start; i < start + length; ++i)
    {
        // Reads channels 0 and 1, so the buffer must be stereo; content in opposite phase on the
        // two sides cancels here.
        const double x = 0.5 * (b.getSample (0, i) + b.getSample (1, i));
        sum += x * x;
        diff += (x - previous) * (x - previous);
        previous = x;
    }
    // The second value divided by the first rises with the frequency content and does not depend
    // on level, which is what response uses as brightness. `length` must be above 0.
    return { std::sqrt (sum / length), std::sqrt (diff / length) };
}

/** How many samples of `b` lie within nearPeakDb of its peak `p`. */
int nearPeak (const juce::AudioBuffer<float>& b, int length, float p)
{
    // The decibel distance becomes a factor on the peak: 6 dB below a peak of 0.8 would be a floor
    // of about 0.4. Many samples near the peak mean a flattened waveform rather than one short
    // spike.
    const float floor = p * (float) std::pow (10.0, -nearPeakDb / 20.0);
    int count = 0;
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < length; ++i)
            count += std::abs (b.getSample (c, i)) >= floor ? 1 : 0;
    return count;
}

/** A held C4 for 1.5 s; `expression` adds its controller. */
juce::MidiBuffer heldNote (const std::function<void (juce::MidiBuffer&)>& expression)
{
    juce::MidiBuffer m;
    // The expression goes in before the note-on because the MIDI buffer keeps events at the same
    // sample in the order they were added: a controller at sample 0 must reach the engine ahead of
    // the strike.
    if (expression)
        expression (m);
    // Channel 2 must match the channel used by the expression events in response, or they would
    // not address this note.
    m.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0);
    m.addEvent (juce::MidiMessage::noteOff (2, 60), at (1.5));
    return m;
}
} // namespace

const char* phraseName (int phrase) noexcept
{
    static const char* const names[phraseCount] = { "melody", "chord", "repeat", "dense", "arpeggio", "check" };
    // The names follow the phrase indices, with the last one standing for the default case of
    // phrase(). An index outside the range gives an empty string, not null.
    return phrase >= 0 && phrase < phraseCount ? names[phrase] : "";
}

// Sorts a copy, so the phrases keep their order. One phrase far off does not drag the result: -20,
// -18, -17, -16 and -8 give -17. Phrases from index fittedPhrases on are left out.
double Figures::medianLufs() const noexcept
{
    double l[fittedPhrases];
    for (int i = 0; i < fittedPhrases; ++i)
        l[i] = phrases[i].lufs;
    std::sort (l, l + fittedPhrases);
    return l[fittedPhrases / 2];
}

// Covers every phrase, also those not fitted, since a peak matters wherever it occurs. The start
// value equals the floor of decibels, so silence gives -200.
double Figures::loudestPeakDb() const noexcept
{
    double p = -200.0;
    for (const auto& f : phrases)
        p = std::max (p, f.peakDb);
    return p;
}

bool Figures::meets (juce::String& why) const
{
    // Faults are gathered instead of stopping at the first, so `why` names all of them; it ends up
    // empty when the sound passes. Peaks and tails fail on reaching their ceiling, while counts,
    // shares and the offset fail only above their limit.
    juce::StringArray faults;
    if (! finite)
        faults.add ("a render holds NaN or infinity");
    for (int i = 0; i < phraseCount; ++i)
    {
        const auto& f = phrases[i];
        const juce::String name (phraseName (i));
        if (f.peakDb >= peakCeilingDb)
            faults.add ("the " + name + " peaks at " + juce::String (f.peakDb, 2) + " dBFS");
        if (f.nearPeak > mostNearPeak)
            faults.add ("the " + name + " has " + juce::String (f.nearPeak) + " samples within " + juce::String (nearPeakDb, 1)
                        + " dB of its peak");
        if (f.tailDb >= tailCeilingDb)
            faults.add ("the " + name + " is still at " + juce::String (f.tailDb, 1) + " dBFS " + juce::String (tailAfterSeconds, 0)
                        + " s after its last note-off");
    }
    if (spreadChordPeakDb >= spreadChordCeilingDb)
        faults.add ("the nine-note chord peaks at " + juce::String (spreadChordPeakDb, 2) + " dBFS");
    if (bentShare > mostBentShare)
        faults.add ("the loud chord passes the output safety on " + juce::String (100.0 * bentShare, 1) + " % of its samples");
    if (offset > largestOffset)
        faults.add ("an offset of " + juce::String (offset, 5));
    why = faults.joinIntoString ("; ");
    return faults.isEmpty();
}

// Two separate tests on the fitted phrases: the median must be close to the target, and no single
// phrase may stray beyond the wider tolerance. A value exactly on an edge passes.
bool Figures::inBand (juce::String& why) const
{
    juce::StringArray faults;
    if (std::abs (medianLufs() - targetLufs) > medianTolerance)
        faults.add ("the median measures " + juce::String (medianLufs(), 1) + " LUFS");
    for (int i = 0; i < fittedPhrases; ++i)
        if (std::abs (phrases[i].lufs - targetLufs) > widestTolerance)
            faults.add ("the " + juce::String (phraseName (i)) + " measures " + juce::String (phrases[i].lufs, 1) + " LUFS");
    why = faults.joinIntoString ("; ");
    return faults.isEmpty();
}

// Returns the gain change in dB, assuming that a step moves every loudness and peak by the same
// amount. Nothing is changed here; the caller applies the step.
double Figures::gainStep (double peakRoomDb) const noexcept
{
    // Within medianTolerance of the step that puts the median on the target, the step that puts
    // the most fitted phrases inside the narrow band (a little inside its edge), the nearest to
    // the median's step among those.
    const double toMedian = targetLufs - medianLufs();
    // The plain median step stands if the search range below is empty, which happens when
    // medianTolerance is under 0.25.
    double best = toMedian;
    // Starting below 0 makes the first candidate win even when it puts no phrase inside the band.
    int most = -1;
    // The search stays 0.25 dB inside the tolerance at both ends, so small differences after
    // applying the step do not push the median out. The tiny addition keeps rounding of the
    // repeated 0.1 from dropping the last candidate.
    for (double step = toMedian - medianTolerance + 0.25; step <= toMedian + medianTolerance - 0.25 + 1.0e-9; step += 0.1)
    {
        int within = 0;
        for (int i = 0; i < fittedPhrases; ++i)
            within += std::abs (phrases[i].lufs + step - targetLufs) <= phraseTolerance - 0.3 ? 1 : 0;
        // More phrases inside wins; on a tie the step closer to the median's own step wins. With a
        // median step of +3.0, candidates +2.6 and +3.2 that both catch four phrases leave +3.2.
        if (within > most || (within == most && std::abs (step - toMedian) < std::abs (best - toMedian)))
        {
            most = within;
            best = step;
        }
    }
    // Peaks have the last word over loudness. With peakRoomDb at -1 and the loudest peak at -4 the
    // step is at most +3; a peak already at -0.5 forces -0.5, so the result can be a cut although
    // the phrases are too quiet.
    return std::min ({ best, peakRoomDb - loudestPeakDb(), peakRoomDb - spreadChordPeakDb });
}

// For each phrase, the fraction of sounds within phraseTolerance of the target: three of four
// sounds give 0.75. The result has phraseCount entries even for no sounds, then all 0.
std::vector<double> bandShares (const std::vector<Figures>& sounds)
{
    std::vector<double> shares (phraseCount, 0.0);
    for (int i = 0; i < phraseCount && ! sounds.empty(); ++i)
    {
        int within = 0;
        for (const auto& f : sounds)
            within += std::abs (f.phrases[i].lufs - targetLufs) <= phraseTolerance ? 1 : 0;
        shares[(size_t) i] = (double) within / (double) sounds.size();
    }
    return shares;
}

// Medians across sounds, one per phrase, unlike medianLufs, which goes across the phrases of one
// sound. Without sounds each entry stays at -70, the value integratedLufs gives for silence.
std::vector<double> phraseMedians (const std::vector<Figures>& sounds)
{
    std::vector<double> medians (phraseCount, -70.0);
    for (int i = 0; i < phraseCount && ! sounds.empty(); ++i)
    {
        std::vector<double> l;
        for (const auto& f : sounds)
            l.push_back (f.phrases[i].lufs);
        std::sort (l.begin(), l.end());
        const size_t m = l.size() / 2;
        // An even count takes the mean of the two middle values: -20, -18, -16 and -10 give -17.
        medians[(size_t) i] = l.size() % 2 == 1 ? l[m] : 0.5 * (l[m - 1] + l[m]);
    }
    return medians;
}

// For amplitudes, not powers: 0.5 gives about -6. The threshold 1.0e-10 is itself -200 dB, so the
// floor joins without a jump, and zero never reaches the logarithm.
double decibels (double x) noexcept { return x > 1.0e-10 ? 20.0 * std::log10 (x) : -200.0; }

double wholeRmsDb (const juce::AudioBuffer<float>& audio) noexcept
{
    double sum = 0.0;
    const double count = (double) audio.getNumChannels() * (double) audio.getNumSamples();
    for (int c = 0; c < audio.getNumChannels(); ++c)
    {
        const float* x = audio.getReadPointer (c);
        for (int i = 0; i < audio.getNumSamples(); ++i)
            sum += (double) x[i] * x[i];
    }
    // The factor is 10 because the mean square is already a power. All channels are pooled, so a
    // sound on one of two channels reads about 3 dB lower than on both. Empty or silent audio
    // gives -200.
    return count > 0.0 && sum > 0.0 ? 10.0 * std::log10 (sum / count) : -200.0;
}

// Distance between the 5th and 95th percentile, so a few extreme levels do not set the spread.
// Works on its own copy, which it sorts.
double middleSpread (std::vector<double> levels)
{
    if (levels.size() < 2)
        return 0.0;
    std::sort (levels.begin(), levels.end());
    // Picks the nearest existing value without interpolating. With 21 levels these are indices 1
    // and 19; with 5 levels they are 0 and 4, the full range.
    const auto at = [&] (double q) { return levels[(size_t) std::lround (q * (double) (levels.size() - 1))]; };
    return at (0.95) - at (0.05);
}

// Builds one phrase and reports when its last note ends; measure places its windows from that
// time. Any index without a case of its own gets the check phrase.
juce::MidiBuffer phrase (int which, double& lastOffSeconds)
{
    Notes n;
    switch (which)
    {
        case melody:
        {
            // A legato line over the keyboard's middle, each note held into the next and struck
            // at another velocity.
            const int keys[] = { 60, 62, 64, 67, 69, 72, 71, 67, 64, 62, 60, 55 };
            const int velocities[] = { 30, 55, 80, 105, 127, 90, 45, 70, 115, 60, 95, 40 };
            // Starts are 0.4 s apart and notes last 0.7 s, so each overlaps the next by 0.3 s; the
            // last one ends at 5.1 s.
            for (int i = 0; i < 12; ++i)
                n.add ({ keys[i] }, 0.4 * i, 0.4 * i + 0.7, velocities[i]);
            break;
        }
        case heldChord:
            n.add ({ 48, 55, 64, 67, 71 }, 0.0, 3.0, 80, 0.006);
            break;
        case repeated:
        {
            // Sixteenth notes on one key at 83 beats a minute, accented on the beat, no two
            // strokes alike.
            const int velocities[] = { 112, 64, 86, 70, 118, 60, 90, 74, 106, 67, 82, 58, 122, 72, 94, 78 };
            // Each stroke lasts 0.15 of its 0.18 s, leaving a gap of 30 ms before the key is
            // struck again.
            for (int i = 0; i < 16; ++i)
                n.add ({ 57 }, 0.18 * i, 0.18 * i + 0.15, velocities[i]);
            break;
        }
        case denseChord:
        {
            // Eight notes over three octaves, both hands, struck together softly (as a full
            // chord is played) and held.
            const int keys[] = { 36, 43, 48, 55, 60, 64, 67, 72 };
            // Keys are added one at a time because each has its own velocity, 48 up to 69; the
            // strikes spread over 28 ms.
            for (int i = 0; i < 8; ++i)
                n.add ({ keys[i] }, 0.004 * i, 2.5, 48 + 3 * i);
            break;
        }
        case arpeggio:
        {
            // A broken chord under the sustain pedal: each key let go at once, the pedal holding
            // the notes on until it lifts; then the next chord.
            const int chords[2][6] = { { 45, 52, 57, 60, 64, 69 }, { 41, 48, 53, 57, 60, 65 } };
            const int velocities[] = { 92, 70, 78, 66, 84, 74 };
            for (int c = 0; c < 2; ++c)
            {
                const double start = 2.0 * c;
                // The pedal goes to all sixteen channels because each note sits on its own. It
                // lands one sample after the chord's first strike and well before that key is let
                // go at 0.15 s, so it catches every note of the chord.
                for (int ch = 1; ch <= 16; ++ch)
                    n.midi.addEvent (juce::MidiMessage::controllerEvent (ch, 64, 127), at (start) + 1);
                for (int k = 0; k < 6; ++k)
                    n.add ({ chords[c][k] }, start + 0.25 * k, start + 0.25 * k + 0.15, velocities[k]);
                // The pedal lifts 50 ms before the next chord starts, so the two chords are not
                // held over each other.
                for (int ch = 1; ch <= 16; ++ch)
                    n.midi.addEvent (juce::MidiMessage::controllerEvent (ch, 64, 0), at (start + 1.95));
            }
            // The keys are all up at 3.4 s, but the sound is held until the pedal lifts. Without
            // this the tail and loudness windows would count from the key releases, 0.55 s too
            // early.
            n.lastOff = 3.95;
            break;
        }
        default:
        {
            // A short line, a held chord, a late high note, and one note with pressure and slide.
            const int keys[] = { 64, 67, 69, 72, 74 };
            for (int i = 0; i < 5; ++i)
                n.add ({ keys[i] }, 0.3 * i, 0.3 * i + 0.28, 40 + 20 * i);
            n.add ({ 48, 55, 64, 71, 74 }, 1.6, 3.6, 80, 0.008);
            n.add ({ 84 }, 4.4, 4.9, 100);
            // Read before the note is added, since add moves on to the next channel; pressure and
            // slide must go to the channel this note is about to take.
            const int ch = n.channel;
            // Added ahead of the note-on at the same sample, so the note starts with the
            // controller at its centre.
            n.midi.addEvent (juce::MidiMessage::controllerEvent (ch, 74, 64), at (5.2));
            n.add ({ 67 }, 5.2, 7.2, 90);
            // Both ramps end while the key is still down: pressure reaches 120 at 6.8 s and the
            // controller 124 at 6.84 s, before the note-off at 7.2 s.
            for (int step = 1; step <= 20; ++step)
            {
                const double t = 5.2 + 0.08 * step;
                n.midi.addEvent (juce::MidiMessage::channelPressureChange (ch, juce::jmin (127, 6 * step)), at (t));
                n.midi.addEvent (juce::MidiMessage::controllerEvent (ch, 74, juce::jlimit (0, 127, 64 + 3 * step)), at (t + 0.04));
            }
            break;
        }
    }
    lastOffSeconds = n.lastOff;
    return n.midi;
}

// The hardest case for the output: ten keys at full velocity, all struck on the same sample.
// measure takes the output safety share from it.
juce::MidiBuffer chord()
{
    Notes n;
    n.add ({ 48, 52, 55, 60, 64, 67, 72, 76, 79, 84 }, 0.0, 1.5, 127);
    return n.midi;
}

// Struck on one sample like chord(), but with velocities from 70 to 110 across a wider voicing;
// measure and measureMacros both take its peak.
juce::MidiBuffer spreadChord()
{
    Notes n;
    const int keys[] = { 36, 43, 48, 52, 55, 59, 62, 65, 69 };
    for (int i = 0; i < 9; ++i)
        n.add ({ keys[i] }, 0.0, 1.2, 70 + 5 * i);
    return n.midi;
}

// The share is taken of samples above the sounding floor, not of the whole buffer, so a long
// silent tail cannot dilute it: 2000 samples above the knee among 80000 sounding ones give 0.025.
// Silence gives 0.
double bentShareOf (const juce::AudioBuffer<float>& b)
{
    const float floor = (float) std::pow (10.0, soundingDb / 20.0);
    int sounding = 0, bent = 0;
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
        {
            const float x = std::abs (b.getSample (c, i));
            sounding += x > floor ? 1 : 0;
            bent += x > OutputSafety::knee ? 1 : 0;
        }
    return sounding > 0 ? (double) bent / (double) sounding : 0.0;
}

// The processor must already be prepared for this rate and block size, and event positions must be
// samples at `rate`. The output is the first two channels; events at or beyond the end of the
// render are not delivered.
juce::AudioBuffer<float> renderPrepared (juce::AudioProcessor& p, const juce::MidiBuffer& midi, double rate, int block, double seconds)
{
    const int total = (int) std::lround (seconds * rate);
    juce::AudioBuffer<float> out (2, total);
    out.clear();
    // At least two channels, because the copy below reads channels 0 and 1 even from a mono
    // processor.
    juce::AudioBuffer<float> buffer (juce::jmax (2, p.getTotalNumOutputChannels()), block);
    juce::MidiBuffer blockMidi;
    for (int pos = 0; pos < total; pos += block)
    {
        const int n = juce::jmin (block, total - pos);
        // The last block may be shorter: 1000 samples in blocks of 256 end with one of 232. The
        // final argument keeps the existing allocation when the buffer shrinks.
        buffer.setSize (buffer.getNumChannels(), n, false, false, true);
        buffer.clear();
        blockMidi.clear();
        // Each event belongs to exactly one block and is moved to that block's start: sample 300
        // with blocks of 256 arrives in the second block at offset 44.
        for (const auto m : midi)
            if (m.samplePosition >= pos && m.samplePosition < pos + n)
                blockMidi.addEvent (m.getMessage(), m.samplePosition - pos);
        p.processBlock (buffer, blockMidi);
        for (int c = 0; c < 2; ++c)
            out.copyFrom (c, pos, buffer, c, 0, n);
    }
    return out;
}

juce::AudioBuffer<float> render (const juce::XmlElement& document, const juce::MidiBuffer& midi, double seconds)
{
    // A new processor for every render, so no voices, effect tails or controller values carry over
    // from the one before.
    OwnedProcessor owned { ProcessorMode::privateRender };
    PresetPreviewRenderer::prepareOffline (*owned, document, sampleRate, blockSize);
    // The same noise and drift on every render, so two renders differ only by what they play.
    for (auto& layer : SoundEngines (*owned).synthLayers)
        layer.seedRandom (1);

    auto& p = audioProcessor (*owned);
    auto out = renderPrepared (p, midi, sampleRate, blockSize, seconds);
    p.releaseResources();
    return out;
}

// Gated loudness from momentary readings taken every 100 ms. Readings at or below -70 are dropped
// first, then those more than 10 dB under the mean of the rest, so pauses and decays do not pull
// the figure down. Audio too short for a reading, or silent, gives -70.
double integratedLufs (const juce::AudioBuffer<float>& b, double rate)
{
    LUFSMeter meter;
    meter.prepare (rate);
    const int step = (int) (rate / 10.0);
    std::vector<double> powers;
    for (int pos = 0; pos + step <= b.getNumSamples(); pos += step)
    {
        meter.processBlock (b.getReadPointer (0) + pos, b.getReadPointer (1) + pos, step, 1.0f);
        // Nothing is kept until four steps, 400 ms, have gone in. Readings are turned back into
        // powers, with the 0.691 offset removed, because a mean of decibel values would not be a
        // mean of energy.
        if (pos + step >= 4 * step && meter.getLufs() > -70.0f)
            powers.push_back (std::pow (10.0, (meter.getLufs() + 0.691) / 10.0));
    }
    const auto gatedMean = [&] (double floor)
    {
        double sum = 0.0;
        int count = 0;
        for (double q : powers)
            if (q > floor) { sum += q; ++count; }
        return count > 0 ? sum / count : 0.0;
    };
    // A tenth of the power is 10 dB lower. Powers 1, 1 and 0.01 average 0.67, so the floor is
    // 0.067, the third is dropped and the mean becomes 1.
    const double relative = gatedMean (0.0) * 0.1;
    const double mean = gatedMean (relative);
    return mean > 0.0 ? 10.0 * std::log10 (mean) - 0.691 : -70.0;
}

// Costs phraseCount + 2 renders, each loading the document anew. Each phrase render runs half a
// second past the start of its tail window.
Figures measure (const juce::XmlElement& document)
{
    Figures f;
    for (int i = 0; i < phraseCount; ++i)
    {
        double lastOff = 0.0;
        const auto midi = phrase (i, lastOff);
        const auto a = render (document, midi, lastOff + tailAfterSeconds + 0.5);
        auto& r = f.phrases[i];
        // Loudness covers the phrase and one second of release; the longer tail after that is left
        // to the tail figure.
        const int measured = at (lastOff + 1.0);
        // A view on the start of `a`, not a copy: it must not outlive `a` or be written to. The
        // cast is there because this constructor takes non-const pointers.
        juce::AudioBuffer<float> head (const_cast<float* const*> (a.getArrayOfReadPointers()), 2, measured);
        r.lufs = integratedLufs (head, sampleRate);
        const float top = peak (a, 0, a.getNumSamples());
        r.peakDb = decibels (top);
        r.nearPeak = nearPeak (a, a.getNumSamples(), top);
        r.tailDb = decibels (peak (a, at (lastOff + tailAfterSeconds), a.getNumSamples() - at (lastOff + tailAfterSeconds)));
        f.finite = f.finite && finite (a);
        if (i == melody)
            for (int c = 0; c < 2; ++c)
            {
                double sum = 0.0;
                // The mean of a channel is its constant offset, as the swings of a waveform cancel
                // over a long stretch. The larger of the two channels counts, whatever its sign.
                for (int k = 0; k < measured; ++k)
                    sum += a.getSample (c, k);
                f.offset = std::max (f.offset, std::abs (sum / measured));
            }
    }
    const auto loud = render (document, chord(), 3.0);
    f.chordPeakDb = decibels (peak (loud, 0, loud.getNumSamples()));
    f.bentShare = bentShareOf (loud);
    const auto spread = render (document, spreadChord(), 2.0);
    f.spreadChordPeakDb = decibels (peak (spread, 0, spread.getNumSamples()));
    f.finite = f.finite && finite (loud) && finite (spread);
    return f;
}

// Compares one held note with and without expression and returns the largest change found, with
// its sign. Level and brightness are tracked apart and may come from different windows or
// controller ends.
Response response (const juce::XmlElement& document, bool timbre)
{
    // Pressure comes after the strike: it rises over 50..250 ms and is heard from 300 ms on. The
    // timbre controller is set with the note (as a controller sends it before the note-on) and
    // heard from the strike on, so a timbre that only shapes the strike counts too.
    struct Window { double from, to; };
    // The first window takes the strike, the second the held part, which ends before the note-off
    // at 1.5 s. Pressure is compared on the second alone.
    const Window windows[] = { { 0.02, 0.3 }, { 0.3, 1.3 } };
    const auto measureWindows = [&] (const std::function<void (juce::MidiBuffer&)>& expression)
    {
        const auto b = render (document, heldNote (expression), 1.6);
        std::vector<std::pair<double, double>> e;
        for (const auto& w : windows)
            e.push_back (energies (b, at (w.from), at (w.to - w.from)));
        return e;
    };
    const auto base = measureWindows ({});
    Response r;
    const auto compare = [&] (const std::vector<std::pair<double, double>>& other)
    {
        for (size_t w = timbre ? 0 : 1; w < base.size(); ++w)
        {
            const auto [rms, diff] = base[w];
            if (rms < 1.0e-5 && other[w].first < 1.0e-5)
                continue;   // silent both ways
            const double level = decibels (other[w].first) - decibels (rms);
            // Dividing by the level first means a note that only gets louder scores 0. If the
            // ratio goes from 0.10 to 0.12 the result is +0.2. Silence on either side gives 0,
            // since no ratio exists.
            const double bright = rms > 0.0 && other[w].first > 0.0 && diff > 0.0
                                    ? (other[w].second / other[w].first) / (diff / rms) - 1.0 : 0.0;
            if (std::abs (level) > std::abs (r.levelDb)) r.levelDb = level;
            if (std::abs (bright) > std::abs (r.brightness)) r.brightness = bright;
        }
    };
    if (timbre)
    {
        // Both ends are compared with the note that got no controller at all, so a response in
        // just one direction is found too.
        for (int end : { 0, 127 })
            compare (measureWindows ([end] (juce::MidiBuffer& m) { m.addEvent (juce::MidiMessage::controllerEvent (2, 74, end), 0); }));
    }
    else
        compare (measureWindows ([] (juce::MidiBuffer& m)
                 {
                     // Seventeen pressure values from 0 to 127, 12.5 ms apart; step 8 sends 63 at
                     // 0.15 s.
                     for (int step = 0; step <= 16; ++step)
                         m.addEvent (juce::MidiMessage::channelPressureChange (2, 127 * step / 16), at (0.05 + step * (0.2 / 16.0)));
                 }));
    return r;
}

// Built once and kept until the program ends, so the pointers macroKnob returns stay valid. Each
// row links a slider identifier to the block, element, index and attribute that withMacros writes.
const std::vector<MacroKnob>& macroKnobs()
{
    // The editor numbers its knobs that have no parameter identifier in the order of its
    // component tree: the synth page comes first, the MOD page's LFO panels later.
    static const std::vector<MacroKnob> knobs {
        { "slider_0", "MoogLayers", "Moog", 0, "filterCutoff" },
        { "slider_2", "MoogLayers", "Moog", 0, "fltEnvAmt" },
        { "slider_44", "Modulation", "Lfo", 0, "depth" },
        { "slider_45", "Modulation", "Lfo", 1, "depth" },
        { "slider_46", "Modulation", "Lfo", 2, "depth" },
        { "slider_47", "Modulation", "Lfo", 3, "depth" },
    };
    return knobs;
}

const MacroKnob* macroKnob (const juce::String& id)
{
    for (const auto& k : macroKnobs())
        if (id == k.id)
            return &k;
    // Null tells withMacros to leave that slider's target alone.
    return nullptr;
}

StandInMacroKnobs::StandInMacroKnobs()
{
    for (const auto& k : macroKnobs())
    {
        // The object shares ownership of each target it registers, keeping them alive at least as
        // long as itself.
        knobs.push_back (std::make_shared<MacroKnobTarget>());
        MacroManager::get().registerSliderTarget (k.id, knobs.back(), {});
    }
}

namespace
{
/** The child of `parent` with tag `tag` (and attribute `i` == index when index >= 0), added when
    there is none. */
juce::XmlElement& childOf (juce::XmlElement& parent, const juce::String& tag, int index = -1)
{
    // A child without an `i` attribute reads as -1 and so never matches an index. The returned
    // element belongs to `parent`.
    for (auto* c : parent.getChildIterator())
        if (c->hasTagName (tag) && (index < 0 || c->getIntAttribute ("i", -1) == index))
            return *c;
    auto* c = parent.createNewChildElement (tag);
    if (index >= 0)
        c->setAttribute ("i", index);
    return *c;
}
} // namespace

// Works on a copy and writes both the macro value and the settings its known sliders drive. If two
// macros drive the same setting, the one with the higher index is written last and stands.
std::unique_ptr<juce::XmlElement> withMacros (const juce::XmlElement& document, const std::array<float, 4>& values)
{
    auto doc = std::make_unique<juce::XmlElement> (document);
    auto& block = childOf (*doc, "Macros");
    for (int i = 0; i < 4; ++i)
    {
        auto& macro = childOf (block, "Macro", i);
        const double v = values[(size_t) i];
        macro.setAttribute ("value", v);
        for (auto* slider : macro.getChildWithTagNameIterator ("Slider"))
            if (const auto* knob = macroKnob (slider->getStringAttribute ("id")))
            {
                const double min = slider->getDoubleAttribute ("min", 0.0), max = slider->getDoubleAttribute ("max", 1.0);
                // Maps 0..1 onto the slider's range: 0.25 between 200 and 1000 gives 400. A `min`
                // above `max` simply runs the setting backwards.
                childOf (childOf (*doc, knob->block), knob->element, knob->index).setAttribute (knob->attribute, min + v * (max - min));
            }
    }
    return doc;
}

MacroFigures measureMacros (const juce::XmlElement& document)
{
    MacroFigures f;
    if (const auto* block = document.getChildByName ("Macros"))
        for (auto* m : block->getChildIterator())
            if (const int i = m->getIntAttribute ("i", -1); i >= 0 && i < 4)
                f.names[i] = m->getStringAttribute ("name");
    // The peak is taken with all four macros together at 0, then together at 1.
    for (int end = 0; end < 2; ++end)
    {
        const float v = (float) end;
        const auto spread = render (*withMacros (document, { v, v, v, v }), spreadChord(), 2.0);
        f.spreadChordPeakDb[end] = decibels (peak (spread, 0, spread.getNumSamples()));
    }
    double lastOff = 0.0;
    const auto held = phrase (heldChord, lastOff);
    const double seconds = lastOff + 2.0;
    const auto base = render (*withMacros (document, { 0.0f, 0.0f, 0.0f, 0.0f }), held, seconds);
    // Pools both channels; the divisor is kept at 1 or more so that an empty buffer gives 0.
    const auto rms = [] (const juce::AudioBuffer<float>& b)
    {
        double sum = 0.0;
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < b.getNumSamples(); ++k)
                sum += (double) b.getSample (c, k) * b.getSample (c, k);
        return std::sqrt (sum / std::max (1, 2 * b.getNumSamples()));
    };
    const double level = rms (base);
    for (int i = 0; i < 4; ++i)
    {
        // The other three stay at 0 as in `base`, so the difference comes from this macro alone.
        std::array<float, 4> values {};
        values[(size_t) i] = 1.0f;
        auto moved = render (*withMacros (document, values), held, seconds);
        // Subtracts the base render sample by sample. What is left also shows changes of tone or
        // phase that would leave the overall level the same.
        for (int c = 0; c < 2; ++c)
            moved.addFrom (c, 0, base, c, 0, std::min (moved.getNumSamples(), base.getNumSamples()), -1.0f);
        // At 0 dB the difference is as strong as the base sound itself, at -20 dB a tenth of it. A
        // macro that changes nothing, or a silent base, gives -200.
        f.changeDb[i] = level > 0.0 ? decibels (rms (moved) / level) : -200.0;
    }
    return f;
}
} // namespace SoundLevels
