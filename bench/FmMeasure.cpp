// fm-measure: compares two renders of the same score, note by note, on what a player hears of
// a voice: level, decay while held, spectral shape, brightness and pitch.
//   fm-measure REFERENCE.f32 OURS.f32 RATE START:LABEL...
// Both files are raw mono 32-bit floats at RATE. The reference first goes through the same
// offset blocking as our output (two 5 Hz first-order high-passes). Each START (seconds) opens a
// note (or chord) held at least 2 s. For each note it measures, on both renders:
//   level   RMS over the first second, dB
//   decay   RMS over 100 ms around 0.5 s and around 1.5 s after the start, dB
//   profile third-octave band levels (50 Hz .. 16 kHz) of 0.10 .. 0.78 s, relative to the
//           strongest band and floored 60 dB below it; the RMS difference of the two profiles
//   centroid the amplitude-weighted mean frequency of the same window (bins within 80 dB of
//           the strongest, up to the top of the profile's 16 kHz band), Hz
//   pitch   in windows of 8192 samples every 50 ms over the same span, the peak strongest in
//           both windows' spectra (their geometric mean) from 100 Hz up, then each side's own
//           peak near it; the median of the windows' differences, cents: the same method on both
//           sides. A note whose strongest peak from 100 Hz up in the whole span's spectra lies
//           more than 40 dB under its strongest bin has no pitch read (0)
// With --detail it prints a line per note (and, with FM_MEASURE_BANDS set in the environment, both
// profiles band by band); it always ends with one line:
//   worst LEVEL_DB DECAY_DB PROFILE_DB CENTROID_PCT PITCH_CENTS
// the largest error of each measure over the notes (level and decay signed as ours - reference
// at the note where the magnitude is largest).
//   fm-measure --floor FILE.f32 RATE F0 [START]
// prints instead the floor between the partials of a held note of fundamental F0: a Hann window
// of 65536 samples from START seconds (0.3), the median of the bins from a quarter to three
// quarters of the way from each partial to the next, in dB under the strongest partial, over the
// partials in 0-1, 1-2, 2-4, 4-8, 8-12, 12-16 and 16-24 kHz; then the power above 12 kHz against
// the whole window's, dB.
//   fm-measure --track FILE.f32 RATE F0 [STEP_MS]
// prints instead, for a lone sine, its frequency over time: every STEP_MS (5) milliseconds the
// seconds and the semitones above F0 of the rising zero crossings inside that span (each found
// between its two samples by a straight line), what a pitch envelope's course is read from.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
std::vector<float> readRaw (const char* path)
{
    std::vector<float> v;
    FILE* f = std::fopen (path, "rb");
    if (f == nullptr)
    {
        std::fprintf (stderr, "fm-measure: cannot open %s\n", path);
        std::exit (2);
    }
    float buf[4096];
    size_t n;
    while ((n = std::fread (buf, sizeof (float), 4096, f)) > 0)
        v.insert (v.end(), buf, buf + n);
    std::fclose (f);
    return v;
}

/** The offset blocking our engine's output has (two first-order high-passes with their corner
    at 5 Hz), run over the reference so that both sides are measured without what lies far under
    hearing: a detuned modulator at the carrier's ratio puts a sideband of a fraction of a hertz
    into the reference, which swings its level by several dB and is not heard. */
void blockOffset (std::vector<float>& x, double rate)
{
    const double a = std::exp (-2.0 * 3.14159265358979323846 * 5.0 / rate);
    for (int stage = 0; stage < 2; ++stage)
    {
        double x1 = 0.0, y1 = 0.0;
        for (auto& v : x)
        {
            const double y = (double) v - x1 + a * y1;
            x1 = v;
            y1 = y;
            v = (float) y;
        }
    }
}

double rmsDb (const std::vector<float>& x, double from, double to, double rate)
{
    const size_t a = (size_t) std::max (0.0, from * rate), b = std::min (x.size(), (size_t) (to * rate));
    if (b <= a)
        return -200.0;
    double s = 0.0;
    for (size_t i = a; i < b; ++i)
        s += (double) x[i] * x[i];
    s /= (double) (b - a);
    // Below -90 dBFS a note is taken as silent: both sides' floors there are not the voice.
    return std::max (s > 1e-20 ? 10.0 * std::log10 (s) : -200.0, -90.0);
}

