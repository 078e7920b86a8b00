/*
 * Fills one DNAProfile from a mono recording in stages, where later stages read what earlier ones
 * left in the profile. Peak and onset come first, then a starting pitch, then three rounds of
 * partial tracking that settle f0 and the inharmonicity; decays, attack, residual spectrum, pluck
 * position and resonances all build on those. A stop between stages returns the profile as filled
 * so far. The pitch-only entry shares the onset search and the tracking with the full analysis, so
 * the same starting pitch leads both to the same f0.
 */
#include "engines/dna/DNAAnalyzer.h"
#include "engines/dna/DNAAttackAnalyzer.h"
#include "engines/dna/DNABodyModeFinder.h"
#include "engines/dna/DNADecayMeasures.h"
#include "engines/dna/DNAPartialTracker.h"
#include "engines/dna/DNAPitchDetector.h"
#include "engines/dna/DNAResidualExtractor.h"
#include "engines/dna/DNASympatheticFinder.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;

/** Mean squared residual of the least-squares line of y against x. */
double lineResidual (const std::vector<double>& x, const std::vector<double>& y)
{
    // Solves the normal equations for y = a + b x. The lists must not be empty, since everything
    // is divided by n. When all x are equal, den is 0 and the line becomes the mean of y.
    const double n = (double) x.size();
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        sx += x[i]; sy += y[i]; sxx += x[i] * x[i]; sxy += x[i] * y[i];
    }
    const double den = n * sxx - sx * sx;
    const double b = den != 0.0 ? (n * sxy - sx * sy) / den : 0.0;
    const double a = (sy - b * sx) / n;
    double r = 0.0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double e = y[i] - (a + b * x[i]);
        r += e * e;
    }
    return r / n;
}

/** Three tracking passes from `f0`, each fitting f0 and B to its medians; false when stopped. */
bool suivreF0 (const std::vector<float>& x, double sr, DNAProfile& pr, float& f0, float& B, DNAPartialTracker::Suivi& track,
               std::vector<float>& medians, const std::atomic<bool>* stop)
{
    // The first pass starts from a rough pitch, so it follows only 12 partials with a wide 80 cent
    // tolerance. The later passes start from a fitted f0 and B and can follow 40 partials within
    // 50 cents. The track and medians of the last pass are the ones the caller receives.
    const struct { int partials; float tolerance, duration, medianEnd; } passes[] = {
        { 12, 80.0f, 0.5f, 0.5f }, { 40, 50.0f, 0.6f, 0.6f }, { 40, 50.0f, 0.0f, 0.6f } };
    for (int pass = 0; pass < 3; ++pass)
    {
        DNAPartialTracker::Reglages r;
        r.fftOrder = 12;
        r.hop = 256;
        r.maxPartials = passes[pass].partials;
        r.toleranceCents = passes[pass].tolerance;
        r.minProminenceDb = 6.0f;
        r.maxHz = 16000.0f;
        r.durationS = passes[pass].duration;
        r.residualEndS = 0.4f;
        // A fit can give a negative B. It is raised to 0 before the next tracking pass, but left
        // as fitted after the last one so that the caller can report the raw value.
        if (pass > 0) B = std::max (B, 0.0f);
        track = DNAPartialTracker::suivre (x, sr, pr.onsetSample, f0, B, r, stop);
        medians = DNAPartialTracker::frequencesMedianes (track, pr.onsetSample, passes[pass].medianEnd);
        const bool fitted = DNAPartialTracker::ajuster (medians, f0, B, pr.fitPartials);
        if (pass == 0 && ! fitted)
            pr.noter ("Too few partials in the first 0.5 s to fit the inharmonicity: B = 0.");
        if (stop != nullptr && stop->load (std::memory_order_relaxed)) return false;
    }
    return true;
}
} // namespace

void DNAAnalyzer::position (DNAProfile& pr)
{
    // Plucking at a fraction beta of the string weakens partial n by |sin (pi n beta)|; beta =
    // 0.2, for example, nearly silences partials 5, 10 and 15. Dividing out the right comb should
    // leave levels closest to a straight line over ln n, so the beta with the smallest line
    // residual is kept.
    std::vector<double> lk, db;
    std::vector<int> ks;
    for (const auto& p : pr.partials)
        if (p.n >= 1 && p.n <= 25 && p.amp > 0.0f)
        {
            ks.push_back (p.n);
            lk.push_back (std::log ((double) p.n));
            db.push_back (p.ampDb);
        }
    if (ks.size() >= 8)
    {
        const double base = lineResidual (lk, db);
        double best = base;
        std::vector<double> c (db.size());
        // Tries beta from 0.030 to 0.500 in steps of 0.001. Positions past the middle give the
        // same comb as their mirror image, so they cannot be told apart. The floor of 0.03 on the
        // sine limits the correction to about 30 dB where the comb has a null.
        for (int m = 30; m <= 500; ++m)
        {
            const double beta = m / 1000.0;
            for (size_t i = 0; i < ks.size(); ++i)
                c[i] = db[i] - 20.0 * std::log10 (std::max (std::abs (std::sin (pi * ks[i] * beta)), 0.03));
            const double r = lineResidual (lk, c);
            if (r < best)
                pr.pluckPosition = (float) beta;
            best = std::min (best, r);
        }
        // The confidence is the part of the plain line's residual that the best comb removes: a
        // residual falling from 10 to 4 gives 0.6. If no comb beats the plain line, pluckPosition
        // is left untouched and the confidence is 0.
        pr.pluckConfidence = base > 0.0 ? (float) std::clamp (1.0 - best / base, 0.0, 1.0) : 0.0f;
    }
    if (pr.pluckConfidence < 0.2f)
        pr.noter ("The pluck position is uncertain (no clear comb in the partials).");
}

