/*
 * Checks the capture analysis on real percussion recordings, against measures the tests compute
 * themselves. decoder loads a recording as mono and keeps it; the tests then analyse it directly,
 * write it out in several formats for lireCapture, resample it, or rebuild it from its own table.
 * partielLePlusFort and heardPartials give independent spectra that start at the same point of the
 * ring, and bienFormee holds the rules that a successful table keeps. One test also feeds captures
 * to a playing PhysiqueEngine and checks that old tables are released.
 */
#include "engines/physical/CaptureObjet.h"
#include "engines/physical/LectureCapture.h"
#include "engines/physical/PhysiqueEngine.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <cmath>
#include <complex>
#include <map>

using namespace Physique;
using namespace testsupport;

namespace
{
constexpr double pi = 3.14159265358979323846;

struct Son
{
    // A rate of 0 marks a recording that has not been decoded; the tests that could meet a missing
    // file assert on it.
    std::vector<float> mono;
    double sr = 0.0;
};

const char* const enregistrements[] = { "misc/dong01", "misc/dong02", "misc/dong03", "misc/metalish_dong01",
                                        "drums/tom01", "drums/wood01", "drums/ride01", "drums/crash01" };

/** The lmms recording decoded as the mean of its channels (decoded once per run). */
const Son& decoder (const juce::String& nom)
{
    // References to map elements stay valid when others are inserted, so callers may hold the
    // returned sound while decoding more. A failed decode leaves the rate at 0 and is tried again
    // at the next call.
    static std::map<juce::String, Son> deja;
    auto& s = deja[nom];
    if (s.sr > 0.0)
        return s;
    const auto f = systemFile (("/usr/share/lmms/samples/" + nom + ".ogg").toRawUTF8());
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> r (formats.createReaderFor (f));
    if (r == nullptr)
        return s;
    juce::AudioBuffer<float> b ((int) r->numChannels, (int) r->lengthInSamples);
    r->read (&b, 0, b.getNumSamples(), 0, true, true);
    s.mono.assign ((size_t) b.getNumSamples(), 0.0f);
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            s.mono[(size_t) i] += b.getSample (c, i) / (float) b.getNumChannels();
    s.sr = r->sampleRate;
    return s;
}

juce::File ecrire (const Son& son, const juce::String& nomFichier)
{
    auto d = testHome().getChildFile ("enregistrements");
    d.createDirectory();
    const auto f = d.getChildFile (nomFichier);
    // An output stream opened on an existing file writes after its present content, so a file left
    // by an earlier run has to go first.
    f.deleteFile();
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    auto* format = formats.findFormatForFileExtension (f.getFileExtension());
    // The writer takes over the stream and closes it when it is destroyed on return, so the file
    // is complete before the caller reads it. One channel at 16 bits is used for each format,
    // which lets lossless formats give back the same samples.
    std::unique_ptr<juce::AudioFormatWriter> w (format->createWriterFor (new juce::FileOutputStream (f), son.sr, 1, 16, {}, 0));
    const float* canal = son.mono.data();
    w->writeFromFloatArrays (&canal, 1, (int) son.mono.size());
    return f;
}

Son reechantillonner (const Son& son, double sr)
{
    Son s;
    s.sr = sr;
    // The interpolator wants input samples per output sample: going from 44100 to 48000 Hz gives
    // 0.919. The output is cut by 4 samples to leave a margin before the end of the input.
    const double rapport = son.sr / sr;
    s.mono.resize ((size_t) ((double) son.mono.size() / rapport) - 4);
    juce::LagrangeInterpolator interp;
    interp.process (rapport, son.mono.data(), s.mono.data(), (int) s.mono.size());
    return s;
}

/** Where the test's measures start on a ring: 3 ms after its peak sample. */
size_t ringStart (const Son& s)
{
    // The strict comparison keeps the earliest of equal peaks. At 44.1 kHz the 3 ms added below
    // are 132 samples, which moves the measure past the hit itself.
    size_t p = 0;
    for (size_t i = 0; i < s.mono.size(); ++i)
        if (std::abs (s.mono[i]) > std::abs (s.mono[p]))
            p = i;
    return p + (size_t) (0.003 * s.sr);
}

/** The test's own measure of the partial with the most energy over the ring: Hann frames of
    8192 samples from 3 ms after the peak, their power spectra summed, the strongest bin above
    20 Hz refined on a parabola. */
double partielLePlusFort (const Son& s)
{
    const auto& x = s.mono;
    const size_t debut = ringStart (s);
    constexpr int M = 8192;
    juce::dsp::FFT fft (13);
    std::vector<double> puissance (M / 2 + 1, 0.0);
    // The frequency-only transform works in place and needs room for twice its size; the second
    // half must be cleared again for each frame because the previous result is still there.
    std::vector<float> cadre (2 * M);
    // Frames overlap by half. The ring must hold at least 8192 samples after its start, 186 ms at
    // 44.1 kHz, for one frame to be measured.
    for (size_t f = debut; f + M <= x.size(); f += M / 2)
    {
        std::fill (cadre.begin(), cadre.end(), 0.0f);
        for (int i = 0; i < M; ++i)
            cadre[(size_t) i] = (float) (0.5 - 0.5 * std::cos (2 * pi * i / (M - 1))) * x[f + (size_t) i];
        fft.performFrequencyOnlyForwardTransform (cadre.data());
        for (int k = 0; k <= M / 2; ++k)
            puissance[(size_t) k] += (double) cadre[(size_t) k] * cadre[(size_t) k];
    }
    int meilleur = 1;
    // At 44.1 kHz 20 Hz is bin 3.7, so the search starts at bin 4. It stops before the last bin
    // because the parabola needs a neighbour on each side.
    for (int k = (int) std::ceil (20.0 * M / s.sr); k < M / 2; ++k)
        if (puissance[(size_t) k] > puissance[(size_t) meilleur])
            meilleur = k;
    const double a = std::log (puissance[(size_t) meilleur - 1] + 1e-30), b = std::log (puissance[(size_t) meilleur]),
                 c = std::log (puissance[(size_t) meilleur + 1] + 1e-30);
    // The peak of the parabola through three log powers, as an offset in bins from the strongest.
    // Equal neighbours give 0; the higher neighbour pulls the result its way. Without it the
    // answer would move in steps of 5.4 Hz at 44.1 kHz.
    const double d = 0.5 * (a - c) / (a - 2 * b + c);
    return (meilleur + d) * s.sr / M;
}

// Being a void helper, it returns to its caller when an ASSERT fails here: the test is marked as
// failed but goes on. The count is asserted first because the loop indexes the arrays with it.
void bienFormee (const TableCapturee& t, const juce::String& nom)
{
    SCOPED_TRACE (nom.toStdString());
    ASSERT_GE (t.count, 1);
    ASSERT_LE (t.count, 32);
    bool racine = false;
    float plusFort = 0.0f;
    for (int i = 0; i < t.count; ++i)
    {
        if (i > 0)
            EXPECT_GT (t.ratios[i], t.ratios[i - 1]);
        // The root must be one of the partials, with a ratio of exactly 1, but not necessarily the
        // first: ratios below 1 are allowed.
        racine = racine || t.ratios[i] == 1.0f;
        plusFort = std::max (plusFort, t.levels[i]);
        EXPECT_TRUE (std::isfinite (t.rings[i]) && t.rings[i] > 0.0f);
        EXPECT_TRUE (t.levels[i] >= 0.0f && t.levels[i] <= 1.0f);
    }
    EXPECT_TRUE (racine);
    EXPECT_EQ (plusFort, 1.0f);
    EXPECT_GE (t.ring, 0.02f);
    EXPECT_LE (t.ring, 60.0f);
    EXPECT_GT (t.root, 20.0f);
}
} // namespace

