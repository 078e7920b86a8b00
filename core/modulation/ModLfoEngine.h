#pragma once
#include "core/modulation/ModLfoData.h"
#include <array>
#include <cstddef>

/** The playing state of one global LFO (not saved). */
struct LfoRunState
{
    float phase = 0.0f;         ///< 0..1
    float output = 0.0f;        ///< smoothed output of the last block
    bool running = true;        ///< false once a one-shot cycle has ended
    float delayElapsed = 0.0f;  ///< ms since the last restart, while the delay runs
    float direction = 1.0f;     ///< +1 or -1
};

/** Runs the four global LFOs, one step per audio block: clock (free or tempo-synced), start
    delay, direction, trigger mode, shape (built-in or drawn), depth and output smoothing.
    Thread: prepare on the message thread while audio is stopped; the rest on the audio thread,
    without allocation. */
class ModLfoEngine
{
public:
    static constexpr int numLfos = 4;

    /** Sets the rate and puts every LFO back to phase 0, output 0, running, no delay, forward.
        Thread: message. */
    void prepare (double sampleRate) noexcept;

    /** Restarts LFO l after a note-on (only when its trigger mode asks for it). Thread: audio. */
    void restart (int l, const ModLfoData& settings) noexcept;

    /** Advances every LFO by n samples. `bpm` is the host tempo, `s` the source set of the block's
        offsets and `routingDepth` the routing matrix's four added depths. Writes outputs() and
        phases(). Thread: audio. */
    void processBlock (int n, const ModLfoData* settings, double bpm, const ModSources& s,
                       const float* routingDepth) noexcept;

    /** The shape of one LFO read at phase p (0..1), before depth. Thread: any. */
    static float shapeValue (const ModLfoData& d, float p) noexcept;

    /** Rate in Hz of one LFO at a tempo. Thread: any. */
    static double rateHz (const ModLfoData& d, double bpm, const ModSources& s) noexcept;

    /** Outputs and read phases of the last block, and the run states. Thread: audio (or any while
        audio is stopped). */
    const std::array<float, numLfos>& outputs() const noexcept { return out; }
    const std::array<float, numLfos>& phases() const noexcept { return readPhase; }
    LfoRunState& run (int l) noexcept { return runs[(std::size_t) l]; }
    const LfoRunState& run (int l) const noexcept { return runs[(std::size_t) l]; }
    double getSampleRate() const noexcept { return sampleRate; }

private:
    double sampleRate = 44100.0;
    std::array<LfoRunState, numLfos> runs {};
    std::array<float, numLfos> out {};
    std::array<float, numLfos> readPhase {};
};
