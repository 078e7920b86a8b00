#include "effects/FxChainXml.h"
#include "app/core/ModAmountsXml.h"
#include "effects/FxSlotType.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>
#include <vector>

namespace
{
/** The slot attributes from `type` to `utMute` in the order a `Slot` element carries them. */
const char* const kFileOrder[] = {
    "type", "enabled", "mix", "revRoom", "revDamp", "revWidth", "delayMs", "delayFb", "modRate", "modDepth",
    "modFb", "pitchSemis", "harmSemis", "irFile", "irPreDelay", "compThresh", "compRatio", "compAttack",
    "compRelease", "compMakeup", "limThresh", "limRelease", "widthAmount", "filtCutoff", "filtReso", "filtMode",
    "csSize", "csDecay", "csMod", "csDiffuse", "csMode", "distDrive", "distTone", "mbDepth", "mbTime",
    "mbInGain", "mbOutGain", "junoMode", "eqLowGain", "eqMidGain", "eqMidFreq", "eqHighGain", "delaySync",
    "delaySyncDiv", "rcLowHz", "rcHighHz", "rcLowMode", "rcHighMode", "rcTone", "rcToneMode", "rcWidth",
    "rcOutDb", "rcFollowMs", "utGainDb", "utBalance", "utWidth", "utBassHz", "utChannel", "utPhaseL",
    "utPhaseR", "utMono", "utMute"
};
constexpr int kNumFileAttributes = (int) (sizeof (kFileOrder) / sizeof (kFileOrder[0]));
constexpr int kIrFile = -1;

/** Fields visitScalars gives that the attribute list does not carry (bs values, generation). */
bool notAnAttribute (const char* name) noexcept { return name[0] == 'b' && name[1] == 's'; }

/** For each attribute in file order, the position of its field in visitScalars (kIrFile for the
    one text attribute). Built once. */
const std::vector<int>& visitPositions()
{
    static const std::vector<int> positions = [] {
        std::vector<juce::String> visited;
        FxSlotParams probe;
        FxSlotParams::visitScalars (probe, [&] (const char* name, auto&, auto, auto, auto) { visited.emplace_back (name); });
        std::vector<int> out;
        for (const char* name : kFileOrder)
        {
            const auto it = std::find (visited.begin(), visited.end(), juce::String (name));
            out.push_back (it == visited.end() ? kIrFile : (int) (it - visited.begin()));
        }
        return out;
    }();
    return positions;
}

const std::vector<juce::Identifier>& fileIds()
{
    static const std::vector<juce::Identifier> ids (std::begin (kFileOrder), std::end (kFileOrder));
    return ids;
}

template <typename T>
void setField (XmlLecture::AttributeWriter& e, const char* name, const std::atomic<T>& field)
{
    if constexpr (std::is_same_v<T, float>)
        e.setFloat (name, field.load());
    else
        e.set (name, (int) field.load());
}

/** Reads one Zav AV field through its table row: the default when absent, the row's clamp, and
    a real that is not finite read as the default. */
template <typename T>
void readChamp (const XmlLecture::Index& e, const ProEq::Champ& c, std::atomic<T>& field)
{
    const auto* text = e.find (c.nom);
    double v = c.defaut;
    if (text != nullptr)
    {
        if (c.genre == ProEq::Champ::reel)
        {
            const float f = (float) XmlLecture::leadingDouble (*text);
            v = std::isfinite (f) ? ProEq::valeurLue (c, (double) f) : c.defaut;
        }
        else
            v = ProEq::valeurLue (c, (double) XmlLecture::leadingInt (*text));
    }
    if constexpr (std::is_same_v<T, bool>)
        field.store (v != 0.0);
    else
        field.store ((T) v);
}

const char* const kBandGroups[3] = { "modFreq", "modGain", "modQ" };

void writeProEq (juce::XmlElement& slot, const ProEq::Parametres& eq)
{
    XmlLecture::AttributeWriter pe (*slot.createNewChildElement ("ProEq"));
    ProEq::visiterGlobaux (eq, [&pe] (const ProEq::Champ& c, const auto& f) { setField (pe, c.nom, f); });
    for (int b = 0; b < ProEq::nbBandes; ++b)
    {
        const auto& band = eq.bandes[(size_t) b];
        if (! band.active.load())
            continue;
        XmlLecture::AttributeWriter be (*pe.element().createNewChildElement ("B"));
        be.set ("i", b);
        ProEq::visiterBande (band, [&be] (const ProEq::Champ& c, const auto& f) { setField (be, c.nom, f); });
        saveModAmountsIfUsed (be, kBandGroups[0], band.modFreq);
        saveModAmountsIfUsed (be, kBandGroups[1], band.modGain);
        saveModAmountsIfUsed (be, kBandGroups[2], band.modQ);
    }
}

void readProEq (const juce::XmlElement& slot, ProEq::Parametres& eq)
{
    eq.remettre();
    const auto* pe = XmlLecture::firstChild (slot, "ProEq");
    if (pe == nullptr)
        return;
    const XmlLecture::Index globals (*pe);
    ProEq::visiterGlobaux (eq, [&globals] (const ProEq::Champ& c, auto& f) { readChamp (globals, c, f); });
    for (const auto* be = pe->getFirstChildElement(); be != nullptr; be = be->getNextElement())
    {
        if (be->isTextElement() || ! be->getTagName().equalsIgnoreCase ("B"))
            continue;
        const XmlLecture::Index idx (*be);
        const int i = idx.getInt ("i", -1);
        if ((unsigned) i >= (unsigned) ProEq::nbBandes)
            continue;
        auto& band = eq.bandes[(size_t) i];
        ProEq::visiterBande (band, [&idx] (const ProEq::Champ& c, auto& f) { readChamp (idx, c, f); });
        loadModAmounts (idx, kBandGroups[0], band.modFreq);
        loadModAmounts (idx, kBandGroups[1], band.modGain);
        loadModAmounts (idx, kBandGroups[2], band.modQ);
        band.active.store (true);
    }
}

const juce::String& bsName (int j)
{
    static const juce::StringArray names = [] {
        juce::StringArray n;
        for (int k = 0; k < 16; ++k)
            n.add ("bs" + juce::String (k));
        return n;
    }();
    return names.getReference (std::clamp (j, 0, 15));
}

const juce::Identifier& bsId (int j)
{
    static const auto ids = [] {
        std::array<juce::Identifier, 16> n;
        for (int k = 0; k < 16; ++k)
            n[(size_t) k] = bsName (k);
        return n;
    }();
    return ids[(size_t) std::clamp (j, 0, 15)];
}

/** The kind's parameter count, held in the room a slot has. */
int paramCount (BeatSlotsFx::Kind kind) noexcept
{
    return kind == BeatSlotsFx::None ? 0 : std::clamp (BeatSlotsFx::info (kind).paramCount, 1, 16);
}

void writeGroup (XmlLecture::AttributeWriter& e, const char* prefix, const ModAmounts& m, bool always)
{
    if (always)
        saveModAmounts (e, prefix, m);
    else
        saveModAmountsIfUsed (e, prefix, m);
}

const char* bsModName (int j)
{
    static const char* const names[16] = { "bsMod0", "bsMod1", "bsMod2", "bsMod3", "bsMod4", "bsMod5",
                                           "bsMod6", "bsMod7", "bsMod8", "bsMod9", "bsMod10", "bsMod11",
                                           "bsMod12", "bsMod13", "bsMod14", "bsMod15" };
    return names[std::clamp (j, 0, 15)];
}

void writeGroups (XmlLecture::AttributeWriter& e, const FxSlotParams& p, FxChainXml::Form form)
{
    const auto knobs = [&] {
        writeGroup (e, "knobMod0", p.knobMod0, true);
        writeGroup (e, "knobMod1", p.knobMod1, true);
        writeGroup (e, "knobMod2", p.knobMod2, true);
        writeGroup (e, "knobMod3", p.knobMod3, true);
    };
    const auto beatSlots = [&] {
        for (int j = 0; j < 16; ++j)
            writeGroup (e, bsModName (j), p.bsMod[(size_t) j], false);
    };
    writeGroup (e, "mixMod", p.mixMod, true);
    if (form == FxChainXml::Form::chainFile)
    {
        writeGroup (e, "rcToneMod", p.rcToneMod, false);
        writeGroup (e, "rcWidthMod", p.rcWidthMod, false);
        writeGroup (e, "rcGainMod", p.rcGainMod, false);
        writeGroup (e, "extraMod", p.extraMod, false);
        writeGroup (e, "rcFollowMod", p.rcFollowMod, false);
        knobs();
        beatSlots();
    }
    else
    {
        knobs();
        beatSlots();
        writeGroup (e, "rcToneMod", p.rcToneMod, true);
        writeGroup (e, "rcWidthMod", p.rcWidthMod, true);
        writeGroup (e, "rcGainMod", p.rcGainMod, true);
        writeGroup (e, "extraMod", p.extraMod, false);
        writeGroup (e, "rcFollowMod", p.rcFollowMod, false);
    }
}
} // namespace