TEST (CaptureEnregistrements, EveryFormatGivesTheSameWellFormedTable)
{
    for (const char* nom : enregistrements)
    {
        const auto& son = decoder (nom);
        ASSERT_GT (son.sr, 0.0) << nom;
        const auto base = juce::String (nom).fromLastOccurrenceOf ("/", false, false);
        const auto wav = lireCapture (ecrire (son, base + ".wav"));
        ASSERT_TRUE (wav.ok) << nom << ": " << wav.message;
        bienFormee (wav.table, nom);
        EXPECT_EQ (juce::String (wav.table.name), base);
        for (const char* ext : { ".aiff", ".flac" })
        {
            const auto autre = lireCapture (ecrire (son, base + ext));
            ASSERT_TRUE (autre.ok) << nom << ext;
            // The three files hold the same 16-bit samples and share a base name, so the tables
            // are compared for equal content, without a tolerance.
            EXPECT_TRUE (autre.table.memeContenu (wav.table)) << nom << ext;
        }
    }
}

TEST (CaptureEnregistrements, RootsAreTheStrongestPartialAtEveryRate)
{
    const struct
    {
        const char* nom;
        // The rough expected frequency in Hz. It checks the test's own measure to 3 %, so that a
        // wrong measure and a wrong analysis cannot simply agree with each other.
        double environ;
    } cas[] = { { "misc/dong01", 294.0 }, { "misc/dong03", 588.0 }, { "drums/tom01", 154.0 } };
    for (const auto& c : cas)
    {
        const auto& son = decoder (c.nom);
        const double mesure = partielLePlusFort (son);
        EXPECT_NEAR (mesure, c.environ, 0.03 * c.environ) << c.nom;
        const auto r = analyserCapture (son.mono.data(), (int) son.mono.size(), son.sr, c.nom);
        ASSERT_TRUE (r.ok) << c.nom;
        EXPECT_NEAR (r.table.root, mesure, 0.01 * mesure) << c.nom;
        // The resampled sound has the same partials at other bin positions and frame durations, so
        // a root tied to the sample rate would drift past the 0.5 % allowed.
        for (const double sr : { 48000.0, 96000.0 })
        {
            const auto autre = reechantillonner (son, sr);
            const auto a = analyserCapture (autre.mono.data(), (int) autre.mono.size(), sr, c.nom);
            ASSERT_TRUE (a.ok);
            EXPECT_NEAR (a.table.root, r.table.root, 0.005 * r.table.root) << c.nom << " at " << sr;
        }
    }
}

