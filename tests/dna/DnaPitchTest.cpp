/*
 * Tests the path from a sound file to its pitch: DNASampleLoader reads and limits the audio,
 * DNAPitchDetector estimates a frequency and settles its octave, and DNAAnalyzer must agree with
 * the result. DNAFFT is checked separately against a direct sum. Synthetic tones probe the limits,
 * where the right answer follows from the sample counts; recorded and rendered notes then check
 * the whole chain. Those notes come from files installed on the system, and a missing one fails
 * the test instead of skipping it.
 */
#include "core/dsp/DNAFFT.h"
#include "engines/dna/DNAAnalyzer.h"
#include "engines/dna/DNAPitchDetector.h"
#include "engines/dna/DNASampleLoader.h"
#include "support/TestSupport.h"
#include "DnaTestSupport.h"
#include "DnaRecordings.h"
#include <gtest/gtest.h>
#include <cmath>
#include <complex>
#include <random>

namespace
{
constexpr double pi = 3.14159265358979323846;

// Writes a constant level per channel, 0.1 for the first, 0.2 for the second and so on, so that a
// reader's choice or mix of channels shows in a single sample. The WAV is complete once the writer
// is destroyed on return.
juce::File writeWav (const juce::File& f, int channels, int frames, double rate, int bits = 16)
{
    juce::AudioBuffer<float> b (channels, std::max (frames, 1));
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i) b.setSample (c, i, 0.1f * (float) (c + 1));
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::FileOutputStream (f), rate, (unsigned) channels, bits, {}, 0));
    w->writeFromAudioSampleBuffer (b, 0, frames);
    return f;
}

// Harmonic h has amplitude 1/h. Those at or above 0.45 of the sample rate are left out, since
// beyond half the rate they would fold back as false low tones.
std::vector<float> tone (double hz, int n, double rate, int harmonics = 1)
{
    std::vector<float> x ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        double s = 0.0;
        for (int h = 1; h <= harmonics; ++h)
            if (h * hz < 0.45 * rate) s += std::sin (2.0 * pi * h * hz * i / rate) / h;
        x[(size_t) i] = (float) (0.5 * s);
    }
    return x;
}
} // namespace

TEST (DnaSampleLoader, RefusalsAndChannels)
{
    const auto folder = dnatest::freshFolder ("samples");
    // Exactly two minutes load; one frame more does not.
    auto two = DNASampleLoader::lire (writeWav (folder.getChildFile ("two.wav"), 1, 5760000, 48000.0, 8));
    EXPECT_TRUE (two.error.isEmpty()) << two.error;
    EXPECT_EQ (two.buffer.getNumSamples(), 5760000);
    // Frees about 23 MB of float samples before the next long file is read.
    two = {};
    const auto longer = DNASampleLoader::lire (writeWav (folder.getChildFile ("long.wav"), 1, 5760001, 48000.0, 8));
    EXPECT_EQ (longer.error, "Sample is empty or longer than 2 minutes: long.wav");

    const auto six = DNASampleLoader::lire (writeWav (folder.getChildFile ("six.wav"), 6, 100, 44100.0));
    ASSERT_TRUE (six.error.isEmpty());
    EXPECT_EQ (six.buffer.getNumChannels(), 2);
    EXPECT_NEAR (six.buffer.getSample (1, 10), 0.2f, 1e-3f);
    // Only the first two channels are kept, and mono is their mean: (0.1 + 0.2) / 2 = 0.15. A mean
    // over all six would be 0.35.
    EXPECT_NEAR (six.mono()[10], 0.15f, 1e-3f);
    EXPECT_EQ (DNASampleLoader::lire (writeWav (folder.getChildFile ("mono.wav"), 1, 100, 44100.0)).buffer.getNumChannels(), 1);

    folder.getChildFile ("text.wav").replaceWithText ("not audio at all, just words");
    EXPECT_EQ (DNASampleLoader::lire (folder.getChildFile ("text.wav")).error, "Not an audio file this program can read: text.wav");
    EXPECT_EQ (DNASampleLoader::lire (folder.getChildFile ("none.wav")).error, "Sample not found: " + folder.getChildFile ("none.wav").getFullPathName());

    // A bare 44-byte WAV header claiming two minutes of data is refused before anything is allocated for it.
    juce::MemoryOutputStream header;
    header.write ("RIFF", 4); header.writeInt (32); header.write ("WAVEfmt ", 8); header.writeInt (16);
    header.writeShort (1); header.writeShort (1); header.writeInt (48000); header.writeInt (96000); header.writeShort (2); header.writeShort (16);
    header.write ("data", 4);
    const auto claim = folder.getChildFile ("claim.wav");
    juce::MemoryBlock bytes (header.getData(), header.getDataSize());
    bytes.append ("\x00\xA4\x57\x00", 4);    // 11,520,000 bytes claimed
    ASSERT_EQ (bytes.getSize(), 44u);
    claim.replaceWithData (bytes.getData(), bytes.getSize());
    long allocations = 0;
    DNASampleLoader::Son son;
    {
        // The counter has its own scope and is read right after lire, so the checks that follow do
        // not add to the number.
        testsupport::ScopedAllocationCount c;
        son = DNASampleLoader::lire (claim);
        allocations = c.count();
    }
    EXPECT_TRUE (son.error.isNotEmpty());
    EXPECT_LT (allocations, 200);   // the reader's own small objects, never a buffer of two minutes
    EXPECT_EQ (son.buffer.getNumSamples(), 0);
}

