/*
 * Works out the record of a note that has no zone of its own by finding the nearest usable zones
 * on either side, moving both records to the played pitch and blending them. The velocity layer is
 * chosen first, from layer centres, and the note search then stays inside that layer. DNARegion
 * uses the same neighbour search to tell which zone dominates a note, and its ranges agree with
 * that 0.5 switch-over. Nothing is kept between calls: results depend on the instrument passed in,
 * whose zones and zoneParams are matched by index.
 */
#include "engines/dna/DNAInterpolator.h"
#include <algorithm>
#include <cmath>

namespace
{
// The bounds test matters because zoneParams may be shorter than zones; a zone without a record
// counts as unusable.
bool usable (const DNAInstrument& ins, size_t i) noexcept
{
    return i < ins.zoneParams.size() && ins.zoneParams[i].valid;
}

bool inLayer (const DNAInstrument& ins, size_t i, const juce::String* layer) noexcept
{
    return layer == nullptr || ins.zones[i].layer == *layer;
}

// Keeps the zone's detuning in cents while changing its note: a record at note 69 measured at 442
// Hz becomes 884 Hz at note 81. Without a positive measured frequency the result is the exact
// equal-tempered pitch. r.note must still hold the zone's own note on entry.
void repitch (DNAParams& r, int played) noexcept
{
    const double zoneHz = 440.0 * std::pow (2.0, (r.note - 69) / 12.0);
    const double cents = r.firstPartialHz > 0.0f ? 1200.0 * std::log2 (r.firstPartialHz / zoneHz) : 0.0;
    r.note = played;
    r.firstPartialHz = (float) (440.0 * std::pow (2.0, (played - 69) / 12.0) * std::pow (2.0, cents / 1200.0));
}

float lin (float p, float q, float x) noexcept { return p + x * (q - p); }
// Geometric blend, so 100 and 400 meet at 200 when x is 0.5. A logarithm needs positive values, so
// otherwise the nearer side is taken whole.
float logOrNearer (float p, float q, float x) noexcept
{
    if (p > 0.0f && q > 0.0f) return std::exp (std::log (p) + x * (std::log (q) - std::log (p)));
    return x < 0.5f ? p : q;
}
// Blends amplitudes evenly in decibels (1 and 0.01 give 0.1 halfway). When one side is 0 it turns
// linear, so a partial found in one record fades: 0.4 against 0 gives 0.3 at x = 0.25.
float log10Blend (float p, float q, float x) noexcept
{
    if (p > 0.0f && q > 0.0f) return std::pow (10.0f, lin (std::log10 (p), std::log10 (q), x));
    return lin (p, q, x);
}
} // namespace

void DNAInterpolator::voisins (const DNAInstrument& ins, const juce::String* layer, int note, int& lo, int& hi)
{
    // A zone exactly on the note passes both tests below, and the strict comparisons keep the
    // first such zone, so lo and hi come out equal.
    lo = hi = -1;
    for (size_t i = 0; i < ins.zones.size(); ++i)
    {
        if (! usable (ins, i) || ! inLayer (ins, i, layer)) continue;
        const int z = ins.zones[i].note;
        if (z <= note && (lo < 0 || z > ins.zones[(size_t) lo].note)) lo = (int) i;
        if (z >= note && (hi < 0 || z < ins.zones[(size_t) hi].note)) hi = (int) i;
    }
}

bool DNAInterpolator::interpolerNote (const DNAInstrument& ins, const juce::String* layer, int note, DNAParams& out)
{
    int lo, hi;
    voisins (ins, layer, note, lo, hi);
    if (lo < 0 && hi < 0)
        return false;
    const int u = lo >= 0 ? lo : hi;
    // One neighbour is enough beyond the outermost zones or exactly on a zone; the record is then
    // only re-pitched.
    if (hi < 0 || hi == u)
    {
        out = ins.zoneParams[(size_t) u];
        repitch (out, note);
        return true;
    }
    DNAParams a = ins.zoneParams[(size_t) u], b = ins.zoneParams[(size_t) hi];
    // The notes are saved first because repitch overwrites them, and the blend position needs
    // them: zones at 60 and 64 with note 61 give x = 0.25.
    const int nu = a.note, nh = b.note;
    repitch (a, note);
    repitch (b, note);
    melanger (a, b, (float) (note - nu) / (float) std::max (nh - nu, 1), out);
    return true;
}

