#pragma once
#include "effects/FxEffect.h"
#include "core/realtime/Handover.h"
#include "effects/PartitionedConvolution.h"
#include <atomic>
#include <memory>

/** Conv Reverb (type 7): a pre-delay line, a partitioned convolution with the slot's impulse
    file, and the dry/wet mix.

    Built, replaced and freed by the chain's hand-over on the message thread, for one rate and
    block size. The impulse file (`irFile`) is decoded, brought to the slot's rate and cut into
    partitions on a process-wide reader thread; the finished convolution is published to the
    audio thread, which switches to it at the top of a block, from silence. The slot stays dry
    until the convolution holds the file's response; a file that cannot be read leaves it dry
    with the reader's message as its status. The wet share trails the dry one by the
    convolution's latency of 512 samples.
    Thread: construction, destruction, follow, status on the message thread; reset and process on
    the audio thread. */
class FxConvReverb final : public FxEffect
{
public:
    static constexpr int maxPreDelay = 4800;       ///< samples
    static constexpr int preDelayLength = 4801;
    static constexpr int maxPiece = 4096;          ///< samples per convolution call
    static constexpr int wetLag = PartitionedConvolution::defaultBlock;   ///< samples the wet share trails the dry one
    /** The convolution's longest run of equal partitions: with blocks of 512 a run of sixteen
        costs less than the next segment's transforms (a hall of 2.3 s plays in segments of 512,
        2,048 and 8,192 samples, a response of 0.12 s in one of 512). */
    static constexpr int longestRun = 16;

    enum class State { noFile, loading, inUse, failed };

    /** Dry, no file, for the rate. Thread: message. */
    explicit FxConvReverb (double sampleRate);
    /** Abandons a read in progress without waiting for it. Thread: message. */
    ~FxConvReverb() override;

    void reset() noexcept override;
    void process (FxBlockContext& block) noexcept override;

    /** Starts reading the slot's `irFile` when it names another file than the one asked for
        before, and publishes the convolution of a finished read. Thread: message. */
    void follow (const FxSlotParams& params) override;
    bool isInUse() const override;
    juce::String failure() const override;

    /** What the slot plays: no file, loading, in use, or the reader's error text. Thread: message. */
    State state() const;
    juce::String status() const;
    /** The file asked for last (empty: none). Thread: message. */
    const juce::String& requestedFile() const noexcept { return requested; }

    struct Ticket;
    struct Reader;

private:
    struct ReaderRef;
    void processPiece (PartitionedConvolution& conv, float* left, float* right, int n, bool stereo, int preDelay,
                       float wet, float dry) noexcept;
    bool pollTicket();

    double rate;
    PublishedSlot<PartitionedConvolution> convolutions;
    const PartitionedConvolution* lastConvolution = nullptr;   ///< audio thread: the one in use

    std::unique_ptr<ReaderRef> reader;
    juce::String requested;
    std::shared_ptr<Ticket> ticket;
    juce::String readError;
    std::atomic<const PartitionedConvolution*> expected { nullptr };   ///< published for the file asked for
    std::atomic<const PartitionedConvolution*> installed { nullptr };  ///< the one the audio thread plays

    juce::AudioBuffer<float> preLine { 2, preDelayLength };
    juce::AudioBuffer<float> dryCopy { 2, maxPiece };
    int preWrite = 0;
};

