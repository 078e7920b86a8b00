// The smooth preset switch under load: a preset of four sampler layers on the General MIDI bank
// FluidR3_GM.sf2 (presets 0, 24, 48, 73) applied through applyStateXmlSmooth, bank file read
// included, while a thread renders at real-time pace. Counters: the silent gap (ms), one loadSF2 of
// the same bank in the same run (ms), their ratio, the blocks that missed their deadline, and the
// time the switch's apply took while the output was silent (apply_ms).
//   /0: switched from empty layers; /1: from four layers of the same bank on other presets (1, 25,
//   49, 74), loaded before the timing: the old preset's size must not lengthen the gap (its
//   samples and bank are freed on a worker after the fade-in); /2: as /0 with effect chains in the
//   new preset (each sampler layer a Cloud Seed and a reverb, the master chain a Cloud Seed and a
//   beat-slot reverb), whose objects are built before the fade.
#include "tools/render/PacedRoad.h"
#include "effects/FxSlotChain.h"
#include "engines/sampler/SamplerEngine.h"
#include "BenchWait.h"
#include "instrument/DriverSide.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "instrument/document/DocumentSide.h"
#include "instrument/operations/SmoothSwitch.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>
#include <benchmark/benchmark.h>
#include <optional>
#include "effects/FxSlotParams.h"

namespace
{
const juce::File gmBank ("/usr/share/sounds/sf2/FluidR3_GM.sf2");
constexpr double rate = 48000.0;
constexpr int block = 512;
constexpr double roadSeconds = 60.0;   // ended early: the run stops once the switch is heard
constexpr int waitMs = 60000;
constexpr auto pumping = testsupport::WhileWaiting::runMessages;   // the switch ends on the message thread

/** A prepared processor whose sampler layers are empty and whose other parts are off. */
OwnedProcessor emptySamplerProcessor()
{
    OwnedProcessor owned;
    const MixerValues mixer (*owned);
    const SoundEngines engines (*owned);
    for (size_t i = 0; i < 4; ++i)
    {
        mixer.moogActive[i] = false;
        engines.samplerLayers[i].createNewPreset ({});
    }
    auto& p = audioProcessor (*owned);
    p.setRateAndBufferSizeDetails (rate, block);
    p.prepareToPlay (rate, block);
    return owned;
}

void setSlot (FxSlotChain& chain, int index, FxSlotType type)
{
    chain.slots[(size_t) index].type = (int) type;
    chain.slots[(size_t) index].enabled = true;
    chain.slots[(size_t) index].mix = 0.3f;
}

/** The document of four sampler layers on the bank's presets `presets`, with effect chains when
    `withChains`. */
std::unique_ptr<juce::XmlElement> fourLayerDocument (const int (&presets)[4] = { 0, 24, 48, 73 }, bool withChains = false)
{
    const auto p = emptySamplerProcessor();
    const SoundEngines engines (*p);
    for (size_t i = 0; i < 4; ++i)
    {
        juce::String error;
        if (! engines.samplerLayers[i].loadSF2 (gmBank, error))
            return {};
        engines.samplerLayers[i].selectPreset (presets[i]);
        if (withChains)
        {
            setSlot (engines.samplerLayers[i].fxChain, 0, FxSlotType::CloudSeed);
            setSlot (engines.samplerLayers[i].fxChain, 1, FxSlotType::Reverb);
        }
    }
    if (withChains)
    {
        setSlot (engines.masterFxChain, 0, FxSlotType::CloudSeed);
        setSlot (engines.masterFxChain, 1, FxSlotType::SlotsReverb);
    }
    return DocumentSide (*p).createStateXml ("Four layers");
}

/** Loads the old preset of the /1 case into `p`, outside the timing. */
void loadOldPreset (OndavellProcessor& p, const juce::XmlElement& old)
{
    DocumentSide (p).applyStateXml (old);
}

double loadSF2Ms()
{
    SamplerEngine layer;
    juce::String error;
    const double start = juce::Time::getMillisecondCounterHiRes();
    layer.loadSF2 (gmBank, error);
    return juce::Time::getMillisecondCounterHiRes() - start;
}

} // namespace

static void BM_PresetSwitch (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI init;
    if (! gmBank.existsAsFile())
    {
        state.SkipWithError ("FluidR3_GM.sf2 is missing (Debian package fluid-soundfont-gm)");
        return;
    }
    const auto document = fourLayerDocument ({ 0, 24, 48, 73 }, state.range (0) == 2);
    if (document == nullptr)
    {
        state.SkipWithError ("FluidR3_GM.sf2 could not be loaded");
        return;
    }
    const bool oldPreset = state.range (0) == 1;
    const auto old = oldPreset ? fourLayerDocument ({ 1, 25, 49, 74 }) : nullptr;
    double gapTotal = 0.0, loadTotal = 0.0, applyTotal = 0.0;
    int late = 0;
    std::optional<OwnedProcessor> p;
    std::unique_ptr<PacedRoad> road;
    for (auto _ : state)
    {
        state.PauseTiming();
        road.reset();
        p = emptySamplerProcessor();   // every switch reads the bank again
        if (old != nullptr)
            loadOldPreset (**p, *old);
        loadTotal += loadSF2Ms();
        // The road is long enough for a switch on a busy machine; it is stopped once the switch is heard.
        road = std::make_unique<PacedRoad> (**p, rate, block, (juce::int64) (roadSeconds * rate));
        if (! benchwait::waitFor (state, "the paced road's first 8 blocks", [&] { return road->blocksDone() >= 8; }, waitMs, pumping))
            break;
        state.ResumeTiming();

        bool done = false;
        const int from = road->blocksDone();
        DocumentSide (**p).applyStateXmlSmooth (*document, [&] { done = true; });
        const bool heard = benchwait::waitFor (state, "the switched preset's first sounding block",
                                               [&] { return (done && road->rampUpBlock (from) >= 0) || road->finished(); }, waitMs, pumping);
        if (heard && road->rampUpBlock (from) < 0)
            state.SkipWithError ("the paced road ended before the switched preset sounded");
        if (! heard || road->rampUpBlock (from) < 0)
            break;

        state.PauseTiming();
        const int stopAt = road->blocksDone() + 4;
        if (! benchwait::waitFor (state, "4 blocks after the switch", [&] { return road->blocksDone() >= stopAt || road->finished(); }, waitMs, pumping))
            break;
        road->stop();
        gapTotal += road->gapMs (from);
        applyTotal += DriverSide (**p).smoothSwitch->lastApplyMs();
        late += road->lateBlocks();
        state.ResumeTiming();
    }
    road.reset();
    p.reset();
    const double n = (double) state.iterations();
    state.counters["gap_ms"] = gapTotal / n;
    state.counters["loadSF2_ms"] = loadTotal / n;
    state.counters["gap_per_loadSF2"] = loadTotal > 0.0 ? gapTotal / loadTotal : 0.0;
    state.counters["late_blocks"] = late;
    state.counters["apply_ms"] = applyTotal / n;
}
BENCHMARK (BM_PresetSwitch)->Arg (0)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond)->Iterations (3);
