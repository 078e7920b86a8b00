/*
 * Saves and restores the changes made to a layer's bank zones and to the loops of its samples.
 * Writing records the preset's zone count, then the zones that LayerZoneHome assigns to the edits,
 * then the loops. Applying compares that count with the loaded preset to choose between rebuilding
 * the zone list, editing zones in place and leaving them alone. The bank and preset must already
 * be loaded, because rebuilt zones start from the preset's own. Both directions share the
 * attribute names, so a name changed on one side must change on the other.
 */
#include "engines/sampler/SamplerEditsXml.h"
#include "engines/sampler/LayerZoneHome.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerXmlValues.h"
#include <algorithm>
#include <set>

namespace SamplerEditsXml
{
namespace
{
using namespace SamplerXmlValues;
using LayerZoneHome::fileBacked;
using LayerZoneHome::validSample;
using SamplerLayerXml::SampleFinder;

/** The attributes a `SamplerEdits` zone element may change; the two flags reset when absent. */
void applyZoneAttributes (const Index& a, SF2Zone& z)
{
    // The zone's present value is the fallback, so an attribute left out keeps what the bank or
    // the layer already had.
    z.keyLo = a.getInt ("keyLo", z.keyLo);
    z.keyHi = a.getInt ("keyHi", z.keyHi);
    z.velLo = a.getInt ("velLo", z.velLo);
    z.velHi = a.getInt ("velHi", z.velHi);
    z.atten = a.getFiniteFloat ("atten", z.atten);
    z.rootKey = a.getInt ("root", z.rootKey);
    z.releaseMode = a.getFlag ("releaseMode", false);
    z.fixedPitch = a.getFlag ("fixedPitch", false);
    z.pan = a.getFiniteFloat ("pan", z.pan);
    z.coarse = std::clamp (a.getInt ("coarse", z.coarse), -SF2Zone::mostCoarse, SF2Zone::mostCoarse);
    z.fine = std::clamp (a.getInt ("fine", z.fine), -SF2Zone::mostFine, SF2Zone::mostFine);
    z.sampleMode = a.getInt ("sampleMode", z.sampleMode);
}

void replaceFromElement (const Index& a, int sampleIndex, SamplerEngine& engine, SampleFinder& finder)
{
    // Without a stored file, or when the finder cannot locate it, the sample keeps its current
    // audio.
    if (const auto* stored = a.find ("file"))
        if (const auto found = finder.locateStored (*stored); found != juce::File())
            engine.replaceSample (sampleIndex, found);
}

void applyLoop (const Index& a, SamplerEngine& engine)
{
    const int si = a.getInt ("si", -1);
    engine.setLoopEdit (si, a.getInt ("start", 0), a.getInt ("end", 0), a.getInt ("xfade", 64), a.getFlag ("on", false));
    engine.setLoopXfadeCurve (si, a.getInt ("curve", 0));
    // Elements with neither attribute leave the played range untouched; if just one is present,
    // the other counts as 0.
    if (a.has ("smpStart") || a.has ("smpEnd"))
        engine.setSampleRange (si, a.getInt ("smpStart", 0), a.getInt ("smpEnd", 0));
}
} // namespace

void write (juce::XmlElement& layer, const SamplerEngine& engine)
{
    auto& e = *layer.createNewChildElement ("SamplerEdits");
    ChildList children;
    // Left out when no valid preset is selected, which makes apply edit zones by their "i".
    if (engine.preset >= 0 && (size_t) engine.preset < engine.parser.presets.size())
        setInt (e, "presetZones", (int) engine.parser.presets[(size_t) engine.preset].zones.size());
    for (size_t i = 0; i < engine.layerZones.size(); ++i)
    {
        const auto& z = engine.layerZones[i];
        if (LayerZoneHome::of (engine, z) != LayerZoneHome::Home::edits)
            continue;
        // Hundreds of these: the writer finds each name without the framework's string pool.
        XmlLecture::AttributeWriter c (children.add ("Zone"));
        // Zones with another home are skipped, so places can have gaps and each element must carry
        // its own.
        c.set ("i", (int) i);
        c.set ("pz", z.presetZone);
        c.set ("si", z.sampleIndex);
        if (validSample (engine, z))
            if (const auto& s = engine.layerSamples[(size_t) z.sampleIndex]; s.replaced && fileBacked (s))
                c.set ("file", s.file);
        c.set ("keyLo", z.keyLo);
        c.set ("keyHi", z.keyHi);
        c.set ("velLo", z.velLo);
        c.set ("velHi", z.velHi);
        c.setFloat ("atten", z.atten);
        c.set ("root", z.rootKey);
        c.set ("releaseMode", z.releaseMode ? 1 : 0);
        c.set ("fixedPitch", z.fixedPitch ? 1 : 0);
        c.setFloat ("pan", z.pan);
        c.set ("coarse", z.coarse);
        c.set ("fine", z.fine);
        c.set ("sampleMode", z.sampleMode);
    }
    for (size_t p = 0; p < engine.layerSamples.size(); ++p)
    {
        const auto& s = engine.layerSamples[p];
        // Loops are addressed by sample index on reading, so an entry whose index differs from its
        // place is not written. A replaced sample is included although it has a file.
        if (s.index != (int) p || (fileBacked (s) && ! s.replaced))
            continue;
        XmlLecture::AttributeWriter c (children.add ("Loop"));
        c.set ("si", s.index);
        c.set ("start", s.loopStart);
        c.set ("end", s.loopEnd);
        c.set ("xfade", s.xfadeLen);
        c.set ("curve", s.xfadeCurve);
        c.set ("on", s.hasLoop ? 1 : 0);
        c.set ("smpStart", s.smpStart);
        c.set ("smpEnd", s.smpEnd);
    }
    children.moveInFront (e);
}

void apply (const juce::XmlElement& edits, SamplerEngine& engine, juce::StringArray* problems,
                           SampleFinder* finder)
{
    // Owns the finder made when the caller passes none; it must live through both passes below.
    std::unique_ptr<SampleFinder> own;
    if (finder == nullptr)
        finder = (own = std::make_unique<SampleFinder>()).get();
    // Stays open until the function returns, so the changes below end in one publication.
    const SamplerEngine::PublishBatch batch (engine);
    const Index top (edits);
    const int p = engine.preset;
    const bool presetValid = p >= 0 && (size_t) p < engine.parser.presets.size();
    const auto* presetZones = presetValid ? &engine.parser.presets[(size_t) p].zones : nullptr;
    // If 40 was saved, a preset of 40 zones is rebuilt and one of 42 counts as changed, as does
    // having no valid preset. Without a saved count, zones are edited in place.
    const bool counted = top.has ("presetZones");
    const bool rebuild = counted && presetZones != nullptr && top.getInt ("presetZones", -1) == (int) presetZones->size();
    // Zones saved against another version of the preset would land on the wrong zones by
    // index: the bank's own zones play, and only loops and ranges (by sample) are applied.
    const bool bankChanged = counted && ! rebuild;
    if (bankChanged && problems != nullptr)
        problems->add ("The SoundFont " + engine.sf2 + " changed since the layer was saved: its zone edits were not applied");

    if (rebuild)
    {
        std::vector<SF2Zone> list;
        std::set<int> replaced;
        for (const auto* c = edits.getFirstChildElement(); c != nullptr; c = c->getNextElement())
        {
            if (! c->getTagName().equalsIgnoreCase ("Zone"))
                continue;
            const Index a (*c);
            const int pz = a.getInt ("pz", -1);
            SF2Zone z;
            // Starting from the preset's zone supplies every field the element does not store. A
            // zone with no place in the preset starts from the defaults and takes only its sample
            // from "si".
            if (pz >= 0 && (size_t) pz < presetZones->size())
            {
                z = (*presetZones)[(size_t) pz];
                z.presetZone = pz;
            }
            else
                z.sampleIndex = a.getInt ("si", -1);
            // Several zones can share a sample and each repeats its file; only the first element
            // for a sample loads it, the rest find the index already in the set.
            if (replaced.insert (z.sampleIndex).second)
                replaceFromElement (a, z.sampleIndex, engine, *finder);
            applyZoneAttributes (a, z);
            list.push_back (std::move (z));
        }
        // Swaps in the whole list, so a bank zone deleted before saving, having no element, stays
        // deleted.
        engine.restoreZoneSnapshot (list);
    }

    // Loops come after the zones because replacing a sample also replaces its loop and range. A
    // saved loop applied earlier would be overwritten.
    for (const auto* c = edits.getFirstChildElement(); c != nullptr; c = c->getNextElement())
    {
        const Index a (*c);
        if (c->getTagName().equalsIgnoreCase ("Zone"))
        {
            if (rebuild || bankChanged || ! a.has ("i"))
                continue;
            const int i = a.getInt ("i", -1);
            if (i < 0 || (size_t) i >= engine.layerZones.size())
                continue;
            replaceFromElement (a, engine.layerZones[(size_t) i].sampleIndex, engine, *finder);
            // A copy is edited and handed back, so the layer's list itself changes only in
            // updateZone, under the sample lock.
            auto z = engine.layerZones[(size_t) i];
            applyZoneAttributes (a, z);
            engine.updateZone (i, z);
        }
        else if (c->getTagName().equalsIgnoreCase ("Loop"))
            applyLoop (a, engine);
    }
}
} // namespace SamplerEditsXml
