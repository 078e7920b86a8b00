/*
 * Turns the processor's state into one XML tree and back again. Writing appends each block to a
 * new root in a set sequence, then copies of the carried elements. Applying first clears the
 * missing-file records and the report and starts the sampler layers over, then hands the same root
 * to each block reader in turn. Several readers share the `problems` list, which joins the report
 * only at the end. The carried elements collected by an apply are what the next write appends, so
 * both directions depend on the list of known tags.
 */
#include "instrument/document/StateDocument.h"
#include "instrument/PluginProcessor.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/fm/FmEngine.h"
#include "engines/synth/MoogEngine.h"
#include "core/xml/XmlLecture.h"
#include "engines/synth/MoogPresetIO.h"
#include "instrument/document/ChainsXml.h"
#include "instrument/document/EngineBlocksXml.h"
#include "instrument/document/GlobalBlocksXml.h"
#include "instrument/document/LayersXml.h"
#include "instrument/document/MixerXml.h"
#include "instrument/document/StagedDocument.h"
#include "effects/FxPrebuilt.h"

namespace
{
/** Every root child this version reads (the older forms included), and `Macros`, which the
    editor's save path adds and reads itself. Any other child is carried. */
bool isKnownBlock (const juce::String& tag)
{
    // A block that is written but not listed here would be doubled: apply would carry a copy of
    // it, and the next write would emit both the fresh block and that copy. A new block therefore
    // needs its tag added here.
    static const char* const known[] = {
        "MoogLayers", "Moog", "Physique", "PhysiqueEPiano", "PhysiqueSax", "PhysiquePiano", "PhysiqueFlute",
        "PhysiqueBrass", "PhysiqueGuitar", "PhysiqueCouches", "DNA", "FM", "Mixer", "Layers", "Routing",
        "GlobalMasterFxChain", "SynthMasterFxChains", "SynthMasterFxChain", "Microtonal", "GlobalPerf", "Modulation",
        "Arp", "Macros808", "Macros",
        // the older single-sampler layout
        "ModMatrix", "SamplerEnv", "Sampler", "SamplerEdits", "ImportedZones", "MasterFxChain", "SamplerVoiceFx"
    };
    for (const auto* k : known)
        if (tag.equalsIgnoreCase (k))
            return true;
    return false;
}

void writeSynthLayers (juce::XmlElement& root, const OndavellProcessor& p)
{
    auto& layers = *root.createNewChildElement ("MoogLayers");
    for (int i = 0; i < 4; ++i)
    {
        auto* moog = layers.createNewChildElement ("Moog");
        // The reader places each element by this index, not by its position.
        moog->setAttribute ("i", i);
        MoogPresetIO::writeParams (moog, p.synthLayers[(size_t) i]);
        moog->setAttribute ("engineName", p.engineName[(size_t) i]);
    }
}

/** Steps 4 and 5: every synth layer silenced and unnamed, then each child of `MoogLayers` with an
    `i` in 0..3 (any tag) read into its layer, or the older root `Moog` into layer 0. */
void readSynthLayers (const juce::XmlElement& root, OndavellProcessor& p, juce::StringArray& problems)
{
    // All four layers are cleared first, so a layer the document leaves out does not keep the
    // engine name of the previous sound.
    for (size_t i = 0; i < 4; ++i)
    {
        p.synthLayers[i].demanderSilence();
        p.engineName[i].clear();
    }
    const auto readInto = [&] (const juce::XmlElement& e, size_t i) {
        MoogPresetIO::readParams (e, p.synthLayers[i], &problems);
        p.engineName[i] = e.getStringAttribute ("engineName");
    };
    // The presence of `MoogLayers` decides, not its content: when it is there but empty, a root
    // `Moog` is still ignored.
    if (const auto* layers = XmlLecture::firstChild (root, "MoogLayers"))
        XmlLecture::forEachIndexedChild (*layers, 4, [&] (const juce::XmlElement& c, int i) { readInto (c, (size_t) i); });
    else if (const auto* older = XmlLecture::firstChild (root, "Moog"))
        readInto (*older, 0);
}

// Turns off three switches for each of the four layers and five single ones, 17 in all. Apply
// calls it before the FM, DNA and mixer blocks are read, so no solo from the previous sound is
// still on at that point.
void soloSwitchesOff (OndavellProcessor& p)
{
    for (size_t i = 0; i < 4; ++i)
    {
        p.layerSolo[i] = false;
        p.moogSolo[i] = false;
        p.physSolo[i] = false;
    }
    p.dnaSolo = false;
    p.samplerPartSolo = false;
    p.synthPartSolo = false;
    p.physPartSolo = false;
    p.fmPartSolo = false;
}

void writeFm (juce::XmlElement& root, const OndavellProcessor& p)
{
    auto& e = *root.createNewChildElement ("FM");
    p.fmEngine.ecrireTout (e);
    e.setAttribute ("preset", p.fmEngine.nomPreset);
}

void readFm (const juce::XmlElement& root, OndavellProcessor& p)
{
    // A document without `FM` resets the engine instead of leaving the previous sound's settings
    // in it. When the element lacks `preset`, the name becomes empty.
    if (const auto* e = XmlLecture::firstChild (root, "FM"))
    {
        p.fmEngine.lireTout (*e);
        p.fmEngine.nomPreset = e->getStringAttribute ("preset");
    }
    else
        p.fmEngine.remettreAZero();
}

} // namespace

