#pragma once
#include "core/modulation/ModEnvData.h"
#include <array>
#include <cstddef>

/** Runs the four global modulation envelopes, one step per audio block.
    Thread: prepare on the message thread while audio is stopped; everything else on the audio
    thread, without allocation. */
class ModEnvEngine
{
public:
    static constexpr int numEnvs = 4;

    struct EnvState
    {
        int stage = 0;           ///< 0 idle, 1 attack, 2 hold, 3 decay, 4 sustain, 5 release
        float time = 0.0f;       ///< seconds in the current stage
        float level = 0.0f;      ///< 0..1
        float startLevel = 0.0f; ///< level at which the current attack or release began
    };

    /** The times, sustain and curves of one envelope after modulation. */
    struct Settings
    {
        float attack = 0.01f, hold = 0.0f, decay = 0.2f, sustain = 0.8f, release = 0.5f;
        float atkCurve = 0.0f, decCurve = 0.0f, relCurve = 0.0f;
    };

    /** Sets the rate; the envelope states keep their values. Thread: message. */
    void prepare (double sampleRate) noexcept;

    /** Restarts envelope e's attack from its current level. Thread: audio. */
    void retrigger (int e) noexcept;

    /** Advances every envelope by n samples. `sources` is the 14-entry global modulation block,
        against which each setting's modulation is evaluated. Thread: audio. */
    void processBlock (int n, const ModEnvData* settings, bool gate, const float* sources) noexcept;

    /** The settings of one envelope with its modulation applied and clamped. Thread: audio. */
    static Settings effective (const ModEnvData& d, const ModSources& s) noexcept;

    /** Advances one envelope by dt seconds. A stage change drops the rest of the time. Thread: any. */
    static void step (EnvState& st, const Settings& s, bool gate, float dt) noexcept;

    /** Run state of envelope e. Thread: audio (or any while audio is stopped). */
    const EnvState& state (int e) const noexcept { return states[(std::size_t) e]; }
    EnvState& state (int e) noexcept { return states[(std::size_t) e]; }
    float level (int e) const noexcept { return states[(std::size_t) e].level; }
    double getSampleRate() const noexcept { return sampleRate; }

private:
    double sampleRate = 44100.0;
    std::array<EnvState, numEnvs> states {};
};

/** The source set of the global modulators read from a 14-entry global modulation block
    (0 timbre, 1 pressure, 2 bend, 3 velocity, 4..7 LFOs, 8 wheel, 9..12 envelopes, 13 key track). */
ModSources sourcesFromGlobalBlock (const float* block) noexcept;