void DNAInterpolator::melanger (const DNAParams& a, const DNAParams& b, float xIn, DNAParams& out)
{
    const float x = std::clamp (xIn, 0.0f, 1.0f);
    const DNAParams A = a, Bp = b;   // out may be a or b itself
    // Fields not blended below come whole from the nearer record; at exactly 0.5 that is b.
    out = x < 0.5f ? A : Bp;
    out.firstPartialHz = logOrNearer (A.firstPartialHz, Bp.firstPartialHz, x);
    out.inharmonicityB = logOrNearer (A.inharmonicityB, Bp.inharmonicityB, x);
    out.decayScale = logOrNearer (A.decayScale, Bp.decayScale, x);
    out.noiseT60Ms = logOrNearer (A.noiseT60Ms, Bp.noiseT60Ms, x);
    out.noiseColorHz = logOrNearer (A.noiseColorHz, Bp.noiseColorHz, x);
    out.bodyQScale = logOrNearer (A.bodyQScale, Bp.bodyQScale, x);
    for (auto f : { &DNAParams::measuredPluckPosition, &DNAParams::fineCents, &DNAParams::hardness, &DNAParams::levelDb,
                    &DNAParams::noiseDb, &DNAParams::bodyMix, &DNAParams::residualMix, &DNAParams::sympatheticMix,
                    &DNAParams::stringDelay, &DNAParams::referenceVelocity })
        out.*f = lin (A.*f, Bp.*f, x);
    // Needs the measured position already blended by the loop above; the offset from it is blended
    // separately.
    out.pluckPosition = out.measuredPluckPosition
                      + lin (A.pluckPosition - A.measuredPluckPosition, Bp.pluckPosition - Bp.measuredPluckPosition, x);
    out.partialCount = std::max (A.partialCount, Bp.partialCount);
    out.headroom = std::min (A.headroom, Bp.headroom);
    for (int i = 0; i < out.partialCount && i < DNAParams::MAX_PARTIALS; ++i)
    {
        const auto k = (size_t) i;
        const bool inA = i < A.partialCount, inB = i < Bp.partialCount;
        // A partial index at or above a record's own count reads as 0 in that record.
        const auto get = [k] (const DNAParams&, bool in, const std::array<float, DNAParams::MAX_PARTIALS>& arr) { return in ? arr[k] : 0.0f; };
        const float pa = get (A, inA, A.partialAmp), pb = get (Bp, inB, Bp.partialAmp);
        out.partialAmp[k] = log10Blend (pa, pb, x);
        const float ta = get (A, inA, A.partialT60), tb = get (Bp, inB, Bp.partialT60);
        // A decay time missing on one side is taken from the other at full length, so only the
        // amplitude fades.
        out.partialT60[k] = ta > 0.0f && tb > 0.0f ? logOrNearer (ta, tb, x) : std::max (ta, tb);
        const float sa = get (A, inA, A.secondT60), sb = get (Bp, inB, Bp.secondT60);
        out.secondT60[k] = sa > 0.0f && sb > 0.0f ? logOrNearer (sa, sb, x) : std::max (sa, sb);
        out.partialCents[k] = lin (get (A, inA, A.partialCents), get (Bp, inB, Bp.partialCents), x);
        const float aa = get (A, inA, A.secondAmp), ab = get (Bp, inB, Bp.secondAmp);
        out.secondAmp[k] = log10Blend (aa, ab, x);
        const bool hasA = aa > 0.0f, hasB = ab > 0.0f;
        const float ca = get (A, inA, A.secondCents), cb = get (Bp, inB, Bp.secondCents);
        // The detuning of a second component that exists in one record is kept as it is, not
        // pulled towards 0.
        out.secondCents[k] = hasA && hasB ? lin (ca, cb, x) : hasA ? ca : hasB ? cb : lin (ca, cb, x);
        const float phNear = x < 0.5f ? get (A, inA, A.secondPhase) : get (Bp, inB, Bp.secondPhase);
        const float phOther = hasA ? get (A, inA, A.secondPhase) : hasB ? get (Bp, inB, Bp.secondPhase) : 0.0f;
        // Phases are picked, never averaged: the nearer record's, or if that is 0, the one from a
        // record that has a second component, a before b.
        out.secondPhase[k] = phNear != 0.0f ? phNear : phOther;
    }
    out.valid = A.valid && Bp.valid;
}

