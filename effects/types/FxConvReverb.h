#pragma once
#include "effects/FxEffect.h"
#include "core/realtime/Handover.h"
#include <juce_dsp/juce_dsp.h>
#include <atomic>
#include <memory>

/** Conv Reverb (type 7): a pre-delay line, the framework's partitioned convolution with the
    slot's impulse file, and the dry/wet mix.

    Built, replaced and freed by the chain's hand-over on the message thread, for one rate and
    block size. The impulse file (`irFile`) is decoded on a process-wide reader thread (never on
    the convolution loader queue, which only builds engines from the decoded buffers) and handed
    to the audio thread, which gives it to the engine; the engine switches it in. The engine's
    loader queue is the reverb's own and only the audio thread pushes to it (the queue takes one
    thread at a time, and the playing engine pushes there itself to retire a replaced response). The slot stays dry until the
    engine holds the file's response; a file that cannot be read leaves it dry with the reader's
    message as its status. The engine runs with a zero-latency head of 4,096 samples, in pieces
    of at most 4,096 samples, and a plain 512-sample line keeps the wet share 512 samples behind
    the dry one.
    Thread: construction, destruction, follow, status on the message thread; reset and process on
    the audio thread. */
class FxConvReverb final : public FxEffect
{
public:
    static constexpr int maxPreDelay = 4800;       ///< samples
    static constexpr int preDelayLength = 4801;
    static constexpr int maxPiece = 4096;          ///< samples per engine call
    static constexpr int wetLag = 512;             ///< samples the wet share trails the dry one

    enum class State { noFile, loading, inUse, failed };

    /** An engine on its own loader queue, prepared for the rate (dry, no file). Thread: message. */
    explicit FxConvReverb (double sampleRate);
    /** Abandons a read in progress without waiting for it. Thread: message. */
    ~FxConvReverb() override;

    void reset() noexcept override;
    void process (FxBlockContext& block) noexcept override;

    /** Starts reading the slot's `irFile` when it names another file than the one asked for
        before, and hands a finished read to the engine. Thread: message. */
    void follow (const FxSlotParams& params) override;
    bool isInUse() const override;
    juce::String failure() const override;

    /** What the slot plays: no file, loading, in use, or the reader's error text. Thread: message. */
    State state() const;
    juce::String status() const;
    /** The file asked for last (empty: none). Thread: message. */
    const juce::String& requestedFile() const noexcept { return requested; }

    /** Waits (message thread, at most timeoutMs) until the engine was handed the file's response
        or the read failed; the response is in use after the next processed block. For tests and
        the renderer. */
    bool waitForRead (int timeoutMs);

    struct Ticket;
    struct Reader;

private:
    struct ReaderRef;
    void processPiece (float* left, float* right, int n, bool stereo, int preDelay, float wet, float dry) noexcept;
    void feedWhileLoading (const float* left, const float* right, int n, bool stereo) noexcept;
    bool pollTicket();

    /** A decoded response on its way to the engine. */
    struct Response
    {
        juce::AudioBuffer<float> audio;
        double sampleRate = 0.0;
    };

    double rate;
    juce::dsp::ConvolutionMessageQueue queue { 16 };
    juce::dsp::Convolution engine;
    PublishedSlot<Response> responses;
    const Response* lastResponse = nullptr;   ///< audio thread: the last one given to the engine

    std::unique_ptr<ReaderRef> reader;
    juce::String requested;
    std::shared_ptr<Ticket> ticket;
    juce::String readError;
    std::atomic<int> expectedSize { 0 };   ///< engine IR length of the file asked for (0: none)
    std::atomic<int> installedSize { 1 };  ///< IR length the engine plays (the framework starts on a unit impulse)
    std::atomic<bool> playing { false };   ///< the file's response is in use (audio thread writes)

    juce::AudioBuffer<float> preLine { 2, preDelayLength };
    juce::AudioBuffer<float> dryCopy { 2, maxPiece };
    juce::AudioBuffer<float> scratch { 2, maxPiece };
    juce::AudioBuffer<float> wetLine { 2, wetLag };
    int preWrite = 0, wetWrite = 0;
};
