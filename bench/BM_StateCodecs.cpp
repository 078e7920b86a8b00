// The shared state codecs: a whole effect chain (eight slots of beat-slot types, every one of the
// slot's 26 modulation groups in use, or half of them) and a synth layer (its 49 groups in use, or
// half), each written to text (the chain straight from its state, the layer through its tree),
// parsed under the guards and read back. Counters: the text's bytes.
#include "core/xml/XmlLecture.h"
#include "effects/FxSlotChain.h"
#include "core/xml/XmlTextWriter.h"
#include "effects/FxChainXml.h"
#include "engines/synth/MoogEngine.h"
#include "engines/synth/MoogPresetIO.h"
#include "engines/common/ChainModulationXml.h"
#include <juce_events/juce_events.h>
#include <benchmark/benchmark.h>
#include "effects/FxSlotParams.h"

namespace
{
void use (ModAmounts& m, int k)
{
    m.cc74 = 0.25f + 0.01f * (float) k;
    m.pressure = 0.5f;
    m.lfo[1] = 0.125f;
    m.slewRise = 10.0f;
}

/** Eight beat-slot slots, switched on, with the first `groups` of their 26 records in use; no
    effect objects are built. */
void fill (FxSlotChain& chain, int groups)
{
    chain.setEffectBuilder ([] (int, const FxSlotParams&, double, int) { return std::unique_ptr<FxEffect>(); });
    for (int s = 0; s < FxSlotChain::numSlots; ++s)
    {
        auto& p = chain.slots[(size_t) s];
        p.type = 23 + s;
        p.enabled = true;
        int k = 0;
        FxSlotParams::visitModRecords (p, [&k, groups] (const char*, ModAmounts& m) { if (k < groups) use (m, k); ++k; });
    }
}

/** The chain's text as a chain file holds it, written straight from the state. */
juce::String chainText (const FxSlotChain& chain)
{
    XmlLecture::TextWriter text;
    text.open ("Root");
    ChainModulationXml::writeFxChain (text, chain);
    text.close();
    return text.finish();
}

void BM_ChainXml (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI init;
    FxSlotChain chain;
    fill (chain, (int) state.range (0));
    size_t bytes = 0;
    for (auto _ : state)
    {
        const auto text = chainText (chain);
        const auto doc = XmlLecture::parse (text);
        ChainModulationXml::readFxChain (*doc, chain, 48000.0, 512);
        bytes = text.getNumBytesAsUTF8();
        benchmark::DoNotOptimize (doc.get());
    }
    state.counters["bytes"] = (double) bytes;
}
BENCHMARK (BM_ChainXml)->Arg (13)->Arg (26)->Unit (benchmark::kMicrosecond);

/** The steps of BM_ChainXml apart, all groups in use: 0 the text from the state, 1 its guarded
    parse, 2 the reading of the parsed chain; then the tree's way: 3 the tree built, 4 the
    framework's text of the tree, 5 TextWriter's text of the tree, 6 the framework's parse. */
void BM_ChainXmlStep (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI init;
    FxSlotChain chain;
    fill (chain, 26);
    juce::XmlElement root ("Root");
    ChainModulationXml::writeFxChain (&root, chain);
    const auto text = chainText (chain);
    const auto doc = XmlLecture::parse (text);
    for (auto _ : state)
    {
        switch (state.range (0))
        {
            case 0: benchmark::DoNotOptimize (chainText (chain).isEmpty()); break;
            case 1: benchmark::DoNotOptimize (XmlLecture::parse (text).get()); break;
            case 2: ChainModulationXml::readFxChain (*doc, chain, 48000.0, 512); break;
            case 3:
            {
                juce::XmlElement r ("Root");
                ChainModulationXml::writeFxChain (&r, chain);
                break;
            }
            case 4: benchmark::DoNotOptimize (root.toString().isEmpty()); break;
            case 5: benchmark::DoNotOptimize (XmlLecture::toText (root).isEmpty()); break;
            default: benchmark::DoNotOptimize (juce::parseXML (text).get()); break;
        }
    }
}
BENCHMARK (BM_ChainXmlStep)->DenseRange (0, 6)->Unit (benchmark::kMicrosecond);

void BM_SynthLayerXml (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI init;
    const int groups = (int) state.range (0);
    MoogEngine engine;
    for (int i = 0; i < groups; ++i)
        use (engine.params.modRecord (i), i);
    size_t bytes = 0;
    for (auto _ : state)
    {
        juce::XmlElement root ("Moog");
        MoogPresetIO::writeParams (&root, engine);
        const auto text = XmlLecture::toText (root);
        const auto doc = XmlLecture::parse (text);
        MoogPresetIO::readParams (*doc, engine);
        bytes = text.getNumBytesAsUTF8();
        benchmark::DoNotOptimize (doc.get());
    }
    state.counters["bytes"] = (double) bytes;
}
BENCHMARK (BM_SynthLayerXml)->Arg (24)->Arg (49)->Unit (benchmark::kMicrosecond);
} // namespace
