/*
 * Runs the slot's equaliser engine: each block hands it the audio, the evaluated knobs and the
 * modulation sources in one call, while latency is worked out from the stored settings alone.
 */
#include "effects/types/FxZavAv.h"
#include "effects/slotparams/FxZavAvParams.h"

void FxZavAv::prepare (double sampleRate, int maxBlock) { moteur.prepare (sampleRate, maxBlock); }

void FxZavAv::reset() noexcept { moteur.reset(); }

void FxZavAv::process (FxBlockContext& b) noexcept
{
    const auto& s = b.sources();
    // Positions matter here: the LFOs sit at 4..7 and the envelopes at 9..12.
    const float sources[14] = { s.timbre, s.pressure, s.bend, s.velocity, s.lfo[0], s.lfo[1], s.lfo[2], s.lfo[3],
                                s.wheel, s.env[0], s.env[1], s.env[2], s.env[3], s.keyTrack };
    const float sortie = b.evalKnob (0);
    const float echelle = b.evalKnob (1);
    moteur.process (b.left, b.right, b.n, b.part<FxZavAvParams>().proEq, b.stereo, b.wet, b.dry, sortie, echelle, sources);
}

int FxZavAv::latency (const FxSlotParams& p) noexcept
{
    const int phase = slotPart<FxZavAvParams> (p).proEq.phase.load (std::memory_order_relaxed);
    // Phase 2 gives (1024 << 2) / 2 = 2048 samples.
    return (phase >= 1 && phase <= 3) ? (1024 << phase) / 2 : 0;
}
