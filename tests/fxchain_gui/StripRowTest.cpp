// The strip of a real slot row: the Retro Color wiring of the four strip knobs (ranges, tapers,
// double-click values, texts, bindings, the fields they write), the Guitar Amp's re-wiring of the
// same knobs and the way back, the strip's visibility switch and a row too narrow for the strip.
#include "support/GuiTestSupport.h"
#include "effects/FxSlotParams.h"
#include "ui/effects/FxSlotRowEditor.h"
#include "ui/style/Palette.h"
#include <gtest/gtest.h>
#include <cstring>

namespace
{
// The row keeps working on p after construction: the tests move a knob and then read the result
// straight from p's fields. Googletest builds a new fixture for each test, so values stored by one
// never reach the next.
struct StripRowTest : ::testing::Test
{
    // Declared before row on purpose: members are destroyed in reverse order, so the row goes
    // first, while the slot it is bound to still exists.
    FxSlotParams p;
    std::unique_ptr<FxSlotRowEditor> row;

    void SetUp() override
    {
        row = std::make_unique<FxSlotRowEditor> (0, p);
        row->setSize (1000, 72);
    }

    ModulatableSlider& knob (int i) { return row->toneStrip.stripKnobs[(size_t) i]; }
    juce::String caption (int i) { return row->toneStrip.stripLabels[(size_t) i].getText(); }

    // Five fixed widgets plus four knob and caption pairs, 5 + 4 x 2 = 13. The pointers lead into
    // the current row and are valid only as long as it lives.
    std::vector<juce::Component*> strip()
    {
        std::vector<juce::Component*> c { &row->toneStrip.rcCutSlider, &row->toneStrip.rcLowModeButton, &row->toneStrip.rcHighModeButton,
                                          &row->toneStrip.rcToneModeButton, &row->toneStrip.rcOutSep };
        for (int i = 0; i < 4; ++i)
        {
            c.push_back (&knob (i));
            c.push_back (&row->toneStrip.stripLabels[(size_t) i]);
        }
        return c;
    }
};

// One expected wiring. The slot's record and field are held as pointers to members, so the table
// names them without a slot and the test applies them to its own p.
struct KnobCase
{
    int index;
    const char* caption;
    double lo, hi, dbl;
    // The slider's own suffix, empty even for GAIN and FOLLOW: the unit in "12 dB" has to come
    // from the knob's text conversion instead.
    const char* suffix;
    const char* modName;
    const char* modUnit;
    // The modulation range is separate from lo and hi: TONE runs from -1 to 1 but takes amounts
    // from -2 to 2, enough to cross the whole knob from either end.
    float modLo, modHi;
    ModAmounts FxSlotParams::*amounts;
    std::atomic<float> FxSlotParams::*field;
    double sample;
    const char* sampleText;
};
} // namespace

