/*
 * Turns a sampler engine into XML and back. One pair of visitor templates lists the plain settings
 * and the modulation groups, and writer and readers both pass through it, so a name or an order is
 * stated once. On loading, the bank comes before the edits, because those are applied only when
 * the parser already holds presets. A child element that is absent leaves its part of the engine
 * as it was. The older layout is read from the root element through the same helpers.
 */
#include "engines/sampler/SamplerLayerXml.h"
#include "effects/FxSlotChain.h"
#include "core/modulation/ModAmountsXml.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlAttributes.h"
#include "effects/FxChainXml.h"
#include "engines/sampler/ImportedZonesXml.h"
#include "engines/sampler/SF2BankCache.h"
#include "engines/sampler/SamplerEditsXml.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerEnvXml.h"
#include "engines/sampler/SamplerModMatrixXml.h"
#include "engines/sampler/SamplerPageRows.h"
#include "engines/sampler/SamplerVoiceFxXml.h"
#include "engines/sampler/SamplerXmlValues.h"

namespace SamplerLayerXml
{
namespace
{
using namespace SamplerXmlValues;

//==============================================================================
// Sampler settings and groups, in stored order.

template <typename Engine, typename V>
void visitSettings (Engine& s, V&& v)
{
    using R = SamplerPageRows::Row;
    const auto& env = SamplerEngine::desc;
    // The order is part of the format: readOlderLayout counts the visits and takes the first six,
    // gain to velSwitch. A new setting placed among these would push one of them out of older
    // files, so add it further down.
    visitRow (v, SamplerPageRows::desc (R::gain), s.gain);
    visitRow (v, SamplerPageRows::desc (R::output), s.outputGain);
    visitRow (v, env[SamplerEngine::pressSmooth], s.pressureSmooth);
    visitRow (v, env[SamplerEngine::pressThreshold], s.pressureThreshold);
    visitRow (v, env[SamplerEngine::pressCurve], s.pressureCurve);
    const auto& switches = SamplerEngine::switches;
    // Switches hand the visitor a bool for the absent case, made from the row's number: 0.0 gives
    // false, 1.0 gives true.
    const auto flag = [&v] (const ParamDesc& row, auto& field) { v (row.id, field, row.absentOrDefault() != 0.0); };
    flag (switches[SamplerEngine::velSwitch], s.velEnabled);
    flag (switches[SamplerEngine::layersSwitch], s.layersSimultaneous);
    visitRow (v, SamplerPageRows::desc (R::pan), s.pan);
    visitRow (v, SamplerPageRows::desc (R::glide), s.glideMs);
    flag (switches[SamplerEngine::monoSwitch], s.mono);
    flag (switches[SamplerEngine::legatoSwitch], s.legato);
    visitRow (v, SamplerPageRows::desc (R::tune), s.tuneSemis);
    visitRow (v, SamplerPageRows::desc (R::fine), s.fineCents);
}

/** The 18 groups; `always` marks the ten written even when neutral. */
template <typename Engine, typename V>
void visitGroups (Engine& s, V&& v)
{
    v ("gainMod", s.gainMod, true);
    v ("adsrAtkMod", s.adsrAtkMod, true);
    v ("adsrDecMod", s.adsrDecMod, true);
    v ("adsrSusMod", s.adsrSusMod, true);
    v ("adsrRelMod", s.adsrRelMod, true);
    v ("adsrHoldMod", s.adsrHoldMod, true);
    v ("tuneMod", s.tuneMod, true);
    v ("fineMod", s.fineMod, true);
    v ("panMod", s.panMod, true);
    v ("glideMod", s.glideMod, true);
    // The flag matters to the writer alone, which stores these groups only when they are in use;
    // the reader asks for every prefix and ignores it.
    v ("outputGainMod", s.outputGainMod, false);
    v ("pressThreshMod", s.pressThreshMod, false);
    v ("pressCurveMod", s.pressCurveMod, false);
    v ("pressSmoothMod", s.pressSmoothMod, false);
    v ("zoneVolumeMod", s.zoneVolumeMod, false);
    v ("zoneCoarseMod", s.zoneCoarseMod, false);
    v ("zoneFineMod", s.zoneFineMod, false);
    v ("zonePanMod", s.zonePanMod, false);
}

// Loads the SoundFont named by the element, with three ways to end early or fail. An empty path
// changes nothing. A path that is no regular file goes to `missingBank`, and a file that fails to
// load adds a line to `problems`; either pointer may be null, and then that report is dropped.
void readBank (const Index& a, SamplerEngine& engine, juce::String* missingBank, juce::StringArray* problems)
{
    const auto path = a.getString ("sf2");
    if (path.isEmpty())
        return;
    const int presetIndex = a.getInt ("preset", 0);
    // Keeps the path in the engine even though no bank was loaded, so that the next writeLayerXml
    // stores it again instead of losing the reference.
    const auto keepPath = [&engine, &path] {
        const juce::ScopedLock sl (engine.sampleLock);
        engine.sf2 = path;
    };
    if (! SampleFinder::isRegularFile (path))
    {
        keepPath();
        if (missingBank != nullptr)
            *missingBank = path;
        return;
    }
    juce::String error;
    if (SF2BankCache::load (engine, juce::File (path), presetIndex, error))
        return;
    keepPath();
    // The reason is put in brackets only when the loader gave one; otherwise the sentence ends
    // after "loaded".
    if (problems != nullptr)
        problems->add ("The SoundFont " + path + " could not be loaded" + (error.isNotEmpty() ? " (" + error + ")" : juce::String()));
}
} // namespace

void writeLayerXml (juce::XmlElement* layer, const SamplerEngine& engine)
{
    jassert (layer != nullptr);
    auto& s = *layer->createNewChildElement ("Sampler");
    s.setAttribute ("sf2", engine.sf2);
    setInt (s, "preset", engine.preset);
    visitSettings (engine, Writer { s });
    visitGroups (engine, [&s] (const char* prefix, const ModAmounts& m, bool always) {
        if (always)
            saveModAmounts (&s, prefix, m);
        else
            saveModAmountsIfUsed (&s, prefix, m);
    });
    // These parts become siblings of the Sampler element, not children of it, which is where
    // readLayerXml looks for them.
    SamplerEnvXml::write (*layer, engine);
    SamplerEditsXml::write (*layer, engine);
    ImportedZonesXml::write (*layer, engine);
    SamplerModMatrixXml::write (*layer, engine.modMatrix);
    FxChainXml::writeSlots (*layer->createNewChildElement ("MasterFxChain"), engine.fxChain, FxChainXml::Form::state);
    SamplerVoiceFxXml::write (*layer, engine.voiceFx);
}

void readLayerXml (const juce::XmlElement* layer, SamplerEngine& engine, juce::String* missingBank,
                   int* missingSamples, double sampleRate, int blockSize, juce::StringArray* problems,
                   SampleFinder* finder)
{
    jassert (layer != nullptr);
    // jassert does nothing in a release build, so this test is what stops a null layer there.
    if (layer == nullptr)
        return;
    // Declared at function scope because `finder` keeps only a raw pointer to it: the edits and
    // the imported zones below share this one finder until the function returns.
    std::unique_ptr<SampleFinder> own;
    if (finder == nullptr)
        finder = (own = std::make_unique<SampleFinder>()).get();
    // Every bake and publication of the load happens once, when it is complete.
    const SamplerEngine::PublishBatch batch (engine);

    if (const auto* c = XmlLecture::firstChild (*layer, "Sampler"))
    {
        const Index a (*c);
        visitSettings (engine, Reader { a });
        visitGroups (engine, [&a] (const char* prefix, ModAmounts& m, bool) { loadModAmounts (a, prefix, m); });
        readBank (a, engine, missingBank, problems);
    }
    if (const auto* c = XmlLecture::firstChild (*layer, "SamplerEnv"))
        SamplerEnvXml::read (*c, engine);
    // Must follow readBank, which fills the presets tested here. With the bank missing and no
    // presets in the parser, the stored edits are skipped.
    if (const auto* c = XmlLecture::firstChild (*layer, "SamplerEdits"); c != nullptr && ! engine.parser.presets.empty())
        SamplerEditsXml::apply (*c, engine, problems, finder);
    if (const auto* c = XmlLecture::firstChild (*layer, "ImportedZones"))
        ImportedZonesXml::read (*c, engine, missingSamples, *finder, problems);
    if (const auto* c = XmlLecture::firstChild (*layer, "ModMatrix"))
        SamplerModMatrixXml::read (*c, engine.modMatrix);
    // A rate of zero or less falls back to 44100, so the slots are never given an unusable one;
    // 48000 passes through unchanged.
    if (const auto* c = XmlLecture::firstChild (*layer, "MasterFxChain"))
        FxChainXml::readSlots (*c, engine.fxChain, sampleRate > 0.0 ? sampleRate : 44100.0, blockSize, problems);
    if (const auto* c = XmlLecture::firstChild (*layer, "SamplerVoiceFx"))
        SamplerVoiceFxXml::read (*c, engine.voiceFx);
}

// Reads the layout that keeps the sampler's elements directly under the root. Unlike readLayerXml
// it leaves the modulation groups alone and has no out-parameter for a missing bank.
void readOlderLayout (const juce::XmlElement& root, SamplerEngine& engine, int* missingSamples, double sampleRate,
                      int blockSize, juce::StringArray* problems, SampleFinder* finder)
{
    std::unique_ptr<SampleFinder> own;
    if (finder == nullptr)
        finder = (own = std::make_unique<SampleFinder>()).get();

    if (const auto* c = XmlLecture::firstChild (root, "ModMatrix"))
        SamplerModMatrixXml::read (*c, engine.modMatrix);
    if (const auto* c = XmlLecture::firstChild (root, "SamplerEnv"))
        SamplerEnvXml::read (*c, engine);
    if (const auto* c = XmlLecture::firstChild (root, "Sampler"))
    {
        // The single-sampler era stored the first six settings only; the others keep their values.
        constexpr int olderSettings = 6;
        const Index a (*c);
        // Counts visits, not attributes found: gain arrives with k = 0 and velSwitch with k = 5,
        // both read, while layersSwitch arrives with k = 6 and is passed over. An absent attribute
        // still uses up its place.
        int k = 0;
        visitSettings (engine, [&a, &k] (const char* name, auto& field, auto absent) {
            if (k++ < olderSettings)
                Reader { a } (name, field, absent);
        });
        readBank (a, engine, nullptr, problems);
    }
    if (const auto* c = XmlLecture::firstChild (root, "SamplerEdits"); c != nullptr && ! engine.parser.presets.empty())
        SamplerEditsXml::apply (*c, engine, problems, finder);
    if (const auto* c = XmlLecture::firstChild (root, "ImportedZones"))
        ImportedZonesXml::read (*c, engine, missingSamples, *finder, problems);
    if (const auto* c = XmlLecture::firstChild (root, "MasterFxChain"))
    {
        // The sibling walk also returns text nodes, such as stray characters between the slots,
        // and these must not be taken for a slot.
        for (const auto* slot = c->getFirstChildElement(); slot != nullptr; slot = slot->getNextElement())
            if (! slot->isTextElement())
                FxChainXml::readOlderSlot (*slot, engine.fxChain, problems);
        // Done once after the last slot, since readOlderSlot is given neither sample rate nor
        // block size.
        engine.fxChain.reloadConvIRs (sampleRate > 0.0 ? sampleRate : 44100.0, blockSize);
    }
    if (const auto* c = XmlLecture::firstChild (root, "SamplerVoiceFx"))
        SamplerVoiceFxXml::read (*c, engine.voiceFx);
}
} // namespace SamplerLayerXml