void fft (std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap (a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1)
    {
        const double ang = -2.0 * M_PI / (double) len;
        const std::complex<double> wl (std::cos (ang), std::sin (ang));
        for (size_t i = 0; i < n; i += len)
        {
            std::complex<double> w (1.0);
            for (size_t k = 0; k < len / 2; ++k)
            {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

/** Magnitude spectrum of 32768 points from `from` seconds, the first `length` samples taken
    through a Hann window and the rest zero (a shorter window keeps the same grid of bins). */
std::vector<double> spectrum (const std::vector<float>& x, double from, double rate, size_t length = 32768)
{
    constexpr size_t n = 32768;
    std::vector<std::complex<double>> a (n);
    const size_t s = (size_t) (from * rate);
    for (size_t i = 0; i < length; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos (2.0 * M_PI * (double) i / (double) length);
        a[i] = s + i < x.size() ? w * x[s + i] : 0.0;
    }
    fft (a);
    std::vector<double> m (n / 2);
    for (size_t i = 0; i < n / 2; ++i)
        m[i] = std::abs (a[i]);
    return m;
}

struct Shape
{
    std::vector<double> bands; // dB relative to the strongest band, floored at -60
    double centroid = 0.0;
};

Shape shapeOf (const std::vector<double>& m, double rate)
{
    const double binHz = rate / (2.0 * (double) m.size());
    Shape sh;
    // Bins more than 80 dB under the strongest are a render's floor (rounding, dither), not
    // the voice: they would pull the centroid toward the middle of the band.
    const double floor = *std::max_element (m.begin(), m.end()) * 1e-4;
    double num = 0.0, den = 0.0;
    // Up to the top of the profile's highest band: above it the reference carries a ripple at
    // nearly half the rate (its feedback at high depth alternates sample by sample) that nobody
    // hears but that would weigh on the mean of the bins.
    const double lastHz = 16000.0 * std::pow (2.0, 1.0 / 6.0);
    for (size_t i = 1; i < m.size() && (double) i * binHz < lastHz; ++i)
        if (m[i] >= floor)
        {
            num += (double) i * binHz * m[i];
            den += m[i];
        }
    sh.centroid = den > 0.0 ? num / den : 0.0;
    for (double c = 50.0; c <= 16000.0; c *= std::pow (2.0, 1.0 / 3.0))
    {
        const double lo = c * std::pow (2.0, -1.0 / 6.0), hi = c * std::pow (2.0, 1.0 / 6.0);
        double e = 0.0;
        for (size_t i = (size_t) std::ceil (lo / binHz); i < m.size() && (double) i * binHz < hi; ++i)
            e += m[i] * m[i];
        sh.bands.push_back (e > 1e-30 ? 10.0 * std::log10 (e) : -300.0);
    }
    const double top = *std::max_element (sh.bands.begin(), sh.bands.end());
    for (auto& b : sh.bands)
        b = std::max (b - top, -60.0);
    return sh;
}

/** The frequency of the strongest peak between lo and hi Hz, refined on the log magnitudes. */
double peakHz (const std::vector<double>& m, double rate, double lo, double hi)
{
    const double binHz = rate / (2.0 * (double) m.size());
    size_t a = std::max<size_t> (2, (size_t) (lo / binHz)), b = std::min (m.size() - 2, (size_t) (hi / binHz));
    // The strongest local maximum: the edge of the range on the skirt of a stronger partial
    // beneath it is not a peak (with none, the strongest bin).
    size_t best = a;
    bool found = false;
    for (size_t i = a; i <= b; ++i)
    {
        const bool peak = m[i] > m[i - 1] && m[i] >= m[i + 1];
        if ((peak && (! found || m[i] > m[best])) || (! found && m[i] > m[best]))
        {
            best = i;
            found = found || peak;
        }
    }
    const double l = std::log (m[best - 1] + 1e-30), c = std::log (m[best] + 1e-30), r = std::log (m[best + 1] + 1e-30);
    const double d = l - 2.0 * c + r;
    const double off = d != 0.0 ? 0.5 * (l - r) / d : 0.0;
    return ((double) best + std::clamp (off, -0.5, 0.5)) * binHz;
}
/** fm-measure --floor: the floor between the partials of one held note, by bands. */
int floorBetweenPartials (const char* path, double rate, double f0, double start)
{
    const auto x = readRaw (path);
    constexpr size_t n = 65536;
    std::vector<std::complex<double>> a (n);
    const size_t s = (size_t) (start * rate);
    for (size_t i = 0; i < n; ++i)
        a[i] = s + i < x.size() ? (0.5 - 0.5 * std::cos (2.0 * M_PI * (double) i / (double) n)) * x[s + i] : 0.0;
    fft (a);
    std::vector<double> m (n / 2);
    for (size_t i = 0; i < n / 2; ++i)
        m[i] = std::abs (a[i]);
    const double bin = rate / (double) n;
    double top = 0.0;
    for (double h = f0; h < rate / 2.0 - f0; h += f0)
        for (size_t k = (size_t) (h / bin) - 3; k <= (size_t) (h / bin) + 3; ++k)
            top = std::max (top, m[k]);
    const double edges[] = { 0, 1000, 2000, 4000, 8000, 12000, 16000, 24000 };
    std::printf ("floor");
    for (int r = 0; r < 7; ++r)
    {
        std::vector<double> between;
        for (double h = f0; h < rate / 2.0 - f0; h += f0)
            if (h >= edges[r] && h < edges[r + 1])
                for (size_t k = (size_t) ((h + 0.25 * f0) / bin); k < (size_t) ((h + 0.75 * f0) / bin) && k < m.size(); ++k)
                    between.push_back (m[k]);
        if (between.empty() || top <= 0.0)
        {
            std::printf ("      -");
            continue;
        }
        std::nth_element (between.begin(), between.begin() + (long) between.size() / 2, between.end());
        std::printf (" %6.0f", 20.0 * std::log10 (between[between.size() / 2] / top + 1e-30));
    }
    // What lies above 12 kHz, partials and all, against the whole window: the error a coarse
    // sine leaves where a low or moderately modulated note has nothing of its own.
    double above = 0.0, all = 0.0;
    for (size_t i = 1; i < m.size(); ++i)
    {
        all += m[i] * m[i];
        if ((double) i * bin >= 12000.0)
            above += m[i] * m[i];
    }
    std::printf ("  above 12 kHz %6.1f\n", 10.0 * std::log10 (above / all + 1e-30));
    return 0;
}
/** fm-measure --track: a lone sine's frequency over time, in semitones above f0. */
int trackFrequency (const char* path, double rate, double f0, double stepMs)
{
    const auto x = readRaw (path);
    std::vector<double> crossings;
    for (size_t i = 1; i < x.size(); ++i)
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
            crossings.push_back ((double) (i - 1) + (double) x[i - 1] / (double) (x[i - 1] - x[i]));
    const double step = stepMs * 0.001 * rate;
    size_t c = 0;
    for (double from = 0.0; from + step <= (double) x.size(); from += step)
    {
        while (c < crossings.size() && crossings[c] < from)
            ++c;
        size_t e = c;
        while (e + 1 < crossings.size() && crossings[e + 1] < from + step)
            ++e;
        if (e > c)
        {
            const double hz = (double) (e - c) * rate / (crossings[e] - crossings[c]);
            std::printf ("%.4f %.4f\n", (from + 0.5 * step) / rate, 12.0 * std::log2 (hz / f0));
        }
    }
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc >= 5 && std::string (argv[1]) == "--floor")
        return floorBetweenPartials (argv[2], std::atof (argv[3]), std::atof (argv[4]), argc >= 6 ? std::atof (argv[5]) : 0.3);
    if (argc >= 5 && std::string (argv[1]) == "--track")
        return trackFrequency (argv[2], std::atof (argv[3]), std::atof (argv[4]), argc >= 6 ? std::atof (argv[5]) : 5.0);
    bool detail = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
    {
        if (std::string (argv[i]) == "--detail")
            detail = true;
        else
            args.push_back (argv[i]);
    }
    if (args.size() < 4)
    {
        std::fprintf (stderr, "usage: fm-measure [--detail] REFERENCE.f32 OURS.f32 RATE START:LABEL...\n");
        return 2;
    }
    auto ref = readRaw (args[0].c_str());
    const auto ours = readRaw (args[1].c_str());
    const double rate = std::atof (args[2].c_str());
    blockOffset (ref, rate);
    double wLevel = 0.0, wDecay = 0.0, wProfile = 0.0, wCentroid = 0.0, wPitch = 0.0;
    for (size_t k = 3; k < args.size(); ++k)
    {
        const auto colon = args[k].find (':');
        const double t = std::atof (args[k].substr (0, colon).c_str());
        const std::string label = colon == std::string::npos ? args[k] : args[k].substr (colon + 1);
        const double lr = rmsDb (ref, t, t + 1.0, rate), lo = rmsDb (ours, t, t + 1.0, rate);
        const double d5r = rmsDb (ref, t + 0.45, t + 0.55, rate), d5o = rmsDb (ours, t + 0.45, t + 0.55, rate);
        const double d15r = rmsDb (ref, t + 1.45, t + 1.55, rate), d15o = rmsDb (ours, t + 1.45, t + 1.55, rate);
        const auto mr = spectrum (ref, t + 0.1, rate), mo = spectrum (ours, t + 0.1, rate);
        const Shape sr = shapeOf (mr, rate), so = shapeOf (mo, rate);
        double sq = 0.0;
        for (size_t b = 0; b < sr.bands.size(); ++b)
            sq += (sr.bands[b] - so.bands[b]) * (sr.bands[b] - so.bands[b]);
        const double profile = std::sqrt (sq / (double) sr.bands.size());
        if (std::getenv ("FM_MEASURE_BANDS") != nullptr)
        {
            std::printf ("  %-8s bands ref:", label.c_str());
            for (double b : sr.bands) std::printf (" %.0f", b);
            std::printf ("\n  %-8s bands our:", label.c_str());
            for (double b : so.bands) std::printf (" %.0f", b);
            std::printf ("\n");
        }
        const double centroidPct = sr.centroid > 0.0 ? 100.0 * (so.centroid - sr.centroid) / sr.centroid : 0.0;
        // The peak strongest in both spectra at once (their geometric mean) from 100 Hz up, where a
        // bin is under 25 cents, then each side's own peak within two bins of it: in a chord or a
        // detuned pair, the strongest peak of one side alone can be a neighbouring partial of the
        // other side's, and a peak of a few tens of hertz is several semitones wide.
        std::vector<double> both (mr.size());
        for (size_t i = 0; i < both.size(); ++i)
            both[i] = std::sqrt (mr[i] * mo[i]);
        const double fb = peakHz (both, rate, 100.0, 12000.0), bin = rate / (2.0 * (double) mr.size());
        // Then, over the same span in windows of 8192 samples every 50 ms, the same common peak in
        // each window and each side's own peak near it, and the median of the windows'
        // differences: under a vibrato or a slow beat of two detuned partials one long window's
        // peak lands wherever that window's share of the swing puts it, on either side alike; the
        // median follows the pitch heard while held. Each window finds its own common peak: a
        // pitch envelope sweeping several semitones over the span carries its partials far from
        // the long window's peak, where a fixed one would read a neighbouring partial or a skirt
        // on both sides alike. A peak 40 dB under the note's strongest bin (a note held far down,
        // whose partials from 100 Hz up are a buzz's faint top) is not the pitch heard: its
        // position follows whatever floor lies near it, on both sides alike, and is not read.
        const double strongest = *std::max_element (both.begin(), both.end());
        const double fbDb = 20.0 * std::log10 ((both[(size_t) std::lround (fb / bin)] + 1e-30) / (strongest + 1e-30));
        const bool heardPeak = fbDb > -40.0;
        std::vector<double> diffs;
        for (double u = 0.1; heardPeak && u + 8192.0 / rate <= 0.1 + 32768.0 / rate + 1e-9; u += 0.05)
        {
            const auto wr = spectrum (ref, t + u, rate, 8192), wo = spectrum (ours, t + u, rate, 8192);
            std::vector<double> wb (wr.size());
            for (size_t i = 0; i < wb.size(); ++i)
                wb[i] = std::sqrt (wr[i] * wo[i]);
            const double fw = peakHz (wb, rate, 100.0, 12000.0);
            const double span = std::max (2.0 * bin, fw * 0.02);
            const double hr = peakHz (wr, rate, fw - span, fw + span), ho = peakHz (wo, rate, fw - span, fw + span);
            if (hr > 0.0 && ho > 0.0)
                diffs.push_back (1200.0 * std::log2 (ho / hr));
        }
        const double fr = peakHz (mr, rate, fb - 2.0 * bin, fb + 2.0 * bin);

        double cents = 0.0;
        if (! diffs.empty())
        {
            std::nth_element (diffs.begin(), diffs.begin() + (long) diffs.size() / 2, diffs.end());
            cents = diffs[diffs.size() / 2];
        }
        // A note that is silent on both sides (a voice that does not sound there) has no shape.
        const bool heard = lr > -70.0 || lo > -70.0;
        if (detail)
            std::printf ("  %-8s level %7.1f %7.1f  at 0.5 s %7.1f %7.1f  at 1.5 s %7.1f %7.1f  profile %5.1f dB"
                         "  centroid %6.0f %6.0f Hz (%+.0f %%)  pitch %.1f Hz (%.0f dB) %+.1f c\n",
                         label.c_str(), lr, lo, d5r, d5o, d15r, d15o, profile, sr.centroid, so.centroid, centroidPct, fr, fbDb, cents);
        if (! heard)
            continue;
        auto keep = [] (double& w, double v) { if (std::abs (v) > std::abs (w)) w = v; };
        keep (wLevel, lo - lr);
        // Decay is judged only where the reference is still clearly above silence.
        if (d5r > -70.0 || d5o > -70.0)
            keep (wDecay, d5o - d5r);
        if (d15r > -70.0 || d15o > -70.0)
            keep (wDecay, d15o - d15r);
        keep (wProfile, profile);
        keep (wCentroid, centroidPct);
        keep (wPitch, cents);
    }
    std::printf ("worst %.2f %.2f %.2f %.1f %.1f\n", wLevel, wDecay, wProfile, wCentroid, wPitch);
    return 0;
}
