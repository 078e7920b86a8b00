/*
 * Plays a slot's impulse response while keeping the slow work off the audio thread. follow turns a
 * new path into a Ticket and queues it; the reader decodes, resamples and partitions, then raises
 * `done`; a later follow notices that through pollTicket and publishes the convolution. process
 * picks it up at the start of a block and records the pointer in `installed`, which state compares
 * with `expected`. A finished read stays unheard until follow runs again, so follow must be called
 * repeatedly, not just when the path changes.
 */
#include "effects/types/FxConvReverb.h"
#include "effects/slotparams/FxImpulseParams.h"
#include "effects/FxMath.h"
#include "effects/ImpulseFile.h"
#include <algorithm>
#include <cmath>

/** One read of an impulse file, shared by the reverb that asked for it and the reader thread.
    The reverb may be gone before the read ends: it then only sets `cancelled`. */
struct FxConvReverb::Ticket
{
    Ticket (juce::File f, double playRate) : file (std::move (f)), rate (playRate) {}
    const juce::File file;
    const double rate;
    std::atomic<bool> cancelled { false };
    std::atomic<bool> done { false };
    ImpulseFile::Result result;     ///< written by the reader before `done`
    std::unique_ptr<PartitionedConvolution> convolution;   ///< built by the reader when the read is ok
    bool handed = false;            ///< message thread: the result was published
};

/** The process-wide thread that decodes impulse files, so neither the message thread nor the
    convolution loader queue ever waits on a file. Thread: add on the message thread. */
struct FxConvReverb::Reader
{
    juce::ThreadPool pool { 1 };