std::unique_ptr<juce::XmlElement> StateDocument::write (const juce::String& name) const
{
    const OndavellProcessor& p = processor;
    auto root = std::make_unique<juce::XmlElement> ("OndavellPreset");
    root->setAttribute ("name", name);
    root->setAttribute ("version", 1);
    writeSynthLayers (*root, p);
    EngineBlocksXml::writePhysicalEngines (*root, p);
    EngineBlocksXml::writePhysicalLayers (*root, p);
    EngineBlocksXml::writeDna (*root, p);
    writeFm (*root, p);
    MixerXml::write (*root, p);
    LayersXml::write (*root, p);
    GlobalBlocksXml::writeRouting (*root, p);
    ChainsXml::writeMaster (*root, p);
    ChainsXml::writeSynth (*root, p);
    GlobalBlocksXml::writeMicrotonal (*root, p);
    GlobalBlocksXml::writeGlobalPerf (*root, p);
    GlobalBlocksXml::writeModulation (*root, p);
    EngineBlocksXml::writeArp (*root, p);
    GlobalBlocksXml::writeMacros808 (*root, p);
    // The root takes ownership of a child added to it, so each carried element is deep-copied.
    // `carriedElements` keeps its own, and writing can be repeated with the same result.
    for (const auto* carried : carriedElements)
        root->addChildElement (new juce::XmlElement (*carried));
    return root;
}

void StateDocument::apply (const juce::XmlElement& root, const StagedDocument* staged)
{
    OndavellProcessor& p = processor;
    // Leaving here comes before anything is cleared: with a foreign root the processor, the report
    // and the carried elements all stay as they were.
    if (! root.getTagName().equalsIgnoreCase ("OndavellPreset"))
        return;

    // These records are read again by `reportMissing` at the end; without the reset, a layer could
    // report files that only an earlier document lacked.
    for (size_t i = 0; i < 4; ++i)
    {
        layerMissingSf2[i].clear();
        layerMissingSamples[i] = 0;
    }
    loadReport.clear();
    juce::StringArray problems;
    // The chains below take the effect objects built ahead instead of building them now.
    const FxPrebuilt::Use prebuilt (staged != nullptr ? staged->effects() : nullptr);

    for (auto& layer : p.samplerLayers)
        layer.createNewPreset ({});
    readSynthLayers (root, p, problems);
    // The result of reading the engines is an input of the layers' reading, so these two calls
    // cannot change places.
    const int shown = EngineBlocksXml::readPhysicalEngines (root, p, problems, staged);
    EngineBlocksXml::readPhysicalLayers (root, p, shown);
    soloSwitchesOff (p);
    readFm (root, p);
    EngineBlocksXml::readDna (root, p);
    MixerXml::read (root, p);
    LayersXml::read (root, p, problems);
    ChainsXml::readMaster (root, p, problems);
    GlobalBlocksXml::readRouting (root, p);
    ChainsXml::readSynth (root, p, problems);
    GlobalBlocksXml::readMicrotonal (root, p, problems);
    GlobalBlocksXml::readGlobalPerf (root, p);
    GlobalBlocksXml::readModulation (root, p);
    EngineBlocksXml::readArp (root, p);
    GlobalBlocksXml::readMacros808 (root, p);

    // Children of a newer version are kept as read and written back; a document without them
    // drops the copies of an earlier one.
    carriedElements.clear();
    // The elements belong to the caller's tree, so they are copied. For a root holding `Mixer`,
    // `Foo` and `Arp`, only `Foo` is kept, and the next write puts it after `Macros808`.
    for (const auto* c = root.getFirstChildElement(); c != nullptr; c = c->getNextElement())
        if (! c->isTextElement() && ! isKnownBlock (c->getTagName()))
            carriedElements.add (new juce::XmlElement (*c));

    // Has to follow the sampler layers' reading, which fills the records it turns into text. Its
    // lines come ahead of those gathered in `problems`.
    reportMissing();
    loadReport.addArray (problems);
    // Raised once for each document applied, after all blocks and the report are in place.
    ++p.stateChangeCounter;
}

void StateDocument::reportMissing()
{
    for (size_t i = 0; i < 4; ++i)
    {
        const auto layer = "Sampler layer " + juce::String ((int) i + 1) + ": ";
        if (layerMissingSf2[i].isNotEmpty())
            loadReport.add (layer + "the SoundFont " + layerMissingSf2[i] + " was not found");
        // A layer can get both lines, one for its bank and one for its samples. With `i` at 1 and
        // three files missing the text is "Sampler layer 2: 3 sample files were not found"; with
        // one missing it ends in "1 sample file was not found".
        if (layerMissingSamples[i] > 0)
            loadReport.add (layer + juce::String (layerMissingSamples[i]) + " sample file"
                            + (layerMissingSamples[i] == 1 ? " was" : "s were") + " not found");
    }
}
