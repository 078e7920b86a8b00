/*
 * Writes and reads the layer's envelope through one shared list of rows, so both directions use
 * the same names and order.
 */
#include "engines/sampler/SamplerEnvXml.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerXmlValues.h"

namespace SamplerEnvXml
{
namespace
{
using namespace SamplerXmlValues;

// `Env` is a template parameter because write passes a const envelope and read a mutable one.
template <typename Env, typename V>
void visitEnv (Env& env, V&& v)
{
    const auto& d = SamplerEngine::desc;
    const auto& on = SamplerEnv::enabledRow;
    // The fallback is the row's absent value, off, not its default of on.
    v (on.id, env.enabled, on.absentOrDefault() != 0.0);
    visitRow (v, d[SamplerEngine::envAttack], env.attack);
    visitRow (v, d[SamplerEngine::envHold], env.hold);
    visitRow (v, d[SamplerEngine::envDecay], env.decay);
    visitRow (v, d[SamplerEngine::envSustain], env.sustain);
    visitRow (v, d[SamplerEngine::envRelease], env.release);
}
} // namespace

void write (juce::XmlElement& parent, const SamplerEngine& engine)
{
    visitEnv (engine.env, Writer { *parent.createNewChildElement ("SamplerEnv") });
}

void read (const juce::XmlElement& element, SamplerEngine& engine)
{
    visitEnv (engine.env, Reader { Index (element) });
}
} // namespace SamplerEnvXml
