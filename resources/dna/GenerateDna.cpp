// Build-time generator of the built-in DNA instrument.
//   ondavell-generate-dna OUTPUT.zip
// The archive holds instrument.json (one zone: C4, note 60, layer mf), the zone's reference
// recording samples/60_mf.wav and its attack residual analysis/60_mf_attack.wav. The recording is
// a synthesised stiff-string pluck, and the zone's dna is written from the very values that
// synthesised it, so the instrument plays without being analysed. Byte-for-byte the same on every build.
#include <juce_audio_formats/juce_audio_formats.h>
#include <cmath>
#include <iostream>

namespace
{
constexpr double rate = 48000.0;
constexpr double pi = 3.14159265358979323846;
constexpr double firstPartialHz = 261.6255653;   // C4
// Stretches the partials through n * f0 * sqrt (1 + B * n * n). At n = 36 the root is about 1.075,
// so the top partial lies some 125 cents above the exact multiple of f0.
constexpr double B = 1.2e-4;
constexpr double pluck = 0.18;
constexpr double levelDb = -21.0;                // strongest partial: a ten-note chord at full strength under -0.5 dBFS
constexpr int partialCount = 36;
constexpr double noiseDb = -22.0, noiseT60Ms = 30.0, noiseColourHz = 2400.0;
constexpr double seconds = 3.0;
constexpr int residualLength = 9600;             // 0.2 s

// residual doubles q for the BandPass divisor, so q is the filter's ordinary quality factor; gain
// scales what the mode adds to the dry noise.
struct Mode { double hz, q, gain; };
const Mode bodyModes[] = { { 102.0, 14.0, 0.9 }, { 218.0, 18.0, 0.6 }, { 410.0, 12.0, 0.35 } };
// levelDb is the level reached atMs after the onset, not the starting level; recording works back
// from it to time zero.
struct Symp { double hz, levelDb, atMs, t60Ms; };
const Symp sympathetic[] = { { 392.0, -52.0, 400.0, 2500.0 }, { 196.0, -56.0, 400.0, 3000.0 } };

// The second* fields describe a slower, slightly detuned companion of the partial. They stay zero
// above n = 3, and secondAmp > 0 is what instrumentJson tests before writing them.
struct Partial { int n; double hz, amp, t60Ms, phase, secondAmp, secondT60Ms, secondPhase, secondCents; };

double round (double x, int decimals)
{
    const double s = std::pow (10.0, decimals);
    return std::round (x * s) / s;
}

std::vector<Partial> partials()
{
    // Chosen so that partial 1, itself raised by the stiffness, lands on C4: f0 is about 261.61 Hz
    // and partial 1 comes out at 261.63.
    const double f0 = firstPartialHz / std::sqrt (1.0 + B);
    std::vector<Partial> out;
    double strongest = 0.0;
    for (int n = 1; n <= partialCount; ++n)
    {
        const double hz = n * f0 * std::sqrt (1.0 + B * n * n);
        // The sine factor is the effect of the pluck point: partials with n * pluck close to a
        // whole number almost vanish, as at n = 11, where it is 1.98. The other two factors weaken
        // high partials, the last one mainly above 6 kHz.
        const double shape = std::abs (std::sin (pi * n * pluck)) / std::pow (n, 1.15) / std::sqrt (1.0 + std::pow (hz / 6000.0, 4.0));
        strongest = std::max (strongest, shape);
        const double t60 = 5200.0 / (1.0 + 0.11 * std::pow (n - 1.0, 1.25));
        const double phase = std::fmod (n * 2.399963, 2.0 * pi) - pi;
        Partial p { n, hz, shape, t60, phase, 0, 0, 0, 0 };
        if (n <= 3)
        {
            p.secondAmp = 0.35;
            p.secondT60Ms = 2.2 * t60;
            p.secondPhase = phase + 0.7;
            p.secondCents = 0.9;
        }
        out.push_back (p);
    }
    for (auto& p : out)
    {
        // Rounding is done here, before recording and instrumentJson read the list, so both get
        // the same figures. amp must be scaled before secondAmp, which multiplies by it: for n =
        // 1, the strongest, amp becomes 1 and secondAmp 0.35.
        p.amp = round (p.amp / strongest, 4);
        p.secondAmp = round (p.secondAmp * p.amp, 4);
        p.hz = round (p.hz, 2);
        p.t60Ms = std::round (p.t60Ms);
        p.secondT60Ms = std::round (p.secondT60Ms);
        p.phase = round (p.phase, 3);
        p.secondPhase = round (p.secondPhase, 3);
    }
    return out;
}

/** Band-pass of the string model's form (b0 (x - x2) - a1 y1 - a2 y2). */
struct BandPass
{
    double b0, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass (double f0, double divisor)
    {
        const double w0 = 2.0 * pi * f0 / rate, alpha = std::sin (w0) / divisor;
        // Dividing by 1 + alpha gives a gain of 1 at f0. The divisor is twice the quality factor,
        // so the 1.4 used for the noise colour means 0.7.
        b0 = alpha / (1 + alpha); a1 = -2 * std::cos (w0) / (1 + alpha); a2 = (1 - alpha) / (1 + alpha);
    }
    double process (double x)
    {
        const double y = b0 * (x - x2) - a1 * y1 - a2 * y2;
        x2 = x1; x1 = x; y2 = y1; y1 = y;
        return y;
    }
};

/** The attack residual: a coloured noise burst through the body modes, at the note's level. */
std::vector<float> residual()
{
    BandPass colour (noiseColourHz, 1.4);
    std::vector<BandPass> body;
    for (const auto& m : bodyModes) body.emplace_back (m.hz, 2.0 * m.q);
    uint32_t seed = 0x2468ace1u;
    double env = std::pow (10.0, (levelDb + noiseDb) / 20.0) * 4.0;
    // exp (-6.9078) is about 0.001, or -60 dB, so the envelope drops by 60 dB within noiseT60Ms,
    // here 1440 samples. recording uses the same formula for its decays.
    const double decay = std::exp (-6.9078 / (noiseT60Ms / 1000.0 * rate));
    std::vector<float> out ((size_t) residualLength);
    for (int i = 0; i < residualLength; ++i)
    {
        // Unsigned arithmetic wraps modulo 2^32 by definition, and with the fixed seed the noise
        // is the same on each run. The cast to int32_t below spreads it from -1 up to, but not
        // including, 1.
        seed = seed * 1664525u + 1013904223u;
        const double x = colour.process ((double) (int32_t) seed / 2147483648.0 * env);
        double y = x;
        for (size_t m = 0; m < body.size(); ++m) y += bodyModes[m].gain * body[m].process (x);
        // The last 480 samples (10 ms) ramp down linearly to 1/480, so the cut at the end makes no
        // click.
        const double fadeOut = i > residualLength - 480 ? (residualLength - i) / 480.0 : 1.0;
        out[(size_t) i] = (float) (y * fadeOut);
        env *= decay;
    }
    return out;
}

std::vector<float> recording (const std::vector<Partial>& ps, const std::vector<float>& res)
{
    const int n = (int) (seconds * rate);
    std::vector<double> out ((size_t) n, 0.0);
    const double A = std::pow (10.0, levelDb / 20.0);
    for (const auto& p : ps)
    {
        const double w = 2.0 * pi * p.hz / rate;
        const double k = std::exp (-6.9078 / (p.t60Ms / 1000.0 * rate));
        const double w2 = w * std::pow (2.0, p.secondCents / 1200.0);
        // A partial without a second component has secondT60Ms 0; the test avoids dividing by it,
        // and e2 is 0 there anyway.
        const double k2 = p.secondT60Ms > 0 ? std::exp (-6.9078 / (p.secondT60Ms / 1000.0 * rate)) : 0.0;
        double e = A * p.amp, e2 = A * p.secondAmp;
        for (int i = 0; i < n; ++i)
        {
            // With i + 1, the stored phase applies one sample before the recording starts: the
            // first sample is already at phase + w.
            out[(size_t) i] += e * std::sin (p.phase + w * (i + 1)) + e2 * std::sin (p.secondPhase + w2 * (i + 1));
            e *= k;
            e2 *= k2;
        }
    }
    for (const auto& s : sympathetic)
    {
        // Undoes the decay between time zero and atMs. The 392 Hz tone loses 60 * 400 / 2500 = 9.6
        // dB by 400 ms, so it starts from -42.4 dB to be at -52 dB then.
        const double a0 = std::pow (10.0, s.levelDb / 20.0) * std::pow (10.0, 3.0 * (s.atMs / 1000.0) / (s.t60Ms / 1000.0));
        const double k = std::exp (-6.9078 / (s.t60Ms / 1000.0 * rate));
        double e = a0;
        for (int i = 0; i < n; ++i)
        {
            // The last factor fades the tone in over 50 ms (2400 samples), which keeps it out of
            // the onset.
            out[(size_t) i] += e * std::sin (2.0 * pi * s.hz * i / rate) * std::min (1.0, i / (0.05 * rate));
            e *= k;
        }
    }
    for (size_t i = 0; i < res.size() && i < out.size(); ++i)
        out[i] += res[i];
    std::vector<float> f (out.size());
    for (size_t i = 0; i < out.size(); ++i) f[i] = (float) out[i];
    return f;
}

juce::MemoryBlock wav (const std::vector<float>& samples)
{
    juce::MemoryBlock block;
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (new juce::MemoryOutputStream (block, false), rate, 1, 24, {}, 0));
    const float* chans[1] = { samples.data() };
    writer->writeFromFloatArrays (chans, 1, (int) samples.size());
    // Destroying the writer completes the WAV header and releases the stream, so block holds the
    // whole file only after this line.
    writer.reset();
    return block;
}

