#pragma once
#include <array>
#include <atomic>

class DNAEngine;
class FmEngine;
class MoogEngine;
class SamplerEngine;
struct MoteursPhysiques;

/** Which of the processor's engines are prepared, and when. At prepareToPlay every engine is
    prepared, or, on demand, only those in use and those prepared before: a driver that sets the
    sound up after preparing (the offline renderer) then prepares what its settings switched on
    with prepareEnginesInUse before the first block. Engines on demand that stay unprepared: the
    physical engines switched off (no voices built), the sampler layers that are inactive or hold
    no sound, the synth layers that are inactive or off, the FM engine while off, and, while DNA
    is off, the DNA voices' residual buffers. An engine prepared once stays prepared; an
    unprepared one renders silence whatever its switch says (the audio road asks). */
class EngineDemand
{
public:
    /** The engines it prepares and the layer switches it reads, owned by the processor. */
    struct Engines
    {
        std::array<SamplerEngine, 4>& samplerLayers;
        std::array<MoogEngine, 4>& synthLayers;
        MoteursPhysiques& physiqueEngines;
        FmEngine& fmEngine;
        DNAEngine& dnaEngine;
        const std::array<std::atomic<bool>, 4>& layerActive;
        const std::array<std::atomic<bool>, 4>& moogActive;
    };

    explicit EngineDemand (const Engines& e) noexcept : engines (e) {}

    /** From the next prepareEngines on, the engines not in use are left unprepared until
        prepareEnginesInUse. Thread: message, before prepareToPlay. */
    void setEnginesPreparedOnDemand (bool onDemand) noexcept { enginesOnDemand = onDemand; }
    /** Prepares the sampler, synth, physical and FM engines and the DNA engine at a new rate and
        block: all, or on demand the ones in use or already prepared. Thread: message (audio
        stopped; allocates). */
    void prepareEngines (double sampleRate, int blockSize);
    /** Prepares, at the rate and block of the last prepareEngines, every engine in use not yet
        prepared, and the DNA residual buffers when DNA is on. Thread: message, never during a
        block (allocates). */
    void prepareEnginesInUse();
    /** Whether sampler layer i, synth layer i or the FM engine has been prepared (always, once
        prepareEngines ran, unless on demand). Thread: any. */
    bool isSamplerLayerPrepared (int i) const noexcept { return samplerPrepared[(size_t) i].load (std::memory_order_relaxed); }
    bool isSynthLayerPrepared (int i) const noexcept { return synthPrepared[(size_t) i].load (std::memory_order_relaxed); }
    bool isFmPrepared() const noexcept { return fmPrepared.load (std::memory_order_relaxed); }

private:
    /** Prepares each engine in use (or every one when `all`) that is not prepared yet, at the
        given rate and block. */
    void prepareEnginesNotYetPrepared (double sampleRate, int blockSize, bool all);

    Engines engines;
    double preparedRate = 0.0;
    int preparedBlock = 0;
    bool enginesOnDemand = false;
    /** Set on the message thread when an engine is prepared. */
    std::array<std::atomic<bool>, 4> samplerPrepared {}, synthPrepared {};
    std::atomic<bool> fmPrepared { false };
};