namespace
{
void bsSave (XmlLecture::AttributeWriter& slot, const FxSlotParams& p)
{
    const int type = p.type.load();
    if (type == 37)
        writeProEq (slot.element(), p.proEq);
    const auto kind = BeatSlotsFx::kindOfType (type);
    const int n = paramCount (kind);
    for (int j = 0; j < n; ++j)
        slot.setDouble (bsId (j), (double) p.bs[(size_t) j].load());
    if (kind != BeatSlotsFx::Shaper)
        return;
    juce::MemoryBlock state;
    if (auto* live = p.bsEffect.load(); live != nullptr && live->kind() == kind)
        state = live->getState();
    if (state.isEmpty())
        state = p.bsState;
    if (! state.isEmpty())
        slot.set ("bsState", state.toBase64Encoding());
}
} // namespace

void bsSaveXml (juce::XmlElement* slot, const FxSlotParams& p)
{
    jassert (slot != nullptr);
    XmlLecture::AttributeWriter writer (*slot);
    bsSave (writer, p);
}

void bsLoadXml (const XmlLecture::Index& slot, FxSlotParams& p, juce::StringArray* problems)
{
    const int type = p.type.load();
    if (type == 37)
        readProEq (slot.element(), p.proEq);
    const auto kind = BeatSlotsFx::kindOfType (type);
    const int n = paramCount (kind);
    for (int j = 0; j < n; ++j)
        p.bs[(size_t) j].store (slot.getFiniteFloat (bsName (j), BeatSlotsFx::info (kind).params[j].defaultValue));
    if (const auto* text = slot.find ("bsState"))
    {
        if (! XmlLecture::decodeBase64 (*text, p.bsState) && problems != nullptr)
            problems->add ("The saved state of a " + juce::String (BeatSlotsFx::info (kind).name)
                           + " slot cannot be decoded; the effect starts from its defaults");
    }
    else
        p.bsState.reset();
    p.bsStateGeneration.fetch_add (1);
}

