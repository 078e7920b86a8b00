#include "effects/types/FxConvReverb.h"
#include "effects/FxMath.h"
#include "effects/ImpulseFile.h"
#include <algorithm>
#include <cmath>

/** One read of an impulse file, shared by the reverb that asked for it and the reader thread.
    The reverb may be gone before the read ends: it then only sets `cancelled`. */
struct FxConvReverb::Ticket
{
    explicit Ticket (juce::File f) : file (std::move (f)) {}
    const juce::File file;
    std::atomic<bool> cancelled { false };
    std::atomic<bool> done { false };
    ImpulseFile::Result result;     ///< written by the reader before `done`
    bool handed = false;            ///< message thread: the result went to the engine
};

/** The process-wide thread that decodes impulse files, so neither the message thread nor the
    convolution loader queue ever waits on a file. Thread: add on the message thread. */
struct FxConvReverb::Reader
{
    juce::ThreadPool pool { 1 };

    void add (std::shared_ptr<FxConvReverb::Ticket> t)
    {
        pool.addJob ([t]
        {
            if (! t->cancelled.load())
                t->result = ImpulseFile::read (t->file, &t->cancelled);
            t->done.store (true, std::memory_order_release);
        });
    }

};

/** Keeps the reader thread alive while a reverb may hand it files. */
struct FxConvReverb::ReaderRef
{
    Reader& get() noexcept { return *ref; }
    juce::SharedResourcePointer<Reader> ref;
};

namespace
{
/** The length the framework gives a response of `length` samples at `from` Hz when it resamples
    it for `to` Hz. */
int engineLength (int length, double from, double to) noexcept
{
    if (from == to)
        return length;
    return juce::roundToInt (juce::jmax (1.0, length / (from / to)));
}
} // namespace

FxConvReverb::FxConvReverb (double sampleRate)
    : rate (sampleRate > 0.0 ? sampleRate : 44100.0),
      engine (juce::dsp::Convolution::NonUniform { maxPiece }, queue)
{
    engine.prepare ({ rate, (juce::uint32) maxPiece, 2 });
    preLine.clear();
    dryCopy.clear();
    scratch.clear();
    wetLine.clear();
}

FxConvReverb::~FxConvReverb()
{
    if (ticket != nullptr)
        ticket->cancelled.store (true);
}

void FxConvReverb::reset() noexcept
{
    engine.reset();
    preLine.clear();
    wetLine.clear();
    preWrite = wetWrite = 0;
}

void FxConvReverb::follow (const FxSlotParams& params)
{
    if (params.irFile != requested)
    {
        requested = params.irFile;
        readError.clear();
        if (ticket != nullptr)
            ticket->cancelled.store (true);
        ticket.reset();
        if (requested.isEmpty())
            expectedSize.store (0, std::memory_order_release);
        else
        {
            ticket = std::make_shared<Ticket> (juce::File (requested));
            if (reader == nullptr)
                reader = std::make_unique<ReaderRef>();
            reader->get().add (ticket);
        }
    }
    pollTicket();
}

bool FxConvReverb::pollTicket()
{
    if (ticket == nullptr || ticket->handed || ! ticket->done.load (std::memory_order_acquire))
        return false;
    ticket->handed = true;
    auto& r = ticket->result;
    if (! r.ok)
    {
        readError = r.error;
        expectedSize.store (0, std::memory_order_release);
        return true;
    }
    // The audio thread knows the engine switched to this response when the engine's response
    // length becomes this one: a length equal to one the engine may still switch to is padded
    // with silence until it differs.
    auto& ir = r.response;
    const int avoid[2] = { installedSize.load(), expectedSize.load() };
    int length = engineLength (ir.getNumSamples(), r.sampleRate, rate);
    while (length <= 1 || length == avoid[0] || length == avoid[1])
    {
        const int n = ir.getNumSamples();
        ir.setSize (ir.getNumChannels(), n + 1, true, true, false);
        for (int c = 0; c < ir.getNumChannels(); ++c) ir.setSample (c, n, 0.0f);
        length = engineLength (n + 1, r.sampleRate, rate);
    }
    auto response = std::make_unique<Response>();
    response->audio = std::move (ir);
    response->sampleRate = r.sampleRate;
    responses.publish (std::move (response));
    expectedSize.store (length, std::memory_order_release);
    return true;
}

bool FxConvReverb::waitForRead (int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (ticket != nullptr && ! ticket->handed)
    {
        if (pollTicket())
            return true;
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep (2);
    }
    return true;
}

FxConvReverb::State FxConvReverb::state() const
{
    if (requested.isEmpty())
        return State::noFile;
    if (readError.isNotEmpty())
        return State::failed;
    const int expected = expectedSize.load (std::memory_order_acquire);
    if (expected > 0 && playing.load (std::memory_order_acquire) && installedSize.load (std::memory_order_acquire) == expected)
        return State::inUse;
    return State::loading;
}

