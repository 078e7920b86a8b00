/*
 * Turns a buffer or a file reader into an AuditionSound, publishes it through one slot and mixes
 * it into the output. Both jouer overloads check their input first and then meet in start(), which
 * silences the previous sound and records the owner. The message thread acts on the latest
 * published sound, while renderAdding plays the one it acquires.
 */
#include "instrument/EcouteHote.h"

EcouteHote::EcouteHote() = default;

EcouteHote::~EcouteHote()
{
    // Sounds leave the read-ahead thread before it stops.
    sounds.clearWhenStopped();
    readAhead.stopThread (2000);
}

void EcouteHote::start (const void* who, std::unique_ptr<AuditionSound> sound)
{
    // The stop request also cancels the previous sound's file reading, so the worker is left to
    // the new one.
    if (auto* previous = sounds.latestPublished())
        previous->requestStop();
    sounds.publish (std::move (sound));
    owner.store (who, std::memory_order_release);
}

void EcouteHote::jouer (const void* who, juce::AudioBuffer<float> sound, double sampleRate)
{
    // Written as a negated comparison so that a NaN rate is refused too.
    if (sound.getNumChannels() == 0 || sound.getNumSamples() == 0 || ! (sampleRate > 0.0) || sampleRate > maxSourceRate)
        return;
    start (who, std::make_unique<AuditionSound> (std::move (sound), sampleRate));
}

bool EcouteHote::jouer (const void* who, std::unique_ptr<juce::AudioFormatReader> reader)
{
    if (reader == nullptr || ! (reader->sampleRate > 0.0) || reader->sampleRate > maxSourceRate
        || reader->numChannels == 0)
        return false;
    // The worker starts with the first file; sounds in memory do not need it.
    if (! readAhead.isThreadRunning())
        readAhead.startThread();
    start (who, std::make_unique<AuditionSound> (std::make_unique<AuditionStream> (std::move (reader), readAhead)));
    return true;
}

void EcouteHote::stop()
{
    if (auto* s = sounds.latestPublished())
        s->requestStop();
    sounds.collectGarbage();
}

bool EcouteHote::isPlaying() const noexcept
{
    const auto* s = sounds.latestPublished();
    return s != nullptr && ! s->isFinished();
}

EcouteHote::Progression EcouteHote::progression() const noexcept
{
    Progression p;
    if (const auto* s = sounds.latestPublished(); s != nullptr && s->sourceSampleRate() > 0.0)
    {
        p.total = (double) s->totalFrames() / s->sourceSampleRate();
        // At 44100 Hz, 44100 frames played out of 88200 give 1.0 s of 2.0 s; the minimum keeps the
        // position within the length.
        p.secondes = juce::jmin (p.total, (double) s->framesPlayed() / s->sourceSampleRate());
    }
    return p;
}

void EcouteHote::prepareToPlay (int, double rate)
{
    if (rate > 0.0) deviceRate.store (rate);
    sounds.collectGarbage();
}

void EcouteHote::renderAdding (juce::AudioBuffer<float>& out, int startSample, int numSamples) noexcept
{
    auto* s = sounds.acquire();
    if (s == nullptr || numSamples <= 0 || out.getNumChannels() == 0) return;
    float* l = out.getWritePointer (0, startSample);
    float* r = out.getNumChannels() > 1 ? out.getWritePointer (1, startSample) : nullptr;
    if (r == nullptr)
    {
        // Mono output: render both sides into the one channel at half level each.
        float scratch[256];
        // 600 frames go through as 256, 256 and 88. Both scratch sides are zeroed each time
        // because render() adds. A mono sound, equal on both sides, keeps its level: 0.5 * (x + x)
        // = x.
        for (int done = 0; done < numSamples;)
        {
            const int n = std::min (256, numSamples - done);
            std::fill (scratch, scratch + n, 0.0f);
            float tmpR[256] = {};
            s->render (scratch, tmpR, n, deviceRate.load (std::memory_order_relaxed));
            for (int i = 0; i < n; ++i) l[done + i] += 0.5f * (scratch[i] + tmpR[i]);
            done += n;
        }
        return;
    }
    s->render (l, r, numSamples, deviceRate.load (std::memory_order_relaxed));
}
