/*
 * Saves and loads a preset's effect chain and modulation block as XML. Visitor templates tie
 * envelope and LFO fields to their attribute rows, and writers and readers both run through them,
 * so the two directions stay in step. The two public modulation readers share one routine and
 * differ in a single flag, which decides whether an absent attribute keeps the current value or
 * takes a default. Modulation amounts and breakpoints are handled beside the visitors, through
 * group tables and numbered attribute names.
 */
#include "engines/common/ChainModulationXml.h"
#include "effects/FxSlotChain.h"
#include "core/modulation/ModAmountsXml.h"
#include "core/xml/AtomicFields.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"
#include "core/xml/XmlAttributes.h"
#include "effects/FxChainXml.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace
{
// D may be const or not, so the writer and the reader share this list. A field added here is both
// saved and loaded.
template <typename D, typename V>
void visitEnv (D& d, V&& v)
{
    const auto& rows = ModEnvData::desc;
    visitRow (v, rows[ModEnvData::attackStage], d.attack);
    visitRow (v, rows[ModEnvData::holdStage], d.hold);
    visitRow (v, rows[ModEnvData::decayStage], d.decay);
    visitRow (v, rows[ModEnvData::sustainStage], d.sustain);
    visitRow (v, rows[ModEnvData::releaseStage], d.release);
    const auto& settings = ModEnvData::settings;
    visitRow (v, settings[ModEnvData::atkCurveSetting], d.atkCurve);
    visitRow (v, settings[ModEnvData::decCurveSetting], d.decCurve);
    visitRow (v, settings[ModEnvData::relCurveSetting], d.relCurve);
}

/** The retrigger rule's row: stored after the curves, read as on (1) for any value above 0. */
const ParamDesc& trigRow() { return ModEnvData::settings[ModEnvData::trigSetting]; }

// Entry g names the group at position g in envGroups, and the LFO names pair with lfoGroups the
// same way. Reordering one side alone would load amounts into the wrong group.
const char* const kEnvGroups[5] = { "attackMod", "holdMod", "decayMod", "sustainMod", "releaseMod" };
const char* const kLfoGroups[5] = { "depthMod", "rateMod", "phaseMod", "smoothMod", "delayMod" };

// For a const record decltype yields pointers to const, so the same helper serves saving and
// loading.
template <typename D>
auto envGroups (D& d) { return std::array<decltype (&d.attackMod), 5> { &d.attackMod, &d.holdMod, &d.decayMod, &d.sustainMod, &d.releaseMod }; }
template <typename D>
auto lfoGroups (D& d) { return std::array<decltype (&d.depthMod), 5> { &d.depthMod, &d.rateMod, &d.phaseMod, &d.smoothMod, &d.delayMod }; }

/** The Lfo attributes from `wave` to `direction`, as (name, field, default). */
template <typename D, typename V>
void visitLfo (D& d, V&& v)
{
    const auto& rows = ModLfoData::desc;
    const auto& settings = ModLfoData::settings;
    visitRow (v, settings[ModLfoData::waveSetting], d.wave);
    visitRow (v, rows[ModLfoData::rateValue], d.rate);
    visitRow (v, settings[ModLfoData::syncedSetting], d.synced);
    visitRow (v, settings[ModLfoData::syncDivSetting], d.syncDiv);
    visitRow (v, rows[ModLfoData::depthValue], d.depth);
    visitRow (v, rows[ModLfoData::phaseValue], d.phase);
    visitRow (v, rows[ModLfoData::smoothValue], d.smoothMs);
    visitRow (v, settings[ModLfoData::trigModeSetting], d.trigMode);
    visitRow (v, rows[ModLfoData::delayValue], d.delayMs);
    visitRow (v, settings[ModLfoData::gridXSetting], d.gridX);
    visitRow (v, settings[ModLfoData::directionSetting], d.direction);
}

juce::String pointName (const char* stem, int j) { return stem + juce::String (j); }

/** A present attribute read into its field; an absent one, or a real that is not finite, leaves
    the field alone, or sets it to `def` when `defaults`. */
template <typename T>
void readModField (const XmlLecture::Index& e, const char* name, std::atomic<T>& field, double def, bool defaults)
{
    const auto* text = e.find (name);
    if constexpr (std::is_same_v<T, float>)
    {
        // NaN stands for an absent attribute, so absent and non-finite text meet in the one
        // isfinite test below.
        const float v = text != nullptr ? (float) XmlLecture::leadingDouble (*text) : std::numeric_limits<float>::quiet_NaN();
        if (std::isfinite (v))
            field.store (v);
        else if (defaults)
            field.store ((float) def);
    }
    else
    {
        const int v = text != nullptr ? XmlLecture::leadingInt (*text) : (int) def;
        // Past this point the value is either parsed text or, for an absent attribute with
        // defaults on, the default itself.
        if (text == nullptr && ! defaults)
            return;
        if constexpr (std::is_same_v<T, bool>)
            field.store (v != 0);
        else
            field.store ((T) v);
    }
}

// Both arrays must hold four records. With `document` set, absent attributes overwrite what the
// records held; without it they leave the records alone. Elements may come in any order, and a
// repeated index is applied again on top of the earlier one.
void readModulationBlock (const juce::XmlElement& parent, ModEnvData* envs, ModLfoData* lfos, bool document)
{
    const auto* block = XmlLecture::firstChild (parent, "Modulation");
    if (block == nullptr)
        return;
    for (const auto* c = block->getFirstChildElement(); c != nullptr; c = c->getNextElement())
    {
        if (c->isTextElement())
            continue;
        const bool isEnv = c->getTagName().equalsIgnoreCase ("Env");
        if (! isEnv && ! c->getTagName().equalsIgnoreCase ("Lfo"))
            continue;
        const XmlLecture::Index e (*c);
        const auto* iText = e.find ("i");
        const int i = iText != nullptr ? XmlLecture::leadingInt (*iText) : -1;
        // The unsigned cast rejects negatives together with large values: a missing index gives
        // -1, which becomes a huge number and fails the test.
        if ((unsigned) i > 3u)
            continue;
        if (isEnv)
        {
            auto& d = envs[i];
            visitEnv (d, [&] (const char* name, auto& field, double def) { readModField (e, name, field, def, document); });
            const auto& trig = trigRow();
            const int absentTrig = (int) trig.absentOrDefault();
            // Unlike the visited fields, the trigger rule is stored in both modes, even when
            // absent. Present values collapse to a switch: 3 becomes 1 and -2 becomes 0.
            d.trig.store (e.has (trig.id) ? (e.getInt (trig.id, absentTrig) > 0 ? 1 : 0) : absentTrig);
            const auto groups = envGroups (d);
            for (int g = 0; g < 5; ++g)
                loadModAmounts (e, kEnvGroups[g], *groups[(size_t) g]);
            continue;
        }
        auto& d = lfos[i];
        visitLfo (d, [&] (const char* name, auto& field, double def) { readModField (e, name, field, def, document); });
        if (document)
        {
            const auto& settings = ModLfoData::settings;
            // The visitor has just stored these as read, so the range is applied afterwards, to
            // the value now in the record.
            d.gridX.store (settings[ModLfoData::gridXSetting].heldWhole (d.gridX.load()));
            d.direction.store (settings[ModLfoData::directionSetting].heldWhole (d.direction.load()));
            const auto& trigMode = settings[ModLfoData::trigModeSetting];
            // This has to follow the visitor, which has already filled an absent trigMode with its
            // plain default. The older switch then decides the value, with a missing switch read
            // as off.
            if (! e.has (trigMode.id))
                d.trigMode.store ((int) trigMode.absentReading (e.getInt (trigMode.legacyId, 0) != 0));
        }
        // The count must be set before the breakpoints are read, because it bounds their loop.
        // Outside document mode a missing count keeps the old one, and the points within it are
        // still looked up.
        if (e.has ("numPoints"))
            d.setNumPoints (e.getInt ("numPoints", 0));
        else if (document)
            d.setNumPoints (0);
        // Read back from the record and not from the attribute: the record holds the count in
        // 0..32, so a stored 1000 cannot index past the points.
        const int count = d.pointCount();
        for (int j = 0; j < count; ++j)
        {
            auto& pt = d.points[(size_t) j];
            // The temporary name string lives until the end of the full statement, so its raw
            // pointer stays valid for the call.
            readModField (e, pointName ("pt_t_", j).toRawUTF8(), pt.t, 0.0, document);
            readModField (e, pointName ("pt_v_", j).toRawUTF8(), pt.v, 0.0, document);
        }
        const auto groups = lfoGroups (d);
        for (int g = 0; g < 5; ++g)
            loadModAmounts (e, kLfoGroups[g], *groups[(size_t) g]);
    }
}
} // namespace

