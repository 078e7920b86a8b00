#pragma once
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
