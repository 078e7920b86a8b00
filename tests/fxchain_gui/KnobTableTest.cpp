// The per-type knob table as data, against the hand-written golden copy, and the value texts that
// every slot knob shows and reads back.
#include "KnobTableGolden.h"
#include "SlotFieldsByName.h"
#include "effects/FxSlotParams.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include "ui/effects/FxKnobText.h"
#include <gtest/gtest.h>
#include <cstring>
#include <map>

namespace
{
using FxKnobRows::Text;

// The names must match the strings in the golden records letter for letter. The switch has no
// default, so a compiler that warns about unhandled enumerators will point here when a kind is
// added; until then it yields "?" and matches no record.
const char* textName (Text t)
{
    switch (t)
    {
        case Text::smart: return "smart";
        case Text::percent: return "percent";
        case Text::balance: return "balance";
        case Text::bassMono: return "bassMono";
        case Text::whole: return "whole";
        case Text::syncDivs: return "syncDivs";
        case Text::filterModes: return "filterModes";
        case Text::junoModes: return "junoModes";
        case Text::quickDelayModes: return "quickDelayModes";
        case Text::skFilterModes: return "skFilterModes";
        case Text::quickDistModes: return "quickDistModes";
        case Text::autoPanWaves: return "autoPanWaves";
        case Text::utilityChannels: return "utilityChannels";
        case Text::cloudSeedModes: return "cloudSeedModes";
        case Text::ampVoices: return "ampVoices";
        case Text::ampCabs: return "ampCabs";
        case Text::beatSlot: return "beatSlot";
    }
    return "?";
}

// Gives null a visible text of its own, so that a missing string and an empty one compare as
// different. It also makes EXPECT_EQ compare characters, where two bare char pointers would be
// compared by address.
juce::String str (const char* s) { return s == nullptr ? juce::String ("<none>") : juce::String (s); }

/** The stored name of a row's field, null for a row without one. */
const char* fieldName (const FxKnobRows::Row& k) { return k.field.isSet() ? k.field.name() : nullptr; }

/** The stored prefix of a row's modulation record, null for a row without one. */
const char* groupName (const FxKnobRows::Row& k)
{
    // A row refers to its modulation record relative to a slot, so a slot is needed to resolve it.
    // One default slot, kept between calls, serves for every row.
    static FxSlotParams probe;
    return k.record != nullptr ? knobgolden::recordName (probe, FxKnobRows::record (probe, k)) : nullptr;
}

const FxKnobRows::Row& knobAt (const FxKnobRows::Type& t, int pos)
{
    // Maps the golden positions onto the three places a type keeps its rows: 0 to 3 are the knobs,
    // 4 is the MIX knob and 5 to 8 the strip, so position 6 is strip[1]. Nothing is checked, so
    // the position must lie between 0 and 8.
    if (pos < 4) return t.knobs[pos];
    if (pos == knobgolden::mixPos) return t.mix;
    return t.strip[pos - knobgolden::stripPos];
}

bool sameOptional (double golden, bool has, double value)
{
    // With NaN as the golden value the row must have no such value, and whatever number it holds
    // is ignored. Otherwise the row must have one within 1e-9. Without the isnan branch, NaN would
    // fail against everything.
    return std::isnan (golden) ? ! has : (has && std::abs (golden - value) < 1e-9);
}
} // namespace

