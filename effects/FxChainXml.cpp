/*
 * Turns the effect slots of a chain into `Slot` elements and reads them back. The writers send
 * attributes through an AttributeSink, so an XML tree and direct text share the code that picks
 * names, order and values. The readers first gather an element's attribute texts into a numbered
 * table, then walk the fields with visitScalars and visitModRecords in the same order that gave
 * the numbers. The slot type steers both directions: the bs values and state depend on it, and
 * type 37 also has a `ProEq` child element.
 */
#include "effects/FxChainXml.h"
#include "effects/FxSlotChain.h"
#include "core/modulation/ModAmountsXml.h"
#include "effects/FxSlotType.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>
#include "effects/FxSlotParams.h"

namespace
{
/** The one text attribute of a slot, the impulse file; visitScalars does not carry it. */
const char* const kIrFileName = "irFile";
// Negative, so it can stand in a list of visit positions without meeting a real one.
constexpr int kIrFile = -1;

/** Fields visitScalars gives that the attribute list does not carry (bs values, generation). */
bool notAnAttribute (const char* name) noexcept { return name[0] == 'b' && name[1] == 's'; }

/** The slot attributes from `type` to `utMute` in the order a `Slot` element carries them, as
    their positions in visitScalars (kIrFile for the impulse file), with their names: the visit's
    order, except that the delay's sync switch and division follow the equaliser's high gain and the
    impulse file follows the harmoniser's interval. Built once. */
struct FileOrder
{
    // Parallel lists: ids[a] is the attribute name of the field at visit position positions[a].
    std::vector<int> positions;
    std::vector<juce::Identifier> ids;