    // The job holds its own share of the ticket, so the ticket outlives a reverb destroyed in
    // mid-read. `cancelled` is tested before the read and again before the partitioning, so an
    // abandoned ticket does not hold up the files queued behind it for longer than needed.
    void add (std::shared_ptr<FxConvReverb::Ticket> t)
    {
        pool.addJob ([t]
        {
            if (! t->cancelled.load())
                t->result = ImpulseFile::read (t->file, &t->cancelled);
            if (t->result.ok && ! t->cancelled.load())
            {
                // Resampling and partitioning both need memory, so an exception there becomes a
                // failed result with a message instead of leaving the pool's job.
                try
                {
                    const auto response = ImpulseFile::atRate (t->result.response, t->result.sampleRate, t->rate);
                    t->convolution = std::make_unique<PartitionedConvolution> (response, 2, PartitionedConvolution::defaultBlock,
                                                                              PartitionedConvolution::Head::delayed, longestRun);
                }
                catch (const std::exception&)
                {
                    t->result.ok = false;
                    t->result.error = t->file.getFileName() + ": not enough memory for this response";
                }
            }
            // Release pairs with the acquire in pollTicket: once `done` reads true there, the
            // result and the convolution are complete and the reader no longer touches them.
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

FxConvReverb::FxConvReverb (double sampleRate)
    : rate (sampleRate > 0.0 ? sampleRate : 44100.0)
{
    preLine.clear();
    dryCopy.clear();
}

FxConvReverb::~FxConvReverb()
{
    if (ticket != nullptr)
        ticket->cancelled.store (true);
    convolutions.clearWhenStopped();
}

void FxConvReverb::reset() noexcept
{
    if (auto* conv = convolutions.get())
        conv->reset();
    preLine.clear();
    preWrite = 0;
}

void FxConvReverb::follow (const FxSlotParams& params)
{
    const auto& file = slotPart<FxImpulseParams> (params).irFile;
    if (file != requested)
    {
        requested = file;
        readError.clear();
        // The old job may still be running; dropping this share of the ticket leaves its late
        // result with nobody to publish it.
        if (ticket != nullptr)
            ticket->cancelled.store (true);
        ticket.reset();
        if (requested.isEmpty())
        {
            // An empty path gives the reader nothing to do, so null is published at once and the
            // slot returns to dry.
            expected.store (nullptr, std::memory_order_release);
            convolutions.publish (nullptr);
        }
        else
        {
            ticket = std::make_shared<Ticket> (juce::File (requested), rate);
            if (reader == nullptr)
                reader = std::make_unique<ReaderRef>();
            reader->get().add (ticket);
        }
    }
    pollTicket();
}

bool FxConvReverb::pollTicket()
{
    // `handed` lets each ticket publish once, although every follow polls it.
    if (ticket == nullptr || ticket->handed || ! ticket->done.load (std::memory_order_acquire))
        return false;
    ticket->handed = true;
    auto& r = ticket->result;
    if (! r.ok || ticket->convolution == nullptr)
    {
        readError = r.error;
        expected.store (nullptr, std::memory_order_release);
        convolutions.publish (nullptr);
        return true;
    }
    // The samples now live in the partitions, so the decoded response is released rather than kept
    // for the ticket's lifetime.
    r.response = {};
    // The raw pointer is taken before the move empties the unique_ptr, and stored before
    // publishing so that state can match it as soon as the audio thread reports it.
    expected.store (ticket->convolution.get(), std::memory_order_release);
    convolutions.publish (std::move (ticket->convolution));
    return true;
}

FxConvReverb::State FxConvReverb::state() const
{
    if (requested.isEmpty())
        return State::noFile;
    if (readError.isNotEmpty())
        return State::failed;
    const auto* e = expected.load (std::memory_order_acquire);
    if (e != nullptr && installed.load (std::memory_order_acquire) == e)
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
    // A slot without a file counts as in use, since there is nothing to wait for; a failed read
    // does not.
    const auto s = state();
    return s == State::inUse || s == State::noFile;
}

juce::String FxConvReverb::failure() const
{
    return state() == State::failed ? readError : juce::String();
}

void FxConvReverb::processPiece (PartitionedConvolution& conv, float* left, float* right, int n, bool stereo, int preDelay,
                                 float wet, float dry) noexcept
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
            // The line is one sample longer than the longest delay, so the read position never
            // meets the one just written: at w = 10 and a delay of 4800, r = -4790 + 4801 = 11,
            // the oldest sample held.
            int r = w - preDelay;
            if (r < 0) r += preDelayLength;
            left[i] = pl[r];
            if (stereo) right[i] = pr[r];
            if (++w == preDelayLength) w = 0;
        }
        preWrite = w;
    }
    // The convolution overwrites the buffers in place, so its input is copied first for the dry
    // share.
    dryCopy.copyFrom (0, 0, left, n);
    if (stereo) dryCopy.copyFrom (1, 0, right, n);

    const int channels = stereo ? 2 : 1;
    float* ptrs[2] = { left, right };
    conv.process (ptrs, channels, n);
    for (int c = 0; c < channels; ++c)
    {
        float* x = ptrs[c];
        const float* d = dryCopy.getReadPointer (c);
        for (int i = 0; i < n; ++i)
            x[i] = x[i] * wet + d[i] * dry;
    }
}

void FxConvReverb::process (FxBlockContext& b) noexcept
{
    if (b.n <= 0)
        return;
    const float ms = b.part<FxImpulseParams>().irPreDelay.load (std::memory_order_relaxed) + b.evalKnob (0);
    // A non-finite sum counts as no pre-delay, because converting NaN to int is undefined. 20 ms
    // at 48 kHz gives 960 samples; the clamp limits that rate to 100 ms.
    const double samples = std::isfinite (ms) ? (double) ms * 0.001 * rate : 0.0;
    const int preDelay = (int) std::clamp (samples, 0.0, (double) maxPreDelay);

    auto* conv = convolutions.acquire();
    if (conv != lastConvolution)
    {
        // A new response starts from silence, with the pre-delay line cleared with it.
        lastConvolution = conv;
        preLine.clear();
        preWrite = 0;
        installed.store (conv, std::memory_order_release);
    }
    if (conv == nullptr)
        return;
    // dryCopy holds maxPiece samples, so longer blocks are split: 10000 samples run as 4096, 4096
    // and 1808.
    for (int offset = 0; offset < b.n; offset += maxPiece)
    {
        const int n = std::min (maxPiece, b.n - offset);
        processPiece (*conv, b.left + offset, b.stereo ? b.right + offset : nullptr, n, b.stereo, preDelay, b.wet, b.dry);
    }
    b.copyLeftToRightIfMono();
}