TEST (KnobTable, EveryTypeMatchesTheGolden)
{
    // This walks from the golden records to the table, so it finds wrong or missing knobs but not
    // surplus ones. The next test covers those.
    for (const auto& g : knobgolden::lines())
    {
        SCOPED_TRACE (juce::String ("type ") + juce::String (g.type) + " pos " + juce::String (g.pos));
        const auto& k = knobAt (FxKnobRows::type (g.type), g.pos);
        EXPECT_EQ (str (k.caption), str (g.caption));
        EXPECT_EQ (str (fieldName (k)), str (g.field));
        EXPECT_DOUBLE_EQ (k.min, g.lo);
        EXPECT_DOUBLE_EQ (k.max, g.hi);
        EXPECT_DOUBLE_EQ (k.step, g.step);
        EXPECT_TRUE (sameOptional (g.mid, k.hasMidPoint, k.midPoint)) << k.midPoint;
        EXPECT_TRUE (sameOptional (g.dbl, k.hasDoubleClick, k.doubleClick)) << k.doubleClick;
        EXPECT_EQ (str (k.suffix), str (g.suffix));
        EXPECT_STREQ (textName (k.text), g.text);
        EXPECT_EQ (k.parsesText, g.parses);
        EXPECT_EQ (str (k.modName), str (g.modName));
        // A knob that cannot be modulated has no meaningful unit, range or record, so those are
        // left unchecked for it.
        if (g.modName != nullptr)
        {
            EXPECT_EQ (str (k.modUnit), str (g.unit));
            EXPECT_FLOAT_EQ (k.modRange, (float) g.mod);
            EXPECT_EQ (str (groupName (k)), str (g.group));
        }
        EXPECT_EQ (str (k.tooltip), str (g.tooltip));
    }
}

TEST (KnobTable, PositionsWithoutALineAreUnusedOrSpecial)
{
    // Every used knob position of 1..22 and 37..43 has a golden line, except the TIME and RATE
    // knobs; nothing else is configured.
    for (int type = 0; type < 44; ++type)
    {
        SCOPED_TRACE (type);
        const auto& t = FxKnobRows::type (type);
        EXPECT_EQ (t.knobCount, knobgolden::knobCount (type));
        for (int pos = 0; pos < 4; ++pos)
        {
            const auto& k = t.knobs[pos];
            // The search runs the other way round from the test above: a knob that is in use but
            // has no golden record fails here, as does a record whose knob is not in use.
            bool golden = false;
            for (const auto& g : knobgolden::lines())
                golden = golden || (g.type == type && g.pos == pos);
            // For these types only the role is checked here, and an unused knob must have kept the
            // plain one. Their captions and steps are compared in
            // BeatSlotKnobsFollowTheAssignment.
            if (type >= 23 && type <= 36)
                EXPECT_EQ (k.role, k.used() ? FxKnobRows::Role::beatSlot : FxKnobRows::Role::plain);
            else if (pos == 0 && knobgolden::hasTimeKnob (type))
                EXPECT_EQ (k.role, FxKnobRows::Role::delayTime);
            else if (pos == 0 && knobgolden::hasRateKnob (type))
                EXPECT_EQ (k.role, FxKnobRows::Role::rate);
            else
                EXPECT_EQ (k.used(), golden) << "pos " << pos;
        }
        // MIX: none for type 0, a golden line for 8 and 22, the beat-slot captions, else the default.
        if (type == 0)
            EXPECT_EQ (t.mix.caption, nullptr);
        else if (type == 8 || type == 22)
            EXPECT_STRNE (fieldName (t.mix), "mix");
        else
        {
            // A null caption stands for the default, "MIX" shown as a percentage. Type 23 expects
            // "DRY/WET" and type 25 a written "MIX", both with the beat-slot text. The field, step
            // and modulation are the same for all of them.
            const char* expected = knobgolden::beatMixCaption (type);
            EXPECT_EQ (str (t.mix.caption), expected != nullptr ? juce::String (expected) : juce::String ("MIX"));
            EXPECT_STREQ (fieldName (t.mix), "mix");
            EXPECT_DOUBLE_EQ (t.mix.step, 0.01);
            EXPECT_STREQ (textName (t.mix.text), expected != nullptr ? "beatSlot" : "percent");
            EXPECT_STREQ (t.mix.modName, "Mix");
            EXPECT_STREQ (groupName (t.mix), "mixMod");
            EXPECT_FLOAT_EQ (t.mix.modRange, 1.0f);
        }
    }
}

