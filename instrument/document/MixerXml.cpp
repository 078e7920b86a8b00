/*
 * Writes and reads the `Mixer` element through a MixerValues view of the processor. The visitors
 * fix names and order once: write hands them a Writer and a saving lambda, read a Reader and a
 * loading one. Reading first clears the level trim and its label, then overlays what the element
 * holds, and last lets the older unsuffixed names replace values of layer pair 0. The trim's label
 * goes through DocumentSide instead of the view.
 */
#include "instrument/document/MixerXml.h"
#include "core/modulation/ModAmountsXml.h"
#include "instrument/document/DocumentSide.h"
#include "instrument/document/MixerFields.h"
#include "instrument/MixerValues.h"
#include <algorithm>
#include <cmath>

namespace MixerXml
{
namespace
{
using XmlLecture::Index;

/** The suffix of physical layer k: none for the first, then "2", "3", "4". */
juce::String physSuffix (size_t k) { return k == 0 ? juce::String() : juce::String ((int) k + 1); }

/** The four records of layer pair i, in stored order, with their prefixes. */
template <typename V>
void visitLayerGroups (const MixerValues& p, size_t i, V&& v)
{
    // Counted from 0, so the third pair gives `layerPanMod2`. physSuffix counts from 1, where "2"
    // means the second layer: the same digit names different positions in the two schemes.
    const juce::String n ((int) i);
    v ("layerVolumeMod" + n, p.layerVolumeMod[i]);
    v ("layerPanMod" + n, p.layerPanMod[i]);
    v ("moogVolumeMod" + n, p.moogVolumeMod[i]);
    v ("moogPanMod" + n, p.moogPanMod[i]);
}

// A const MixerValues still gives access to records that can be changed, which lets the loading
// lambda use this visitor too.
template <typename V>
void visitMasterGroups (const MixerValues& p, V&& v)
{
    v ("masterVolumeMod", p.masterVolumeMod);
    v ("masterPanMod", p.masterPanMod);
    v ("groupAVolumeMod", p.groupAVolumeMod);
    v ("groupBVolumeMod", p.groupBVolumeMod);
}

/** The half-pair fields of layer i: the strip of both halves, then the zone of both. */
template <typename V>
void visitPair (const MixerValues& p, size_t i, V&& v)
{
    // For i = 2 the order is `layerVolume2` to `layerName2`, `moogVolume2` to `moogName2`, then
    // `layerKeyLo2` to `layerVelHi2` and the same for moog. It shapes the written text only, as
    // reading looks attributes up by name.
    const juce::String n ((int) i);
    MixerFields::visitHalf (p, false, "layer", n, 0, MixerFields::firstZoneField, v);
    MixerFields::visitHalf (p, true, "moog", n, 0, MixerFields::firstZoneField, v);
    MixerFields::visitHalf (p, false, "layer", n, MixerFields::firstZoneField, MixerFields::numFields, v);
    MixerFields::visitHalf (p, true, "moog", n, MixerFields::firstZoneField, MixerFields::numFields, v);
}
} // namespace

void write (juce::XmlElement& root, const OndavellProcessor& processor)
{
    // The views are built from a processor they could write to; writing the block only reads.
    auto& writable = const_cast<OndavellProcessor&> (processor);
    const MixerValues p (writable);
    XmlLecture::AttributeWriter e (*root.createNewChildElement ("Mixer"));
    const auto group = [&e] (const juce::String& prefix, const ModAmounts& m) { saveModAmountsIfUsed (e, prefix, m); };

    for (size_t i = 0; i < 4; ++i)
        visitPair (p, i, MixerFields::Writer { e, i });

    e.setFloat ("masterVolume", p.masterVolume.load());
    e.setFloat ("niveauDb", p.niveauDb.load());
    // An empty label is left out; read clears the label before it looks for one.
    if (const auto label = DocumentSide (writable).getLevelFor(); label.isNotEmpty())
        e.set ("niveauPour", label);
    e.setFloat ("masterPan", p.masterPan.load());
    e.set ("masterMuted", p.masterMuted.load() ? 1 : 0);
    e.setFloat ("groupAVolume", p.groupAVolume.load());
    e.setFloat ("groupBVolume", p.groupBVolume.load());

    for (size_t k = 0; k < 4; ++k)
    {
        // The first layer writes `physVolume`, the second `physVolume2`.
        const auto s = physSuffix (k);
        e.setFloat ("physVolume" + s, p.physVolume[k].load());
        e.setFloat ("physPan" + s, p.physPan[k].load());
        group ("physVolumeMod" + s, p.physVolumeMod[k]);
        group ("physPanMod" + s, p.physPanMod[k]);
    }

    e.setFloat ("dnaVolume", p.dnaVolume.load());
    e.setFloat ("dnaPan", p.dnaPan.load());
    group ("dnaVolumeMod", p.dnaVolumeMod);
    group ("dnaPanMod", p.dnaPanMod);

    for (size_t i = 0; i < 4; ++i)
        visitLayerGroups (p, i, group);
    visitMasterGroups (p, group);
}

void read (const juce::XmlElement& root, OndavellProcessor& processor)
{
    const MixerValues p (processor);
    const DocumentSide document (processor);
    const auto* element = XmlLecture::firstChild (root, "Mixer");

    // The DNA strip and the trim do not survive a document without a mixer.
    p.niveauDb = 0.0f;
    document.setLevelFor ({});
    if (element == nullptr)
    {
        // Besides the trim and its label, only the DNA strip is reset here; every other mixer
        // value keeps what it had.
        p.dnaVolume = 1.0f;
        p.dnaPan = 0.0f;
        p.dnaVolumeMod.reset();
        p.dnaPanMod.reset();
        return;
    }

    const Index e (*element);
    const auto group = [&e] (const juce::String& prefix, ModAmounts& m) { loadModAmounts (e, prefix, m); };
    p.dnaVolume = e.getFiniteFloat ("dnaVolume", 1.0f);
    p.dnaPan = e.getFiniteFloat ("dnaPan", 0.0f);
    group ("dnaVolumeMod", p.dnaVolumeMod);
    group ("dnaPanMod", p.dnaPanMod);

    // An absent attribute stores its default, so after this loop pair 0 is filled in even for a
    // document that only has the older names.
    for (size_t i = 0; i < 4; ++i)
        visitPair (p, i, MixerFields::Reader { e, i });

    // Documents of the single-sampler era name layer pair 0 without the suffix.
    if (! e.has ("layerVolume0"))
    {
        // Has to follow the loop, which would put the defaults back. With `samplerVolume` 0.6 and
        // no `layerVolume0`, the volume is first 1.0, then 0.6. The one attribute decides for the
        // whole half, and only volume and mute are replaced.
        p.layerVolume[0] = e.getFiniteFloat ("samplerVolume", 1.0f);
        p.layerMuted[0] = e.getFlag ("samplerMuted", false);
    }
    if (! e.has ("moogVolume0"))
    {
        // Tested apart from the sampler half, so each half can come from either naming. Here pan
        // and group have older names as well, and the layer is switched on whatever the loop read.
        p.moogVolume[0] = e.getFiniteFloat ("synthVolume", 1.0f);
        p.moogPan[0] = e.getFiniteFloat ("synthPan", 0.0f);
        p.moogMuted[0] = e.getFlag ("synthMuted", false);
        p.moogGroup[0] = e.getInt ("synthGroup", 0);
        p.moogActive[0] = true;
    }

    p.masterVolume = e.getFiniteFloat ("masterVolume", 1.0f);
    // The only mixer real held in a range here; one that is not finite becomes 0 before the clamp.
    p.niveauDb = std::clamp (e.getFiniteFloat ("niveauDb", 0.0f), minLevelDb, maxLevelDb);
    document.setLevelFor (e.getString ("niveauPour"));
    p.masterPan = e.getFiniteFloat ("masterPan", 0.0f);
    p.masterMuted = e.getFlag ("masterMuted", false);
    p.groupAVolume = e.getFiniteFloat ("groupAVolume", 1.0f);
    p.groupBVolume = e.getFiniteFloat ("groupBVolume", 1.0f);

    for (size_t k = 0; k < 4; ++k)
    {
        const auto s = physSuffix (k);
        p.physVolume[k] = e.getFiniteFloat ("physVolume" + s, 1.0f);
        p.physPan[k] = e.getFiniteFloat ("physPan" + s, 0.0f);
        group ("physVolumeMod" + s, p.physVolumeMod[k]);
        group ("physPanMod" + s, p.physPanMod[k]);
    }
    for (size_t i = 0; i < 4; ++i)
        visitLayerGroups (p, i, group);
    // Uses the same visitor as write, so a record added there is both stored and restored.
    visitMasterGroups (p, group);
}
} // namespace MixerXml