TEST (CaptureEnregistrements, ResynthesisedTablesGiveTheirRootAndRingAgain)
{
    for (const char* nom : { "misc/dong01", "misc/dong03", "drums/tom01" })
    {
        const auto& son = decoder (nom);
        const auto r = analyserCapture (son.mono.data(), (int) son.mono.size(), son.sr, nom);
        ASSERT_TRUE (r.ok);
        const auto& t = r.table;
        const double sr = 48000.0;
        // Twice the ring, held between 2 and 20 s: a ring of 0.5 s still gets 2 s, and one of 15 s
        // gets 20 s. This leaves the decay long enough to be measured again.
        std::vector<float> x ((size_t) (std::min (20.0, std::max (2.0, 2.0 * t.ring)) * sr));
        for (int k = 0; k < t.count; ++k)
        {
            // Ratios and rings are relative, so they are multiplied by the root and the main ring
            // to get Hz and seconds. The partial's index serves as its phase in radians, which
            // keeps the sines from all starting alike.
            const double hz = t.ratios[k] * t.root, t60 = t.rings[k] * t.ring;
            for (size_t i = 0; i < x.size(); ++i)
            {
                const double s = (double) i / sr;
                x[i] += (float) (0.05 * t.levels[k] * std::pow (10.0, -3.0 * s / t60) * std::sin (2 * pi * hz * s + k));
            }
        }
        const auto again = analyserCapture (x.data(), (int) x.size(), sr, nom);
        ASSERT_TRUE (again.ok);
        EXPECT_NEAR (again.table.root, t.root, 0.005 * t.root) << nom;
        EXPECT_NEAR (again.table.ring, t.ring, 0.1 * t.ring) << nom;
    }
}