DNAProfile DNAAnalyzer::analyser (const std::vector<float>& x, double sr, int midiNote, const std::atomic<bool>* stop)
{
    DNAProfile pr;
    pr.sampleRate = sr;
    pr.midiNote = midiNote;
    pr.sampleCount = (int32_t) x.size();
    const auto stopped = [stop] { return stop != nullptr && stop->load (std::memory_order_relaxed); };
    const int count = pr.sampleCount;

    // Peak and silence.
    float peak = 0.0f;
    for (const float v : x)
        if (std::isfinite (v)) peak = std::max (peak, std::abs (v));
    pr.peakDb = (float) (20.0 * std::log10 (std::max ((double) peak, 1e-10)));
    // Written as a negated comparison so that a NaN sample rate is refused as well. The peak limit
    // of 1e-5 is -100 dB.
    if (! (sr > 0.0) || peak < 1e-5f)
    {
        pr.noter ("The sample is silent.");
        return pr;
    }

    // Onset and string start.
    pr.onsetSample = debut (x, sr);
    if (pr.onsetSample >= count - 1)
        pr.stringStartSample = pr.onsetSample;
    else
    {
        // Looks for 1 % of the peak, a lower bar than the 5 % in debut, so the string start lies
        // at or before the sample that debut found. The last sample is the fallback, which is why
        // the loop can end at count - 2.
        pr.stringStartSample = count - 1;
        for (int j = pr.onsetSample; j <= count - 2; ++j)
            if (std::abs (x[(size_t) j]) >= 0.01f * peak)
            {
                pr.stringStartSample = j;
                break;
            }
    }

    // Pitch.
    const int s = pr.onsetSample + (int) (0.06 * sr);
    // The pitch window skips the first 60 ms after the onset and lasts at most 190 ms: at 48 kHz,
    // about 9120 samples starting 2880 after the onset. If the recording ends too early, L is
    // small or negative, the detector is not called and the pitch stays 0.
    const int L = std::min (count - s, (int) (0.19 * sr));
    float pitch = 0.0f;
    if (L > (int) (0.06 * sr))
    {
        const auto [p, c] = DNAPitchDetector::detecter (x.data() + s, L, sr);
        pitch = DNAPitchDetector::corrigerOctave (x.data() + s, L, sr, p);
        pr.yinHz = pitch;
        pr.yinConfidence = c;
    }
    const double noteHz = 440.0 * std::pow (2.0, (midiNote - 69) / 12.0);
    float start = 0.0f;
    if (midiNote >= 0 && pitch > 0.0f)
    {
        // Corrects octave errors with the zone's note. For note 57 (220 Hz) and a detected 441 Hz,
        // the half, 220.5 Hz, is about 4 cents away and wins. yinHz follows the choice, so the
        // later comparison with the partials does not report a mere octave. If no candidate is
        // within 300 cents, the detected pitch stands.
        start = pitch;
        for (const float candidate : { pitch, pitch / 2.0f, 2.0f * pitch })
            if (std::abs (1200.0 * std::log2 (candidate / noteHz)) < 300.0)
            {
                start = candidate;
                pr.yinHz = candidate;
                break;
            }
    }
    else if (midiNote >= 0)
    {
        start = (float) noteHz;
        pr.noter ("No clear pitch (YIN): starting from the zone's note.");
    }
    else if (pitch > 0.0f)
        start = pitch;
    else
    {
        pr.noter ("No pitch found.");
        return pr;
    }
    if (stopped()) return pr;

    float f0 = start, B = 0.0f;
    DNAPartialTracker::Suivi track;
    std::vector<float> medians;
    // On a stop the half-settled f0 and B are dropped: the profile's pitch fields are written only
    // after all three passes.
    if (! suivreF0 (x, sr, pr, f0, B, track, medians, stop)) return pr;
    pr.f0Hz = f0;
    pr.rawInharmonicityB = B;
    pr.inharmonicityB = std::max (B, 0.0f);
    if (B < 0.0f)
        pr.noter ("Measured inharmonicity is negative (" + juce::String (B, 6) + "): kept at 0.");
    if (midiNote >= 0)
    {
        // Compares the first partial of the stiff string, f0 * sqrt (1 + B), with the note,
        // because f0 alone lies slightly below it when B is positive.
        pr.centsFromNote = (float) (1200.0 * std::log2 (f0 * std::sqrt (1.0 + pr.inharmonicityB) / noteHz));
        if (std::abs (pr.centsFromNote) > 600.0f)
            pr.noter ("The pitch is " + juce::String ((int) std::lround (pr.centsFromNote)) + " cents from the zone's note: is the zone right?");
    }
    // 3 % is about half a semitone. yinHz is 0 when no pitch was detected, and the check is then
    // skipped.
    if (pr.yinHz > 0.0f && std::abs (pr.yinHz - f0) > 0.03f * f0)
        pr.noter ("YIN and the partials disagree (" + juce::String ((long long) pr.yinHz) + " Hz vs " + juce::String ((long long) f0)
                  + " Hz): kept the partials.");

    // Partials, then the final track.
    DNADecayMeasures::mesurer (pr, x, track, medians, f0, pr.inharmonicityB, stop);
    pr.trackFftSize = track.fftSize;
    pr.trackHop = track.hop;
    pr.trackFrames = track.frames;
    pr.trackPartials = track.trackedPartials;
    pr.trackHz = track.trackHz;
    pr.trackDb = track.trackDb;
    pr.frameFloorDb = track.frameFloorDb;
    if (stopped()) return pr;

    DNAAttackAnalyzer::mesurer (pr, x);

    pr.residualBinHz = track.fftSize > 0 ? (float) (sr / track.fftSize) : 0.0f;
    pr.residualSpectrumDb = DNABodyModeFinder::versDb (track.residualPower);
    pr.residualDb = DNABodyModeFinder::bandes (track.residualPower, pr.residualBinHz);
    pr.bodyModes = DNABodyModeFinder::chercher (track.residualPower, track.residualPowerEven, track.residualPowerOdd, pr.residualBinHz);
    if (pr.bodyModes.empty())
        pr.noter ("No stable body resonance stands out in the residual.");
    // Partials fewer than four bins apart leave hardly any bins between them for the residual.
    // With 4096 points at 48 kHz a bin is 11.7 Hz wide, so this concerns notes below about 47 Hz.
    if (f0 < 4.0f * pr.residualBinHz)
        pr.noter ("Low note: partials are close together, the residual and body modes are less reliable.");

    // Reads the partials' levels, so it has to come after the decay measures that fill them.
    position (pr);
    if (stopped()) return pr;

    DNADecayMeasures::phases (pr, x);
    // Built once from the profile, so that the attack residual and the search for sympathetic
    // resonances work from the same partial models.
    const auto models = DNAResidualExtractor::modeles (pr);
    pr.attackResidualSamples = DNAResidualExtractor::residuAttaque (pr, x, models, stop);
    if (stopped()) return pr;

    pr.sympathetic = DNASympatheticFinder::chercher (x, sr, pr.onsetSample, pr.stringStartSample, models, pr.levelDb, stop);
    // An empty list after a stop says nothing about the recording, hence the second look at the
    // flag before the note is added.
    if (pr.sympathetic.empty() && ! stopped())
        pr.noter ("No resonance holds under the note (sympathetic strings).");
    return pr;
}

