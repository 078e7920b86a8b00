// The knobs of a real slot row, configured for each effect type: every knob against the golden
// copy of the table, nothing of one type left over in the next, the TIME and RATE knobs in both
// modes, and the knobs of the beat-slot types.
#include "KnobTableGolden.h"
#include "SlotFieldsByName.h"
#include "effects/FxSlotParams.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include "ui/effects/FxKnobText.h"
#include "ui/effects/FxSlotRowEditor.h"
#include <gtest/gtest.h>
#include <cstring>
#include <map>

namespace
{
using knobgolden::N;

/** A row on its own slot, laid out at the chain editor's size. */
struct Row
{
    // The type goes into the slot before the editor is built, so the constructor meets a slot that
    // already carries it. The size follows, because the layout also decides which knobs are shown.
    explicit Row (int type)
    {
        params.type.store (type);
        row = std::make_unique<FxSlotRowEditor> (0, params);
        row->setSize (1000, 72);
    }
    // Reconfigures the row without going through the type combo. Picking in the combo writes the
    // new type's defaults into the slot; this path leaves stored values alone, so a test can store
    // a value first and check how the knob shows it.
    void retype (int type)
    {
        params.type.store (type);
        row->updateKnobsForType (type);
    }

    // Declared before the editor, which keeps a reference to it. Members are destroyed in reverse
    // order, so the slot outlives the row.
    FxSlotParams params;
    std::unique_ptr<FxSlotRowEditor> row;
};

// Maps a position of the golden table to a slider: 0 to 3 are the main knobs, then the MIX knob,
// then the strip. A position that is neither below 4 nor mixPos must be at least stripPos, or the
// subtraction goes negative and turns into a huge index.
ModulatableSlider& knobAt (FxSlotRowEditor& r, int pos)
{
    if (pos < 4) return r.knobSet.knobs[(size_t) pos];
    if (pos == knobgolden::mixPos) return r.knobSet.mixKnob;
    return r.toneStrip.stripKnobs[(size_t) (pos - knobgolden::stripPos)];
}

// Has to keep the same mapping as knobAt, since the tests pair the two results for one position.
juce::Label& captionAt (FxSlotRowEditor& r, int pos)
{
    if (pos < 4) return r.knobSet.knobLabels[(size_t) pos];
    if (pos == knobgolden::mixPos) return r.knobSet.mixLabel;
    return r.toneStrip.stripLabels[(size_t) (pos - knobgolden::stripPos)];
}

/** The slot's modulation records by name, written out independently of the table's lookup. */
const ModAmounts* record (FxSlotParams& p, const char* group)
{
    // Built anew on each call, unlike the map in textKind, because it holds addresses inside the
    // slot that was passed in.
    const std::map<std::string, const ModAmounts*> m {
        { "knobMod0", &p.knobMod0 }, { "knobMod1", &p.knobMod1 }, { "knobMod2", &p.knobMod2 },
        { "knobMod3", &p.knobMod3 }, { "mixMod", &p.mixMod }, { "extraMod", &p.extraMod },
        { "rcFollowMod", &p.rcFollowMod }, { "rcGainMod", &p.rcGainMod },
    };
    // An unlisted name gives nullptr, so the caller's comparison fails as an ordinary expectation.
    // The name itself must not be null, as the lookup turns it into a std::string.
    auto it = m.find (group);
    return it == m.end() ? nullptr : it->second;
}

// Turns the golden table's text name into the enum value. A name not listed here makes at() throw,
// so a new kind of text needs an entry before a golden line can use it.
FxKnobRows::Text textKind (const char* name)
{
    using T = FxKnobRows::Text;
    static const std::map<std::string, T> m {
        { "smart", T::smart }, { "percent", T::percent }, { "balance", T::balance }, { "bassMono", T::bassMono },
        { "whole", T::whole }, { "filterModes", T::filterModes }, { "junoModes", T::junoModes },
        { "quickDelayModes", T::quickDelayModes }, { "skFilterModes", T::skFilterModes },
        { "quickDistModes", T::quickDistModes }, { "autoPanWaves", T::autoPanWaves },
        { "utilityChannels", T::utilityChannels }, { "cloudSeedModes", T::cloudSeedModes },
        { "ampVoices", T::ampVoices }, { "ampCabs", T::ampCabs },
    };
    return m.at (name);
}

/** Everything a user can tell about a knob, as one text (for before/after comparisons). */
juce::String signature (ModulatableSlider& k, juce::Label& caption, const FxSlotParams& params)
{
    // A hidden knob keeps whatever it last showed; only that it is hidden matters.
    if (! k.isVisible())
        return juce::String ("hidden, caption ") + (caption.isVisible() ? "shown" : "hidden");
    juce::String s;
    // The current value is left out on purpose of the comparison: range, skew, return value,
    // tooltip and texts describe the configuration, whatever the knob is set to.
    s << caption.getText() << (caption.isVisible() ? "+" : "-") << " | "
      << k.getMinimum() << ".." << k.getMaximum() << " /" << k.getInterval() << " skew " << k.getSkewFactor()
      << " | dbl " << (int) k.isDoubleClickReturnEnabled() << " " << k.getDoubleClickReturnValue() << " | "
      << k.getTooltip() << " | ";
    // Samples by slider length rather than by value, so a wrong skew also changes the texts. On a
    // linear 0..1 knob 0.31 gives the value 0.31; on a skewed one it lands elsewhere.
    for (double t : { 0.0, 0.31, 0.5, 1.0 })
        s << k.getTextFromValue (k.proportionOfLengthToValue (t)) << ";";
    // Probes the parser for typed text: a percent knob reads "12" as 0.12, a plain one as 12. A
    // parser left over from the previous type shows up here.
    s << " read " << k.getValueFromText ("12");
    // The record is written as its byte distance from the start of the slot. Raw addresses would
    // differ between two rows, and signatures of different Row objects could not be compared.
    if (k.target != nullptr)
        s << " | mod " << k.target->name << " " << k.target->unit << " " << k.target->modMin << " " << k.target->modMax
          << " record at " << (int) ((const char*) k.target->amounts - (const char*) &params);
    s << " | macro " << (int) k.offerMacroMenu;
    return s;
}

// Joins the signatures of positions 0 to 4, one per line, so a failed comparison shows which knob
// differs.
juce::String rowSignature (FxSlotRowEditor& r)
{
    juce::String s;
    for (int pos = 0; pos < 5; ++pos)
        s << signature (knobAt (r, pos), captionAt (r, pos), r.params) << "\n";
    return s;
}
} // namespace