TEST (CaptureEnregistrements, RepeatedCapturesWhileNotesPlayKeepOnlyTheTablesInUse)
{
    const auto& son = decoder ("misc/dong03");
    const auto r = analyserCapture (son.mono.data(), (int) son.mono.size(), son.sr, "dong03");
    ASSERT_TRUE (r.ok);

    PhysiqueEngine e (ModelePhysique::objects);
    e.prepare (48000.0, 64);
    e.params.set (PhysIdx::enabled, 1.0f);
    juce::AudioBuffer<float> tampon (2, 64);
    for (int i = 0; i < 200; ++i)
    {
        auto t = r.table;
        // A new name for each round makes the captures distinguishable; the last one, dong03-199,
        // is what the slot must show at the end.
        juce::String ("dong03-" + juce::String (i)).copyToUTF8 (t.name, sizeof (t.name));
        CaptureObjet::capturerSoft (e, 0, t);
        juce::MidiBuffer m;
        // Every tenth round starts a note, on channels 2 to 9 in turn, and no note-off is sent:
        // earlier notes may still sound while their table is replaced. The buffer is cleared after
        // the first block so that the note is not sent four times.
        if (i % 10 == 0)
            m.addEvent (juce::MidiMessage::noteOn (2 + (i / 10) % 8, 48 + i % 24, (juce::uint8) 100), 0);
        for (int b = 0; b < 4; ++b)
        {
            tampon.clear();
            e.processBlock (tampon, m);
            m.clear();
        }
        ASSERT_TRUE (allFinite (tampon));
    }
    // With no new captures or notes, the engine runs 200 more blocks, about 0.27 s, and released
    // tables are collected after each one. The archive must then have shrunk from 200 captures to
    // two tables at most.
    for (int i = 0; i < 200; ++i)
    {
        juce::MidiBuffer vide;
        tampon.clear();
        e.processBlock (tampon, vide);
        e.params.libererCaptures();
    }
    EXPECT_EQ (CaptureObjet::nomCapture (e, 0, false), "dong03-199");
    EXPECT_LE (e.params.tailleArchive(), 2u);
}

TEST (CaptureEnregistrements, ShortDrumsAndClavKeepTheirMainPartialsAndTakeTheLoudestAsRoot)
{
    // The clav rings for 90 ms under a late hiss near 7.5 kHz; the kick's 60 ms body glides from
    // 109 Hz down to 62 Hz under its beater; the low tom settles near 98 Hz after a hit at 110 Hz.
    const struct
    {
        const char* nom;
        // The root's allowed range in Hz. The kick's spans its whole glide, since any point on it
        // is a fair root. The clav's root lies above two of its listed partials, so their ratios
        // are below 1: 1881 / 2548 = 0.74.
        double racineMin, racineMax;
        std::vector<double> partiels;   ///< heard partials (within 30 dB of the loudest) the table must hold
    } cas[] = {
        { "drums/clav01", 2550.0 * 0.95, 2550.0 * 1.05, { 1881.0, 2227.0, 2548.0, 2965.0, 3306.0, 3457.0 } },
        { "drums/bassdrum_acoustic01", 62.0, 109.0, { 431.0, 555.0 } },
        { "drums/tom_low01", 98.0 * 0.92, 98.0 * 1.08, { 219.0, 279.0 } },
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE (c.nom);
        const auto& son = decoder (c.nom);
        ASSERT_GT (son.sr, 0.0);
        const auto r = analyserCapture (son.mono.data(), (int) son.mono.size(), son.sr, c.nom);
        ASSERT_TRUE (r.ok) << r.message;
        bienFormee (r.table, c.nom);
        EXPECT_GE (r.table.root, c.racineMin);
        EXPECT_LE (r.table.root, c.racineMax);
        for (const double hz : c.partiels)
        {
            // Distance to the nearest table partial as a fraction of the wanted frequency. The
            // huge starting value makes the check fail if nothing comes near.
            double ecart = 1.0e9;
            for (int i = 0; i < r.table.count; ++i)
                ecart = std::min (ecart, std::abs (r.table.ratios[i] * r.table.root / hz - 1.0));
            EXPECT_LT (ecart, 0.01) << hz << " Hz";
        }
    }
}