// The search covers periods from tauMin to tauMax samples, and tauMax is half the length given. A
// pitch outside that range cannot be found, however clean the tone.
TEST (DnaPitch, YinRangeAndSine)
{
    const auto sine = tone (220.0, 8192, 44100.0);
    const auto [hz, confidence] = DNAPitchDetector::detecter (sine.data(), 8192, 44100.0);
    EXPECT_NEAR (hz, 220.0f, 0.5f);
    EXPECT_GT (confidence, 0.95f);
    // A correct estimate must pass the octave check practically unchanged.
    EXPECT_NEAR (DNAPitchDetector::corrigerOctave (sine.data(), 8192, 44100.0, hz), hz, 1e-4f);

    // 2000 samples at 44.1 kHz: tauMax = 1000, so 50 Hz (882 samples) is reachable and 40 Hz (1102) is not.
    const auto fifty = tone (50.0, 2000, 44100.0, 4);
    EXPECT_NEAR (DNAPitchDetector::detecter (fifty.data(), 2000, 44100.0).first, 50.0f, 1.0f);
    const auto forty = tone (40.0, 2000, 44100.0, 4);
    EXPECT_GT (std::abs (DNAPitchDetector::detecter (forty.data(), 2000, 44100.0).first - 40.0f), 3.0f);
    // tauMin = 11: nothing above 4009 Hz.
    const auto high = tone (3900.0, 8192, 44100.0);
    // The period is 11.3 samples. Whole periods of 11 or 12 would give 4009 or 3675 Hz, both
    // outside the tolerance, so the detector must place the minimum between samples.
    EXPECT_NEAR (DNAPitchDetector::detecter (high.data(), 8192, 44100.0).first, 3900.0f, 40.0f);
    // 26 samples: tauMax = 13 is no more than tauMin + 2.
    const auto tooShort = tone (220.0, 26, 44100.0);
    // Frequency and confidence both 0 mean that no pitch was found; callers must not take this as
    // a note.
    EXPECT_EQ (DNAPitchDetector::detecter (tooShort.data(), 26, 44100.0), std::make_pair (0.0f, 0.0f));
}

// Twelve harmonics make the octave decidable. An estimate one octave high or low moves to 220 Hz,
// and a right one stays.
TEST (DnaPitch, OctaveCheckBothWays)
{
    const auto rich = tone (220.0, 16384, 44100.0, 12);
    EXPECT_NEAR (DNAPitchDetector::corrigerOctave (rich.data(), 16384, 44100.0, 440.0f), 220.0f, 1e-3f);
    EXPECT_NEAR (DNAPitchDetector::corrigerOctave (rich.data(), 16384, 44100.0, 110.0f), 220.0f, 1e-3f);
    EXPECT_NEAR (DNAPitchDetector::corrigerOctave (rich.data(), 16384, 44100.0, 220.0f), 220.0f, 1e-3f);
    // 1000 samples are too few for the check, so the estimate comes back as it was, even though it
    // is wrong here.
    EXPECT_EQ (DNAPitchDetector::corrigerOctave (rich.data(), 1000, 44100.0, 440.0f), 440.0f);
}

TEST (DnaPitch, RealNotes)
{
    struct Case { const char* path; int note; };
    const Case cases[] = { { "/usr/share/lmms/samples/instruments/piano01.ogg", 60 }, { "/usr/share/lmms/samples/instruments/piano02.ogg", 48 },
                           { "/usr/share/lmms/samples/instruments/bassslap02.ogg", 36 }, { "/usr/share/lmms/samples/instruments/violin_pizzicato01.ogg", 67 } };
    for (const auto& c : cases)
    {
        const auto file = testsupport::systemFile (c.path);
        if (file == juce::File()) { ADD_FAILURE() << "missing " << c.path; continue; }
        const auto son = DNASampleLoader::lire (file);
        ASSERT_TRUE (son.error.isEmpty()) << son.error;
        const auto note = DNAPitchDetector::noteDe (son.mono(), son.sampleRate);
        EXPECT_TRUE (note.clear) << c.path;
        EXPECT_EQ (note.note, c.note) << c.path << " " << note.hz;
    }
}