juce::var object (std::initializer_list<std::pair<const char*, juce::var>> props)
{
    auto* o = new juce::DynamicObject();
    for (const auto& [k, v] : props) o->setProperty (k, v);
    return juce::var (o);
}

juce::String instrumentJson (const std::vector<Partial>& ps)
{
    juce::Array<juce::var> partialList;
    for (const auto& p : ps)
    {
        auto v = object ({ { "n", p.n }, { "hz", p.hz }, { "amp", p.amp }, { "t60Ms", p.t60Ms }, { "phase", p.phase } });
        if (p.secondAmp > 0)
        {
            auto* o = v.getDynamicObject();
            o->setProperty ("secondAmp", p.secondAmp);
            o->setProperty ("secondT60Ms", p.secondT60Ms);
            o->setProperty ("secondPhase", p.secondPhase);
            o->setProperty ("secondCents", p.secondCents);
        }
        partialList.add (v);
    }
    juce::Array<juce::var> modes, symps;
    for (const auto& m : bodyModes)
        modes.add (object ({ { "hz", m.hz }, { "gain", m.gain }, { "q", m.q }, { "prominenceDb", 0.0 } }));
    for (const auto& s : sympathetic)
        symps.add (object ({ { "hz", s.hz }, { "levelDb", s.levelDb }, { "atMs", s.atMs }, { "t60Ms", s.t60Ms } }));
    const double f0 = firstPartialHz / std::sqrt (1.0 + B);
    auto dna = object ({
        { "f0Hz", round (f0, 3) }, { "centsFromNote", 0.0 }, { "inharmonicityB", B }, { "pluckPosition", pluck },
        { "pluckConfidence", 1.0 }, { "levelDb", levelDb }, { "partials", partialList }, { "bodyModes", modes },
        { "sympathetic", symps },
        { "attack", object ({ { "onsetMs", 0.0 }, { "stringDelayMs", 0.0 }, { "centroidHz", noiseColourHz },
                              { "noiseShare", 0.1 }, { "noiseDb", noiseDb }, { "noiseT60Ms", noiseT60Ms },
                              { "noiseCentroidHz", noiseColourHz } }) },
        { "notes", juce::Array<juce::var>() }, { "analyzerVersion", 7 }, { "attackResidual", "analysis/60_mf_attack.wav" } });

    // The ranges cover velocities 1 to 127 without gap or overlap. Only mf has a zone below.
    juce::Array<juce::var> layers { object ({ { "name", "pp" }, { "min", 1 }, { "max", 42 } }),
                                    object ({ { "name", "mf" }, { "min", 43 }, { "max", 95 } }),
                                    object ({ { "name", "ff" }, { "min", 96 }, { "max", 127 } }) };
    juce::Array<juce::var> zones { object ({ { "note", 60 }, { "layer", "mf" }, { "sample", "samples/60_mf.wav" },
                                             { "dna", dna }, { "calibratedParams", juce::var() }, { "score", juce::var() } }) };
    auto root = object ({
        { "formatVersion", 1 }, { "name", "Acoustic Guitar" }, { "family", "pluckedString" },
        { "grid", object ({ { "anchors", juce::Array<juce::var> { 60 } }, { "velocityLayers", layers } }) },
        { "scoreWeights", object ({ { "stft", 0.2 }, { "t60", 3.0 }, { "freqCents", 0.2 }, { "envelope", 0.1 } }) },
        { "calibration", object ({ { "maxSeconds", 60 }, { "optimizer", "cmaes" } }) },
        { "expression", object ({ { "velocityRangeDb", 30 }, { "pressureRangeDb", 12 }, { "slideHardness", 0.5 },
                                  { "releaseMs", 120 }, { "velocityHardness", 0.8 } }) },
        { "zones", zones } });
    // Line ends are first reduced to \n and then expanded, so the text has \r\n throughout,
    // whichever form toString used, and no \r is doubled.
    return juce::JSON::toString (root, false, 15).replace ("\r\n", "\n").replace ("\n", "\r\n") + "\r\n";
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: ondavell-generate-dna OUTPUT.zip\n";
        return 2;
    }
    const auto ps = partials();
    const auto res = residual();
    const auto json = instrumentJson (ps);

    juce::ZipFile::Builder zip;
    const auto stamp = juce::Time (2026, 0, 1, 0, 0);
    const auto add = [&] (const juce::MemoryBlock& data, const char* path)
    {
        // true makes the stream keep its own copy: the blocks returned by wav are temporaries,
        // gone before writeToStream reads the entries.
        zip.addEntry (new juce::MemoryInputStream (data, true), 9, path, stamp);
    };
    juce::MemoryBlock jsonBlock (json.toRawUTF8(), json.getNumBytesAsUTF8());
    add (jsonBlock, "instrument.json");
    add (wav (recording (ps, res)), "samples/60_mf.wav");
    add (wav (res), "analysis/60_mf_attack.wav");

    const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    // Written beside the target and swapped in at the end, so a failed write leaves an existing
    // archive as it was.
    juce::TemporaryFile temp (out);
    {
        // The inner scope closes the stream before the swap; Windows refuses to replace a file
        // with one that is still open.
        juce::FileOutputStream stream (temp.getFile());
        if (! stream.openedOk() || ! zip.writeToStream (stream, nullptr))
        {
            std::cerr << "could not write " << out.getFullPathName() << "\n";
            return 1;
        }
    }
    if (! temp.overwriteTargetFileWithTemporary())
    {
        std::cerr << "could not replace " << out.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}