TEST_F (StripRowTest, RetroColorWiringOfTheFourKnobs)
{
    const KnobCase cases[] = {
        { 0, "TONE", -1, 1, 0, "", "Tone", "", -2, 2, &FxSlotParams::rcToneMod, &FxSlotParams::rcTone, -0.25, "-0.25" },
        { 1, "WIDTH", 0, 2, 1, "", "Width", "", -2, 2, &FxSlotParams::rcWidthMod, &FxSlotParams::rcWidth, 1.5, "1.5" },
        { 2, "GAIN", -18, 18, 0, "", "Out Gain", "dB", -18, 18, &FxSlotParams::rcGainMod, &FxSlotParams::rcOutDb, 12.0,
          "12 dB" },
        { 3, "FOLLOW", 0, 5000, 0, "", "Follow", "ms", -5000, 5000, &FxSlotParams::rcFollowMod,
          &FxSlotParams::rcFollowMs, 1234.0, "1234 ms" },
    };
    // Wired once by the constructor; wired again after a Guitar Amp, with the same result.
    for (bool apresAmpli : { false, true })
    {
        SCOPED_TRACE (apresAmpli ? "after the amp" : "as built");
        if (apresAmpli)
        {
            // Both calls act on the same four knobs, so anything the amp wiring leaves behind,
            // such as a stepped interval or a null target, would fail the checks below.
            row->toneStrip.bindAmpStrip();
            row->toneStrip.bindRcStrip();
        }
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.caption);
            auto& k = knob (c.index);
            EXPECT_EQ (caption (c.index), c.caption);
            EXPECT_DOUBLE_EQ (k.getMinimum(), c.lo);
            EXPECT_DOUBLE_EQ (k.getMaximum(), c.hi);
            EXPECT_DOUBLE_EQ (k.getInterval(), 0.0) << "continuous";
            EXPECT_TRUE (k.isDoubleClickReturnEnabled());
            EXPECT_DOUBLE_EQ (k.getDoubleClickReturnValue(), c.dbl);
            EXPECT_EQ (k.getTextValueSuffix(), c.suffix);
            EXPECT_TRUE (k.offerMacroMenu);
            // An ASSERT, because the lines below dereference target.
            ASSERT_NE (k.target, nullptr);
            EXPECT_STREQ (k.target->name, c.modName);
            EXPECT_STREQ (k.target->unit, c.modUnit);
            EXPECT_FLOAT_EQ (k.target->modMin, c.modLo);
            EXPECT_FLOAT_EQ (k.target->modMax, c.modHi);
            // Compared by address: the knob must edit this slot's own record, not a copy with
            // equal amounts.
            EXPECT_EQ (k.target->amounts, &(p.*c.amounts));
            EXPECT_FALSE (k.target->onChanged);
            // FOLLOW has a tooltip of its own. The others begin with the modulation name, so
            // GAIN's starts with "Out Gain" and not with its caption.
            if (c.index == 3)
                EXPECT_TRUE (k.getTooltip().startsWith ("0 = le bruit de vinyle tourne en continu."));
            else
                EXPECT_TRUE (k.getTooltip().startsWith (k.target->name)) << "no text of its own: the row's label";
            EXPECT_EQ (k.getTextFromValue (c.sample), c.sampleText);

            // The synchronous notification runs the knob's callback before setValue returns, which
            // is why the field can be read on the next line.
            k.setValue (c.sample, juce::sendNotificationSync);
            EXPECT_FLOAT_EQ ((p.*c.field).load(), (float) c.sample);
        }
        // The other three are linear; FOLLOW's middle is 5000 x 0.5^2.5.
        EXPECT_NEAR (knob (0).proportionOfLengthToValue (0.5), 0.0, 1e-9);
        EXPECT_NEAR (knob (2).proportionOfLengthToValue (0.5), 0.0, 1e-9);
        EXPECT_NEAR (knob (3).proportionOfLengthToValue (0.5), 883.883, 0.01);
    }
    // The smart number followed by the suffix.
    EXPECT_EQ (knob (3).getTextFromValue (0.5), "0.50 ms");
    // The decimals follow the value: 1234 and 12 print none, -4.5 prints one and 0.5 prints two.
    EXPECT_EQ (knob (2).getTextFromValue (-4.5), "-4.5 dB");
}

