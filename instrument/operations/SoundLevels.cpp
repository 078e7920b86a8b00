#include "instrument/operations/SoundLevels.h"
#include "core/metering/LUFSMeter.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "engines/synth/MoogEngine.h"
#include "instrument/operations/PreviewRender.h"
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace SoundLevels
{
namespace
{
int at (double seconds) { return (int) std::lround (seconds * sampleRate); }

/** Notes on MPE member channels 2, 3, ..., each held from `on` to `off` seconds. */
void addNotes (juce::MidiBuffer& midi, std::initializer_list<int> keys, double on, double off, int velocity)
{
    int channel = 2;
    for (int k : keys)
    {
        midi.addEvent (juce::MidiMessage::noteOn (channel, k, (juce::uint8) velocity), at (on));
        midi.addEvent (juce::MidiMessage::noteOff (channel, k), at (off));
        channel = channel == 16 ? 2 : channel + 1;
    }
}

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
        const double x = 0.5 * (b.getSample (0, i) + b.getSample (1, i));
        sum += x * x;
        diff += (x - previous) * (x - previous);
        previous = x;
    }
    return { std::sqrt (sum / length), std::sqrt (diff / length) };
}

/** A held C4 for 1.5 s; `expression` adds its controller. */
juce::MidiBuffer heldNote (const std::function<void (juce::MidiBuffer&)>& expression)
{
    juce::MidiBuffer m;
    if (expression)
        expression (m);
    m.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0);
    m.addEvent (juce::MidiMessage::noteOff (2, 60), at (1.5));
    return m;
}
} // namespace

bool Figures::meets (juce::String& why) const
{
    juce::StringArray faults;
    if (! finite)
        faults.add ("a render holds NaN or infinity");
    if (std::abs (lufs - targetLufs) > lufsTolerance)
        faults.add ("the phrase measures " + juce::String (lufs, 1) + " LUFS");
    if (chordPeakDb > chordCeilingDb)
        faults.add ("the chord peaks at " + juce::String (chordPeakDb, 1) + " dBFS");
    if (offset > largestOffset)
        faults.add ("an offset of " + juce::String (offset, 5));
    if (tailDb > -80.0)
        faults.add ("the tail is still at " + juce::String (tailDb, 1) + " dBFS after " + juce::String (tailEndSeconds, 0) + " s");
    why = faults.joinIntoString ("; ");
    return faults.isEmpty();
}

double decibels (double x) noexcept { return x > 1.0e-10 ? 20.0 * std::log10 (x) : -200.0; }

juce::MidiBuffer phrase()
{
    juce::MidiBuffer m;
    addNotes (m, { 60 }, 0.0, 0.9, 100);
    addNotes (m, { 64 }, 1.0, 1.9, 100);
    addNotes (m, { 67 }, 2.0, 2.9, 100);
    addNotes (m, { 60, 64, 67 }, 3.0, 5.5, 100);
    return m;
}

juce::MidiBuffer chord()
{
    juce::MidiBuffer m;
    addNotes (m, { 48, 52, 55, 60, 64, 67, 72, 76, 79, 84 }, 0.0, 1.5, 127);
    return m;
}

juce::AudioBuffer<float> renderPrepared (juce::AudioProcessor& p, const juce::MidiBuffer& midi, double rate, int block, double seconds)
{
    const int total = (int) std::lround (seconds * rate);
    juce::AudioBuffer<float> out (2, total);
    out.clear();
    juce::AudioBuffer<float> buffer (juce::jmax (2, p.getTotalNumOutputChannels()), block);
    juce::MidiBuffer blockMidi;
    for (int pos = 0; pos < total; pos += block)
    {
        const int n = juce::jmin (block, total - pos);
        buffer.setSize (buffer.getNumChannels(), n, false, false, true);
        buffer.clear();
        blockMidi.clear();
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

double integratedLufs (const juce::AudioBuffer<float>& b, double rate)
{
    LUFSMeter meter;
    meter.prepare (rate);
    const int step = (int) (rate / 10.0);
    std::vector<double> powers;
    for (int pos = 0; pos + step <= b.getNumSamples(); pos += step)
    {
        meter.processBlock (b.getReadPointer (0) + pos, b.getReadPointer (1) + pos, step, 1.0f);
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
    const double relative = gatedMean (0.0) * 0.1;
    const double mean = gatedMean (relative);
    return mean > 0.0 ? 10.0 * std::log10 (mean) - 0.691 : -70.0;
}

Figures measure (const juce::XmlElement& document)
{
    Figures f;
    const auto a = render (document, phrase(), tailEndSeconds);
    const int measured = at (phraseSeconds);
    juce::AudioBuffer<float> head (const_cast<float* const*> (a.getArrayOfReadPointers()), 2, measured);
    f.lufs = integratedLufs (head, sampleRate);
    f.peakDb = decibels (peak (a, 0, measured));
    for (int c = 0; c < 2; ++c)
    {
        double sum = 0.0;
        for (int i = 0; i < measured; ++i)
            sum += a.getSample (c, i);
        f.offset = std::max (f.offset, std::abs (sum / measured));
    }
    const int half = at (0.5);
    f.tailDb = decibels (peak (a, a.getNumSamples() - half, half));
    const auto loud = render (document, chord(), 3.0);
    f.chordPeakDb = decibels (peak (loud, 0, loud.getNumSamples()));
    f.finite = finite (a) && finite (loud);
    return f;
}

Response response (const juce::XmlElement& document, bool timbre)
{
    // Pressure comes after the strike: it rises over 50..250 ms and is heard from 300 ms on. The
    // timbre controller is set with the note (as a controller sends it before the note-on) and
    // heard from the strike on, so a timbre that only shapes the strike counts too.
    struct Window { double from, to; };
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
            const double bright = rms > 0.0 && other[w].first > 0.0 && diff > 0.0
                                    ? (other[w].second / other[w].first) / (diff / rms) - 1.0 : 0.0;
            if (std::abs (level) > std::abs (r.levelDb)) r.levelDb = level;
            if (std::abs (bright) > std::abs (r.brightness)) r.brightness = bright;
        }
    };
    if (timbre)
    {
        for (int end : { 0, 127 })
            compare (measureWindows ([end] (juce::MidiBuffer& m) { m.addEvent (juce::MidiMessage::controllerEvent (2, 74, end), 0); }));
    }
    else
        compare (measureWindows ([] (juce::MidiBuffer& m)
                 {
                     for (int step = 0; step <= 16; ++step)
                         m.addEvent (juce::MidiMessage::channelPressureChange (2, 127 * step / 16), at (0.05 + step * (0.2 / 16.0)));
                 }));
    return r;
}
} // namespace SoundLevels