    // Fields are recognised by their address inside `probe`, so the anchors below are tied to
    // members and not to the spelling of their names.
    FileOrder()
    {
        FxSlotParams probe;
        std::vector<const void*> fields;
        std::vector<const char*> names;
        FxSlotParams::visitScalars (probe, [&] (const char* name, const auto& field, auto, auto, auto) {
            fields.push_back (&field);
            names.push_back (name);
        });
        const auto positionOf = [&fields] (const void* field) {
            return (int) (std::find (fields.begin(), fields.end(), field) - fields.begin());
        };
        for (int v = 0; v < (int) fields.size(); ++v)
            if (! notAnAttribute (names[(size_t) v]))
                positions.push_back (v);
        // Moves `position` to just behind `after`, or inserts it when it is not listed yet: in 3,
        // 4, 5, 6, placing 3 after 5 gives 4, 5, 3, 6. `after` must be in the list, since the + 1
        // would otherwise step past the end.
        const auto place = [this] (int position, int after) {
            positions.erase (std::remove (positions.begin(), positions.end(), position), positions.end());
            positions.insert (std::find (positions.begin(), positions.end(), after) + 1, position);
        };
        // The switch has to be placed before the division, which takes the switch's new place as
        // its anchor.
        place (positionOf (&probe.delaySync), positionOf (&probe.eqHighGain));
        place (positionOf (&probe.delaySyncDiv), positionOf (&probe.delaySync));
        place (kIrFile, positionOf (&probe.harmSemis));
        for (const int v : positions)
            ids.emplace_back (v == kIrFile ? kIrFileName : names[(size_t) v]);
    }
};

const FileOrder& fileOrder()
{
    static const FileOrder order;
    return order;
}

/** The position of `type` in visitScalars. */
int positionOfType()
{
    // Relies on visitScalars giving `type` ahead of every other field that becomes an attribute; a
    // field added before it would make the writer put the type number into the wrong attribute.
    static const int position = fileOrder().positions[0];
    return position;
}

// Floats keep their real form; ints and bools are both written as integers, so a bool becomes 0 or
// 1.
template <typename T>
void setField (XmlLecture::AttributeSink& e, const char* name, const std::atomic<T>& field)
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
            // The narrowing to float comes before the finite test, so a number too large for a
            // float, such as 1e300, becomes infinite and falls back to the default.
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

// Writer and reader both index this list, so the order frequency, gain, Q must match the records
// passed beside each index.
const char* const kBandGroups[3] = { "modFreq", "modGain", "modQ" };

void writeEqGlobals (XmlLecture::AttributeSink& pe, const ProEq::Parametres& eq)
{
    ProEq::visiterGlobaux (eq, [&pe] (const ProEq::Champ& c, const auto& f) { setField (pe, c.nom, f); });
}

void writeBand (XmlLecture::AttributeSink& be, int b, const ProEq::Bande& band)
{
    // Inactive bands are left out of the file, so the number has to be stored: with bands 0 and 5
    // active there are two `B` elements, with `i` 0 and 5.
    be.set ("i", b);
    ProEq::visiterBande (band, [&be] (const ProEq::Champ& c, const auto& f) { setField (be, c.nom, f); });
    saveModAmountsIfUsed (be, kBandGroups[0], band.modFreq);
    saveModAmountsIfUsed (be, kBandGroups[1], band.modGain);
    saveModAmountsIfUsed (be, kBandGroups[2], band.modQ);
}

/** The Zav AV's `ProEq` child: its globals, then a `B` element per active band. */
void writeProEq (juce::XmlElement& slot, const ProEq::Parametres& eq)
{
    XmlLecture::AttributeWriter pe (*slot.createNewChildElement ("ProEq"));
    writeEqGlobals (pe, eq);
    for (int b = 0; b < ProEq::nbBandes; ++b)
        if (eq.bandes[(size_t) b].active.load())
        {
            XmlLecture::AttributeWriter be (*pe.element().createNewChildElement ("B"));
            writeBand (be, b, eq.bandes[(size_t) b]);
        }
}

void writeProEq (XmlLecture::TextWriter& out, const ProEq::Parametres& eq)
{
    out.open ("ProEq");
    // The globals go out before the first band is opened, because opening a child ends the start
    // tag of `ProEq` and no attribute can follow.
    writeEqGlobals (out, eq);
    for (int b = 0; b < ProEq::nbBandes; ++b)
        if (eq.bandes[(size_t) b].active.load())
        {
            out.open ("B");
            writeBand (out, b, eq.bandes[(size_t) b]);
            out.close();
        }
    out.close();
}

void readProEq (const juce::XmlElement& slot, ProEq::Parametres& eq)
{
    // Runs before the early return, so it also applies to a slot that has no `ProEq` child.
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
        // One unsigned comparison refuses both ends: a missing `i` gives -1, which becomes a huge
        // unsigned number and fails the test like an index that is too high.
        if ((unsigned) i >= (unsigned) ProEq::nbBandes)
            continue;
        auto& band = eq.bandes[(size_t) i];
        // Absent attributes store their defaults, so if two `B` elements carry the same `i`, the
        // later one decides all the fields visited here.
        ProEq::visiterBande (band, [&idx] (const ProEq::Champ& c, auto& f) { readChamp (idx, c, f); });
        loadModAmounts (idx, kBandGroups[0], band.modFreq);
        loadModAmounts (idx, kBandGroups[1], band.modGain);
        loadModAmounts (idx, kBandGroups[2], band.modQ);
        // The presence of the element is what makes a band active, matching the writer, which
        // skips inactive bands. It is set last, after the band's settings are in place.
        band.active.store (true);
    }
}

const juce::String& bsName (int j)
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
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
    // The upper bound is the size of the slot's `bs` array, so loops up to this count never index
    // past it.
    return kind == BeatSlotsFx::None ? 0 : std::clamp (BeatSlotsFx::info (kind).paramCount, 1, 16);
}

// `always` writes the group unconditionally; otherwise the decision is left to
// saveModAmountsIfUsed.
void writeGroup (XmlLecture::AttributeSink& e, const char* prefix, const ModAmounts& m, bool always)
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

