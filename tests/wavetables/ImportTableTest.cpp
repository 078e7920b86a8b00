// Audio-to-wavetable conversion: generated tones of known spectrum, failures, real recordings,
// and the written file read back.
#include "engines/synth/FichierTable.h"
#include "engines/synth/ImportTable.h"
#include "engines/synth/Wavetable.h"
#include "support/TestSupport.h"
#include "wavetables/TablesTestUtils.h"
#include <gtest/gtest.h>
#include <random>

namespace
{
using namespace tablestest;
constexpr double fs = 44100.0;
const char* const noPitch = "No steady pitch found: use a sustained, pitched note.";

/** Magnitudes of bins 0..1024 of one 2048-sample frame. */
std::vector<double> spectrum (const float* frame)
{
    // Order 11 is 2048 points. The transform works in place on a buffer of twice that length and
    // leaves real and imaginary parts interleaved, so bin b sits at 2b and 2b + 1.
    juce::dsp::FFT fft (11);
    std::vector<float> w (4096, 0.0f);
    std::copy (frame, frame + 2048, w.begin());
    fft.performRealOnlyForwardTransform (w.data(), true);
    std::vector<double> m (1025);
    for (int b = 0; b <= 1024; ++b)
        m[(size_t) b] = std::hypot (w[(size_t) (2 * b)], w[(size_t) (2 * b + 1)]);
    return m;
}

/** Every frame holds the harmonics `amps` (relative to the first) and almost nothing else. */
void expectFramesHaveSpectrum (const ImportTable::Resultat& r, const std::vector<double>& amps, double tolerance)
{
    // A frame is exactly one cycle, so harmonic h falls on bin h and no window is needed. Bin 0 is
    // left out of both sums, so a constant offset is not judged here.
    for (int f = 0; f < r.numFrames; ++f)
    {
        const auto m = spectrum (r.frames.data() + (size_t) f * 2048);
        double total = 0.0, outside = 0.0;
        for (int b = 1; b <= 1024; ++b)
        {
            total += m[(size_t) b] * m[(size_t) b];
            // A harmonic listed with amplitude 0 counts as outside too: with amps { 1, 0, 0.5 },
            // bin 2 and everything from bin 4 up must be nearly empty.
            if (b > (int) amps.size() || amps[(size_t) b - 1] == 0.0)
                outside += m[(size_t) b] * m[(size_t) b];
        }
        // amps[h] belongs to harmonic h + 1, hence the shifted bin. Ratios are compared because
        // the conversion changes the overall level, so the first amplitude must not be 0.
        for (size_t h = 1; h < amps.size(); ++h)
            EXPECT_NEAR (m[h + 1] / m[1], amps[h] / amps[0], tolerance) << "frame " << f << " harmonic " << h + 1;
        // Measured as energy: what lies outside must be at least 30 dB below the whole.
        EXPECT_LT (outside / total, 1e-3) << "frame " << f;
    }
}

float tablePeak (const ImportTable::Resultat& r)
{
    float p = 0.0f;
    for (float v : r.frames)
    {
        // Checked separately because std::max keeps p when v is NaN, so a damaged table could
        // otherwise still show a good peak.
        EXPECT_TRUE (std::isfinite (v));
        p = std::max (p, std::abs (v));
    }
    return p;
}

TEST (Conversion, SteadyToneGivesFramesWithItsSpectrum)
{
    const std::vector<double> amps { 1.0, 0.5, 0.0, 0.3, 0.0, 0.0, 0.15 };
    const auto x = harmonicTone (220.0, amps, 3.0, fs);
    const auto r = ImportTable::convertir (x.data(), (int) x.size(), fs);
    ASSERT_TRUE (r.ok) << r.error;
    // The tone has about 660 periods, far more than the 64 frames a table gets.
    EXPECT_EQ (r.numFrames, 64);
    EXPECT_EQ (r.frames.size(), 64u * 2048u);
    EXPECT_NEAR (r.fundamentalHz, 220.0, 0.3);
    EXPECT_NEAR (tablePeak (r), 0.95f, 1e-5f);
    expectFramesHaveSpectrum (r, amps, 0.01);

    // Frame 0 is turned so that its fundamental is in sine phase: rising through zero at 0.
    juce::dsp::FFT fft (11);
    std::vector<float> w (4096, 0.0f);
    std::copy (r.frames.begin(), r.frames.begin() + 2048, w.begin());
    fft.performRealOnlyForwardTransform (w.data(), true);
    // w[2] and w[3] are the real and imaginary parts of bin 1. A pure sine gives a negative
    // imaginary part and no real part, an angle of -pi/2; a cosine would give 0.
    EXPECT_NEAR (std::atan2 (w[3], w[2]), -juce::MathConstants<double>::halfPi, 0.01);
}

TEST (Conversion, FrameCountFollowsTheVoicedDuration)
{
    // 23 periods at 110 Hz and 46 at 220 Hz both last about 0.21 s: the count follows the stretch
    // where pitch was found, not the file's 0.3 s, which would hold 33 and 66 periods.
    struct Case { double f0, seconds; int frames; };
    // 0.3 s at 110 Hz: 42 windows, 23 periods; 0.3 s at 220 Hz: 46 periods; long notes: 64.
    for (const Case c : { Case { 110.0, 0.3, 23 }, Case { 220.0, 0.3, 46 }, Case { 440.0, 1.0, 64 } })
    {
        const auto x = harmonicTone (c.f0, { 1.0, 0.4 }, c.seconds, fs);
        const auto r = ImportTable::convertir (x.data(), (int) x.size(), fs);
        ASSERT_TRUE (r.ok) << c.f0;
        EXPECT_EQ (r.numFrames, c.frames) << c.f0 << " Hz, " << c.seconds << " s";
        EXPECT_NEAR (r.fundamentalHz, c.f0, c.f0 * 0.002);
        expectFramesHaveSpectrum (r, { 1.0, 0.4 }, 0.01);
    }
}

TEST (Conversion, PointsOutsideTheSteadyBandAreLeftOut)
{
    // 0.5 s at 220 Hz, then 0.25 s at 300 Hz: the later part is outside the band around the
    // median period, so every frame is cut from the 220 Hz part with its period.
    const std::vector<double> amps { 1.0, 0.0, 0.5 };
    auto x = harmonicTone (220.0, amps, 0.5, fs);
    const auto later = harmonicTone (300.0, amps, 0.25, fs);
    // The 300 Hz part is a third of the whole, too little to move the median. A frame cut from it
    // with the 220 Hz period would hold about 1.36 cycles, and its energy would spread over bins
    // that expectFramesHaveSpectrum wants empty.
    x.insert (x.end(), later.begin(), later.end());
    const auto r = ImportTable::convertir (x.data(), (int) x.size(), fs);
    ASSERT_TRUE (r.ok) << r.error;
    EXPECT_NEAR (r.fundamentalHz, 220.0, 0.5);
    expectFramesHaveSpectrum (r, amps, 0.02);
}

TEST (Conversion, FailuresNameTheirCause)
{
    std::mt19937 rng (3);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    std::vector<float> white (44100);
    for (auto& v : white) v = noise (rng);

    struct Case { const char* what; std::vector<float> x; const char* error; };
    // The silent and noisy inputs last a full second, so they get past the length check and show
    // that silence and missing pitch are told apart.
    const Case cases[] = {
        { "40 ms", harmonicTone (220.0, { 1.0 }, 0.04, fs), "The file is too short." },
        { "shorter than a window", harmonicTone (220.0, { 1.0 }, 0.08, fs), "The file is too short." },
        { "digital silence", std::vector<float> (44100, 0.0f), "The file is silent." },
        { "0.1 s tone: two windows", harmonicTone (220.0, { 1.0 }, 0.1, fs), noPitch },
        { "white noise", white, noPitch },
    };
    for (const auto& c : cases)
    {
        const auto r = ImportTable::convertir (c.x.data(), (int) c.x.size(), fs);
        EXPECT_FALSE (r.ok) << c.what;
        EXPECT_EQ (r.error, c.error) << c.what;
        // A failed conversion must not hand over frames, not even partly built ones.
        EXPECT_TRUE (r.frames.empty()) << c.what;
    }
    // With no samples the length has to be checked before the pointer is read.
    EXPECT_EQ (ImportTable::convertir (nullptr, 0, fs).error, "The file is too short.");
}

TEST (Conversion, NonFiniteSamplesDoNotSpreadIntoTheTable)
{
    auto x = harmonicTone (220.0, { 1.0, 0.5 }, 1.0, fs);
    // Six samples are hit: NaN at 1000, 16838 and 32676, infinity at 8919, 24757 and 40595. One
    // such value reaching a transform would spoil a whole frame.
    for (size_t i = 1000; i < x.size(); i += 7919)
        x[i] = (i / 7919) % 2 == 0 ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
    const auto r = ImportTable::convertir (x.data(), (int) x.size(), fs);
    ASSERT_TRUE (r.ok) << r.error;
    // tablePeak also fails on any value that is not finite, so this covers every sample of the
    // table.
    EXPECT_NEAR (tablePeak (r), 0.95f, 1e-5f);
    EXPECT_NEAR (r.fundamentalHz, 220.0, 0.5);
}

// ---- real recordings from lmms-common

TEST (ConversionOfRecordings, SustainedNotesGiveTablesAtTheirPitch)
{
    const char* notes[] = { "instruments/cello01.ogg", "instruments/flute01.ogg", "instruments/trumpet01.ogg",
                            "instruments/church_organ01.ogg", "instruments/e_organ01.ogg" };
    int converted = 0;
    for (const auto* n : notes)
    {
        const auto file = testsupport::systemFile ((juce::String ("/usr/share/lmms/samples/") + n).toRawUTF8());
        // A recording that is not there is passed over. The test is skipped at the end only when
        // none was found, since a failed conversion has already ended it.
        if (file == juce::File())
            continue;
        std::vector<float> x;
        double rate = 0.0;
        juce::String error;
        ASSERT_TRUE (ImportTable::lireSource (file, x, rate, error)) << n << ": " << error;

        const auto r = ImportTable::convertir (x.data(), (int) x.size(), rate);
        ASSERT_TRUE (r.ok) << n << ": " << r.error;
        ++converted;
        EXPECT_GE (r.numFrames, 2) << n;
        EXPECT_LE (r.numFrames, 64) << n;
        EXPECT_NEAR (tablePeak (r), 0.95f, 1e-5f) << n;

        // The detected note is where the recording's spectrum has a harmonic: the strongest
        // spectral peak of the source lies within 1.5 % of a whole multiple of fundamentalHz.
        const double peak = testsupport::peakFrequency (x.data(), (int) std::min<size_t> (x.size(), 65536), rate);
        // The strongest peak need not be the fundamental. A peak at 662 Hz over a fundamental of
        // 220 Hz gives 3.009, within the 0.045 allowed around 3.
        const double ratio = peak / r.fundamentalHz;
        EXPECT_NEAR (ratio, std::round (ratio), 0.015 * std::round (ratio)) << n << ": peak " << peak
            << " Hz, fundamental " << r.fundamentalHz << " Hz";
        // A peak of 0 Hz would pass the check above, with both the ratio and the tolerance 0; it
        // is caught here.
        EXPECT_GE (std::round (ratio), 1.0) << n;

        // Every frame holds a harmonic cycle: its energy is mostly in the first 64 harmonics.
        for (int f = 0; f < r.numFrames; ++f)
        {
            // A frame cut with a wrong period would not close on itself, and the jump at its ends
            // would push energy into the high bins.
            const auto m = spectrum (r.frames.data() + (size_t) f * 2048);
            double low = 0.0, all = 0.0;
            for (int b = 1; b <= 1024; ++b)
            {
                all += m[(size_t) b] * m[(size_t) b];
                if (b <= 64) low += m[(size_t) b] * m[(size_t) b];
            }
            EXPECT_GT (low / all, 0.9) << n << " frame " << f;
        }
    }
    if (converted == 0)
        GTEST_SKIP() << "lmms-common is not installed";
}

TEST (ConversionOfRecordings, SingleCyclesAreNoNotes)
{
    // saw1: one cycle of 221 samples at 96 kHz; 10saw: one 10 Hz cycle of 0.1 s, below 30 Hz.
    struct Case { const char* path; const char* error; };
    for (const Case c : { Case { "/usr/share/lmms/samples/waveforms/saw1.flac", "The file is too short." },
                          Case { "/usr/share/lmms/samples/waveforms/10saw.flac", noPitch } })
    {
        const auto file = testsupport::systemFile (c.path);
        if (file == juce::File())
            GTEST_SKIP() << "lmms-common is not installed";
        const auto r = ImportTable::convertirFichier (file, testsupport::testHome().getChildFile ("shapes"));
        EXPECT_FALSE (r.ok) << c.path;
        EXPECT_EQ (r.error, c.error) << c.path;
    }
    // A refused source leaves no trace: the target folder is not even created.
    EXPECT_FALSE (testsupport::testHome().getChildFile ("shapes").exists());
}

// ---- the written file

class WrittenTable : public ::testing::Test
{
protected:
    // Runs before each test. Starting from an empty folder matters to the names expected below: a
    // Cello.wav left behind would turn the next one into Cello2.wav.
    void SetUp() override
    {
        dir = testsupport::testHome().getChildFile ("written");
        dir.deleteRecursively();
    }
    juce::File source (const juce::String& name, double f0 = 220.0)
    {
        const auto f = dir.getChildFile ("sources").getChildFile (name);
        // The output stream does not create missing folders.
        f.getParentDirectory().createDirectory();
        const auto x = harmonicTone (f0, { 0.5, 0.25, 0.125 }, 1.0, fs);
        juce::AudioBuffer<float> b (2, (int) x.size());
        b.copyFrom (0, 0, x.data(), (int) x.size());
        // The right channel is the same tone at half level, so a mix that dropped or merely added
        // a channel would show: the mean is 0.75 of the left.
        b.copyFrom (1, 0, x.data(), (int) x.size(), 0.5f);
        juce::WavAudioFormat wav;
        // The writer owns the stream and completes the header when it is destroyed on return, so
        // the caller gets a finished file.
        std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::FileOutputStream (f), fs, 2, 24, {}, 0));
        w->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
        return f;
    }
    // Not created by the fixture: the first conversion has to make it.
    juce::File imported() const { return dir.getChildFile ("User/Imported"); }
    juce::File dir;
};

