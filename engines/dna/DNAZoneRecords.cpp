/*
 * Flattens the analysis of one zone into the parameter record the string voice plays from.
 * Measured values are copied and converted first, with missing decays filled in, then the zone's
 * calibrated settings replace some of them, and the instrument's play settings are written last.
 * An empty string means success, and any other result is the reason the zone cannot be used.
 */
#include "engines/dna/DNAZoneRecords.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace DNAZoneRecords
{
// Index zi must be a valid zone. The record is cleared first and may be left partly filled on
// failure, so callers should go by the returned text. On success r.residual points into the
// instrument's own samples, so the instrument must outlive the record.
juce::String buildRecord (const DNAInstrument& ins, size_t zi, DNAParams& r)
{
    r = DNAParams();
    const auto& zone = ins.zones[zi];
    if (! zone.dna.has_value())
        return "not analysed";
    const auto& dna = *zone.dna;
    if (dna.partials.empty())
        return "no partials in its DNA";

    r.note = zone.note;
    const float B = std::max (dna.inharmonicityB, 0.0f);
    r.inharmonicityB = B;
    r.firstPartialHz = dna.f0Hz * std::sqrt (1.0f + B);
    r.measuredPluckPosition = dna.pluckPosition;
    for (const auto& p : dna.partials)
    {
        if (p.n < 1 || p.n > DNAParams::MAX_PARTIALS) continue;
        const auto i = (size_t) (p.n - 1);
        r.partialAmp[i] = std::max (p.amp, 0.0f);
        r.partialT60[i] = p.t60Ms > 0.0f ? p.t60Ms / 1000.0f : 0.0f;
        r.partialPhase[i] = p.phase;
        const float nn = (float) p.n;
        // Stores how far the partial lies from the stiff-string law n f0 sqrt(1 + B n²), limited
        // to 60 cents either way. With f0 = 100 Hz and B = 0, a second partial at 201 Hz gives
        // about 8.6 cents.
        r.partialCents[i] = p.hz > 0.0f && dna.f0Hz > 0.0f
            ? std::clamp (1200.0f * std::log2 (p.hz / (nn * dna.f0Hz * std::sqrt (1.0f + B * nn * nn))), -60.0f, 60.0f) : 0.0f;
        if (p.secondAmp > 0.0f && p.secondT60Ms > 0.0f)
        {
            r.secondAmp[i] = p.secondAmp;
            r.secondT60[i] = p.secondT60Ms / 1000.0f;
            r.secondPhase[i] = p.secondPhase;
            r.secondCents[i] = p.secondCents;
        }
        // This is the highest partial number and not how many were found: partials 1, 2 and 5 give
        // 5, and the gaps at 3 and 4 get a decay below.
        r.partialCount = std::max (r.partialCount, p.n);
    }
    std::vector<int> measured;
    for (int i = 0; i < r.partialCount; ++i)
        if (r.partialT60[(size_t) i] > 0.0f) measured.push_back (i);
    if (r.partialCount < 1 || measured.empty())
        return "no T60 measured in its DNA";

    // Missing decays on the straight line of log T60 over log partial number.
    const auto t60 = r.partialT60;
    for (int i = 0; i < r.partialCount; ++i)
    {
        if (t60[(size_t) i] > 0.0f) continue;
        int lo = -1, hi = -1;
        // The measured indices rise, so lo ends on the nearest one below i and hi stops at the
        // first one above. As the list is not empty, at least one of them is set.
        for (int m : measured)
        {
            if (m < i) lo = m;
            if (m > i && hi < 0) hi = m;
        }
        // Outside the measured range the nearest decay is repeated, not extrapolated.
        if (lo < 0) r.partialT60[(size_t) i] = t60[(size_t) hi];
        else if (hi < 0) r.partialT60[(size_t) i] = t60[(size_t) lo];
        else
        {
            // Worked example: with 8 s at partial 1 and 2 s at partial 4, partial 2 has t = ln 2 /
            // ln 4 = 0.5 and gets 4 s.
            const double t = (std::log (i + 1.0) - std::log (lo + 1.0)) / (std::log (hi + 1.0) - std::log (lo + 1.0));
            r.partialT60[(size_t) i] = (float) std::exp (std::log (t60[(size_t) lo]) + t * (std::log (t60[(size_t) hi]) - std::log (t60[(size_t) lo])));
        }
    }

    for (const auto& m : dna.bodyModes)
    {
        if (r.bodyModeCount == DNAParams::MAX_BODY) break;
        const auto k = (size_t) r.bodyModeCount++;
        r.bodyHz[k] = m.hz;
        r.bodyQ[k] = std::max (m.q, 0.5f);
        // The gain is what the mode adds on top of 1, so a prominence of 20 dB gives 9. Without a
        // positive prominence the stored gain is used.
        r.bodyGain[k] = m.prominenceDb > 0.0f ? std::pow (10.0f, m.prominenceDb / 20.0f) - 1.0f : m.gain;
    }
    r.stringDelay = std::max (dna.stringDelayMs / 1000.0f, 0.0f);
    // Sympathetic gains are relative to the note's level, so they need a measured one: a resonance
    // at -30 dB under a note at -10 dB gets 0.1. A level of -199 dB or less counts as missing and
    // makes the function fail further down.
    if (dna.levelDb > -199.0f)
        for (const auto& s : dna.sympathetic)
        {
            if (r.sympatheticCount == DNAParams::MAX_SYMPA) break;
            const auto k = (size_t) r.sympatheticCount++;
            r.sympatheticHz[k] = s.hz;
            r.sympatheticGain[k] = std::pow (10.0f, (s.levelDb - dna.levelDb) / 20.0f);
            r.sympatheticT60[k] = std::min (s.t60Ms / 1000.0f, 8.0f);
            r.sympatheticAt[k] = s.atMs / 1000.0f;
        }
    if (zi < ins.residuals.size() && ins.residuals[zi] != nullptr && ! ins.residuals[zi]->samples.empty())
    {
        r.residual = ins.residuals[zi]->samples.data();
        r.residualLength = (int) ins.residuals[zi]->samples.size();
        r.residualSampleRate = ins.residuals[zi]->sampleRate;
    }
    r.pluckPosition = r.measuredPluckPosition;
    r.levelDb = dna.levelDb;
    r.noiseDb = dna.noiseDb;
    r.noiseT60Ms = dna.noiseT60Ms;
    r.noiseColorHz = dna.noiseCentroidHz;
    if (dna.levelDb <= -199.0f)
        return "no level in its DNA: analyse it again";

    if (auto* cal = zone.calibratedParams.getDynamicObject())
    {
        const auto& rows = DNAParamsBuilder::reglages();
        for (size_t i = 0; i < rows.size(); ++i)
        {
            double v = 0.0;
            // A setting that is absent or not a number leaves the value from the analysis in
            // place.
            if (cal->hasProperty (rows[i].name) && DNAInstrumentLoader::nombre (cal->getProperty (rows[i].name), v))
                r.*(rows[i].field) = DNAParamsBuilder::borner ((int) i, (float) v);
        }
    }
    // Written after the calibration, so for these six fields the instrument's values win.
    r.velocityRangeDb = ins.velocityRangeDb;
    r.velocityCurve = ins.velocityCurve;
    r.pressureRangeDb = ins.pressureRangeDb;
    r.slideHardness = ins.slideHardness;
    r.velocityHardness = ins.velocityHardness;
    r.releaseMs = ins.releaseMs;

    const DNAInstrument::VelocityLayer* own = nullptr;
    for (const auto& l : ins.velocityLayers)
        if (l.name == zone.layer) { own = &l; break; }
    if (own != nullptr)
    {
        const DNAInstrument::VelocityLayer* top = nullptr;
        for (const auto& l : ins.velocityLayers)
        {
            // Layers that no zone refers to are passed over, so an unused layer cannot count as
            // the loudest.
            const bool named = std::any_of (ins.zones.begin(), ins.zones.end(), [&] (const auto& z) { return z.layer == l.name; });
            if (named && (top == nullptr || l.max > top->max)) top = &l;
        }
        // The loudest used layer has its reference at full velocity, the others at the middle of
        // their range: 64 to 100 gives 82 / 127, about 0.65.
        r.referenceVelocity = own == top ? 1.0f : (float) ((own->min + own->max) * 0.5 / 127.0);
    }
    r.valid = true;
    return {};
}
} // namespace DNAZoneRecords