TEST_F (StripRowTest, GuitarAmpRewiresTheSameKnobs)
{
    // These are stored before bindAmpStrip() because the texts checked below come from the knobs'
    // values with no setValue in between.
    p.junoMode = 1;
    p.filtMode = 2;
    p.revRoom = 0.35f;
    p.mbOutGain = -6.0f;
    row->toneStrip.bindAmpStrip();

    EXPECT_EQ (caption (0), "VOICE");
    EXPECT_EQ (caption (1), "CAB");
    EXPECT_EQ (caption (2), "OUTPUT");
    EXPECT_EQ (caption (3), "SPRING");

    // Values read from the amp's fields; texts of the amp.
    EXPECT_EQ (knob (0).getTextFromValue (knob (0).getValue()), "Bright");
    EXPECT_EQ (knob (1).getTextFromValue (knob (1).getValue()), "Closed");
    EXPECT_EQ (knob (2).getTextFromValue (knob (2).getValue()), "-6 dB");
    EXPECT_EQ (knob (3).getTextFromValue (knob (3).getValue()), "35 %");
    EXPECT_EQ (knob (0).getTextFromValue (0), "Normal");

    // Stepped selectors without modulation; the two continuous knobs bound to the amp's records.
    for (int i : { 0, 1 })
    {
        // Interval 1 and maximum 2 leave the positions 0, 1 and 2, used directly as the stored
        // mode: junoMode 1 reads "Bright", filtMode 2 reads "Closed".
        EXPECT_DOUBLE_EQ (knob (i).getInterval(), 1.0);
        EXPECT_DOUBLE_EQ (knob (i).getMaximum(), 2.0);
        // The row's constructor gave these knobs a Retro Color target, so the amp wiring has to
        // clear it.
        EXPECT_EQ (knob (i).target, nullptr);
    }
    EXPECT_DOUBLE_EQ (knob (0).getDoubleClickReturnValue(), 0.0);
    EXPECT_DOUBLE_EQ (knob (1).getDoubleClickReturnValue(), 1.0);
    ASSERT_NE (knob (2).target, nullptr);
    EXPECT_STREQ (knob (2).target->name, "Amp Output");
    EXPECT_FLOAT_EQ (knob (2).target->modMax, 40.0f);
    // The amp borrows the Retro Color modulation records, here GAIN's and below FOLLOW's, while
    // the knob values go to separate fields, mbOutGain and revRoom.
    EXPECT_EQ (knob (2).target->amounts, &p.rcGainMod);
    ASSERT_NE (knob (3).target, nullptr);
    EXPECT_STREQ (knob (3).target->name, "Spring");
    EXPECT_EQ (knob (3).target->amounts, &p.rcFollowMod);
    // If FOLLOW's 2.5 exponent were still in place, the middle would give about 0.177.
    EXPECT_DOUBLE_EQ (knob (3).proportionOfLengthToValue (0.5), 0.5) << "linear again";
    EXPECT_DOUBLE_EQ (knob (2).getMinimum(), -20.0);

    // The knobs write the amp's fields, never the Retro Color ones.
    const float toneAvant = p.rcTone, largeurAvant = p.rcWidth;
    // The knob already stands at 2 from the binding, and JUCE does not notify for an unchanged
    // value. The move to 0 is therefore the first one to reach filtMode.
    knob (1).setValue (2.0, juce::sendNotificationSync);
    knob (1).setValue (0.0, juce::sendNotificationSync);
    EXPECT_EQ (p.filtMode.load(), 0);
    knob (1).setValue (2.0, juce::sendNotificationSync);
    EXPECT_EQ (p.filtMode.load(), 2);
    knob (0).setValue (0.0, juce::sendNotificationSync);
    EXPECT_EQ (p.junoMode.load(), 0);
    // Typed text is read as a percentage with or without the sign: "35" gives 0.35 and "80 %"
    // gives 0.8.
    knob (3).setValue (knob (3).getValueFromText ("35"), juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (p.revRoom.load(), 0.35f);
    knob (3).setValue (knob (3).getValueFromText ("80 %"), juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (p.revRoom.load(), 0.8f);
    knob (2).setValue (3.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (p.mbOutGain.load(), 3.0f);
    EXPECT_EQ (p.rcTone.load(), toneAvant);
    EXPECT_EQ (p.rcWidth.load(), largeurAvant);
    // OUTPUT is the same knob as GAIN, so a leftover Retro Color callback would have put 3 here.
    EXPECT_FLOAT_EQ (p.rcOutDb.load(), 0.0f);

    // Only the knobs and captions are shown.
    for (auto* c : { (juce::Component*) &row->toneStrip.rcCutSlider, (juce::Component*) &row->toneStrip.rcLowModeButton,
                     (juce::Component*) &row->toneStrip.rcHighModeButton, (juce::Component*) &row->toneStrip.rcToneModeButton,
                     (juce::Component*) &row->toneStrip.rcOutSep })
        EXPECT_FALSE (c->isVisible());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (knob (i).isVisible() && row->toneStrip.stripLabels[(size_t) i].isVisible());
}

TEST_F (StripRowTest, VisibilitySwitchCoversTheThirteenComponents)
{
    // Switched on first, so that the hidden state checked afterwards can only come from the second
    // call. isVisible() reads the component's own flag, so the row needs no window.
    row->toneStrip.setRcStripVisible (true);
    const auto all = strip();
    ASSERT_EQ (all.size(), 13u);
    for (auto* c : all)
        EXPECT_TRUE (c->isVisible());
    row->toneStrip.setRcStripVisible (false);
    for (auto* c : all)
        EXPECT_FALSE (c->isVisible());
}

TEST_F (StripRowTest, NarrowRetroColorRowHidesTheWholeStrip)
{
    // (The strip's positions at W = 1000 are checked with the rest of the row's layout.)
    p.type = 21;
    // Type 21 is Retro Color, item 22 in the type menu. JUCE calls resized() only when the size
    // really changes, so each width here differs from the one before it.
    row->setSize (700, 72);   // too little room after the four knob columns
    for (auto* c : strip())
        EXPECT_FALSE (c->isVisible());
    row->setSize (900, 72);
    for (auto* c : strip())
        EXPECT_TRUE (c->isVisible());
    // The last strip knob must end at x = 836 or earlier, leaving the right-hand 64 px of the row
    // free.
    EXPECT_LE (knob (3).getRight(), 900 - 64);
    // Narrowing again checks that a strip already laid out and shown is hidden too.
    row->setSize (700, 72);
    for (auto* c : strip())
        EXPECT_FALSE (c->isVisible());
}

TEST_F (StripRowTest, OutSeparatorDrawsItsLineAndCaption)
{
    row->toneStrip.rcOutSep.setSize (12, 64);
    const auto img = guitest::paint (row->toneStrip.rcOutSep);
    EXPECT_TRUE (guitest::near (img.getPixelAt (1, 8), SynthUI::TEXT_LO, 8)) << guitest::hex (img.getPixelAt (1, 8));
    EXPECT_EQ (img.getPixelAt (1, 2).getAlpha(), 0) << "the line starts 6 px down";
    int legende = 0;
    // Starts at x = 3 to leave out the line sampled at x = 1. Counting painted pixels finds the
    // caption without depending on the exact shape of its letters.
    for (int y = 0; y < 64; ++y)
        for (int x = 3; x < 12; ++x)
            legende += img.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    EXPECT_GT (legende, 10) << "the rotated caption";
}