TEST_F (WrittenTable, FileHasTheFrameSizeChunkAndReadsBackAsTheFrames)
{
    const auto r = ImportTable::convertirFichier (source ("Cello.wav"), imported());
    ASSERT_TRUE (r.ok) << r.error;
    EXPECT_EQ (r.fichier, imported().getChildFile ("Cello.wav"));

    const auto bytes = readBytes (r.fichier);
    const auto* p = static_cast<const unsigned char*> (bytes.getData());
    // Read byte by byte, lowest first, as RIFF stores numbers, so neither alignment nor the
    // machine's byte order matters.
    auto u32 = [p] (int at) { return (uint32_t) p[at] | (uint32_t) p[at + 1] << 8 | (uint32_t) p[at + 2] << 16 | (uint32_t) p[at + 3] << 24; };
    auto u16 = [p] (int at) { return (uint16_t) (p[at] | p[at + 1] << 8); };
    const uint32_t D = (uint32_t) r.numFrames * 2048u * 4u;
    // 52 is the RIFF header (12), the format chunk (24) and the headers of the two other chunks (8
    // each); 38 is the frame size text. With 64 frames D is 524288 and the file 524378 bytes.
    ASSERT_EQ (bytes.getSize(), 52u + 38u + D);
    EXPECT_EQ (memcmp (p, "RIFF", 4), 0);
    // The RIFF size leaves out its own first 8 bytes, hence 44 in place of 52.
    EXPECT_EQ (u32 (4), 44u + 38u + D);
    EXPECT_EQ (memcmp (p + 12, "fmt ", 4), 0);
    // Format 3 is floating point: one channel of 32 bits, so 4 bytes per sample and 176400 per
    // second.
    EXPECT_EQ (u16 (20), 3);
    EXPECT_EQ (u16 (22), 1);
    EXPECT_EQ (u32 (24), 44100u);
    EXPECT_EQ (u32 (28), 176400u);
    EXPECT_EQ (u16 (32), 4);
    EXPECT_EQ (u16 (34), 32);
    int clmAt = -1;
    EXPECT_EQ (clmText (bytes, &clmAt), "<!>2048 10000000 wavetable (KESTRUMA)");
    EXPECT_EQ (clmAt, 36);
    EXPECT_EQ (u32 (40), 38u);
    // The text has 37 characters and a closing zero. That makes the chunk's length even, so no
    // padding byte comes before the data chunk at 82.
    EXPECT_EQ (p[44 + 37], 0);
    EXPECT_EQ (memcmp (p + 82, "data", 4), 0);
    EXPECT_EQ (u32 (86), D);

    const auto back = readWav (bytes);
    EXPECT_EQ (back.channels, 1);
    EXPECT_TRUE (back.floatingPoint);
    ASSERT_EQ (back.samples.getNumSamples(), r.numFrames * 2048);
    // Exact equality holds because the samples are stored as the same 32-bit floats, without
    // conversion.
    for (int i = 0; i < back.samples.getNumSamples(); ++i)
        ASSERT_EQ (back.samples.getSample (0, i), r.frames[(size_t) i]) << i;
    EXPECT_NEAR (back.samples.getMagnitude (0, 0, back.samples.getNumSamples()), 0.95f, 1e-5f);
    // The synth's loader takes the frame size from the chunk and blends the frames spectrally.
    Wavetable table;
    juce::String error;
    ASSERT_TRUE (table.loadFromFile (r.fichier, error)) << error;
    EXPECT_EQ (table.numFrames, r.numFrames);
    // The whole-number division gives the steps between neighbouring frames: 64 frames have 127 /
    // 63 = 2 steps each, so 63 * 2 + 1 = 127. A single frame would divide by zero here.
    EXPECT_EQ (table.spectralCount, (r.numFrames - 1) * (127 / (r.numFrames - 1)) + 1);
    // Only near, unlike the file itself: the loader's first level is computed from the frames, not
    // copied bit for bit.
    for (int i = 0; i < r.numFrames * 2048; i += 13)
        ASSERT_NEAR (table.mips[0][(size_t) i], r.frames[(size_t) i], 1e-4f) << i;

    EXPECT_EQ (dir.getChildFile ("User/Imported").findChildFiles (juce::File::findFiles, false, "*").size(), 1)
        << "a temporary file was left beside the table";
}

