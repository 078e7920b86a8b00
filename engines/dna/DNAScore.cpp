/*
 * Measures how far a candidate sound is from a reference note, as a weighted sum of four distances
 * where lower means closer. comparer first shifts the candidate so that its onset falls on the
 * reference's, then matches its level; both must come first, since every later term reads that
 * adjusted copy. The terms are the spectral difference from ecartSpectres at three frame sizes,
 * the level envelope, and the frequency and decay errors of paired partials. Missing evidence adds
 * a note and, for the partial terms, a fixed penalty.
 */
#include "engines/dna/DNAScore.h"
#include "engines/dna/DNAAnalyzer.h"
#include "engines/dna/DNAAttackAnalyzer.h"
#include "core/dsp/DNAFFT.h"
#include <algorithm>
#include <cmath>

double DNAScore::ecartSpectres (const std::vector<float>& reference, const std::vector<float>& candidate,
                                double sampleRate, int o, int order)
{
    const int n = 1 << order, half = n / 2, hop = n / 4;
    const int refSize = (int) reference.size(), candSize = (int) candidate.size();
    if (! (sampleRate > 0.0) || o >= refSize)
        return 0.0;

    std::vector<float> window ((size_t) n);
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
    {
        window[(size_t) i] = (float) (0.5 - 0.5 * std::cos (2.0 * M_PI * i / n));
        sum += window[(size_t) i];
    }
    // With this scale a sine of amplitude 1 centred on a bin reads 0 dB.
    const double scale = 2.0 / sum;
    // At 48 kHz and 2048 points the range is bins 1 to 682; the lower limit of 1 leaves out DC at
    // the small sizes.
    const int kLo = std::max (1, (int) (40.0 * n / sampleRate));
    const int kHi = std::min ((int) (std::min (0.45 * sampleRate, 16000.0) * n / sampleRate), half);
    const int bins = std::max (0, kHi - kLo + 1);

    DNAFFT fft (order);
    std::vector<float> frame ((size_t) n);
    std::vector<float> refDb, candDb;   // frames x bins, row by row
    const auto spectre = [&] (const std::vector<float>& x, int size, int s, std::vector<float>& out)
    {
        for (int i = 0; i < n; ++i)
        {
            const int j = s + i;
            frame[(size_t) i] = j >= 0 && j < size ? x[(size_t) j] * window[(size_t) i] : 0.0f;
        }
        fft.transformer (frame.data());
        const auto& X = fft.work();
        for (int k = kLo; k <= kHi; ++k)
            out.push_back ((float) (20.0 * std::log10 (std::max (std::abs (X[(size_t) k]) * scale, 1e-12))));
    };
    // The first frame is centred on the onset, and frames continue while their centre lies inside
    // the reference. Both signals use the same positions, so equal indices in refDb and candDb are
    // the same cell; samples outside a signal count as zero.
    for (int s = o - half; s + half < refSize; s += hop)
    {
        spectre (reference, refSize, s, refDb);
        spectre (candidate, candSize, s, candDb);
    }
    if (bins == 0 || refDb.empty())
        return 0.0;

    float peak = -1000.0f;
    for (const float r : refDb)
        peak = std::max (peak, r);
    const float t = peak - 80.0f;
    double total = 0.0;
    long long cells = 0;
    for (size_t i = 0; i < refDb.size(); ++i)
    {
        const float r = refDb[i], c = candDb[i];
        // Levels are raised to a floor 80 dB under the reference's peak: with a floor of -90,
        // cells of -30 and -120 differ by 60 dB, not 90. Cells where both lie at or under the
        // floor are left out, so shared silence does not dilute the mean.
        if (r > t || c > t)
        {
            total += std::abs (std::max (r, t) - std::max (c, t));
            ++cells;
        }
    }
    return cells > 0 ? total / (double) cells : 0.0;
}