TEST (KnobTable, ExtrasByType)
{
    using namespace FxKnobRows;
    for (int type = 0; type < 44; ++type)
    {
        SCOPED_TRACE (type);
        // The whole set of flags is built up and compared for equality, so an extra that a type
        // should not have fails just like a missing one. Type 37 has the edit button although it
        // is not one of the beat-slot types, which end at 36.
        unsigned expected = 0;
        if (knobgolden::hasTimeKnob (type) || knobgolden::hasRateKnob (type)) expected |= syncToggle;
        if (type == 7) expected |= irControls;
        if (type == 21) expected |= toneStrip;
        if (type == 22) expected |= utilityToggles;
        if (type >= 23 && type <= 37) expected |= editButton;
        if (type == 42) expected |= ampStrip;
        EXPECT_EQ (FxKnobRows::type (type).extras, expected);
    }
}

TEST (KnobTable, IdsOutsideTheListShowOnlyTheMixKnob)
{
    // These are the id just below the list, the one just past its last id, 43, and one far beyond.
    // They differ from type 0, which is in the list and has no MIX knob at all.
    for (int id : { -1, 44, 1000 })
    {
        const auto& t = FxKnobRows::type (id);
        EXPECT_EQ (t.knobCount, 0);
        for (const auto& k : t.knobs)
            EXPECT_FALSE (k.used());
        EXPECT_STREQ (t.mix.caption, "MIX");
        EXPECT_EQ (t.extras, 0u);
    }
}

TEST (KnobTable, BeatSlotKnobsFollowTheAssignment)
{
    for (const auto& row : knobgolden::beatRows())
    {
        SCOPED_TRACE (row.type);
        const auto& t = FxKnobRows::type (row.type);
        for (int i = 0; i < 4; ++i)
        {
            const auto& k = t.knobs[i];
            EXPECT_EQ (str (k.caption), str (row.caption[i]));
            // A hidden knob only has to lack a caption; its step and modulation are not looked at.
            if (row.caption[i] == nullptr)
                continue;
            const int n = row.steps[i];
            // The values run over 0 to 1, so n positions leave n - 1 intervals: 3 positions give a
            // step of 0.5, and 7 give 1/6. Continuous knobs move in thousandths. The test for 2 or
            // more also keeps the division away from zero.
            EXPECT_DOUBLE_EQ (k.step, n >= 2 ? 1.0 / (n - 1) : 0.001);
            EXPECT_EQ (k.modulatable(), n < 2);
        }
    }
}