// Attributes appear in call order, so the two forms differ in the order of the groups and in
// whether the three rc groups for tone, width and gain are always written. Reading goes by name,
// so one reader serves both forms.
void writeGroups (XmlLecture::AttributeSink& e, const FxSlotParams& p, FxChainXml::Form form)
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
/** The bs values and the Shaper's state of a slot of `type` (the ProEq child is written apart). */
void bsSave (XmlLecture::AttributeSink& slot, const FxSlotParams& p, int type)
{
    const auto kind = BeatSlotsFx::kindOfType (type);
    // Zero for a type that is no beat-slot kind, so such a slot gets no bs values.
    const int n = paramCount (kind);
    for (int j = 0; j < n; ++j)
        slot.setDouble (bsId (j), (double) p.bs[(size_t) j].load());
    if (kind != BeatSlotsFx::Shaper)
        return;
    juce::MemoryBlock state;
    // The live effect's state is the current one, but it counts only if the effect is of the
    // slot's kind: while a type change is under way the old effect may still be there. Without a
    // matching effect, or if its state is empty, the stored state is used.
    if (auto* live = p.bsEffect.load(); live != nullptr && live->kind() == kind)
        state = live->getState();
    // An empty block's copy would memcpy from null.
    if (state.isEmpty() && ! p.bsState.isEmpty())
        state = p.bsState;
    // With nothing to save the attribute is left out, and bsLoad answers its absence by emptying
    // the stored state.
    if (! state.isEmpty())
        slot.set ("bsState", state.toBase64Encoding());
}
} // namespace

void bsSaveXml (juce::XmlElement* slot, const FxSlotParams& p)
{
    jassert (slot != nullptr);
    const int type = p.type.load();
    if (type == 37)
        writeProEq (*slot, p.proEq);
    XmlLecture::AttributeWriter writer (*slot);
    bsSave (writer, p, type);
}

namespace
{
/** The names a slot element may carry, numbered: `i`, the scalars in visitScalars order, `irFile`,
    `bsState`, then the 18 names of each group in visitModRecords order. */
struct SlotNames
{
    // The fixed start of the numbering; the later numbers depend on how many scalars the visit
    // gives and are found in the constructor.
    static constexpr int index = 0, firstScalar = 1;
    int type = 0, irFile = 0, bsState = 0, groups = 0;
    // For each j, the number of the name `bs` + j.
    std::array<int, 16> bs {};
    std::vector<juce::Identifier> ids;
    std::unique_ptr<XmlLecture::NameTable> table;

    // A name's number is the size of `ids` just before it is added, hence its index there. `i`
    // takes 0 and the first visited scalar 1, which is where the counter in readSlotTexts starts.
    SlotNames()
    {
        ids.emplace_back ("i");
        FxSlotParams probe;
        FxSlotParams::visitScalars (probe, [this] (const char* name, auto&, auto, auto, auto) {
            const juce::String n (name);
            if (n == "type")
                type = (int) ids.size();
            // The digits test lets `bs12` through as entry 12 but not other names that merely
            // begin with bs, and the remainder keeps the index inside the array.
            if (n.startsWith ("bs") && n.substring (2).containsOnly ("0123456789"))
                bs[(size_t) n.substring (2).getIntValue() % 16] = (int) ids.size();
            ids.emplace_back (n);
        });
        irFile = (int) ids.size();
        ids.emplace_back (kIrFileName);
        bsState = (int) ids.size();
        ids.emplace_back ("bsState");
        groups = (int) ids.size();
        // Each prefix adds one unbroken run of names, so a reader can reach a whole group from the
        // number of its first name.
        FxSlotParams::visitModRecords (probe, [this] (const char* prefix, const ModAmounts&) {
            for (const auto& id : modAmountsNames (prefix))
                ids.push_back (id);
        });
        // Built last, once the list holds every name, so that the table's numbers cover all of
        // them.
        table = std::make_unique<XmlLecture::NameTable> (ids);
    }
};

const SlotNames& slotNames()
{
    static const SlotNames names;
    return names;
}

/** The texts of one slot element's attributes by the numbers of SlotNames (null when absent). */
struct SlotTexts
{
    // One null pointer per name to begin with. The strings are not owned here, so the source
    // element must stay alive and unchanged while these texts are used.
    std::vector<const juce::String*> at = std::vector<const juce::String*> (slotNames().ids.size());