int DNAAnalyzer::debut (const std::vector<float>& samples, double sampleRate)
{
    float peak = 0.0f;
    for (const float v : samples)
        if (std::isfinite (v)) peak = std::max (peak, std::abs (v));
    if (! (peak > 0.0f))
        return 0;
    int first = 0;
    const int count = (int) samples.size();
    // The negated comparison makes NaN samples count as not reached, so the search passes over
    // them.
    while (first < count && ! (std::abs (samples[(size_t) first]) >= 0.05f * peak))
        ++first;
    // With the threshold reached at sample 1000 and a rate of 48 kHz, the onset is 1000 - 48 =
    // 952.
    return std::max (0, first - (int) (0.001 * sampleRate));
}

float DNAAnalyzer::hauteur (const std::vector<float>& x, double sr, float startHz)
{
    if (! (startHz > 0.0f) || ! (sr > 0.0) || x.empty())
        return 0.0f;
    // A scratch profile that gives suivreF0 its onset and takes its notes; it is discarded on
    // return. With no stop flag suivreF0 runs all its passes, so its result needs no check.
    DNAProfile pr;
    pr.sampleRate = sr;
    pr.sampleCount = (int32_t) x.size();
    pr.onsetSample = debut (x, sr);
    float f0 = startHz, B = 0.0f;
    DNAPartialTracker::Suivi track;
    std::vector<float> medians;
    suivreF0 (x, sr, pr, f0, B, track, medians, nullptr);
    return f0 > 0.0f && std::isfinite (f0) ? f0 : 0.0f;
}
