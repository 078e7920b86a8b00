/*
 * Shapes a rendered piece of a sampler layer in place: gain and pan, then the effect chain, the
 * output gain and last the audition, which the gains and effects therefore do not touch.
 * Modulation is evaluated once per call from the layer's block-wide sources; gain and pan carry a
 * smoothed offset from one call to the next, while the output gain is smoothed by a ramp. A gain
 * or pan that moves per note is left out here, as the voices apply it themselves.
 */
#include "engines/sampler/SamplerOutputStage.h"
#include "effects/FxSlotChain.h"
#include "core/realtime/LiveSources.h"
#include "engines/sampler/SamplerEngine.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr auto rl = std::memory_order_relaxed;
}

void SamplerOutputStage::prepare (double) noexcept
{
    gainModState = panModState = 0.0f;
}

bool SamplerOutputStage::movesPerNote (const ModAmounts& m) noexcept
{
    // Depths count by size, so -0.2 makes a gain per-note just as 0.2 does. Wheel, LFO and
    // envelope sources are not tested, because the layer's voices share their values.
    for (float d : { m.cc74.load (rl), m.pressure.load (rl), m.pitchbend.load (rl), m.velocity.load (rl),
                     m.keyTrack.load (rl), m.keyFollow.load (rl) })
        if (std::abs (d) > 0.001f) return true;
    return false;
}

float SamplerOutputStage::blockMod (const SamplerEngine& layer, const ModAmounts& m) const noexcept
{
    const auto& c = layer.fxChain.context;
    ModSources s;
    s.timbre = c.timbre.load (rl);
    s.pressure = c.pressure.load (rl);
    s.bend = c.pitchbend.load (rl);
    s.velocity = c.velocity.load (rl);
    s.wheel = c.modWheel.load (rl);
    s.keyTrack = c.keyTrack.load (rl);
    // Turns key tracking back into a note number: 0.5 gives 90, and -1 gives 0.
    s.key = std::clamp (s.keyTrack * 60.0f + 60.0f, 0.0f, 127.0f);
    for (size_t i = 0; i < 4; ++i)
    {
        s.lfo[i] = LfoLiveSource::value[i].load (rl);
        s.env[i] = EnvLiveSource::value[i].load (rl);
    }
    return m.offset (s);
}

float SamplerOutputStage::slewedMod (const SamplerEngine& layer, const ModAmounts& m, float& state, int numSamples) const noexcept
{
    state = m.smooth (state, blockMod (layer, m), numSamples, layer.sampleRate);
    return state;
}

void SamplerOutputStage::run (juce::AudioBuffer<float>& buffer, SamplerEngine& layer, bool gpn, bool ppn)
{
    beforeChain (buffer, layer, gpn, ppn);
    layer.fxChain.processBlock (buffer);
    afterChain (buffer, layer);
    layer.audition.run (buffer, layer.auditionRequest.load (rl), *layer.currentPlaySet(), layer.sampleRate);
}

void SamplerOutputStage::beforeChain (juce::AudioBuffer<float>& buffer, const SamplerEngine& layer, bool gpn, bool ppn) noexcept
{
    const int n = buffer.getNumSamples();
    // The layer gain (per note instead, when the gain is per note), then the pan.
    if (gpn)
        gainModState = 0.0f;
    else
    {
        const float g = std::clamp (layer.gain.load (rl) + slewedMod (layer, layer.gainMod, gainModState, n), 0.0f, 1.5f);
        if (g != 1.0f && ! buffer.hasBeenCleared())
            buffer.applyGain (0, n, g);
    }
    if (ppn)
        panModState = 0.0f;
    else
    {
        const float p = std::clamp (layer.pan.load (rl) + slewedMod (layer, layer.panMod, panModState, n), -1.0f, 1.0f);
        if (p != 0.0f && buffer.getNumChannels() >= 2 && ! buffer.hasBeenCleared())
        {
            const float a = (p + 1.0f) * 0.785398f;
            buffer.applyGain (0, 0, n, std::cos (a));
            buffer.applyGain (1, 0, n, std::sin (a));
        }
    }
}

void SamplerOutputStage::afterChain (juce::AudioBuffer<float>& buffer, const SamplerEngine& layer) noexcept
{
    const int n = buffer.getNumSamples();
    const float o = std::clamp (layer.outputGain.load (rl) + blockMod (layer, layer.outputGainMod), 0.0f, 1.5f);
    // The negative start value marks a first block, which takes its gain at once instead of
    // ramping.
    const float prev = lastOutputGain < 0.0f ? o : lastOutputGain;
    // Stored even when the buffer is silent, so the next audible block ramps from the present gain
    // and not from an old one.
    lastOutputGain = o;
    if (! buffer.hasBeenCleared())
    {
        if (o != prev)
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                buffer.applyGainRamp (ch, 0, n, prev, o);
        else if (o != 1.0f)
            buffer.applyGain (0, n, o);
    }
}