    explicit SlotTexts (const juce::XmlElement& slot)
    {
        slotNames().table->collect (slot, at.data());
    }

    // Looks up each name in turn and fills the same numbering as the other constructor, so the
    // loaders need not know which source was used.
    explicit SlotTexts (const XmlLecture::Index& slot)
    {
        const auto& ids = slotNames().ids;
        for (size_t k = 0; k < ids.size(); ++k)
            at[k] = slot.find (ids[k].toString());
    }

    const juce::String* operator[] (int k) const noexcept { return at[(size_t) k]; }
};

void bsLoad (const SlotTexts& t, const juce::XmlElement& slot, FxSlotParams& p, juce::StringArray* problems)
{
    const auto& names = slotNames();
    // The type comes from the parameters and not from the element, so it must be stored in `p`
    // before this is called.
    const int type = p.type.load();
    if (type == 37)
        readProEq (slot, p.proEq);
    const auto kind = BeatSlotsFx::kindOfType (type);
    const int n = paramCount (kind);
    // Only the kind's own parameters are touched; with a count of 5, entries 5 to 15 keep what
    // they held. An absent value takes the kind's default for that parameter.
    for (int j = 0; j < n; ++j)
        p.bs[(size_t) j].store (XmlLecture::finiteFloat (t[names.bs[(size_t) j]], BeatSlotsFx::info (kind).params[j].defaultValue));
    if (const auto* text = t[names.bsState])
    {
        if (! XmlLecture::decodeBase64 (*text, p.bsState) && problems != nullptr)
            problems->add ("The saved state of a " + juce::String (BeatSlotsFx::info (kind).name)
                           + " slot cannot be decoded; the effect starts from its defaults");
    }
    else
        p.bsState.reset();
    // Raised after the values and the state have been stored, and on every load, including one
    // whose state was absent or could not be decoded.
    p.bsStateGeneration.fetch_add (1);
}

/** Every field of a slot from its element's texts: the scalars, irFile, the bs part, the groups. */
void readSlotTexts (const SlotTexts& t, const juce::XmlElement& slot, FxSlotParams& p, juce::StringArray* problems)
{
    const auto& names = slotNames();
    int k = SlotNames::firstScalar;
    FxSlotParams::visitScalars (p, [&] (const char* name, auto& field, auto def, auto lo, auto hi) {
        using T = typename std::remove_reference_t<decltype (field)>::value_type;
        // Counted before the early return below: the skipped bs fields have numbers in SlotNames
        // too, and missing one here would shift every later field onto its neighbour's text.
        const int at = k++;
        // These are left to bsLoad, where the defaults depend on the kind of effect.
        if (notAnAttribute (name))
            return;
        const auto* text = t[at];
        // Bools and ints take their default when the text is absent, and ints are also clamped to
        // lo..hi. Reals go through finiteFloat without using the range.
        if constexpr (std::is_same_v<T, bool>)
            field.store (text != nullptr ? XmlLecture::leadingInt (*text) != 0 : def);
        else if constexpr (std::is_same_v<T, int>)
        {
            const int v = text != nullptr ? XmlLecture::leadingInt (*text) : def;
            // The type is kept as read: an unknown one plays as an empty slot and is written back.
            field.store (at == names.type ? v : std::clamp (v, (int) lo, (int) hi));
        }
        else
            field.store (XmlLecture::finiteFloat (text, def));
    });
    // An absent attribute empties the path, so the file of the slot's former content does not stay
    // behind.
    p.irFile = t[names.irFile] != nullptr ? *t[names.irFile] : juce::String();
    const int type = p.type.load();
    if ((type < 0 || type >= kFxSlotTypeCount) && problems != nullptr)
        problems->add ("Effect type " + juce::String (type) + " is unknown to this version; the slot stays silent");
    // Has to follow the scalar visit, which stores the type that bsLoad reads.
    bsLoad (t, slot, p, problems);
    int g = 0;
    // Each group takes 18 consecutive entries, so the third one (g = 2) starts at groups + 36. The
    // visit order must be the one SlotNames was built with.
    FxSlotParams::visitModRecords (p, [&] (const char*, ModAmounts& m) { loadModAmounts (&t.at[(size_t) (names.groups + 18 * g++)], m); });
}
} // namespace