void bsLoadXml (const juce::XmlElement* slot, FxSlotParams& p)
{
    jassert (slot != nullptr);
    bsLoadXml (XmlLecture::Index (*slot), p, nullptr);
}

namespace FxChainXml
{
juce::XmlElement* writeSlot (juce::XmlElement& parent, int index, const FxSlotParams& p, Form form)
{
    auto* e = parent.createNewChildElement ("Slot");
    XmlLecture::AttributeWriter w (*e);
    w.set ("i", index);

    // One visit collects the fields; they are written in the element's own order.
    struct Value { bool real; double number; };
    Value values[96];
    int count = 0;
    FxSlotParams::visitScalars (p, [&] (const char*, const auto& field, auto, auto, auto) {
        using T = typename std::remove_reference_t<decltype (field)>::value_type;
        if (count < 96)
            values[count] = { std::is_same_v<T, float>, (double) field.load() };
        ++count;
    });
    const auto& positions = visitPositions();
    const auto& ids = fileIds();
    for (int a = 0; a < kNumFileAttributes; ++a)
    {
        const int v = positions[(size_t) a];
        if (v == kIrFile)
            w.set (ids[(size_t) a], p.irFile);
        else if (values[v].real)
            w.setFloat (ids[(size_t) a], (float) values[v].number);
        else
            w.set (ids[(size_t) a], (int) values[v].number);
    }
    bsSave (w, p);
    writeGroups (w, p, form);
    return e;
}

void writeSlots (juce::XmlElement& parent, const FxSlotChain& chain, Form form)
{
    for (int i = 0; i < FxSlotChain::numSlots; ++i)
        writeSlot (parent, i, chain.slots[(size_t) i], form);
}

void readSlotParams (const XmlLecture::Index& e, FxSlotParams& p, juce::StringArray* problems)
{
    FxSlotParams::visitScalars (p, [&e] (const char* name, auto& field, auto def, auto lo, auto hi) {
        using T = typename std::remove_reference_t<decltype (field)>::value_type;
        if (notAnAttribute (name))
            return;
        if constexpr (std::is_same_v<T, bool>)
            field.store (e.getFlag (name, def));
        else if constexpr (std::is_same_v<T, int>)
        {
            const int v = e.getInt (name, def);
            // The type is kept as read: an unknown one plays as an empty slot and is written back.
            field.store (name[0] == 't' && std::strcmp (name, "type") == 0 ? v : std::clamp (v, (int) lo, (int) hi));
        }
        else
            field.store (e.getFiniteFloat (name, def));
    });
    p.irFile = e.getString ("irFile");
    const int type = p.type.load();
    if ((type < 0 || type >= kFxSlotTypeCount) && problems != nullptr)
        problems->add ("Effect type " + juce::String (type) + " is unknown to this version; the slot stays silent");
    bsLoadXml (e, p, problems);
    FxSlotParams::visitModRecords (p, [&e] (const char* prefix, ModAmounts& m) { loadModAmounts (e, prefix, m); });
}

int readSlot (const juce::XmlElement& slot, FxSlotChain& chain, juce::StringArray* problems)
{
    const XmlLecture::Index e (slot);
    const auto* index = e.find ("i");
    if (index == nullptr)
        return -1;
    const int i = XmlLecture::leadingInt (*index);
    if ((unsigned) i >= (unsigned) FxSlotChain::numSlots)
        return -1;
    readSlotParams (e, chain.slots[(size_t) i], problems);
    chain.dsp[(size_t) i].reset();
    return i;
}

int readOlderSlot (const juce::XmlElement& slot, FxSlotChain& chain, juce::StringArray* problems)
{
    const XmlLecture::Index e (slot);
    const int i = e.has ("i") ? XmlLecture::leadingInt (*e.find ("i")) : -1;
    if ((unsigned) i >= (unsigned) FxSlotChain::numSlots)
        return -1;
    static const char* const kept[] = { "compThresh", "compRatio", "compAttack", "compRelease", "compMakeup", "limThresh",
                                        "limRelease", "widthAmount", "filtCutoff", "filtReso", "filtMode" };
    const auto isKept = [] (const char* name) {
        return std::any_of (std::begin (kept), std::end (kept), [name] (const char* k) { return std::strcmp (k, name) == 0; });
    };
    auto& p = chain.slots[(size_t) i];
    std::vector<double> values;
    FxSlotParams::visitScalars (p, [&] (const char* name, const auto& field, auto, auto, auto) {
        if (isKept (name))
            values.push_back ((double) field.load());
    });
    std::vector<ModAmounts> records;
    FxSlotParams::visitModRecords (p, [&records] (const char*, const ModAmounts& m) { records.push_back (m); });

    readSlotParams (e, p, problems);

    size_t v = 0, r = 0;
    FxSlotParams::visitScalars (p, [&] (const char* name, auto& field, auto, auto, auto) {
        using T = typename std::remove_reference_t<decltype (field)>::value_type;
        if (isKept (name))
            field.store ((T) values[v++]);
    });
    FxSlotParams::visitModRecords (p, [&records, &r] (const char*, ModAmounts& m) { m = records[r++]; });
    chain.dsp[(size_t) i].reset();
    return i;
}

void readSlots (const juce::XmlElement& parent, FxSlotChain& chain, double sampleRate, int blockSize,
                juce::StringArray* problems)
{
    for (const auto* c = parent.getFirstChildElement(); c != nullptr; c = c->getNextElement())
        if (! c->isTextElement())
            readSlot (*c, chain, problems);
    chain.reloadConvIRs (sampleRate, blockSize);
}
} // namespace FxChainXml
