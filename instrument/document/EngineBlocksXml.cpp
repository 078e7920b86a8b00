/*
 * Writes and reads the document's blocks for the seven physical engines, the four layers that
 * choose among them, the DNA engine and the arpeggiator. The physical part has an order:
 * readPhysicalEngines returns the shown model, which readPhysicalLayers gives to layer 0 when the
 * document has no PhysiqueCouches element, and since the latter may switch engines off it has to
 * run after their values are read. The DNA and arp writers and readers share visitors, so both
 * sides use the same names for the same fields.
 */
#include "instrument/document/EngineBlocksXml.h"
#include "core/modulation/ModAmountsXml.h"
#include "core/settings/PluginSettings.h"
#include "instrument/PluginProcessor.h"
#include "engines/dna/DNAEngine.h"
#include "engines/physical/MoteursPhysiques.h"
#include "sequencing/ArpData.h"
#include "sequencing/ArpPresetFile.h"
#include "instrument/document/StagedDocument.h"
#include <algorithm>
#include <type_traits>

namespace EngineBlocksXml
{
namespace
{
using XmlLecture::Index;

// Attribute names of layers 0 to 3, shared by the writer and the reader; changing one loses that
// layer's model in documents already saved.
const char* const kLayerNames[4] = { "l1", "l2", "l3", "l4" };

/** The DNA layer's 22 modulation records with their group prefixes, in stored order: each play
    value's after it (`after` gets the value index), then the twelve model settings'. */
template <typename Params, typename Value, typename Group>
void visitDna (Params& d, Value&& value, Group&& group)
{
    for (int i = 0; i < DNALayerParams::numValues; ++i)
    {
        const auto& desc = DNALayerParams::desc[(size_t) i];
        value (desc, d.value[(size_t) i]);
        group (juce::String (desc.id) + "Mod", d.mod[(size_t) i]);
    }
    for (int i = 0; i < DNALayerParams::numModel; ++i)
        group (DNALayerParams::nomModele (i) + "Mod", d.modelMod[(size_t) i]);
}

// The last argument tells the writer whether to store a group even when it is unused: swing and
// accent are always stored, rate and gate only if used. The reader ignores it.
template <typename Arp, typename V>
void visitArpGroups (Arp& d, V&& v)
{
    v ("swingMod", d.swingMod, true);
    v ("accentMod", d.accentMod, true);
    v ("rateMod", d.rateMod, false);
    v ("gateMod", d.gateMod, false);
}

/** The elements of the seven physical engines, in model order. */
const char* const kEngineElements[7] = { "Physique", "PhysiqueEPiano", "PhysiqueSax", "PhysiquePiano",
                                         "PhysiqueFlute", "PhysiqueBrass", "PhysiqueGuitar" };

/** Voices, held notes and key counts cleared at the engine's next block, effect slots emptied. */
void silenceAndEmpty (PhysiqueEngine& engine)
{
    engine.demanderSilence();
    engine.viderFx();
}

// The values come with those staged for this very element, or with null when nothing was staged.
// An element without a preset attribute leaves the name empty.
void readEngine (PhysiqueEngine& engine, const juce::XmlElement& element, const StagedDocument* staged)
{
    engine.lireTout (element, staged != nullptr ? staged->physicalValuesOf (element) : nullptr);
    engine.nomPreset = element.getStringAttribute ("preset");
}

// A missing attribute counts as "objects", but one that is present and empty gives -1, no model.
int shownModelOf (const juce::XmlElement& objects)
{
    return modelFromName (objects.getStringAttribute ("modelShown", "objects"));
}
} // namespace

// Empty text means no model and gives -1. For other text a negative lookup result is raised to 0,
// so an unknown name is not mistaken for an empty layer.
int modelFromName (const juce::String& name)
{
    if (name.isEmpty())
        return -1;
    return std::max (0, PhysiqueEngine::modeleDuNom (name));
}

void writePhysicalEngines (juce::XmlElement& root, const OndavellProcessor& p)
{
    for (size_t m = 0; m < 7; ++m)
    {
        auto& e = *root.createNewChildElement (kEngineElements[m]);
        p.physiqueEngines[m].ecrireTout (e);
        e.setAttribute ("preset", p.physiqueEngines[m].nomPreset);
        // Kept on the first element alone; it is what readPhysicalEngines returns as the shown
        // model when that element is read into engine 0.
        if (m == 0)
            e.setAttribute ("modelShown", PhysiqueEngine::nomModele (p.modelShown.load()));
    }
}

int readPhysicalEngines (const juce::XmlElement& root, OndavellProcessor& p, juce::StringArray&, const StagedDocument* staged)
{
    auto& engines = p.physiqueEngines;
    // All seven are cleared before any is read, so engines that the document does not mention are
    // silenced as well.
    for (size_t m = 0; m < 7; ++m)
        silenceAndEmpty (engines[m]);
    // Models 2 to 6 match their elements one to one. Engines 0 and 1 wait, because the first
    // element may belong to either of them.
    for (size_t m = 2; m < 7; ++m)
    {
        if (const auto* e = XmlLecture::firstChild (root, kEngineElements[m]))
            readEngine (engines[m], *e, staged);
        else
            engines[m].remettreAZero();
    }
    const auto* objects = XmlLecture::firstChild (root, kEngineElements[0]);
    const auto* ePiano = XmlLecture::firstChild (root, kEngineElements[1]);
    // The presence of the second element shows that the two models are stored apart, so the first
    // is read into engine 0 without asking for its model.
    if (ePiano != nullptr)
    {
        if (objects != nullptr)
            readEngine (engines[0], *objects, staged);
        else
            engines[0].remettreAZero();
        readEngine (engines[1], *ePiano, staged);
        return objects != nullptr ? shownModelOf (*objects) : 0;
    }
    if (objects == nullptr)
    {
        engines[0].remettreAZero();
        engines[1].remettreAZero();
        return 0;
    }
    // An older document with one physical element: it goes to the engine of its model.
    if (PhysiqueEngine::modeleDuPreset (*objects) == ModelePhysique::epiano)
    {
        // The element fills engine 1, so engine 0 is reset rather than left with values from
        // before the load, and the returned model points the first layer at engine 1.
        readEngine (engines[1], *objects, staged);
        engines[0].remettreAZero();
        return ModelePhysique::epiano;
    }
    readEngine (engines[0], *objects, staged);
    engines[1].remettreAZero();
    return shownModelOf (*objects);
}

namespace
{
// The four layers' models as the model set can hold them, one engine per model: a model already
// held by an earlier layer becomes none, then each layer with none gets the lowest model no
// other layer holds. The writer writes this form, so a document reads back what it wrote.
std::array<int, 4> heldModels (std::array<int, 4> models)
{
    // Example: { 2, 2, -1, 0 } becomes { 2, -1, -1, 0 } here, the earlier layer keeping model 2;
    // the next loop fills it to { 2, 1, 3, 0 }.
    for (size_t k = 0; k < 4; ++k)
        for (size_t j = 0; j < k; ++j)
            if (models[k] >= 0 && models[j] == models[k])
                models[k] = -1;
    // Taken by reference, so a model given to one layer is already seen as held when the next
    // layer searches.
    for (auto& m : models)
    {
        if (m >= 0)
            continue;
        // The other three layers hold at most three models, so the search ends at 3 or lower,
        // always a valid index into the seven engines.
        int free = 0;
        while (std::find (models.begin(), models.end(), free) != models.end())
            ++free;
        m = free;
    }
    return models;
}
} // namespace

// In model order, with absent elements skipped, so a position in the result is not a model number.
// The pointers belong to root and are valid only as long as it is.
std::vector<const juce::XmlElement*> physicalEngineElements (const juce::XmlElement& root)
{
    std::vector<const juce::XmlElement*> found;
    for (const auto* tag : kEngineElements)
        if (const auto* e = XmlLecture::firstChild (root, tag))
            found.push_back (e);
    return found;
}

void writePhysicalLayers (juce::XmlElement& root, const OndavellProcessor& p)
{
    auto& e = *root.createNewChildElement ("PhysiqueCouches");
    const auto models = heldModels ({ p.layerPhysModel[0].load(), p.layerPhysModel[1].load(),
                                      p.layerPhysModel[2].load(), p.layerPhysModel[3].load() });
    for (size_t k = 0; k < 4; ++k)
        e.setAttribute (kLayerNames[k], PhysiqueEngine::nomModele (models[k]));
    e.setAttribute ("edit", p.physEditLayer.load());
}

void readPhysicalLayers (const juce::XmlElement& root, OndavellProcessor& p, int shownModel)
{
    // The start values serve a document without the layers element: layer 0 gets the shown model,
    // the others none. With shownModel 2 the layers end as 2, 0, 1, 3, and engines 0, 1 and 3 are
    // switched off below.
    std::array<int, 4> named { shownModel, -1, -1, -1 };
    int edit = 0;
    const auto* couches = XmlLecture::firstChild (root, "PhysiqueCouches");
    if (couches != nullptr)
    {
        const Index e (*couches);
        for (size_t k = 0; k < 4; ++k)
            named[k] = modelFromName (e.getString (kLayerNames[k]));
        // An edit layer outside the four is pulled to the nearest one, 7 to 3 for example, since
        // it indexes models below.
        edit = std::clamp (e.getInt ("edit", 0), 0, 3);
    }
    // The filled-in models go into a second array, so the loop can still tell from named which
    // layers had none.
    const auto models = heldModels (named);
    for (size_t k = 0; k < 4; ++k)
    {
        // Without the element, the engine of a model given to a layer that had none is switched off.
        if (couches == nullptr && named[k] < 0)
            p.physiqueEngines[(size_t) models[k]].params.set (PhysIdx::enabled, 0.0f);
        p.layerPhysModel[k] = models[k];
    }
    p.physEditLayer = edit;
    // Taken from the edited layer rather than from shownModel, so the page and the layer being
    // edited agree.
    p.modelShown = models[(size_t) edit];
}

void writeDna (juce::XmlElement& root, const OndavellProcessor& p)
{
    XmlLecture::AttributeWriter e (*root.createNewChildElement ("DNA"));
    // Unused modulation groups are left out of the element; the reader still visits each group,
    // whether or not it was written.
    visitDna (
        p.dnaEngine.params,
        [&e] (const ParamDesc& desc, const std::atomic<float>& v) { e.setFloat (desc.id, v.load()); },
        [&e] (const juce::String& prefix, const ModAmounts& m) { saveModAmountsIfUsed (e, prefix, m); });
    e.set ("dnaOn", p.dnaEngine.dnaOn.load() ? 1 : 0);
}

void readDna (const juce::XmlElement& root, OndavellProcessor& p)
{
    const auto* element = XmlLecture::firstChild (root, "DNA");
    auto& params = p.dnaEngine.params;
    bool on = false;
    // Without the element the values return to their defaults and the switch ends up off, so
    // nothing of the previous DNA sound stays.
    if (element == nullptr)
        resetDnaValues (p);
    else
    {
        const Index e (*element);
        visitDna (
            params,
            [&e] (const ParamDesc& desc, std::atomic<float>& v) {
                // A missing attribute gives the default and a value out of range the nearest
                // limit. The clamp works in double, the type of the limits, and narrows
                // afterwards.
                v = (float) std::clamp ((double) e.getFiniteFloat (desc.id, (float) desc.defaultValue), desc.minimum, desc.maximum);
            },
            [&e] (const juce::String& prefix, ModAmounts& m) { loadModAmounts (e, prefix, m); });
        const auto* text = e.find ("dnaOn");
        on = text != nullptr && XmlLecture::boolText (*text);
    }
    // Set last, once the values and depths are in place, and through setDnaSwitch so that the
    // stored setting follows a loaded document.
    setDnaSwitch (p, on);
}

void resetDnaValues (OndavellProcessor& p)
{
    visitDna (
        p.dnaEngine.params, [] (const ParamDesc& desc, std::atomic<float>& v) { v = desc.defaultValue; },
        [] (const juce::String&, ModAmounts& m) { m.reset(); });
}

void setDnaSwitch (OndavellProcessor& p, bool on)
{
    // exchange sets the flag and returns the old one in a single step. The setting is written only
    // on a real change, and only by a processor that writes settings.
    const bool before = p.dnaEngine.dnaOn.exchange (on);
    if (p.writesSettings && before != on)
        PluginSettings::setDnaOn (on);
}

void writeArp (juce::XmlElement& root, const OndavellProcessor& p)
{
    const auto& d = p.arpData;
    auto& e = *root.createNewChildElement ("Arp");
    const auto put = [&e] (const ParamDesc& row, const auto& field) {
        // v is const, so decltype gives const bool or const int. Compared with plain bool or int
        // the tests would fail, and flags and whole numbers would be written by setFloat.
        const auto v = field.get();
        if constexpr (std::is_same_v<decltype (v), const bool>)
            e.setAttribute (row.id, v ? 1 : 0);
        else if constexpr (std::is_same_v<decltype (v), const int>)
            e.setAttribute (row.id, v);
        else
            XmlLecture::setFloat (e, row.id, v);
    };
    // The note sequence's length is written last, after the step lists and the depths.
    const auto& length = ArpData::settings[ArpData::modSeqStepsSetting];
    // The length's row is recognised by its address, not its id, so this relies on visitStored
    // passing the rows of the settings table themselves and not copies.
    ArpData::visitStored (d, [&] (const ParamDesc& row, const auto& field) {
        if (&row != &length)
            put (row, field);
    });
    ArpPresetFile::writeStepLists (e, d);
    visitArpGroups (d, [&e] (const char* prefix, const ModAmounts& m, bool always) {
        if (always)
            saveModAmounts (&e, prefix, m);
        else
            saveModAmountsIfUsed (&e, prefix, m);
    });
    put (length, d.modSeqSteps);
}

void readArp (const juce::XmlElement& root, OndavellProcessor& p)
{
    auto& d = p.arpData;
    // Everything returns to its defaults first, so a missing element, or a scalar without an
    // attribute, ends at the default and not at the previous arp's value.
    d = ArpData();
    const auto* element = XmlLecture::firstChild (root, "Arp");
    if (element == nullptr)
        return;
    const Index e (*element);
    // The two flags that arp preset files do not carry; the rest as those files read them.
    for (const auto s : { ArpData::enabledSetting, ArpData::latchSetting })
    {
        // A flag's default is stored as a number in its row; anything but 0 means on.
        const auto& row = ArpData::settings[(size_t) s];
        (s == ArpData::enabledSetting ? d.enabled : d.latch) = e.getFlag (row.id, row.defaultValue != 0.0);
    }
    // An absent attribute is skipped rather than read as empty text, which keeps the default set
    // above.
    ArpPresetFile::visitScalars (d, [&e] (const ParamDesc& row, auto& field) {
        if (const auto* text = e.find (row.id))
            ArpPresetFile::readScalar (row, field, *text);
    });
    ArpPresetFile::readStepLists (*element, d);
    visitArpGroups (d, [&e] (const char* prefix, ModAmounts& m, bool) { loadModAmounts (e, prefix, m); });
}
} // namespace EngineBlocksXml