TEST (RowKnobs, EveryGoldenLineOnTheRow)
{
    for (const auto& g : knobgolden::lines())
    {
        // The Guitar Amp's strip knobs are wired by the strip's own code (bindAmpStrip) and
        // checked with the strip.
        if (g.pos >= knobgolden::stripPos)
            continue;
        SCOPED_TRACE (juce::String ("type ") + juce::String (g.type) + " pos " + juce::String (g.pos));
        // A fresh row for each golden line, since the end of the loop moves the knob and writes to
        // the slot.
        Row r (g.type);
        auto& k = knobAt (*r.row, g.pos);
        auto& caption = captionAt (*r.row, g.pos);
        EXPECT_TRUE (k.isVisible());
        EXPECT_TRUE (caption.isVisible());
        EXPECT_EQ (caption.getText(), juce::String (g.caption));
        EXPECT_DOUBLE_EQ (k.getMinimum(), g.lo);
        EXPECT_DOUBLE_EQ (k.getMaximum(), g.hi);
        EXPECT_DOUBLE_EQ (k.getInterval(), g.step);
        // NaN in the table marks a linear knob. Otherwise mid is the value at half the slider's
        // length, with a tolerance relative to it: for 200 the knob may be off by 0.0002.
        if (std::isnan (g.mid))
            EXPECT_DOUBLE_EQ (k.getSkewFactor(), 1.0);
        else
            EXPECT_NEAR (k.proportionOfLengthToValue (0.5), g.mid, g.mid * 1e-6);
        // NaN here means no double-click return. It has to be tested with isnan, because NaN
        // compares unequal to everything, itself included.
        EXPECT_EQ (k.isDoubleClickReturnEnabled(), ! std::isnan (g.dbl));
        if (! std::isnan (g.dbl))
        {
            EXPECT_DOUBLE_EQ (k.getDoubleClickReturnValue(), g.dbl);
        }
        // The line's own tooltip, else the row's label; the right-click end where it has a record.
        if (g.tooltip != nullptr)
            EXPECT_TRUE (k.getTooltip().startsWith (juce::String (juce::CharPointer_UTF8 (g.tooltip)))) << k.getTooltip();
        else
            EXPECT_TRUE (k.getTooltip().isNotEmpty());
        // Checks both directions: a knob with a modulation target announces the right-click menu
        // in its tooltip, and a knob without one must not.
        EXPECT_EQ (k.getTooltip().endsWith ("right-click: LFO, Envelope, Play controls, Macro"), k.target != nullptr) << k.getTooltip();

        // The value text at a few places of the range: the line's text followed by its suffix.
        const auto kind = textKind (g.text);
        for (double t : { 0.0, 0.5, 1.0 })
        {
            // Linear in the value, not in slider length, so the sampled values don't depend on the
            // skew.
            const double v = g.lo + t * (g.hi - g.lo);
            // The expected text comes from FxKnobText itself, so this proves that the knob uses
            // the right kind and suffix. The wording of numbers is pinned with literal texts in
            // ValueTextsAreTheSmartNumberFollowedByTheSuffix.
            EXPECT_EQ (k.getTextFromValue (v), FxKnobText::valueText (kind, v) + g.suffix) << v;
        }
        // Typed text: percent and balance have their own reading unless the line says otherwise.
        const juce::String typed = juce::String ("20") + g.suffix;
        const bool own = g.parses && (juce::String (g.text) == "percent" || juce::String (g.text) == "balance");
        // Percent divides by 100, so 20 becomes 0.2. Balance counts 50 per side, so 20 becomes
        // 0.4. Other lines take the number as it stands, suffix ignored.
        EXPECT_DOUBLE_EQ (k.getValueFromText (typed), own ? (juce::String (g.text) == "percent" ? 0.2 : 0.4) : 20.0);

        // Modulation: the position's record, or no target with the macro menu.
        EXPECT_TRUE (k.offerMacroMenu);
        if (g.modName == nullptr)
            EXPECT_EQ (k.target, nullptr);
        else
        {
            // An assertion rather than an expectation, because the lines below dereference the
            // target.
            ASSERT_NE (k.target, nullptr);
            EXPECT_STREQ (k.target->name, g.modName);
            EXPECT_STREQ (k.target->unit, g.unit);
            // The table holds one number for the modulation range, which is symmetric around zero.
            EXPECT_FLOAT_EQ (k.target->modMin, (float) -g.mod);
            EXPECT_FLOAT_EQ (k.target->modMax, (float) g.mod);
            EXPECT_EQ (k.target->amounts, record (r.params, g.group));
        }

        // Moving the knob writes its field (whole numbers for stepped knobs) and nothing else.
        const float mixBefore = r.params.mix.load();
        // A slider sends no notification when set to the value it already has, so a stepped knob
        // goes to whichever end it is not on. A continuous knob goes to 37 % of its range: 0.37
        // for 0..1.
        const double v = g.step >= 1 ? (k.getValue() == g.hi ? g.lo : g.hi) : g.lo + 0.37 * (g.hi - g.lo);
        k.setValue (v, juce::sendNotificationSync);
        // The value is rounded to float and back before comparing, because 0.37 as a float is not
        // the double 0.37.
        EXPECT_DOUBLE_EQ (knobgolden::fieldValue (r.params, g.field), (double) (float) v);
        // Lines whose own field is the mix are left out; for the others a changed mix means that a
        // callback wrote to the wrong place.
        if (std::strcmp (g.field, "mix") != 0)
        {
            EXPECT_EQ (r.params.mix.load(), mixBefore);
        }
    }
}

