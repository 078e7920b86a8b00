/*
 * Plays a short note on a private sax model and measures the strength of its partials away from
 * the calling thread. `request` turns the settings into a key, drops repeats and requests that
 * come too soon, and queues the rest on the worker, which stores the result under the lock, counts
 * it and then calls `ready`. `latest` copies the result under the same lock. The key and the queue
 * time have no lock, so `request` and `signature` belong on one thread.
 */
#include "instrument/physical/SaxPreview.h"
#include "engines/physical/PhysiqueParams.h"
#include <algorithm>
#include <cmath>
#include <vector>

float SaxPreview::breathNow (float breath, float press, float pressure) noexcept
{
    const float p = std::clamp (pressure, 0.0f, 1.0f);
    // Pressure fills part of the room left above the set breath: breath 0.4, press 0.5 and full
    // pressure give 0.4 + 0.6 x 0.5 = 0.7.
    return std::clamp (breath + (1.0f - breath) * press * p, 0.0f, 1.0f);
}

Physique::ReglagesSaxo SaxPreview::settingsFrom (const std::function<float (int)>& live, float pressure)
{
    std::array<float, PhysiqueParams::nombre> values {};
    for (int i = 0; i < PhysiqueParams::nombre; ++i)
        values[(size_t) i] = live (i);
    Physique::ReglagesSaxo r;
    Physique::remplirReglagesSaxo (values.data(), r);
    // Must come before the next line, which clears the `saxPress` it reads.
    r.saxBreath = breathNow (r.saxBreath, r.saxPress, pressure);
    r.saxPress = r.saxVel = r.saxTune = r.saxAir = r.saxClick = r.saxGrowl = r.saxPressGrowl = r.vibDepth = 0.0f;
    return r;
}

SaxPreview::Key SaxPreview::keyOf (const Physique::ReglagesSaxo& r, float timbre) noexcept
{
    // Only these values trigger a new render; a setting that should change the picture has to be
    // added here and counted in `signatureSize`.
    const float v[signatureSize] = { r.saxBreath, r.saxStiff, r.saxBite, r.saxBright, r.saxEdge, r.saxCone, r.saxHorn, timbre };
    Key k {};
    // Rounding hides tiny movements: 0.498 and 0.503 both become 50.
    for (int i = 0; i < signatureSize; ++i)
        k[(size_t) i] = std::lround ((double) v[i] * 100.0);
    return k;
}

juce::String SaxPreview::signatureText (const Key& k)
{
    juce::StringArray parts;
    for (auto hundredths : k)
        parts.add (juce::String ((double) hundredths / 100.0, 2));
    return parts.joinIntoString (";");
}

SaxPreview::Partials SaxPreview::render (const Physique::ReglagesSaxo& r, float timbre)
{
    Physique::Saxo saxo;
    saxo.preparer (sampleRate);
    saxo.demarrer (r, (float) noteHz, 0.0f, timbre, 0.7f, 1.0f, 0.0f);
    std::vector<float> left ((size_t) length, 0.0f), right ((size_t) length, 0.0f);
    for (int offset = 0; offset < length; offset += 32)
    {
        // The length is 300 whole blocks of 32; the minimum keeps the last write inside the
        // buffers if it changes.
        const int n = std::min (32, length - offset);
        saxo.accorder (r);
        saxo.rendreBloc (r, left.data() + offset, right.data() + offset, n);
    }

    // The DFT at each harmonic turns a phasor by a fixed step per sample instead of calling
    // cos and sin 4800 times; in double precision the drift over 4800 steps stays far below
    // what the band can show.
    Partials partials {};
    for (int n = 1; n <= partialCount; ++n)
    {
        const double step = 2.0 * juce::MathConstants<double>::pi * n * noteHz / sampleRate;
        const double cs = std::cos (step), sn = std::sin (step);
        double c = 1.0, s = 0.0, re = 0.0, im = 0.0;
        for (int k = 0; k < length - analysisStart; ++k)
        {
            // Only the left channel is measured, from `analysisStart` on, once the attack has
            // passed.
            const double x = left[(size_t) (analysisStart + k)];
            re += x * c;
            im += x * s;
            // Held apart because the sine update on the next line still needs the old cosine.
            const double c2 = c * cs - s * sn;
            s = s * cs + c * sn;
            c = c2;
        }
        // Not divided by the number of samples: the values compare partials with one another and
        // grow with the window's length.
        partials[(size_t) n - 1] = (float) std::sqrt (re * re + im * im);
    }
    return partials;
}

SaxPreview::SaxPreview (std::function<void()> onReady) : ready (std::move (onReady)) {}

// `worker` is declared last and so destroyed first, while the lock, result and callback that its
// job uses still exist.
SaxPreview::~SaxPreview() = default;

bool SaxPreview::request (const Physique::ReglagesSaxo& r, float timbre, juce::uint32 nowMs)
{
    const auto key = keyOf (r, timbre);
    // The unsigned difference stays right when the millisecond counter wraps. A request refused
    // for coming too soon leaves `lastKey` alone, so the caller must ask again for its settings to
    // be drawn.
    if (queued && (key == lastKey || nowMs - lastQueuedMs < minimumGapMs))
        return false;
    queued = true;
    lastKey = key;
    lastQueuedMs = nowMs;
    worker.submit ("render", [this, r, timbre] (const std::atomic<bool>& stop) {
        // Checked only before the render starts; one under way runs to its end.
        if (stop.load())
            return;
        const auto partials = render (r, timbre);
        {
            // The lock is released before `ready` runs, so the callback may call `latest` without
            // a deadlock.
            const std::lock_guard<std::mutex> guard (resultLock);
            result = partials;
        }
        ++done;
        if (ready)
            ready();
    });
    return true;
}

SaxPreview::Partials SaxPreview::latest() const
{
    const std::lock_guard<std::mutex> guard (resultLock);
    return result;
}

bool SaxPreview::waitIdle (int timeoutMs) const
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    // The worker is checked before the time, so an idle one returns true even with a timeout of 0.
    while (worker.occupe())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep (1);
    }
    return true;
}