TEST_F (WrittenTable, ConvertingAgainPicksTheNextFreeName)
{
    const auto cello = source ("Cello.wav");
    const auto take = source ("Take1.wav");
    EXPECT_EQ (ImportTable::convertirFichier (cello, imported()).fichier.getFileName(), "Cello.wav");
    EXPECT_EQ (ImportTable::convertirFichier (cello, imported()).fichier.getFileName(), "Cello2.wav");
    EXPECT_EQ (ImportTable::convertirFichier (take, imported()).fichier.getFileName(), "Take1.wav");
    // A name that ends in a digit gets an underscore, since Take12 would read as another take.
    EXPECT_EQ (ImportTable::convertirFichier (take, imported()).fichier.getFileName(), "Take1_2.wav");

    // Any file of that name counts as taken, whatever it holds.
    ASSERT_TRUE (imported().getChildFile ("Pad (3).wav").replaceWithText ("x"));
    // A number in brackets is counted up instead of getting a suffix. The source path does not
    // have to exist, as only its name is used, and its extension gives way to .wav.
    EXPECT_EQ (FichierTable::nomLibre (imported(), juce::File ("/s/Pad (3).ogg")).getFileName(), "Pad (4).wav");
    // A name that is blank without its extension falls back to Table.
    EXPECT_EQ (FichierTable::nomLibre (imported(), juce::File ("/s/ .wav")).getFileName(), "Table.wav");
}