TEST (RowKnobs, ShownControlsByType)
{
    // Runs past both ends of 0 to 43, the types the pairwise test below goes through. The numbers
    // outside still have to show a MIX knob, since type 0 alone hides it.
    for (int type = -1; type <= 45; ++type)
    {
        SCOPED_TRACE (type);
        Row r (type);
        auto& row = *r.row;
        int shown = 0;
        for (auto& k : row.knobSet.knobs)
            shown += k.isVisible() ? 1 : 0;
        EXPECT_EQ (shown, knobgolden::knobCount (type));
        EXPECT_EQ (row.knobSet.mixKnob.isVisible(), type != 0);
        EXPECT_EQ (row.knobSet.mixLabel.isVisible(), type != 0);
        EXPECT_EQ (row.editButton.isVisible(), type >= 23 && type <= 37);
        EXPECT_EQ (row.irControls.loadIrButton.isVisible(), type == 7);
        EXPECT_EQ (row.irControls.irPresetCombo.isVisible(), type == 7);
        EXPECT_EQ (row.irControls.irNameLabel.isVisible(), type == 7);
        EXPECT_EQ (row.monoButton.isVisible(), type == 22);
        EXPECT_EQ (row.muteButton.isVisible(), type == 22);
        // Type 21 falls through both branches: it lays out the strip as well, so neither the amp's
        // set nor an empty strip would be right for it.
        if (type == 42)
        {
            // The amp shows the strip's four knobs and captions, never its cut slider or buttons.
            for (size_t i = 0; i < 4; ++i)
                EXPECT_TRUE (row.toneStrip.stripKnobs[i].isVisible() && row.toneStrip.stripLabels[i].isVisible()) << i;
            EXPECT_FALSE (row.toneStrip.rcCutSlider.isVisible());
            EXPECT_FALSE (row.toneStrip.rcLowModeButton.isVisible());
            EXPECT_FALSE (row.toneStrip.rcOutSep.isVisible());
        }
        else if (type != 21)
        {
            for (auto& k : row.toneStrip.stripKnobs)
                EXPECT_FALSE (k.isVisible());
        }
    }
}

