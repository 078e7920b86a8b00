/*
 * Produces one value per LFO and block. processBlock gets a phase step from rateHz, then either
 * counts the start delay or lets advance move the stored phase, and finally reads shapeValue and
 * applies depth and smoothing. The phase offset touches only the read position, so modulating it
 * leaves the running clock alone. restart and prepare rewrite the run state that the next block
 * continues from.
 */
#include "core/modulation/ModLfoEngine.h"
#include <juce_core/juce_core.h>
#include <algorithm>
#include <cmath>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

double wrap01 (double p) noexcept
{
    if (! std::isfinite (p)) return 0.0;
    p -= std::floor (p);
    // A tiny negative p such as -1e-20 rounds to exactly 1.0 after the subtraction, so it is sent
    // to 0 to keep the result below 1.
    return p >= 1.0 ? 0.0 : p;
}
float finiteOr (float v, float fallback) noexcept { return std::isfinite (v) ? v : fallback; }

// inc is in cycles per block: 2 Hz over 480 samples at 48000 gives 0.02.
void advance (LfoRunState& r, const ModLfoData& d, double inc) noexcept
{
    const int dir = d.direction.load (relaxed);
    double p = r.phase;
    if (d.trigMode.load (relaxed) != 2)
    {
        // Set on every block, so an LFO switched away from a finished one shot starts moving
        // again.
        r.running = true;
        if (dir == 2)
        {
            // Back and forth: unfold to one position on a period of 2, move, fold back. Each
            // crossing of 0 or 1 reverses the direction, however far one block moves.
            double w = r.direction > 0.0f ? p : 2.0 - p;
            // At phase 0.9 going up with inc 0.3, w becomes 1.2, which folds back to phase 0.8
            // going down.
            w = std::fmod (w + inc, 2.0);
            if (! std::isfinite (w)) w = 0.0;
            if (w < 0.0) w += 2.0;
            if (w <= 1.0) { p = w; r.direction = 1.0f; }
            else { p = 2.0 - w; r.direction = -1.0f; }
        }
        else if (dir == 1) p = wrap01 (p - inc);
        else p = wrap01 (p + inc);
        r.phase = (float) p;
        return;
    }

    if (! r.running) return;
    if (dir == 2)
    {
        p += inc * r.direction;
        // Here an overshoot is cut at the top, not folded. The run ends only at 0 on the way down;
        // without the direction test, a start at phase 0 with a zero increment would end at once.
        if (p >= 1.0) { p = 1.0; r.direction = -1.0f; }
        else if (p <= 0.0 && r.direction < 0.0f) { p = 0.0; r.running = false; }
    }
    else if (dir == 1)
    {
        p -= inc;
        if (p <= 0.0) { p = 0.0; r.running = false; }
    }
    else
    {
        p += inc;
        if (p >= 1.0) { p = 1.0; r.running = false; }
    }
    r.phase = (float) p;
}
} // namespace

void ModLfoEngine::prepare (double rate) noexcept
{
    sampleRate = rate;
    runs.fill (LfoRunState {});
    out.fill (0.0f);
    readPhase.fill (0.0f);
}

void ModLfoEngine::restart (int l, const ModLfoData& d) noexcept
{
    if (d.trigMode.load (relaxed) == 0) return;
    auto& r = runs[(size_t) l];
    const bool backward = d.direction.load (relaxed) == 1;
    // Backward starts at 1 because a one shot running that way ends at 0 and would otherwise stop
    // on its first move.
    r.phase = backward ? 1.0f : 0.0f;
    r.direction = backward ? -1.0f : 1.0f;
    r.running = true;
    r.delayElapsed = 0.0f;
}

double ModLfoEngine::rateHz (const ModLfoData& d, double bpm, const ModSources& s) noexcept
{
    if (d.synced.load (relaxed))
    {
        const auto div = (size_t) std::clamp (d.syncDiv.load (relaxed), 0, (int) kSyncDivBeats.size() - 1);
        // At 120 bpm, division 4 lasts 1 beat and gives 2 Hz. Rate modulation has no effect while
        // synced.
        const double hz = bpm / 60.0 / kSyncDivBeats[div];
        return std::isfinite (hz) ? std::clamp (hz, 0.0, 1000.0) : 0.0;
    }
    return std::clamp ((double) finiteOr (d.rate.load (relaxed) + d.rateMod.offset (s), 0.01f), 0.01, 20.0);
}