DNAScore::Detail DNAScore::comparer (const std::vector<float>& reference, const DNAProfile& profile,
                                     const std::vector<float>& candidate, double sampleRate, const Poids& weights)
{
    Detail d;
    const int o = profile.onsetSample, refSize = (int) reference.size(), candSize = (int) candidate.size();

    // Alignment of the candidate's onset on the reference's.
    const int shift = DNAAnalyzer::debut (candidate, sampleRate) - o;
    std::vector<float> a ((size_t) refSize, 0.0f);
    for (int j = 0; j < refSize; ++j)
    {
        // With onsets at 1500 in the candidate and 1000 in the reference, shift is 500 and a[1000]
        // takes candidate[1500]. Places the candidate does not reach stay 0.
        const long long i = (long long) j + shift;
        if (i >= 0 && i < candSize)
            a[(size_t) j] = candidate[(size_t) i];
    }
    // Positive when the candidate's onset comes later in its own buffer.
    d.offsetMs = sampleRate > 0.0 ? shift * 1000.0 / sampleRate : 0.0;

    // Level match after the reference onset.
    const int s0 = std::max (0, o);
    double gain = 1.0;
    bool silent = s0 >= refSize;
    if (! silent)
    {
        double er = 0.0, ea = 0.0;
        for (int i = s0; i < refSize; ++i)
        {
            er += (double) reference[(size_t) i] * reference[(size_t) i];
            ea += (double) a[(size_t) i] * a[(size_t) i];
        }
        const double count = (double) (refSize - s0);
        const double rmsRef = std::sqrt (er / count), rmsA = std::sqrt (ea / count);
        // Written as a negation so that a NaN level counts as silent too. The gain then stays 1
        // and the remaining terms are still computed.
        silent = ! (rmsA >= 1e-9);
        if (! silent)
            gain = rmsRef / rmsA;
    }
    if (silent)
        d.notes.push_back ("The candidate is silent.");
    for (auto& v : a)
        v = (float) (v * gain);
    d.gainDb = 20.0 * std::log10 (gain);

    // Spectra at three resolutions.
    d.spectrum512 = ecartSpectres (reference, a, sampleRate, o, 9);
    d.spectrum1024 = ecartSpectres (reference, a, sampleRate, o, 10);
    d.spectrum2048 = ecartSpectres (reference, a, sampleRate, o, 11);
    d.stft = (d.spectrum512 + d.spectrum1024 + d.spectrum2048) / 3.0;

    // Level envelopes in 10 ms steps from the onset.
    const auto envR = DNAAttackAnalyzer::enveloppeDb (reference, sampleRate, o, 10.0f, 0.0f);
    const auto envA = DNAAttackAnalyzer::enveloppeDb (a, sampleRate, o, 10.0f, 0.0f);
    // Steps more than 60 dB under the reference's loudest are raised to that floor, so differences
    // deep in the tail do not count. If envR is empty, m is 0 and the fallback goes unused.
    const float floorDb = envR.empty() ? -1060.0f : *std::max_element (envR.begin(), envR.end()) - 60.0f;
    const size_t m = std::min (envR.size(), envA.size());
    if (m > 0)
    {
        double sum = 0.0;
        for (size_t i = 0; i < m; ++i)
            sum += std::abs (std::max (envR[i], floorDb) - std::max (envA[i], floorDb));
        d.envelope = sum / (double) m;
    }

    // Partials: each reference partial paired with the nearest candidate partial within 35 cents.
    const DNAProfile p = DNAAnalyzer::analyser (a, sampleRate, profile.midiNote, nullptr);
    double freqSum = 0.0, freqWeight = 0.0, t60Sum = 0.0, t60Weight = 0.0;
    for (const auto& r : profile.partials)
    {
        if (! (r.amp > 0.0f) || ! (r.hz > 0.0f))
            continue;
        const DNAProfile::Partiel* best = nullptr;
        double bestDistance = pairingCents;
        for (const auto& q : p.partials)
        {
            if (! (q.amp > 0.0f) || ! (q.hz > 0.0f))
                continue;
            const double distance = std::abs (1200.0 * std::log2 ((double) q.hz / r.hz));
            // Starting from the limit with a strict comparison leaves out a partial exactly at it.
            // Two reference partials may pair with the same candidate partial.
            if (distance < bestDistance)
            {
                bestDistance = distance;
                best = &q;
            }
        }
        if (best == nullptr)
            continue;

        ParPartiel pair;
        pair.n = r.n;
        // Positive when the candidate is sharp: 442 Hz against 440 Hz gives about 7.85 cents. The
        // pair keeps the sign, while the sums take absolute values.
        pair.cents = (float) (1200.0 * std::log2 ((double) best->hz / r.hz));
        pair.weight = r.amp;
        pair.hasT60 = r.hasT60 && best->hasT60 && r.t60Ms > 0.0f && best->t60Ms > 0.0f;
        if (pair.hasT60)
        {
            // A decay twice as long gives +1 and one half as long gives -1, so both errors weigh
            // the same.
            pair.t60Octaves = (float) std::log2 ((double) best->t60Ms / r.t60Ms);
            t60Weight += r.amp;
            t60Sum += r.amp * std::abs ((double) pair.t60Octaves);
            ++d.pairedT60s;
        }
        d.pairs.push_back (pair);
        // Weighting by the reference amplitude lets strong partials dominate the mean.
        freqWeight += r.amp;
        freqSum += r.amp * std::abs ((double) pair.cents);
        ++d.pairedPartials;
    }
    if (freqWeight > 0.0)
        d.freqCents = freqSum / freqWeight;
    else
    {
        // Leaving 0 here would score a candidate with no matching partial as perfectly in tune.
        d.freqCents = freqPenaltyCents;
        d.notes.push_back ("No partial in common: frequency term set to its penalty.");
    }
    if (t60Weight > 0.0)
        d.t60 = t60Sum / t60Weight;
    else
    {
        d.t60 = t60PenaltyOctaves;
        d.notes.push_back ("No T60 in common: T60 term set to its penalty.");
    }

    // The terms come in dB, octaves and cents, so each weight also sets how much one unit of its
    // term costs.
    d.total = weights.stft * d.stft + weights.t60 * d.t60 + weights.freqCents * d.freqCents + weights.envelope * d.envelope;
    return d;
}

DNAScore::Poids DNAScore::poidsDepuis (const std::map<juce::String, double>& weights)
{
    const auto get = [&weights] (const char* key)
    {
        const auto it = weights.find (key);
        // A missing key gives weight 0, which drops that term from the total.
        return it != weights.end() ? it->second : 0.0;
    };
    // The values are matched by position, so this order must follow the order of the fields in
    // Poids.
    return { get ("stft"), get ("t60"), get ("freqCents"), get ("envelope") };
}