juce::String FxConvReverb::status() const
{
    switch (state())
    {
        case State::noFile:  return "No impulse file";
        case State::loading: return "Loading " + juce::File (requested).getFileName();
        case State::inUse:   return "In use: " + juce::File (requested).getFileName();
        case State::failed:  return readError;
    }
    return {};
}

bool FxConvReverb::isInUse() const
{
    const auto s = state();
    return s == State::inUse || s == State::noFile;
}

juce::String FxConvReverb::failure() const
{
    return state() == State::failed ? readError : juce::String();
}

void FxConvReverb::feedWhileLoading (const float* left, const float* right, int n, bool stereo) noexcept
{
    const int channels = stereo ? 2 : 1;
    scratch.copyFrom (0, 0, left, n);
    if (stereo) scratch.copyFrom (1, 0, right, n);
    float* ptrs[2] = { scratch.getWritePointer (0), scratch.getWritePointer (1) };
    juce::dsp::AudioBlock<float> block (ptrs, (size_t) channels, (size_t) n);
    engine.process (juce::dsp::ProcessContextReplacing<float> (block));

    const int expected = expectedSize.load (std::memory_order_acquire);
    if (expected > 0 && engine.getCurrentIRSize() == expected)
    {
        // The file's response is in: drop the framework's fade from its starting unit impulse,
        // which must never be heard as the reverb.
        engine.reset();
        wetLine.clear();
        preLine.clear();
        preWrite = wetWrite = 0;
        installedSize.store (expected, std::memory_order_release);
        playing.store (true, std::memory_order_release);
    }
}

void FxConvReverb::processPiece (float* left, float* right, int n, bool stereo, int preDelay, float wet, float dry) noexcept
{
    if (preDelay >= 1)
    {
        float* pl = preLine.getWritePointer (0);
        float* pr = preLine.getWritePointer (1);
        int w = preWrite;
        for (int i = 0; i < n; ++i)
        {
            pl[w] = left[i];
            pr[w] = stereo ? right[i] : left[i];
            int r = w - preDelay;
            if (r < 0) r += preDelayLength;
            left[i] = pl[r];
            if (stereo) right[i] = pr[r];
            if (++w == preDelayLength) w = 0;
        }
        preWrite = w;
    }
    dryCopy.copyFrom (0, 0, left, n);
    if (stereo) dryCopy.copyFrom (1, 0, right, n);

    const int channels = stereo ? 2 : 1;
    float* ptrs[2] = { left, stereo ? right : nullptr };
    juce::dsp::AudioBlock<float> block (ptrs, (size_t) channels, (size_t) n);
    engine.process (juce::dsp::ProcessContextReplacing<float> (block));

    for (int c = 0; c < channels; ++c)
    {
        float* x = ptrs[c];
        float* line = wetLine.getWritePointer (c);
        const float* d = dryCopy.getReadPointer (c);
        int k = wetWrite;
        for (int i = 0; i < n; ++i)
        {
            const float delayed = line[k];
            line[k] = x[i];
            x[i] = delayed * wet + d[i] * dry;
            if (++k == wetLag) k = 0;
        }
    }
    wetWrite = (wetWrite + n) % wetLag;
}

void FxConvReverb::process (FxBlockContext& b) noexcept
{
    if (b.n <= 0)
        return;
    const float ms = b.params.irPreDelay.load (std::memory_order_relaxed) + b.evalKnob (0);
    const double samples = std::isfinite (ms) ? (double) ms * 0.001 * rate : 0.0;
    const int preDelay = (int) std::clamp (samples, 0.0, (double) maxPreDelay);

    // Taken before the expected size, which the message thread stores after publishing.
    if (auto* response = responses.acquire(); response != lastResponse)
    {
        lastResponse = response;
        if (response != nullptr)
            engine.loadImpulseResponse (std::move (response->audio), response->sampleRate,
                                        juce::dsp::Convolution::Stereo::yes, juce::dsp::Convolution::Trim::no,
                                        juce::dsp::Convolution::Normalise::yes);
    }
    const int expected = expectedSize.load (std::memory_order_acquire);
    if (expected == 0)
    {
        playing.store (false, std::memory_order_release);
        return;
    }
    for (int offset = 0; offset < b.n; offset += maxPiece)
    {
        const int n = std::min (maxPiece, b.n - offset);
        float* left = b.left + offset;
        float* right = b.stereo ? b.right + offset : nullptr;
        if (! playing.load (std::memory_order_relaxed))
        {
            feedWhileLoading (left, right, n, b.stereo);
            continue;
        }
        processPiece (left, right, n, b.stereo, preDelay, b.wet, b.dry);
        if (expected != installedSize.load (std::memory_order_relaxed) && engine.getCurrentIRSize() == expected)
            installedSize.store (expected, std::memory_order_release);
    }
    b.copyLeftToRightIfMono();
}