TEST_F (WrittenTable, UnreadableSourceAndUnwritableTarget)
{
    const auto bogus = dir.getChildFile ("sources/Notes.wav");
    bogus.getParentDirectory().createDirectory();
    // The extension promises a WAV but the content is text, so the refusal has to come from
    // reading the file.
    ASSERT_TRUE (bogus.replaceWithText ("these are words, not sound"));
    auto r = ImportTable::convertirFichier (bogus, imported());
    EXPECT_FALSE (r.ok);
    EXPECT_EQ (r.error, "Unsupported audio file: Notes.wav");

    r = ImportTable::convertirFichier (dir.getChildFile ("sources/Missing.wav"), imported());
    EXPECT_EQ (r.error, "Unsupported audio file: Missing.wav");

    // The target folder is a plain file: nothing can be written there.
    const auto blocked = dir.getChildFile ("Blocked");
    // A plain file in the folder's place blocks writing even for a user whom folder permissions
    // would not stop.
    ASSERT_TRUE (blocked.replaceWithText ("x"));
    r = ImportTable::convertirFichier (source ("Tone.wav"), blocked);
    EXPECT_FALSE (r.ok);
    EXPECT_EQ (r.error, "Could not write " + blocked.getChildFile ("Tone.wav").getFullPathName());
}