void bsLoadXml (const XmlLecture::Index& slot, FxSlotParams& p, juce::StringArray* problems)
{
    // Loads the bs part alone, and for type 37 the `ProEq` child; `p.type` must already hold the
    // slot's type.
    bsLoad (SlotTexts (slot), slot.element(), p, problems);
}

void bsLoadXml (const juce::XmlElement* slot, FxSlotParams& p)
{
    jassert (slot != nullptr);
    bsLoad (SlotTexts (*slot), *slot, p, nullptr);
}

namespace
{
/** Every attribute of a `Slot` element in its order: i, type ... utMute, the bs values and
    state, the groups. */
void writeSlotAttributes (XmlLecture::AttributeSink& w, int index, const FxSlotParams& p, int type, FxChainXml::Form form)
{
    w.set ("i", index);

    // One visit collects the fields; they are written in the element's own order. The list is
    // kept per thread, so it grows only on a thread's first slot.
    struct Value { bool real; double number; };
    thread_local std::vector<Value> values;
    // Clearing keeps the capacity, which is what spares later slots the allocation.
    values.clear();
    FxSlotParams::visitScalars (p, [] (const char*, const auto& field, auto, auto, auto) {
        using T = typename std::remove_reference_t<decltype (field)>::value_type;
        // A double holds every 32-bit int and every float exactly, so one number type carries all
        // the fields without loss.
        values.push_back ({ std::is_same_v<T, float>, (double) field.load() });
    });
    // The type was loaded once by the caller. Using that same value here and in bsSave keeps the
    // attribute, the bs part and the `ProEq` child in agreement even if the stored type changes
    // meanwhile.
    values[(size_t) positionOfType()].number = (double) type;
    const auto& positions = fileOrder().positions;
    const auto& ids = fileOrder().ids;
    for (size_t a = 0; a < positions.size(); ++a)
    {
        const int v = positions[a];
        // Tested first, because -1 must not be used as an index into `values`.
        if (v == kIrFile)
            w.set (ids[a], p.irFile);
        else if (values[(size_t) v].real)
            w.setFloat (ids[a], (float) values[(size_t) v].number);
        else
            w.set (ids[a], (int) values[(size_t) v].number);
    }
    bsSave (w, p, type);
    writeGroups (w, p, form);
}
} // namespace