// Compares each transform with the defining sum, from a single point (order 0) up to 4096. The
// allowed error grows with n because the sum has n terms.
TEST (DnaFFT, MatchesANaiveDft)
{
    std::mt19937 rng (7);
    std::uniform_real_distribution<double> d (-1.0, 1.0);
    for (int order = 0; order <= 12; ++order)
    {
        DNAFFT fft (order);
        const int n = fft.size();
        std::vector<double> x ((size_t) n);
        for (auto& v : x) v = d (rng);
        fft.transformer (x.data());
        // The direct sum costs n steps per bin, so larger sizes are sampled at 64 evenly spaced
        // bins; sizes up to 64 are checked in full.
        const int step = std::max (1, n / 64);
        for (int k = 0; k < n; k += step)
        {
            std::complex<double> s;
            for (int m = 0; m < n; ++m) s += x[(size_t) m] * std::polar (1.0, -2.0 * pi * k * m / n);
            ASSERT_NEAR (std::abs (fft.work()[(size_t) k] - s), 0.0, 1e-9 * n) << "order " << order << " bin " << k;
        }
    }
    // Complex input (two real frames packed, or a conjugated spectrum for the inverse).
    for (int order : { 0, 1, 2, 5, 9 })
    {
        DNAFFT fft (order);
        const int n = fft.size();
        std::vector<std::complex<double>> z ((size_t) n);
        for (auto& v : z) v = { d (rng), d (rng) };
        fft.transformer (z.data());
        for (int k = 0; k < n; ++k)
        {
            std::complex<double> s;
            for (int m = 0; m < n; ++m) s += z[(size_t) m] * std::polar (1.0, -2.0 * pi * k * m / n);
            ASSERT_NEAR (std::abs (fft.work()[(size_t) k] - s), 0.0, 1e-9 * n) << "complex, order " << order << " bin " << k;
        }
    }
    // A cosine at bin 5 of 64 gives A n / 2 there and at n - 5, nothing elsewhere; a second transform is the same.
    DNAFFT fft (6);
    std::vector<double> c (64);
    for (int m = 0; m < 64; ++m) c[(size_t) m] = 0.5 * std::cos (2.0 * pi * 5 * m / 64);
    fft.transformer (c.data());
    // Running it twice shows that the work area carries nothing over from one transform to the
    // next. The peak is 0.5 * 64 / 2 = 16.
    fft.transformer (c.data());
    for (int k = 0; k < 64; ++k)
        EXPECT_NEAR (std::abs (fft.work()[(size_t) k]), (k == 5 || k == 59) ? 16.0 : 0.0, 1e-9) << k;
    // 2^31 points do not fit an int, so the order is refused with an exception.
    EXPECT_THROW (DNAFFT (31), std::length_error);
}

TEST (DnaPitch, NylonGuitarRenderedByTheSampler)
{
    ASSERT_NE (testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2"), juce::File());
    // The keys lie exactly an octave apart, so an octave error would land on another of them and
    // fail.
    for (int key : { 40, 52, 64, 76 })
    {
        const auto audio = dnatest::guitarNote ("/usr/share/sounds/sf2/TimGM6mb.sf2", key, 1.0);
        ASSERT_GT (audio.getNumSamples(), 0) << key;
        // The left channel alone is enough for the pitch.
        std::vector<float> mono (audio.getReadPointer (0), audio.getReadPointer (0) + audio.getNumSamples());
        const auto note = DNAPitchDetector::noteDe (mono, 44100.0);
        EXPECT_TRUE (note.clear) << key;
        EXPECT_EQ (note.note, key) << note.hz;
    }
}

// Keeps two reported pitches from drifting apart: noteDe's and the analysis's f0 must agree within
// one cent, about 0.03 Hz at 50 Hz.
TEST (DnaPitch, ThePitchToolAndTheAnalysisGiveOneMeasure)
{
    // The tool and the importer report noteDe; the analysis reports its f0. Slap basses glide,
    // so a short early window and the tracked ring used to differ by a third of a semitone.
    for (const char* path : { "/usr/share/lmms/samples/instruments/bassslap01.ogg", "/usr/share/lmms/samples/instruments/bassslap02.ogg",
                              "/usr/share/lmms/samples/instruments/piano02.ogg" })
    {
        const auto file = testsupport::systemFile (path);
        ASSERT_NE (file, juce::File()) << "missing " << path;
        const auto son = DNASampleLoader::lire (file);
        ASSERT_TRUE (son.error.isEmpty()) << son.error;
        const auto mono = son.mono();
        const auto note = DNAPitchDetector::noteDe (mono, son.sampleRate);
        ASSERT_TRUE (note.clear) << path;
        // The analysis receives the note that the detector found, so that must be clear first.
        const auto profile = DNAAnalyzer::analyser (mono, son.sampleRate, note.note);
        ASSERT_GT (profile.f0Hz, 0.0f) << path;
        EXPECT_LT (std::abs (1200.0 * std::log2 ((double) note.hz / profile.f0Hz)), 1.0) << path << ": " << note.hz << " Hz against " << profile.f0Hz;
    }
}
