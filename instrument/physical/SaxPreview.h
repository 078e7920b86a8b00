#pragma once
#include "core/events/JobRunner.h"
#include "engines/physical/Saxo.h"
#include <array>
#include <atomic>
#include <functional>
#include <mutex>

/** The partials preview of the SAX page: a short Bb3 note (9600 samples at 48 kHz) of a sax model
    of its own, played with the settings of the moment, and the strengths of its first 16 partials
    over the second 0.1 s. Eight values (breath now, STIFF, BITE, BRIGHT, EDGE, CONE, HORN and the
    live slide, each to two decimals) make its signature; a render is queued on the preview's own
    worker only when that signature changes, and at most once every 250 ms, so a player moving
    pressure and slide costs at most four renders a second and an idle page none. The view draws
    the last partials handed back. Thread: message, except where noted. */
class SaxPreview
{
public:
    static constexpr int partialCount = 16, length = 9600, analysisStart = 4800, signatureSize = 8;
    static constexpr double noteHz = 233.08, sampleRate = 48000.0;
    static constexpr juce::uint32 minimumGapMs = 250;
    using Partials = std::array<float, partialCount>;
    /** The eight signature values in hundredths. */
    using Key = std::array<long, signatureSize>;

    /** The breath level that the live pressure gives through PRESSURE > BREATH:
        clamp (breath + (1 - breath) * press * pressure, 0, 1). Thread: any. */
    static float breathNow (float breath, float press, float pressure) noexcept;
    /** The preview's settings: every field from `live` (the live value of a parameter index),
        then breath set to breath now and pressure, tongue, tune, air, clicks, growl, pressure
        growl and vibrato set to 0, so the note is one plain steady tone. Thread: any. */
    static Physique::ReglagesSaxo settingsFrom (const std::function<float (int)>& live, float pressure);
    /** The signature values of these settings and this slide. Thread: any. */
    static Key keyOf (const Physique::ReglagesSaxo&, float timbre) noexcept;
    /** The signature as text: the eight values with two decimals, joined by ";". Thread: any. */
    static juce::String signatureText (const Key&);
    /** Renders the note and measures its partials (a plain DFT at the 16 harmonics of the second
        0.1 s). Allocates its model and buffers. Thread: any (the worker). */
    static Partials render (const Physique::ReglagesSaxo&, float timbre);

    /** `onReady` runs on the worker after each render has been stored. */
    explicit SaxPreview (std::function<void()> onReady = {});
    /** Joins the worker (a render under way finishes first). */
    ~SaxPreview();

    /** Hands the settings of now. Queues a render when their signature differs from the last one
        queued and nothing was queued in the `minimumGapMs` before `nowMs` (the first request always
        renders). Returns true when it queued one. Allocates only when it queues. */
    bool request (const Physique::ReglagesSaxo&, float timbre, juce::uint32 nowMs);
    /** The partials of the last finished render (all 0 before the first). */
    Partials latest() const;
    /** The signature of the last render queued; empty before the first. */
    juce::String signature() const { return queued ? signatureText (lastKey) : juce::String(); }
    /** How many renders have run on the worker. Thread: any. */
    int rendersDone() const noexcept { return done.load(); }
    /** Waits up to `timeoutMs` for the queued renders to finish; true when none is left. */
    bool waitIdle (int timeoutMs) const;

private:
    std::function<void()> ready;
    Key lastKey {};
    bool queued = false;
    juce::uint32 lastQueuedMs = 0;
    mutable std::mutex resultLock;
    Partials result {};
    std::atomic<int> done { 0 };
    JobRunner worker { "Sax preview" };
};