TEST_F (WrittenTable, SourceIsMixedToMonoAndALyingHeaderReadsOnlyWhatIsThere)
{
    std::vector<float> mono;
    double rate = 0.0;
    juce::String error;
    const auto f = source ("Stereo.wav");
    ASSERT_TRUE (ImportTable::lireSource (f, mono, rate, error));
    EXPECT_EQ (rate, fs);
    ASSERT_EQ (mono.size(), 44100u);
    const auto x = harmonicTone (220.0, { 0.5, 0.25, 0.125 }, 1.0, fs);
    // Left at full and right at half level average to (1 + 0.5) / 2 = 0.75.
    for (size_t i = 0; i < mono.size(); i += 101)
        ASSERT_NEAR (mono[i], 0.75f * x[i], 1e-5f);

    // The data chunk claims far more bytes than the file holds.
    auto bytes = readBytes (f);
    auto* p = static_cast<unsigned char*> (bytes.getData());
    // Walks the chunks from the first one after the 12-byte RIFF header, stepping over 8 header
    // bytes and the stated length each time. The loop condition keeps the header reads inside the
    // file.
    for (size_t at = 12; at + 8 <= bytes.getSize(); at += 8 + (p[at + 4] | p[at + 5] << 8 | p[at + 6] << 16 | (size_t) p[at + 7] << 24))
        if (memcmp (p + at, "data", 4) == 0)
        {
            // Lowest byte first this is 0x7fffffff, about 2 GB, the largest length that is still
            // positive as a signed 32-bit number.
            p[at + 4] = p[at + 5] = p[at + 6] = 0xff;
            p[at + 7] = 0x7f;
            break;
        }
    const auto liar = dir.getChildFile ("sources/Liar.wav");
    ASSERT_TRUE (liar.replaceWithData (bytes.getData(), bytes.getSize()));
    mono.clear();
    // Refusing the file is allowed too. If it is read, each mono sample needs 6 bytes, two
    // channels of 24 bits, so the file's size bounds the count.
    if (ImportTable::lireSource (liar, mono, rate, error))
        EXPECT_LE (mono.size(), bytes.getSize() / 6);
}
} // namespace

namespace
{
TEST_F (WrittenTable, RendererConvertsARecordingToATable)
{
    const auto in = source ("Render Source.wav");
    // The out folder does not exist yet, so the renderer has to create it.
    const auto out = dir.getChildFile ("out/Render Table.wav");
    juce::ChildProcess p;
    // The arguments are passed as a list, so the spaces in both file names need no quoting.
    ASSERT_TRUE (p.start (juce::StringArray { ONDAVELL_RENDER_BINARY, "--to-wavetable", in.getFullPathName(),
                                              out.getFullPathName() }));
    // Reads until the program closes its output, so this comes before the exit code is asked for.
    const auto printed = p.readAllProcessOutput();
    EXPECT_EQ (p.getExitCode(), 0u) << printed;
    EXPECT_TRUE (printed.startsWith ("frames: 64")) << printed;
    EXPECT_EQ (clmText (readBytes (out)), "<!>2048 10000000 wavetable (KESTRUMA)");
    EXPECT_EQ (readWav (out).samples.getNumSamples(), 64 * 2048);
}
} // namespace
