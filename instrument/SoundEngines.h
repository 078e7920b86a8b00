#pragma once
#include <array>

class DNAEngine;
class FmEngine;
class FxSlotChain;
class MoogEngine;
class OndavellProcessor;
class SamplerEngine;
struct MoteursPhysiques;

/** The sound engines of one processor and its master chain: the four sampler layers, the four
    synth layers, the seven physical-modelling engines, the FM engine and the DNA engine. A view of
    the processor's own members (same names), for the tools, benchmarks and pages that set up or
    read engines and nothing else of the processor; it holds references, so the processor outlives
    it. Thread: message (the engines' own rules apply). */
struct SoundEngines
{
    /** The engines of `processor`. Not explicit: a tool takes the processor where it takes its
        engines. */
    SoundEngines (OndavellProcessor& processor) noexcept;

    std::array<SamplerEngine, 4>& samplerLayers;
    std::array<MoogEngine, 4>& synthLayers;
    MoteursPhysiques& physiqueEngines;
    FmEngine& fmEngine;
    DNAEngine& dnaEngine;
    FxSlotChain& masterFxChain;
};
