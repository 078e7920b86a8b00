#pragma once
#include <array>
#include <atomic>

/** Process-wide live values written by the audio road once per block (one writer: the audio thread
    of the processor that last had a note) and read without a lock by voices and editors.
    Relaxed atomics: a reader sees either the previous or the new block's value. Thread: any. */
struct MpeLiveSource
{
    static inline std::atomic<float> cc74 { 0.0f };      ///< average timbre 0..1
    static inline std::atomic<float> pressure { 0.0f };  ///< average pressure 0..1
    static inline std::atomic<float> pitchbend { 0.0f }; ///< average pitch bend -1..1
    static inline std::atomic<float> velocity { 0.0f };  ///< average note-on velocity 0..1
    static inline std::atomic<float> modWheel { 0.0f };  ///< mod wheel 0..1
    static inline std::atomic<float> keyTrack { 0.0f };  ///< average (note - 60) / 60, -1..1
};

/** The four global LFO outputs of the block (-1..1) and the routing matrix's added depths. */
struct LfoLiveSource
{
    static inline std::array<std::atomic<float>, 4> value {};
    static inline std::array<std::atomic<float>, 4> routingDepth {};
};

/** The four global LFOs' phases (0..1), for the editors' displays. */
struct LfoLivePhase
{
    static inline std::array<std::atomic<float>, 4> value {};
};

/** The four global modulation envelopes' levels of the block (0..1). */
struct EnvLiveSource
{
    static inline std::array<std::atomic<float>, 4> value {};
};

/** Reads the live sources into a per-block source set (no key-curve key; callers set it). */
#include "core/modulation/ModAmounts.h"
inline ModSources liveBlockSources() noexcept
{
    constexpr auto r = std::memory_order_relaxed;
    ModSources s;
    s.timbre = MpeLiveSource::cc74.load (r);
    s.pressure = MpeLiveSource::pressure.load (r);
    s.bend = MpeLiveSource::pitchbend.load (r);
    s.velocity = MpeLiveSource::velocity.load (r);
    s.wheel = MpeLiveSource::modWheel.load (r);
    s.keyTrack = MpeLiveSource::keyTrack.load (r);
    s.key = s.keyTrack * 60.0f + 60.0f;
    for (size_t i = 0; i < 4; ++i)
    {
        s.lfo[i] = LfoLiveSource::value[i].load (r);
        s.env[i] = EnvLiveSource::value[i].load (r);
    }
    return s;
}
