/*
 * Builds one constant table of knob rows, indexed by effect type id, and turns its rows into
 * parameter descriptions and slot bindings. The table is filled once, on first use: hand-written
 * chains describe most types, while ids 23 to 36 are derived from the beat-slot parameter lists.
 * Lookups by id return references into that table, or into a separate fallback row for ids outside
 * it. A row holds member pointers rather than addresses, so the same row serves any slot; record
 * and ref resolve it against the slot they are given.
 */
#include "effects/FxKnobRows.h"
#include "effects/FxSlotParams.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include <array>
#include <cmath>

namespace FxKnobRows
{
namespace
{
/** A table entry written as a chain: K ("ROOM", &P::revRoom, 0, 1).mod (1). */
using P = FxSlotParams;

/** A table entry written as a chain: K ("ROOM", &P::revRoom, 0, 1).mod (1). */
struct K : Row
{
    // K adds only setters and no data members to Row, so copying a K into a Row loses nothing. A
    // data member added here would be cut off when the row enters the table.
    K (const char* cap, FxSlotField f, double lo, double hi)
    {
        caption = cap;
        field = f;
        min = lo;
        max = hi;
    }
    // Makes a row with a role but no caption, field or range, for a knob that is not described by
    // its table entry.
    explicit K (Role r) { role = r; }
    K& steps (double s) { step = s; return *this; }
    K& mid (double m) { midPoint = m; hasMidPoint = true; return *this; }
    K& dbl (double d) { doubleClick = d; hasDoubleClick = true; return *this; }
    K& suf (const char* s) { suffix = s; return *this; }
    K& txt (Text t, bool parses = true) { text = t; parsesText = parses; return *this; }
    // Takes the caption as the modulation name, so the caption must already be set. The record
    // stays null here; setKnobs fills it in from the knob's position.
    K& mod (float range, const char* unit = "") { modName = caption; modUnit = unit; modRange = range; return *this; }
    // Names the record outright, for rows that do not pass through setKnobs (MIX and strip knobs)
    // or whose label differs from the caption.
    K& modAs (const char* name, float range, const char* unit, ModAmounts FxSlotParams::* group)
    {
        modName = name; modUnit = unit; modRange = range; record = group;
        return *this;
    }
    K& tip (const char* t) { tooltip = t; return *this; }
};

// Indexed by knob position: the first knob drives knobMod0, the fourth knobMod3.
ModAmounts FxSlotParams::* const kKnobGroups[4] = { &P::knobMod0, &P::knobMod1, &P::knobMod2, &P::knobMod3 };

Row makeDefaultMix()
{
    return K ("MIX", &P::mix, 0.0, 1.0).steps (0.01).txt (Text::percent).modAs ("Mix", 1.0f, "", &P::mixMod);
}

// Fills the knob positions from the left. Nothing checks the length, so a list may hold at most
// four knobs.
void setKnobs (Type& t, std::initializer_list<K> knobs, unsigned extras = 0)
{
    int i = 0;
    for (const auto& k : knobs)
    {
        t.knobs[i] = k;
        // The record follows from the position, so reordering a type's knobs also changes which
        // stored modulation each one uses. Delay-time and rate knobs get a record although they
        // carry no modulation name; plain selectors such as MODE keep null.
        if (t.knobs[i].modulatable() || k.role == Role::delayTime || k.role == Role::rate)
            t.knobs[i].record = kKnobGroups[i];
        ++i;
    }
    t.knobCount = i;
    t.extras = extras;
}

// Derives the knobs from the kind's own parameter list. The field stays unset, because these
// values are kind parameters and not scalar slot fields. Captions are kept as pointers, so the
// names must live as long as the table.
void fillBeatSlotType (Type& t, int type)
{
    const auto& info = BeatSlotsFx::info (BeatSlotsFx::kindOfType (type));
    t.knobCount = 0;
    for (int i = 0; i < 4; ++i)
    {
        const int p = info.knobParams[i];
        // An index outside the parameter list leaves this position blank; later knobs keep their
        // own position and modulation record.
        if (p < 0 || p >= info.paramCount)
            continue;
        K k (Role::beatSlot);
        k.caption = info.params[p].name;
        k.text = Text::beatSlot;
        if (info.params[p].isContinuous())
        {
            k.modAs (k.caption, 1.0f, "", kKnobGroups[i]);
            k.step = 0.001;
        }
        else
        {
            // Spreads the choices evenly over 0..1: five steps give 0.25, so the knob stops at 0,
            // 0.25, 0.5, 0.75 and 1.
            k.step = 1.0 / (info.params[p].steps - 1);
        }
        t.knobs[i] = k;
        ++t.knobCount;
    }
    // Only the caption and text kind change; the field, range and mixMod record of the default MIX
    // knob stay.
    if (info.mixParam >= 0 && info.mixParam < info.paramCount)
    {
        t.mix.caption = info.params[info.mixParam].name;
        t.mix.text = Text::beatSlot;
    }
    t.extras = editButton;
}

// Every type from 1 up gets the default MIX first, and the rows below then replace or adjust it,
// so that loop has to run before them. Entry 0 is left blank and thus shows no knob at all.
std::array<Type, 44> buildTable()
{
    std::array<Type, 44> t {};
    const Row mix = makeDefaultMix();
    for (size_t i = 1; i < t.size(); ++i)
        t[i].mix = mix;

    // Both stand only in the first position of the types that use them, next to the syncToggle
    // extra.
    const K time (Role::delayTime), rate (Role::rate);
    const char* const hz = "Hz";
    const char* const db = "dB";
    const char* const ms = "ms";
    const char* const st = "st";
    const char* const oct = "oct";

    setKnobs (t[1], { K ("ROOM", &P::revRoom, 0, 1).mod (1), K ("DAMP", &P::revDamp, 0, 1).mod (1),
                      K ("WIDTH", &P::revWidth, 0, 1).mod (1) });
    setKnobs (t[2], { time, K ("FEEDBACK", &P::delayFb, 0, 0.95).mod (1) }, syncToggle);
    setKnobs (t[3], { K ("RATE Hz", &P::modRate, 0.05, 8).suf (" Hz").mod (8, hz),
                      K ("DEPTH", &P::modDepth, 0, 1).mod (1) });
    setKnobs (t[4], { K ("RATE Hz", &P::modRate, 0.05, 8).suf (" Hz").mod (8, hz),
                      K ("DEPTH", &P::modDepth, 0, 1).mod (1), K ("FEEDBACK", &P::modFb, 0, 0.9).mod (1) });
    setKnobs (t[5], { K ("SEMIS", &P::pitchSemis, -24, 24).dbl (0).suf (" st").mod (48, st) });
    setKnobs (t[6], { K ("V1 st", &P::pitchSemis, -24, 24).dbl (0).suf (" st").mod (48, st),
                      K ("V2 st", &P::harmSemis, -24, 24).dbl (0).suf (" st").mod (48, st) });
    setKnobs (t[7], { K ("PRE ms", &P::irPreDelay, 0, 100).suf (" ms").mod (100, ms) }, irControls);
    setKnobs (t[8], { K ("THRESH", &P::compThresh, -60, 0).dbl (-20).suf (" dB").mod (60, db),
                      K ("RATIO", &P::compRatio, 1, 20).dbl (4).suf (":1").mod (19),
                      K ("ATTACK", &P::compAttack, 0.1, 200).mid (20).suf (" ms").mod (200, ms),
                      K ("MAKEUP", &P::compMakeup, 0, 24).suf (" dB").mod (24, db) });
    // The compressor uses the MIX position for its release time, so its modulation goes to
    // extraMod and leaves mixMod alone.
    t[8].mix = K ("RELEASE", &P::compRelease, 10, 2000).steps (1).suf (" ms").txt (Text::whole)
                   .modAs ("Release", 2000, ms, &P::extraMod);
    setKnobs (t[9], { K ("THRESH", &P::limThresh, -20, 0).dbl (-3).suf (" dB").mod (20, db),
                      K ("RELEASE", &P::limRelease, 10, 1000).mid (100).suf (" ms").mod (1000, ms) });
    setKnobs (t[10], { K ("WIDTH", &P::widthAmount, 0, 2).dbl (1).mod (2) });
    // The cutoff is modulated in octaves: 20 to 20000 Hz is a factor of 1000, just under 10
    // octaves, so full depth spans about the whole range.
    setKnobs (t[11], { K ("CUTOFF", &P::filtCutoff, 20, 20000).mid (1000).suf (" Hz").mod (10, oct),
                       K ("RESO", &P::filtReso, 0, 0.99).mod (1),
                       K ("MODE", &P::filtMode, 0, 2).steps (1).txt (Text::filterModes) });
    setKnobs (t[12], { K ("SIZE", &P::csSize, 0, 1).mod (1), K ("DECAY", &P::csDecay, 0, 1).mod (1),
                       K ("MOD", &P::csMod, 0, 1).mod (1),
                       K ("MODE", &P::csMode, 0, 9).steps (1).txt (Text::cloudSeedModes) });
    setKnobs (t[13], { K ("DRIVE", &P::distDrive, 0, 40).suf (" dB").mod (40, db),
                       K ("TONE", &P::distTone, 0, 1).mod (1) });
    setKnobs (t[14], { K ("DEPTH", &P::mbDepth, 0, 1).dbl (0.5).mod (1), K ("TIME", &P::mbTime, 0, 1).dbl (0.5).mod (1),
                       K ("IN", &P::mbInGain, -12, 12).dbl (0).suf (" dB").mod (24, db),
                       K ("OUT", &P::mbOutGain, -12, 12).dbl (0).suf (" dB").mod (24, db) });
    setKnobs (t[15], { K ("MODE", &P::junoMode, 0, 2).steps (1).txt (Text::junoModes) });
    // FREQ is modulated here in Hz over the full 4800 Hz span, whereas types 38 to 41 modulate the
    // same field in octaves.
    setKnobs (t[16], { K ("LOW", &P::eqLowGain, -15, 15).dbl (0).suf (" dB").mod (30, db),
                       K ("MID", &P::eqMidGain, -15, 15).dbl (0).suf (" dB").mod (30, db),
                       K ("FREQ", &P::eqMidFreq, 200, 5000).mid (1000).suf (" Hz").mod (4800, hz),
                       K ("HIGH", &P::eqHighGain, -15, 15).dbl (0).suf (" dB").mod (30, db) });
    // Shares filtCutoff with type 11 but on a 0..1 scale instead of Hz, so a value left by one
    // type means something else to the other. filtMode likewise lists its modes in another order.
    setKnobs (t[17], { K ("CUTOFF", &P::filtCutoff, 0, 1).mod (1), K ("RESO", &P::filtReso, 0, 1).mod (1),
                       K ("DRIVE", &P::distDrive, 0, 40).suf (" dB").mod (40, db),
                       K ("MODE", &P::filtMode, 0, 3).steps (1).txt (Text::skFilterModes) });
    // Reuses modRate as a two-way mode switch and modFb as a signed spread; in type 4 the same
    // fields are a rate in Hz and a feedback amount.
    setKnobs (t[18], { time, K ("FEEDBACK", &P::delayFb, 0, 0.95).mod (1),
                       K ("MODE", &P::modRate, 0, 1).steps (1).txt (Text::quickDelayModes),
                       K ("SPREAD", &P::modFb, -1, 1).dbl (0).mod (2) }, syncToggle);
    setKnobs (t[19], { K ("MODE", &P::filtMode, 0, 11).steps (1).txt (Text::quickDistModes),
                       K ("DRIVE", &P::distDrive, 0, 40).suf (" dB").mod (40, db),
                       K ("TONE", &P::distTone, 0, 1).mod (1) });
    setKnobs (t[20], { K ("AMOUNT", &P::modDepth, 0, 1).mod (1), K ("RATE Hz", &P::modRate, 0.05, 8).suf (" Hz").mod (8, hz),
                       K ("PHASE", &P::modFb, 0, 1).mod (1),
                       K ("WAVE", &P::filtMode, 0, 3).steps (1).txt (Text::autoPanWaves) });
    setKnobs (t[21], { K ("WOBBLE", &P::modDepth, 0, 1).mod (1), K ("NOISE", &P::modRate, 0, 1).mod (1),
                       K ("CRUSH", &P::distTone, 0, 1).mod (1), K ("DRIVE", &P::distDrive, 0, 40).suf (" dB").mod (40, db) },
              toneStrip);
    // The Retro Color's tone strip in its order TONE, WIDTH, GAIN, FOLLOW.
    t[21].strip[0] = K ("TONE", &P::rcTone, -1, 1).dbl (0).modAs ("Tone", 2, "", &P::rcToneMod);
    t[21].strip[1] = K ("WIDTH", &P::rcWidth, 0, 2).dbl (1).modAs ("Width", 2, "", &P::rcWidthMod);
    t[21].strip[2] = K ("GAIN", &P::rcOutDb, -18, 18).dbl (0).suf (" dB").modAs ("Out Gain", 18, db, &P::rcGainMod);
    // The mid-point follows a power curve of exponent 2.5: half travel gives 5000 x 0.5^2.5, about
    // 884 ms, which leaves more travel for short times.
    t[21].strip[3] = K ("FOLLOW", &P::rcFollowMs, 0, 5000).mid (5000.0 * std::pow (0.5, 2.5)).dbl (0).suf (" ms")
                         .modAs ("Follow", 5000, ms, &P::rcFollowMod)
                         .tip ("0 = le bruit de vinyle tourne en continu. Au-dessus, il s'eteint en autant de "
                               "millisecondes apres la derniere note relachee.");
    setKnobs (t[22], { K ("GAIN", &P::utGainDb, -36, 36).dbl (0).suf (" dB").mod (36, db),
                       K ("BAL", &P::utBalance, -1, 1).dbl (0).txt (Text::balance).mod (1),
                       K ("WIDTH", &P::utWidth, 0, 2).dbl (1).txt (Text::percent).mod (2),
                       K ("CHANNEL", &P::utChannel, 0, 3).steps (1).txt (Text::utilityChannels) },
              utilityToggles);
    // BASS takes the MIX position here and, like the compressor's release, is modulated through
    // extraMod.
    t[22].mix = K ("BASS", &P::utBassHz, 0, 500).steps (1).mid (150).txt (Text::bassMono)
                    .modAs ("Bass Mono", 500, hz, &P::extraMod);
    // These ids must all map to a beat-slot kind, since their rows come from BeatSlotsFx and not
    // from this table.
    for (int type = 23; type <= 36; ++type)
        fillBeatSlotType (t[(size_t) type], type);
    // These two fields belong to the equaliser's own parameter struct, not directly to
    // FxSlotParams. SCALE shows a percentage but takes a typed number raw, so 1 means 100 %.
    setKnobs (t[37], { K ("OUTPUT", &ProEq::Parametres::sortie, -24, 24).dbl (0).suf (" dB").mod (48, db),
                       K ("SCALE", &ProEq::Parametres::echelle, 0, 2).dbl (1).txt (Text::percent, false).mod (2) },
              editButton);
    setKnobs (t[38], { rate, K ("DEPTH", &P::modDepth, 0, 1).dbl (0.5).mod (1),
                       K ("FREQ", &P::eqMidFreq, 50, 5000).mid (1000).dbl (600).suf (" Hz").mod (4, oct),
                       K ("FEEDBACK", &P::modFb, 0, 0.9).dbl (0).mod (1) }, syncToggle);
    setKnobs (t[39], { rate, K ("DEPTH", &P::modDepth, 0, 1).dbl (0.5).mod (1),
                       K ("FREQ", &P::eqMidFreq, 100, 4000).mid (700).dbl (800).suf (" Hz").mod (4, oct) }, syncToggle);
    setKnobs (t[40], { K ("SPEED", &P::mbTime, 0, 1).dbl (0.5).mod (1)
                           .tip ("Vitesse du suiveur d'enveloppe : plus haut = plus rapide"),
                       K ("DEPTH", &P::modDepth, 0, 1).dbl (0.5).mod (1),
                       K ("FREQ", &P::eqMidFreq, 100, 4000).mid (600).dbl (350).suf (" Hz").mod (4, oct) });
    setKnobs (t[41], { rate, K ("DEPTH", &P::modDepth, 0, 1).dbl (0.5).mod (1),
                       K ("FREQ", &P::eqMidFreq, 50, 10000).mid (1000).dbl (1000).suf (" Hz").mod (4, oct) }, syncToggle);
    setKnobs (t[42], { K ("DRIVE", &P::distDrive, 0, 10).dbl (3).mod (10),
                       K ("LOW", &P::eqLowGain, -18, 18).dbl (0).suf (" dB").mod (36, db),
                       K ("MID", &P::eqMidGain, -12, 12).dbl (0).suf (" dB").mod (24, db),
                       K ("HIGH", &P::eqHighGain, -18, 18).dbl (0).suf (" dB").mod (36, db) }, ampStrip);
    // The strip in its own order: TONE, WIDTH, GAIN, FOLLOW.
    t[42].strip[0] = K ("VOICE", &P::junoMode, 0, 2).steps (1).dbl (0).txt (Text::ampVoices, false)
                         .tip ("Normal : clair a legerement sature. Bright : plus brillant. Hot : grosse distorsion.");
    t[42].strip[1] = K ("CAB", &P::filtMode, 0, 2).steps (1).dbl (1).txt (Text::ampCabs, false)
                         .tip ("Le baffle. Open : dos ouvert, plus colore. Closed : dos ferme, plus serre.");
    // OUTPUT and SPRING use the records of the Retro Color's GAIN and FOLLOW, which sit at the
    // same strip positions. VOICE and CAB are selectors without modulation.
    t[42].strip[2] = K ("OUTPUT", &P::mbOutGain, -20, 20).dbl (0).suf (" dB").modAs ("Amp Output", 40, db, &P::rcGainMod);
    t[42].strip[3] = K ("SPRING", &P::revRoom, 0, 1).dbl (0).txt (Text::percent).modAs ("Spring", 1, "", &P::rcFollowMod)
                         .tip ("La reverb a ressort de l'ampli. 0 = coupee.");
    setKnobs (t[43], { K ("AMOUNT", &P::widthAmount, 0, 1).dbl (0.6).mod (1)
                           .tip ("How much the lows open in stereo (below 70 Hz stays in the centre)"),
                       K ("FREQ", &P::filtCutoff, 90, 400).dbl (200).suf (" Hz").mod (2, oct)
                           .tip ("The highest note of the lows that open") });
    return t;
}

// The local static is built on the first call, with initialisation guarded by the language when
// threads race; later calls only read it.
const std::array<Type, 44>& table()
{
    static const std::array<Type, 44> t = buildTable();
    return t;
}

} // namespace

const Type& type (int id) noexcept
{
    // Both bounds are tested before the cast, so -1 and 44 reach the fallback row and never index
    // the array.
    return (id >= 0 && id < 44) ? table()[(size_t) id] : unknownType();
}

// Kept apart from the table because entry 0 has no MIX knob and so cannot serve as the fallback.
const Type& unknownType() noexcept
{
    static const Type t = [] {
        Type u;
        u.mix = makeDefaultMix();
        return u;
    }();
    return t;
}

const Row& defaultMix() noexcept
{
    // Relies on type 1 keeping the MIX row it was given at the start; giving that type a mix row
    // of its own would change this result too.
    return table()[1].mix;
}

// The result points into the given slot, so it is valid only as long as that slot.
ModAmounts* record (FxSlotParams& slot, const Row& row) noexcept
{
    return row.record != nullptr ? &(slot.*row.record) : nullptr;
}

ParamDesc desc (const Row& k)
{
    ParamDesc d;
    d.id = k.field.name();
    // The modulation name wins over the caption: the strip knob captioned GAIN is described as
    // "Out Gain". With neither present the label is empty, never null.
    d.label = k.modName != nullptr ? k.modName : (k.caption != nullptr ? k.caption : "");
    // Skips one leading space, which is there only to part number and unit on the knob: " Hz"
    // becomes "Hz", while ":1" stays whole.
    d.unit = k.suffix != nullptr ? k.suffix + (k.suffix[0] == ' ' ? 1 : 0) : "";
    d.minimum = k.min;
    d.maximum = k.max;
    d.step = k.step;
    // Without a mid-point the skew is 1, a linear taper.
    d.skew = k.hasMidPoint ? ParamDesc::skewAt (k.min, k.max, k.midPoint) : 1.0;
    d.modulatable = k.modulatable();
    d.modUnit = k.modUnit;
    d.modRange = k.modRange;
    // The double-click value takes precedence even where the field has a default of its own: the
    // compressor's THRESH reports -20.
    if (k.hasDoubleClick)
    {
        d.defaultValue = k.doubleClick;
    }
    else
    {
        // A row without a field, such as the delay-time knob, falls back to its minimum.
        d.defaultValue = k.field.isSet() ? k.field.defaultValue() : d.minimum;
    }
    return d;
}

// The lambdas hold the slot by reference, so it must outlive the returned ParamRef. The field is
// captured by value and does not depend on the row.
ParamRef ref (FxSlotParams& p, const Row& k)
{
    const FxSlotField field = k.field;
    // Only steps of 1 or more count as whole-number knobs: 1.6 written to a MODE knob is stored as
    // 2, while MIX with its 0.01 step passes through unrounded.
    const bool stepped = k.step >= 1.0;
    // Delay-time and rate rows do hold a record, but without a modulation name they are bound with
    // none.
    return { desc (k), [&p, field] { return (float) field.read (p); },
             [&p, field, stepped] (float v) { field.write (p, stepped ? (double) juce::roundToInt (v) : (double) v); },
             k.modulatable() ? record (p, k) : nullptr };
}

// Neither index is checked, so the caller must pass a valid kind and a parameter within its list.
// The step follows the same rule as the beat-slot table rows, so a three-step parameter moves by
// 0.5; change both together.
ParamDesc beatSlotDesc (int kind, int param)
{
    const auto& ps = BeatSlotsFx::info (kind).params[param];
    return { ps.name, ps.name, "", ps.defaultValue, 0.0, 1.0, ps.isContinuous(),
             ps.isContinuous() ? 0.001 : 1.0 / (ps.steps - 1) };
}

} // namespace FxKnobRows