TEST (ValueTexts, Examples)
{
    struct Case
    {
        Text kind;
        double value;
        const char* text;
    };
    // Smart text drops decimals as the value grows: 0.5 gives "0.50", 2.5 gives "2.5" and 150.7
    // gives "151". Balance scales 1 to 50, so 0.004 becomes 0.2 and shows as the centre. Most
    // lists hold an index beyond the end at the last entry, as 7 does for the filter modes, but
    // cloudSeedModes falls back to its first, so 10 shows "CLOUD" and not "SANCTUARY".
    const Case cases[] = {
        { Text::smart, 0.5, "0.50" }, { Text::smart, 2.5, "2.5" }, { Text::smart, 12, "12" },
        { Text::smart, 150.7, "151" }, { Text::smart, -0.25, "-0.25" }, { Text::smart, 1000, "1000" },
        { Text::percent, 0.456, "46 %" }, { Text::percent, 0.256, "26 %" },
        { Text::balance, -0.5, "25L" }, { Text::balance, 0.004, "C" }, { Text::balance, 1, "50R" },
        { Text::bassMono, 44.9, "OFF" }, { Text::bassMono, 45, "45 Hz" }, { Text::bassMono, 180.4, "180 Hz" },
        { Text::whole, 123.4, "123" },
        { Text::syncDivs, 4, "1/4" }, { Text::syncDivs, 8, "2/1" }, { Text::syncDivs, -3, "1/32" }, { Text::syncDivs, 12, "2/1" },
        { Text::filterModes, 0, "LP" }, { Text::filterModes, 1, "HP" }, { Text::filterModes, 2, "BP" }, { Text::filterModes, 7, "BP" },
        { Text::junoModes, 0, "I" }, { Text::junoModes, 1, "II" }, { Text::junoModes, 2, "I+II" },
        { Text::quickDelayModes, 0.4, "NORMAL" }, { Text::quickDelayModes, 0.6, "PING-PONG" },
        { Text::skFilterModes, 1, "BP" }, { Text::skFilterModes, 9, "BR" },
        { Text::quickDistModes, 0, "Tube" }, { Text::quickDistModes, 11, "Teeth" }, { Text::quickDistModes, 20, "Teeth" },
        { Text::autoPanWaves, 3, "Rand" }, { Text::utilityChannels, 3, "SWAP" }, { Text::utilityChannels, -1, "STEREO" },
        { Text::cloudSeedModes, 0, "CLOUD" }, { Text::cloudSeedModes, 7, "DIRTY HALL" },
        { Text::cloudSeedModes, 9, "SANCTUARY" }, { Text::cloudSeedModes, 10, "CLOUD" }, { Text::cloudSeedModes, -1, "CLOUD" },
        { Text::ampVoices, 0, "Normal" }, { Text::ampCabs, 2, "Closed" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (FxKnobText::valueText (c.kind, c.value), juce::String (c.text))
            << textName (c.kind) << " " << c.value;

    // The beat-slot text is the kind's own, as the kind writes it: Delay's LOW CUT.
    EXPECT_EQ (BeatSlotsFx::display (BeatSlotsFx::Delay, 6, 1.0f), "20000Hz");
    // The last two arguments choose the slot kind and its parameter, and the value is passed on to
    // the kind's own display. The line above fixes the expected text as a literal, so the two
    // cannot agree on a wrong one.
    EXPECT_EQ (FxKnobText::valueText (Text::beatSlot, 1.0, BeatSlotsFx::Delay, 6), "20000Hz");
    EXPECT_EQ (FxKnobText::valueText (Text::beatSlot, 0.5, BeatSlotsFx::Delay, 11), BeatSlotsFx::display (BeatSlotsFx::Delay, 11, 0.5f));
}

TEST (ValueTexts, TypedTextReadsBack)
{
    struct Case
    {
        Text kind;
        const char* typed;
        double value;
    };
    // Typed balance is divided by 50, with L giving a negative value: "10L" is -10 / 50 = -0.2.
    // The letter may be in either case and follow a space, and the percent sign may be left out.
    const Case cases[] = {
        { Text::percent, "25", 0.25 }, { Text::percent, "12.5", 0.125 }, { Text::percent, "46 %", 0.46 },
        { Text::balance, "10L", -0.2 }, { Text::balance, "10r", 0.2 }, { Text::balance, "10 l", -0.2 },
        { Text::balance, "C", 0.0 },
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE (FxKnobText::hasOwnTextToValue (c.kind));
        EXPECT_NEAR (FxKnobText::valueFromText (c.kind, c.typed), c.value, 1e-9) << c.typed;
    }
    // These kinds must say that they have no reader of their own, although some of them display
    // words such as "OFF" or "1/4".
    for (Text plain : { Text::smart, Text::bassMono, Text::whole, Text::syncDivs, Text::cloudSeedModes })
        EXPECT_FALSE (FxKnobText::hasOwnTextToValue (plain)) << textName (plain);
}

TEST (KnobFields, ReadAndWriteThroughTheMember)
{
    FxSlotParams p;
    struct Case { FxSlotField field; double written, read; const char* name; };
    // The pointers to members come from two different classes, and both must convert to the same
    // field type. All cases share one slot, but each writes a different field, so none depends on
    // another.
    const Case cases[] {
        { &FxSlotParams::revRoom, 0.25, 0.25, "revRoom" },
        { &FxSlotParams::csMode, 6.6, 7.0, "csMode" },            // whole-number fields round
        { &FxSlotParams::delaySyncDiv, 2.4, 2.0, "delaySyncDiv" },
        { &FxSlotParams::delaySync, 0.7, 1.0, "delaySync" },      // switches too
        { &ProEq::Parametres::sortie, -6.0, -6.0, "sortie" },     // the Zav AV's own fields
        { &ProEq::Parametres::echelle, 1.5, 1.5, "echelle" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_STREQ (c.field.name(), c.name);
        c.field.write (p, c.written);
        EXPECT_DOUBLE_EQ (c.field.read (p), c.read);
        // Reading back through the same field object would not notice if it wrote to the wrong
        // member, as long as it also read from there. Looking the value up by name is a second,
        // separate route.
        EXPECT_DOUBLE_EQ (knobgolden::fieldValue (p, c.name), c.read);   // the stored field itself
    }
    // An unset field has an empty name, not a null one. The range test further down relies on this
    // when it builds a std::string from the name.
    EXPECT_FALSE (FxSlotField().isSet());
    EXPECT_STREQ (FxSlotField().name(), "");

    // Every field the table names has a stored name and the fresh slot's value as its default.
    for (int type = 0; type < 44; ++type)
        for (int pos = 0; pos < 9; ++pos)
        {
            const auto& k = knobAt (FxKnobRows::type (type), pos);
            if (k.field.isSet())
            {
                const char* name = k.field.name();
                EXPECT_STRNE (name, "") << type << " " << pos;
                // The default is compared with a newly made slot, so changing an initial value in
                // the slot without the field's default following it fails here.
                EXPECT_DOUBLE_EQ (k.field.defaultValue(), knobgolden::fieldValue (FxSlotParams(), name)) << name;
            }
        }
}

TEST (KnobTaper, MidPointSitsAtTheCentre)
{
    // The knob position is the normalised value raised to the skew. For 10 to 2000 with 200 at the
    // centre, (200 - 10) / (2000 - 10) is about 0.0955, and a skew of about 0.295 raises that to
    // 0.5.
    for (auto [lo, hi, mid] : { std::tuple { 10.0, 2000.0, 200.0 }, { 0.02, 10.0, 1.0 }, { 20.0, 20000.0, 1000.0 } })
    {
        const double skew = ParamDesc::skewAt (lo, hi, mid);
        EXPECT_NEAR (std::pow ((mid - lo) / (hi - lo), skew), 0.5, 1e-12);
    }
}

// What a knob can set must survive a chain file: the reader clamps every field to its range, so a
// knob reaching past it would come back from a saved chain cut short.
TEST (KnobTable, EveryKnobRangeFitsTheFieldRangeTheChainReaderKeeps)
{
    // The ranges are taken from the slot's own visitor rather than written out here, so the test
    // keeps up when a field's range changes.
    std::map<std::string, std::pair<double, double>> ranges;
    FxSlotParams probe;
    FxSlotParams::visitScalars (probe, [&ranges] (const char* name, auto&, auto, auto lo, auto hi) {
        ranges[name] = { (double) lo, (double) hi };
    });
    const auto check = [&ranges] (const FxKnobRows::Row& k, const juce::String& where) {
        const std::string name = k.field.name();
        // Knobs that are not in use leave here too: their field is unset, and its empty name is
        // not in the map.
        if (ranges.count (name) == 0)
            return;   // the Zav AV's own fields and the beat-slot knobs
        const auto [lo, hi] = ranges[name];
        // The fields are floats: compare the knob's ends as the field would store them.
        EXPECT_GE ((double) (float) k.min, lo) << where << " " << name;
        // Without the cast to float, a knob ending at 0.95 could fail against a float limit of
        // 0.95, which is really about 0.94999999 and so a little less than the double.
        EXPECT_LE ((double) (float) k.max, hi) << where << " " << name;
    };
    // All nine positions of every type go through the check, used or not, because the lambda
    // itself drops those without a ranged field.
    for (int t = 0; t < 44; ++t)
    {
        const auto& type = FxKnobRows::type (t);
        for (int i = 0; i < 4; ++i)
        {
            check (type.knobs[i], "type " + juce::String (t) + " knob " + juce::String (i + 1));
            check (type.strip[i], "type " + juce::String (t) + " strip " + juce::String (i + 1));
        }
        check (type.mix, "type " + juce::String (t) + " mix");
    }
}
