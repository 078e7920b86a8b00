#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <atomic>

/** Per-block inputs that the audio road writes into a chain before its owner renders.
    Thread: written by the audio thread, read by the chain on the audio thread; atomics so that
    editors may read them too. */
struct FxChainContext
{
    std::atomic<float> timbre { 0.0f };
    std::atomic<float> pressure { 0.0f };
    std::atomic<float> pitchbend { 0.0f };   ///< -1..1
    std::atomic<float> velocity { 0.0f };
    std::atomic<float> modWheel { 0.0f };
    std::atomic<float> keyTrack { 0.0f };
    std::atomic<int> noteCount { 0 };        ///< MPE member channels holding a note
    std::array<std::atomic<float>, 4> lfo {};
    std::array<std::atomic<float>, 4> env {};
    std::atomic<double> bpm { 120.0 };
    std::atomic<double> ppqPosition { -1.0 }; ///< -1 when the host gives none
    std::atomic<bool> isPlaying { false };
    std::atomic<float> mixOffset { 0.0f };   ///< never written by the road
};

/** One serial chain of eight effect slots. Owned by value by every sampler layer, synth layer,
    physical engine, the FM engine, and the processor's master chain.
    Thread: prepare on the message thread while audio is stopped; processBlock and latence on the
    audio thread. */
class FxSlotChain
{
public:
    static constexpr int numSlots = 8;

    FxSlotChain();
    ~FxSlotChain();

    /** Stores the rate and prepares every slot for blocks of up to blockSize samples. */
    void prepare (double sampleRate, int blockSize);

    /** Runs every non-empty slot in order, in place. All-empty leaves the buffer untouched. */
    void processBlock (juce::AudioBuffer<float>& buffer);

    /** Latency of the chain in samples. */
    int latence() const noexcept;

    double getSampleRate() const noexcept { return sampleRate; }

    FxChainContext context;

private:
    double sampleRate = 44100.0;
    int maxBlock = 0;

    JUCE_DECLARE_NON_COPYABLE (FxSlotChain)
};