float ModLfoEngine::shapeValue (const ModLfoData& d, float p) noexcept
{
    const int n = d.pointCount();
    if (n > 0)
    {
        const auto& pts = d.points;
        const float v0 = pts[0].v.load (relaxed);
        const float tFirst = pts[0].t.load (relaxed);
        const float tLast = pts[(size_t) n - 1].t.load (relaxed);
        // Outside the first and last points the shape holds their values; it does not interpolate
        // across the end of the cycle.
        if (n == 1 || p <= tFirst) return finiteOr (v0, 0.0f);
        if (p >= tLast) return finiteOr (pts[(size_t) n - 1].v.load (relaxed), 0.0f);
        for (int i = 0; i + 1 < n; ++i)
        {
            const float ta = pts[(size_t) i].t.load (relaxed), tb = pts[(size_t) i + 1].t.load (relaxed);
            if (p >= ta && p <= tb)
            {
                const float va = pts[(size_t) i].v.load (relaxed), vb = pts[(size_t) i + 1].v.load (relaxed);
                if (tb - ta <= 0.0f) return finiteOr (va, 0.0f);
                // Between points (0.2, 0) and (0.6, 1), p = 0.3 gives 0.25.
                return finiteOr (va + (vb - va) * (p - ta) / (tb - ta), 0.0f);
            }
        }
        return finiteOr (v0, 0.0f);  // points out of order
    }

    switch (d.wave.load (relaxed))
    {
        case 1: return 1.0f - 4.0f * std::abs (p - 0.5f);
        case 2: return 1.0f - 2.0f * p;
        case 3: return 2.0f * p - 1.0f;
        case 4: return p < 0.5f ? 1.0f : -1.0f;
        case 5:
        {
            // Eight steps per cycle, computed from the step number alone, so the pattern repeats
            // each cycle. Step 0 leaves remainder 624, about 0.25. The clamp keeps p = 1 in the
            // last step.
            const long long step = std::clamp ((long long) (8.0f * p), 0LL, 7LL);
            return (float) ((1234567LL * step + 987654LL) % 997LL) / 997.0f * 2.0f - 1.0f;
        }
        default: return std::sin (2.0f * juce::MathConstants<float>::pi * p);
    }
}

void ModLfoEngine::processBlock (int n, const ModLfoData* settings, double bpm, const ModSources& s,
                                 const float* routingDepth) noexcept
{
    if (n <= 0 || sampleRate <= 0.0) return;
    const double blockMs = n * 1000.0 / sampleRate;
    for (int l = 0; l < numLfos; ++l)
    {
        const auto& d = settings[l];
        auto& r = runs[(size_t) l];

        const double inc = rateHz (d, bpm, s) * n / sampleRate;
        const float delay = std::max (0.0f, finiteOr (d.delayMs.load (relaxed) + d.delayMod.offset (s), 0.0f));
        // The phase stands still during the delay, but the shape is still read and output. With a
        // 10 ms delay and 4 ms blocks, three blocks wait and the fourth moves.
        if (delay > r.delayElapsed)
            r.delayElapsed += (float) blockMs;
        else
            advance (r, d, inc);

        const float p = (float) wrap01 ((double) r.phase + d.phase.load (relaxed) + d.phaseMod.offset (s));
        readPhase[(size_t) l] = p;

        const float depth = std::clamp (finiteOr (d.depth.load (relaxed) + d.depthMod.offset (s) + routingDepth[l], 0.0f),
                                        0.0f, 1.0f);
        const float v = shapeValue (d, p) * depth;

        const float smooth = std::max (0.0f, finiteOr (d.smoothMs.load (relaxed) + d.smoothMod.offset (s), 0.0f));
        // The factor depends on elapsed time, so smoothing keeps its speed at other block sizes: a
        // 10 ms block with 10 ms smoothing covers about 63 percent of the distance.
        if (smooth > 0.5f)
            r.output += (v - r.output) * (1.0f - (float) std::exp (-n / (smooth * 0.001 * sampleRate)));
        else
            r.output = v;
        out[(size_t) l] = r.output;
    }
}