float DNAInterpolator::centre (const DNAInstrument& ins, size_t li)
{
    const DNAInstrument::VelocityLayer* top = nullptr;
    for (const auto& l : ins.velocityLayers)
    {
        // Layers that no zone names cannot be the top one, though a naming zone need not be usable
        // here.
        const bool named = std::any_of (ins.zones.begin(), ins.zones.end(), [&] (const auto& z) { return z.layer == l.name; });
        if (named && (top == nullptr || l.max > top->max)) top = &l;
    }
    const auto& l = ins.velocityLayers[li];
    return &l == top ? 127.0f : (float) (l.min + l.max) / 2.0f;
}

void DNAInterpolator::couchesAutour (const DNAInstrument& ins, float V, int& below, int& above)
{
    below = above = -1;
    float cb = 0.0f, ca = 0.0f;
    for (size_t li = 0; li < ins.velocityLayers.size(); ++li)
    {
        bool hasUsable = false;
        for (size_t z = 0; z < ins.zones.size() && ! hasUsable; ++z)
            hasUsable = usable (ins, z) && ins.zones[z].layer == ins.velocityLayers[li].name;
        if (! hasUsable) continue;
        const float C = centre (ins, li);
        // A centre equal to V fills both sides with the same layer. Otherwise a layer 0 to 63 has
        // centre 31.5 and lies below V = 80.
        if (C <= V && (below < 0 || C > cb)) { below = (int) li; cb = C; }
        if (C >= V && (above < 0 || C < ca)) { above = (int) li; ca = C; }
    }
}

bool DNARegion::deCase (const DNAInstrument& ins, int i, DNARegion& region)
{
    if (i < 0 || (size_t) i >= ins.zones.size() || ! usable (ins, (size_t) i))
        return false;
    const auto& zone = ins.zones[(size_t) i];
    const int A = zone.note;
    int lower = -1, upper = -1;
    for (size_t z = 0; z < ins.zones.size(); ++z)
    {
        if ((int) z == i || ! usable (ins, z) || ins.zones[z].layer != zone.layer) continue;
        const int n = ins.zones[z].note;
        if (n < A && (lower < 0 || n > lower)) lower = n;
        if (n > A && (upper < 0 || n < upper)) upper = n;
    }
    region = {};
    // The midpoint goes to the upper zone, as in noteJouee. With A = 60 and a lower zone at 56,
    // playLow is 58 and spanLow 57; an upper zone at 64 gives playHigh 61 and spanHigh 63. A side
    // without a neighbour keeps its default limit.
    if (lower >= 0) { region.playLow = lower + (A - lower + 1) / 2; region.spanLow = lower + 1; }
    if (upper >= 0) { region.playHigh = A + (upper - A + 1) / 2 - 1; region.spanHigh = upper - 1; }
    return true;
}

DNARegion::Cellule DNARegion::noteJouee (const DNAInstrument& ins, int note, float velocity)
{
    // Stays null when there are no layers or none has a usable zone, and the search then accepts
    // zones of any layer.
    const juce::String* layer = nullptr;
    if (! ins.velocityLayers.empty())
    {
        const float V = 127.0f * velocity;
        int below, above;
        DNAInterpolator::couchesAutour (ins, V, below, above);
        if (below >= 0 || above >= 0)
        {
            const float cb = below >= 0 ? DNAInterpolator::centre (ins, (size_t) below) : 0.0f;
            const float ca = above >= 0 ? DNAInterpolator::centre (ins, (size_t) above) : 0.0f;
            // The floor of 1 avoids dividing by zero when both sides are the same layer. Centres
            // 31.5 and 127 with V = 80 give about 0.51, so the upper layer is chosen.
            const float t = below >= 0 && above >= 0 ? (V - cb) / std::max (ca - cb, 1.0f) : 0.0f;
            const int chosen = t < 0.5f ? (below >= 0 ? below : above) : (above >= 0 ? above : below);
            layer = &ins.velocityLayers[(size_t) chosen].name;
        }
    }
    int lo, hi;
    DNAInterpolator::voisins (ins, layer, note, lo, hi);
    if (lo < 0 && hi < 0) return { -1, -1, 1.0f };
    if (lo < 0 || hi < 0 || lo == hi) return { lo >= 0 ? lo : hi, -1, 1.0f };
    const int nl = ins.zones[(size_t) lo].note, nh = ins.zones[(size_t) hi].note;
    const float t = (float) (note - nl) / (float) std::max (nh - nl, 1);
    // The weight is the anchor's own share, so it is at least 0.5: note 61 between zones 60 and 64
    // gives the lower zone 0.75.
    if (t < 0.5f) return { lo, hi, 1.0f - t };
    return { hi, lo, t };
}