namespace ChainModulationXml
{
void writeFxChain (juce::XmlElement* parent, const FxSlotChain& chain)
{
    jassert (parent != nullptr);
    FxChainXml::writeSlots (*parent->createNewChildElement ("MasterFxChain"), chain, FxChainXml::Form::chainFile);
}

void writeFxChain (XmlLecture::TextWriter& out, const FxSlotChain& chain)
{
    // The slots are written between open and close, which makes them children of this element.
    out.open ("MasterFxChain");
    FxChainXml::writeSlots (out, chain, FxChainXml::Form::chainFile);
    out.close();
}

void readFxChain (const juce::XmlElement& parent, FxSlotChain& chain, double sampleRate, int blockSize,
                  juce::StringArray* problems)
{
    if (const auto* e = XmlLecture::firstChild (parent, "MasterFxChain"))
        FxChainXml::readSlots (*e, chain, sampleRate, blockSize, problems);
}

void writeModulation (juce::XmlElement* parent, const ModEnvData* envs, const ModLfoData* lfos)
{
    jassert (parent != nullptr);
    auto* block = parent->createNewChildElement ("Modulation");
    for (int i = 0; i < 4; ++i)
    {
        const auto& d = envs[i];
        XmlLecture::AttributeWriter e (*block->createNewChildElement ("Env"));
        e.set ("i", i);
        // The row's default is ignored when writing; only the name and the current value are used.
        visitEnv (d, [&e] (const char* name, const auto& field, double) { setNumber (e, name, field); });
        e.set (trigRow().id, d.trig.load());
        const auto groups = envGroups (d);
        for (int g = 0; g < 5; ++g)
            saveModAmountsIfUsed (e, kEnvGroups[g], *groups[(size_t) g]);
    }
    for (int i = 0; i < 4; ++i)
    {
        const auto& d = lfos[i];
        XmlLecture::AttributeWriter e (*block->createNewChildElement ("Lfo"));
        e.set ("i", i);
        visitLfo (d, [&e] (const char* name, const auto& field, double) { setNumber (e, name, field); });
        // Loaded once, so the stored count and the number of breakpoint pairs written agree even
        // if the record's count changes meanwhile.
        const int count = d.pointCount();
        e.set ("numPoints", count);
        for (int j = 0; j < count; ++j)
        {
            e.setDouble (pointName ("pt_t_", j), (double) d.points[(size_t) j].t.load());
            e.setDouble (pointName ("pt_v_", j), (double) d.points[(size_t) j].v.load());
        }
        const auto groups = lfoGroups (d);
        // The depth group goes through the unconditional save, while the other four use the
        // variant for used amounts. That is why the loop below starts at 1.
        saveModAmounts (e, kLfoGroups[0], *groups[0]);
        for (int g = 1; g < 5; ++g)
            saveModAmountsIfUsed (e, kLfoGroups[g], *groups[(size_t) g]);
    }
}

void readModulation (const juce::XmlElement& parent, ModEnvData* envs, ModLfoData* lfos)
{
    readModulationBlock (parent, envs, lfos, false);
}

void readModulationDocument (const juce::XmlElement& parent, ModEnvData* envs, ModLfoData* lfos)
{
    readModulationBlock (parent, envs, lfos, true);
}

} // namespace ChainModulationXml