namespace
{
/** The test's own measure of the partials a listener hears in a ring: one Hann window over the
    whole ring from 3 ms after the peak, zero-padded eight times at least; its local maxima above
    20 Hz (each the highest within two bins of the unpadded window), in Hz, within `marginDb` of
    the strongest. */
std::vector<double> heardPartials (const Son& s, double marginDb)
{
    const auto& x = s.mono;
    const size_t debut = ringStart (s);
    const int N = (int) std::min<size_t> (x.size() - debut, 65536);
    // The size starts at 32768 and doubles until it holds eight times the ring: 4000 samples fit
    // at once, while the limit of 65536 needs 2^19.
    int ordre = 15;
    while ((1 << ordre) < 8 * N)
        ++ordre;
    const int M = 1 << ordre;
    juce::dsp::FFT fft (ordre);
    std::vector<float> cadre (2 * (size_t) M, 0.0f);
    for (int i = 0; i < N; ++i)
        cadre[(size_t) i] = (float) (0.5 - 0.5 * std::cos (2 * pi * i / (N - 1))) * x[debut + (size_t) i];
    fft.performFrequencyOnlyForwardTransform (cadre.data());
    std::vector<double> db ((size_t) M / 2 + 1);
    for (int k = 0; k <= M / 2; ++k)
        db[(size_t) k] = 20.0 * std::log10 (cadre[(size_t) k] + 1e-12);
    const double largeur = s.sr / M;
    // Two bins of the unpadded window, counted in padded bins: for 4000 samples in 32768 that is
    // 16. A Hann peak is about that wide on each side, so its own slopes are not taken for
    // partials.
    const int h = std::max (2, 2 * M / N);
    const int bas = (int) std::ceil (20.0 / largeur), haut = (int) (std::min (18000.0, 0.45 * s.sr) / largeur);
    std::vector<std::pair<double, double>> pics;
    for (int k = std::max (bas, 1); k < haut; ++k)
    {
        bool maximum = true;
        // A bin is kept if nothing within h bins on either side is higher; the loop stops at the
        // first one that is.
        for (int j = std::max (0, k - h); j <= std::min (M / 2, k + h) && maximum; ++j)
            maximum = j == k || db[(size_t) j] <= db[(size_t) k];
        if (maximum)
            pics.emplace_back (k * largeur, db[(size_t) k]);
    }
    // The reference is the strongest of the peaks found, not of all bins, so energy below 20 Hz
    // cannot raise the threshold and hide real partials.
    double plusFort = -1e30;
    for (const auto& [hz, niveau] : pics)
        plusFort = std::max (plusFort, niveau);
    std::vector<double> heardHz;
    for (const auto& [hz, niveau] : pics)
        if (niveau >= plusFort - marginDb)
            heardHz.push_back (hz);
    return heardHz;
}
} // namespace

TEST (CaptureEnregistrements, ShortDrumBodiesKeepEveryHeardPartial)
{
    // The kick's and the bass drum's bodies glide down through their short rings, and the low tom
    // has several partials close together under its body: each must be in the table where the
    // ring is heard, not only where the hit starts it.
    for (const char* nom : { "drums/tom_low01", "drums/kick01", "drums/bassdrum_acoustic01" })
    {
        SCOPED_TRACE (nom);
        const auto& son = decoder (nom);
        ASSERT_GT (son.sr, 0.0);
        const auto r = analyserCapture (son.mono.data(), (int) son.mono.size(), son.sr, nom);
        ASSERT_TRUE (r.ok) << r.message;
        bienFormee (r.table, nom);
        const auto heardHz = heardPartials (son, 30.0);
        // Without this check, an empty list would let the loop below pass without testing
        // anything.
        ASSERT_FALSE (heardHz.empty());
        for (const double hz : heardHz)
        {
            double ecart = 1.0e9;
            for (int i = 0; i < r.table.count; ++i)
                ecart = std::min (ecart, std::abs (r.table.ratios[i] * r.table.root / hz - 1.0));
            // At 100 Hz, 2 % is 2 Hz. The check goes one way: the table may hold further partials,
            // and one entry may answer for two close peaks.
            EXPECT_LT (ecart, 0.02) << hz << " Hz";
        }
    }
}