namespace FxChainXml
{
juce::XmlElement* writeSlot (juce::XmlElement& parent, int index, const FxSlotParams& p, Form form)
{
    auto* e = parent.createNewChildElement ("Slot");
    const int type = p.type.load();
    // In a tree the attributes are kept apart from the children, so the child can be created
    // before the attributes are set.
    if (type == 37)
        writeProEq (*e, p.proEq);
    XmlLecture::AttributeWriter w (*e);
    writeSlotAttributes (w, index, p, type, form);
    return e;
}

void writeSlot (XmlLecture::TextWriter& out, int index, const FxSlotParams& p, Form form)
{
    out.open ("Slot");
    const int type = p.type.load();
    // In direct text the order is fixed: all attributes first, then the `ProEq` child, since
    // opening it ends the slot's start tag.
    writeSlotAttributes (out, index, p, type, form);
    if (type == 37)
        writeProEq (out, p.proEq);
    out.close();
}

void writeSlots (juce::XmlElement& parent, const FxSlotChain& chain, Form form)
{
    // Every slot is written, also those without an effect, each with its index in `i`.
    for (int i = 0; i < FxSlotChain::numSlots; ++i)
        writeSlot (parent, i, chain.slots[(size_t) i], form);
}

void writeSlots (XmlLecture::TextWriter& out, const FxSlotChain& chain, Form form)
{
    for (int i = 0; i < FxSlotChain::numSlots; ++i)
        writeSlot (out, i, chain.slots[(size_t) i], form);
}

// Ignores the element's `i` and leaves any running effect alone: it fills only the parameters it
// is given.
void readSlotParams (const XmlLecture::Index& e, FxSlotParams& p, juce::StringArray* problems)
{
    readSlotTexts (SlotTexts (e), e.element(), p, problems);
}

namespace
{
/** The slot an element's `i` names, or -1 when absent or out of range. */
int slotIndex (const SlotTexts& t) noexcept
{
    const auto* index = t[SlotNames::index];
    const int i = index != nullptr ? XmlLecture::leadingInt (*index) : -1;
    // The unsigned comparison turns negative numbers into large ones, so a single test covers both
    // ends of the range.
    return (unsigned) i < (unsigned) FxSlotChain::numSlots ? i : -1;
}
} // namespace

// Returns the number of the slot read, or -1 with the chain untouched when `i` is absent or out of
// range.
int readSlot (const juce::XmlElement& slot, FxSlotChain& chain, juce::StringArray* problems)
{
    const SlotTexts t (slot);
    const int i = slotIndex (t);
    if (i < 0)
        return -1;
    readSlotTexts (t, slot, chain.slots[(size_t) i], problems);
    // Done only after the parameters are complete, so the slot's processing starts over from the
    // new settings.
    chain.dsp[(size_t) i].reset();
    return i;
}

// Reads a slot like readSlot, but the settings listed in `kept` and all modulation records come
// out as they were before the call. They are copied aside, overwritten by the full read and then
// put back.
int readOlderSlot (const juce::XmlElement& slot, FxSlotChain& chain, juce::StringArray* problems)
{
    const SlotTexts t (slot);
    const int i = slotIndex (t);
    if (i < 0)
        return -1;
    static const char* const kept[] = { "compThresh", "compRatio", "compAttack", "compRelease", "compMakeup", "limThresh",
                                        "limRelease", "widthAmount", "filtCutoff", "filtReso", "filtMode" };
    const auto isKept = [] (const char* name) {
        // Compares the characters, since equal names need not share one address.
        return std::any_of (std::begin (kept), std::end (kept), [name] (const char* k) { return std::strcmp (k, name) == 0; });
    };
    auto& p = chain.slots[(size_t) i];
    std::vector<double> values;
    // The saved values carry no names: the second visit pairs them up by order, so both visits
    // must use the same filter.
    FxSlotParams::visitScalars (p, [&] (const char* name, const auto& field, auto, auto, auto) {
        if (isKept (name))
            values.push_back ((double) field.load());
    });
    std::vector<ModAmounts> records;
    FxSlotParams::visitModRecords (p, [&records] (const char*, const ModAmounts& m) { records.push_back (m); });

    // Stores a value or a default in each of these fields even when the element lacks the
    // attribute, which is why the copies above must be taken first.
    readSlotTexts (t, slot, p, problems);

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
    // The tag name is not checked: `i` alone decides where an element goes. Slots that no element
    // names keep their settings, and if two elements name the same slot the later one wins.
    for (const auto* c = parent.getFirstChildElement(); c != nullptr; c = c->getNextElement())
        if (! c->isTextElement())
            readSlot (*c, chain, problems);
    // Called once after the loop, when the impulse file paths of all the slots read are in place.
    chain.reloadConvIRs (sampleRate, blockSize);
}
} // namespace FxChainXml