TEST (RowKnobs, NothingOfOneTypeSurvivesTheNext)
{
    // Every type configured after every other looks exactly as on a fresh row.
    std::vector<juce::String> fresh;
    // Starts at 0 without gaps, so the index in the vector is the type number.
    for (int type = 0; type < 44; ++type)
    {
        Row r (type);
        fresh.push_back (rowSignature (*r.row));
    }
    // One row goes through all 44 x 44 = 1936 ordered pairs, including a type followed by itself.
    // Leftovers can therefore also build up over many changes before they are caught.
    Row r (0);
    for (int from = 0; from < 44; ++from)
        for (int to = 0; to < 44; ++to)
        {
            r.retype (from);
            r.retype (to);
            // Stops at the first mismatch; a single leftover setting could otherwise be reported
            // for hundreds of pairs.
            ASSERT_EQ (rowSignature (*r.row), fresh[(size_t) to]) << from << " -> " << to;
        }
}

TEST (RowKnobs, MixKnobOfCompressorAndUtilityNeverWritesTheMix)
{
    // On type 8 the MIX slider edits the release time and on type 22 a bass frequency. The mix is
    // set to 0.3 as a witness: a value of 700 or 120 landing there would be seen at once.
    Row r (8);
    r.params.mix.store (0.3f);
    r.row->knobSet.mixKnob.setValue (700.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (r.params.compRelease.load(), 700.0f);
    EXPECT_EQ (r.row->knobSet.mixKnob.getTextFromValue (700.4), "700 ms");
    r.retype (22);
    r.row->knobSet.mixKnob.setValue (120.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (r.params.utBassHz.load(), 120.0f);
    // Pins the edge of the OFF zone: 44.9 still reads OFF, while 45.0 is the first value shown as
    // a frequency.
    EXPECT_EQ (r.row->knobSet.mixKnob.getTextFromValue (44.9), "OFF");
    EXPECT_EQ (r.row->knobSet.mixKnob.getTextFromValue (45.0), "45 Hz");
    EXPECT_FLOAT_EQ (r.params.mix.load(), 0.3f);

    // Back on an ordinary type the MIX knob is the mix again.
    r.retype (3);
    auto& m = r.row->knobSet.mixKnob;
    EXPECT_EQ (r.row->knobSet.mixLabel.getText(), "MIX");
    EXPECT_DOUBLE_EQ (m.getMaximum(), 1.0);
    // 0.256 is 25.6 %, shown rounded to a whole number, while typed text keeps its decimals:
    // "12.5" gives 0.125.
    EXPECT_EQ (m.getTextFromValue (0.256), "26 %");
    EXPECT_DOUBLE_EQ (m.getValueFromText ("12.5"), 0.125);
    ASSERT_NE (m.target, nullptr);
    EXPECT_EQ (m.target->amounts, &r.params.mixMod);
    m.setValue (0.8, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (r.params.mix.load(), 0.8f);
    // The release still holds 700 after the mix was moved, so the callback from type 8 is no
    // longer attached.
    EXPECT_FLOAT_EQ (r.params.compRelease.load(), 700.0f);
}

TEST (RowKnobs, StoredValuesShownWithoutRewriting)
{
    Row r (0);
    // Stored before the type is configured, so setting up the knob has a value it could overwrite
    // by mistake.
    r.params.csMode.store (12);
    r.retype (12);
    EXPECT_EQ (r.row->knobSet.knobs[3].getTextFromValue (12), "CLOUD");
    EXPECT_EQ (r.params.csMode.load(), 12);

    // The knob has two positions but its field is a float. 0.4 reads as the lower one and has to
    // stay 0.4 in the slot; rounding it to 0 merely by showing it would alter a stored sound.
    r.params.modRate.store (0.4f);
    r.retype (18);
    EXPECT_EQ (r.row->knobSet.knobs[2].getTextFromValue (0.4), "NORMAL");
    EXPECT_EQ (r.row->knobSet.knobs[2].getTextFromValue (0.6), "PING-PONG");
    EXPECT_FLOAT_EQ (r.params.modRate.load(), 0.4f);
    // A move by the user, unlike showing, does write the exact end value.
    r.row->knobSet.knobs[2].setValue (1.0, juce::sendNotificationSync);
    EXPECT_EQ (r.params.modRate.load(), 1.0f);
    r.row->knobSet.knobs[2].setValue (0.0, juce::sendNotificationSync);
    EXPECT_EQ (r.params.modRate.load(), 0.0f);

    // Utility's balance reads typed text with its side.
    r.retype (22);
    // Set without notification, as only the text matters here. Half of the left side reads as 25
    // on a scale of 50, and typed "10r" is 10 / 50 = 0.2 to the right.
    r.row->knobSet.knobs[1].setValue (-0.5, juce::dontSendNotification);
    EXPECT_EQ (r.row->knobSet.knobs[1].getTextFromValue (-0.5), "25L");
    EXPECT_NEAR (r.row->knobSet.knobs[1].getValueFromText ("10r"), 0.2, 1e-9);
}

TEST (TempoKnobs, SyncKeepsBothValues)
{
    // What the first knob shows in free mode for one type. The member pointer names the slot field
    // the knob edits then, so delays and modulation effects share one test body.
    struct Case
    {
        int type;
        const char* freeCaption;
        double mid;
        const char* modName;
        const char* unit;
        float modRange;
        std::atomic<float> FxSlotParams::*field;
        float freeValue;
    };
    const Case cases[] = {
        { 2, "TIME ms", 200.0, "Delay Time", "ms", 2000.0f, &FxSlotParams::delayMs, 350.0f },
        { 18, "TIME ms", 200.0, "Delay Time", "ms", 2000.0f, &FxSlotParams::delayMs, 350.0f },
        { 38, "RATE", 1.0, "Rate", "Hz", 10.0f, &FxSlotParams::modRate, 2.5f },
        { 39, "RATE", 1.0, "Rate", "Hz", 10.0f, &FxSlotParams::modRate, 2.5f },
        { 41, "RATE", 1.0, "Rate", "Hz", 10.0f, &FxSlotParams::modRate, 2.5f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        // Starts on the empty type so that the time, division and sync flag are in the slot before
        // the type under test is configured.
        Row r (0);
        (r.params.*c.field).store (c.freeValue);
        r.params.delaySyncDiv.store (4);
        r.params.delaySync.store (false);
        r.retype (c.type);
        // The reference stays good through the later retype calls, because they reconfigure this
        // same slider.
        auto& k = r.row->knobSet.knobs[0];
        EXPECT_EQ (r.row->knobSet.knobLabels[0].getText(), c.freeCaption);
        EXPECT_NEAR (k.proportionOfLengthToValue (0.5), c.mid, c.mid * 1e-6);
        EXPECT_DOUBLE_EQ (k.getValue(), c.freeValue);
        EXPECT_FALSE (k.isDoubleClickReturnEnabled());
        ASSERT_NE (k.target, nullptr);
        EXPECT_STREQ (k.target->name, c.modName);
        EXPECT_STREQ (k.target->unit, c.unit);
        EXPECT_FLOAT_EQ (k.target->modMax, c.modRange);
        EXPECT_FLOAT_EQ (k.target->modMin, -c.modRange);
        EXPECT_EQ (k.target->amounts, &r.params.knobMod0);
        EXPECT_FALSE (r.row->syncButton.getToggleState());

        // Sync on: the division, the macro menu only, and the free value left alone.
        r.params.delaySync.store (true);
        r.retype (c.type);
        EXPECT_TRUE (r.row->syncButton.getToggleState());
        EXPECT_EQ (r.row->knobSet.knobLabels[0].getText(), "SYNC");
        // The unit of the free mode must be gone, or a division would read as a time or a
        // frequency.
        EXPECT_EQ (k.getTextValueSuffix(), "");
        // Division 4, stored above, is "1/4"; the last one, 8, is "2/1". In sync mode the knob's
        // value is the index in that list.
        EXPECT_EQ (k.getTextFromValue (k.getValue()), "1/4");
        EXPECT_EQ (k.target, nullptr);
        EXPECT_TRUE (k.offerMacroMenu);
        EXPECT_FALSE (k.isDoubleClickReturnEnabled());
        k.setValue (k.getMaximum(), juce::sendNotificationSync);
        EXPECT_EQ (r.params.delaySyncDiv.load(), 8);
        EXPECT_EQ (k.getTextFromValue (k.getValue()), "2/1");
        // Moving the knob in sync mode wrote the division alone. Had it also written the free
        // field, 350 ms would have become 8.
        EXPECT_FLOAT_EQ ((r.params.*c.field).load(), c.freeValue);

        // Off again: the free value is back, the division kept.
        r.params.delaySync.store (false);
        r.retype (c.type);
        EXPECT_DOUBLE_EQ (k.getValue(), c.freeValue);
        EXPECT_EQ (r.params.delaySyncDiv.load(), 8);
        // Now the other direction: 350 becomes 175 and the division stays at 8, so the write
        // follows the mode the knob was last configured for.
        k.setValue (c.freeValue / 2, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ ((r.params.*c.field).load(), c.freeValue / 2);
        EXPECT_EQ (r.params.delaySyncDiv.load(), 8);
    }
}

TEST (TempoKnobs, StoredDivisionOutsideTheListIsShownClamped)
{
    Row r (0);
    r.params.delaySync.store (true);
    // The list ends at index 8. The knob shows that last entry, but the slot keeps 12, as
    // configuring a knob must not rewrite what is stored.
    r.params.delaySyncDiv.store (12);
    r.retype (2);
    EXPECT_DOUBLE_EQ (r.row->knobSet.knobs[0].getValue(), 8.0);
    EXPECT_EQ (r.row->knobSet.knobs[0].getTextFromValue (8.0), "2/1");
    EXPECT_EQ (r.params.delaySyncDiv.load(), 12);
}

TEST (TempoKnobs, SyncToggleReconfiguresTheTypesOwnKnob)
{
    // The click picks the knob by the slot's type: a Phaser turns back to RATE, a Delay to TIME.
    for (auto [type, freeCaption] : { std::pair { 38, "RATE" }, { 39, "RATE" }, { 41, "RATE" }, { 2, "TIME ms" }, { 18, "TIME ms" } })
    {
        SCOPED_TRACE (type);
        Row r (0);
        r.params.delaySync.store (false);
        r.retype (type);
        // triggerClick posts a message instead of calling the handler directly, so the message
        // loop has to run before the result is visible.
        r.row->syncButton.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_TRUE (r.params.delaySync.load());
        EXPECT_EQ (r.row->knobSet.knobLabels[0].getText(), "SYNC");
        r.row->syncButton.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_FALSE (r.params.delaySync.load());
        EXPECT_EQ (r.row->knobSet.knobLabels[0].getText(), freeCaption);
    }
}

TEST (BeatSlotRows, AssignmentTable)
{
    for (const auto& b : knobgolden::beatRows())
    {
        SCOPED_TRACE (b.type);
        Row r (0);
        // What a knob shows can depend on the entries: on type 23 the first knob is TIME or STEP
        // according to bs[2]. The table describes the row with zero entries.
        for (auto& v : r.params.bs)
            v.store (0.0f);
        r.retype (b.type);
        for (int i = 0; i < 4; ++i)
        {
            auto& k = r.row->knobSet.knobs[(size_t) i];
            // A null caption marks a position the type doesn't use; both knob and caption must
            // then be hidden.
            if (b.caption[i] == nullptr)
            {
                EXPECT_FALSE (k.isVisible()) << i;
                EXPECT_FALSE (r.row->knobSet.knobLabels[(size_t) i].isVisible()) << i;
                continue;
            }
            EXPECT_TRUE (k.isVisible()) << i;
            EXPECT_EQ (r.row->knobSet.knobLabels[(size_t) i].getText(), b.caption[i]);
            const int n = b.steps[i];
            EXPECT_DOUBLE_EQ (k.getMinimum(), 0.0);
            EXPECT_DOUBLE_EQ (k.getMaximum(), 1.0);
            // A knob with n positions divides 0..1 into n - 1 steps, so five positions give 0.25.
            // Below two positions it counts as continuous, with steps of 0.001.
            EXPECT_NEAR (k.getInterval(), n >= 2 ? 1.0 / (n - 1) : 0.001, 1e-12) << i;
            EXPECT_TRUE (k.offerMacroMenu);
            // Stepped knobs keep the macro menu but have no modulation target; continuous ones use
            // the record of their own position.
            if (n >= 2)
                EXPECT_EQ (k.target, nullptr) << i;
            else
            {
                ASSERT_NE (k.target, nullptr);
                EXPECT_EQ (k.target->amounts, &r.params.knobMod (i));
                EXPECT_FLOAT_EQ (k.target->modMax, 1.0f);
            }
            // Beat-slot kinds are numbered from the type less 22: type 23 is kind 1 and type 30 is
            // kind 8.
            const int kind = b.type - 22;
            const int p = BeatSlotsFx::info (kind).knobParams[i];
            EXPECT_EQ (k.getTextFromValue (0.5), BeatSlotsFx::display (kind, p, 0.5f));
        }
        // The MIX knob: the kind's wet/dry parameter, or the plain mix.
        const char* mix = knobgolden::beatMixCaption (b.type);
        // A null caption from the table means that the kind has no wet/dry parameter of its own,
        // so the plain MIX caption and percent text apply.
        EXPECT_EQ (r.row->knobSet.mixLabel.getText(), mix != nullptr ? mix : "MIX");
        if (mix == nullptr)
            EXPECT_EQ (r.row->knobSet.mixKnob.getTextFromValue (0.5), "50 %");
        else
            EXPECT_EQ (r.row->knobSet.mixKnob.getTextFromValue (0.5),
                       BeatSlotsFx::display (b.type - 22, BeatSlotsFx::info (b.type - 22).mixParam, 0.5f));
    }
}

TEST (BeatSlotRows, KnobsWriteOnlyTheEntryTheyShow)
{
    Row r (0);
    // 0.2 in every entry serves as a witness, so a write to a neighbouring entry stands out.
    for (size_t i = 0; i < 16; ++i)
        r.params.bs[i].store (0.2f);
    r.params.bs[2].store (0.0f);     // SYNC off
    r.retype (23);
    EXPECT_EQ (r.row->knobSet.knobLabels[0].getText(), "TIME");
    r.row->knobSet.knobs[0].setValue (0.7, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (r.params.bs[0].load(), 0.7f);
    EXPECT_FLOAT_EQ (r.params.bs[1].load(), 0.2f);

    // SYNC turned on in the panel: the panel's callback reruns setupBsRow.
    r.params.bs[2].store (1.0f);
    r.row->knobSet.setupBsRow();
    EXPECT_EQ (r.row->knobSet.knobLabels[0].getText(), "STEP");
    // The first knob now shows bs[1], which still holds 0.2, and no longer the 0.7 written to
    // bs[0].
    EXPECT_NEAR (r.row->knobSet.knobs[0].getValue(), 0.2, 1e-6);
    r.row->knobSet.knobs[0].setValue (0.9, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (r.params.bs[1].load(), 0.9f);
    EXPECT_FLOAT_EQ (r.params.bs[0].load(), 0.7f);

    // A stepped knob snaps to its positions and writes them.
    r.retype (30);  // Half Time: LOOP has five positions
    // The positions are 0, 0.25, 0.5, 0.75 and 1, so 0.6 goes to the nearest one, 0.5.
    r.row->knobSet.knobs[1].setValue (0.6, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (r.params.bs[1].load(), 0.5f);
    // Entries beyond the kind's parameter count don't belong to it and must keep the 0.2.
    for (size_t i = (size_t) BeatSlotsFx::info (8).paramCount; i < 16; ++i)
        EXPECT_FLOAT_EQ (r.params.bs[i].load(), 0.2f) << i;
}

TEST (BeatSlotRows, TypeChangeSetsDefaultsOnlyUpToParamCount)
{
    for (int type = 23; type <= 36; ++type)
    {
        SCOPED_TRACE (type);
        // Starting on another type makes the selection below a real change, and 0.77 marks the
        // entries the change doesn't touch.
        Row r (1);
        for (auto& v : r.params.bs)
            v.store (0.77f);
        // Combo ids are the type plus one, because id 0 means that nothing is selected.
        r.row->typeCombo.setSelectedId (type + 1, juce::sendNotificationSync);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        ASSERT_EQ (r.params.type.load(), type);
        const auto& info = BeatSlotsFx::info (type - 22);
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ (r.params.bs[(size_t) i].load(), i < info.paramCount ? info.params[i].defaultValue : 0.77f) << i;
        // The row shows the defaults, and the MIX knob the kind's mix.
        float values[16] = {};
        // knobParam gets the current values since the assignment can depend on them. Entries past
        // the parameter count stay 0.
        for (int i = 0; i < info.paramCount; ++i)
            values[i] = r.params.bs[(size_t) i].load();
        for (int i = 0; i < 4; ++i)
        {
            const int p = BeatSlotsFx::knobParam (type - 22, i, values);
            // A negative index means that the knob has no parameter for this kind.
            if (p >= 0)
            {
                auto& k = r.row->knobSet.knobs[(size_t) i];
                // A stepped knob snaps, so it may sit up to half a step from the default: 0.125
                // with five positions. The small extra covers float rounding.
                EXPECT_NEAR (k.getValue(), info.params[p].defaultValue, k.getInterval() / 2 + 1e-6) << i;
            }
        }
        EXPECT_FLOAT_EQ ((float) r.row->knobSet.mixKnob.getValue(), r.params.mix.load());
    }
}

TEST (RowKnobs, ValueTextsAreTheSmartNumberFollowedByTheSuffix)
{
    // Knob position (4 = MIX), value, text: a magnitude of 100 or more whole, below 1 with two
    // decimals, a whole number bare, else one decimal, then the line's suffix as written.
    struct Case { int type, position; double value; const char* text; };
    // Covers the edges of the number format: 150.7 is above 100 and reads 151, -4.56 keeps one
    // decimal, 0.5 gets two. The suffix joins without an added space, hence "4:1". The percent
    // cases go by their own text: 1.25 is "125 %".
    const Case cases[] = {
        { 11, 0, 1000.0, "1000 Hz" }, { 11, 0, 20000.0, "20000 Hz" }, { 11, 1, 0.5, "0.50" },
        { 8, 1, 4.0, "4:1" }, { 8, 1, 2.5, "2.5:1" }, { 8, 2, 0.5, "0.50 ms" }, { 8, 4, 1500.4, "1500 ms" },
        { 5, 0, 7.0, "7 st" }, { 5, 0, -2.5, "-2.5 st" }, { 16, 1, -4.56, "-4.6 dB" },
        { 2, 0, 200.0, "200 ms" }, { 2, 0, 1000.0, "1000 ms" }, { 2, 0, 150.7, "151 ms" },
        { 38, 0, 1.0, "1 Hz" }, { 38, 0, 2.5, "2.5 Hz" }, { 38, 0, 0.5, "0.50 Hz" },
        { 22, 0, -6.0, "-6 dB" }, { 22, 2, 1.25, "125 %" }, { 37, 1, 0.5, "50 %" },
    };
    // One row serves all cases, so a suffix left from an earlier type would show up too.
    Row r (0);
    for (const auto& c : cases)
    {
        r.retype (c.type);
        auto& k = c.position == 4 ? r.row->knobSet.mixKnob : r.row->knobSet.knobs[(size_t) c.position];
        EXPECT_EQ (k.getTextFromValue (c.value), juce::String (c.text)) << "type " << c.type << " knob " << c.position;
    }
}
