// The beat-slot parameter panel: sizes, the form of every cell over the whole kind table, choice
// stepping, on/off, the mix parameter writing `mix`, the layout, and the screenshot pages.
#include "modulation_gui/WidgetTestSupport.h"
#include "support/TestSupport.h"
#include "effects/FxSlotParams.h"
#include "ui/effects/beatslots/BsParamPanel.h"
#include "ui/style/Contrast.h"
#include "ui/style/Palette.h"
#include "ui/style/Styles.h"
#include <set>

namespace
{
/** A slot of a beat-slot type at its defaults, its panel in a window, and the edit count. */
struct PanelRig
{
    // The type is stored before applyDefaults, which is handed nothing but the slot and so has to
    // find the type there. The callback captures this and counts edits in changes, so a rig must
    // stay where it was built.
    explicit PanelRig (int type)
    {
        slot.type.store (type);
        BeatSlotsFx::applyDefaults (slot);
        panel = std::make_unique<BsParamPanel> (slot, [this] { ++changes; });
        window = std::make_unique<guitest::TestWindow> (*panel, panel->getWidth(), panel->getHeight());
    }
    // Teardown runs against construction: the window was built around *panel and the panel around
    // slot, so the window goes first and the slot last.
    ~PanelRig()
    {
        window = nullptr;
        panel = nullptr;
    }
    FxSlotParams slot;
    int changes = 0;
    std::unique_ptr<BsParamPanel> panel;
    std::unique_ptr<guitest::TestWindow> window;
};

struct BsParamPanelTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
    }
};

// A slot stores its effect as one number, with beat-slot kinds following 22: kinds 1 to 14 are
// types 23 to 36.
constexpr int typeOf (BeatSlotsFx::Kind k) { return 22 + (int) k; }
} // namespace

TEST_F (BsParamPanelTest, SizesFollowTheParameterCount)
{
    using K = BeatSlotsFx::Kind;
    struct Case { K kind; int w, h; };
    // C = min(N, 6) columns: 76 C + 20 wide, 82 rows + 36 high, + 168 for the EQ graph.
    const Case cases[] = { { K::Delay, 476, 200 }, { K::Eq, 476, 368 }, { K::SubBass, 476, 200 },
                           { K::AutoPan, 400, 118 }, { K::Overdrive, 476, 282 }, { K::RetroColor, 476, 282 },
                           { K::Reverb, 476, 200 }, { K::Limiter, 476, 118 } };
    // AutoPan has five columns in one row: 76 * 5 + 20 = 400 wide and 82 + 36 = 118 high.
    // Overdrive fills six columns over three rows: 456 + 20 = 476 and 246 + 36 = 282. Eq has two
    // rows, 200 high, and its graph brings that to 368.
    for (const auto& c : cases)
    {
        PanelRig rig (typeOf (c.kind));
        EXPECT_EQ (rig.panel->getWidth(), c.w) << BeatSlotsFx::info (c.kind).name;
        EXPECT_EQ (rig.panel->getHeight(), c.h) << BeatSlotsFx::info (c.kind).name;
    }
}

TEST_F (BsParamPanelTest, EveryCellTakesTheFormOfItsSteps)
{
    for (int kind = 1; kind <= 14; ++kind)
    {
        if (kind == BeatSlotsFx::Shaper)
            continue;
        PanelRig rig (22 + kind);
        const auto& in = BeatSlotsFx::info (kind);
        // An assertion that ends the test, because the loop below indexes the cells up to
        // paramCount.
        ASSERT_EQ (rig.panel->numCells(), in.paramCount) << in.name;
        EXPECT_EQ (rig.panel->getGraph() != nullptr, kind == BeatSlotsFx::Eq) << in.name;
        for (int i = 0; i < in.paramCount; ++i)
        {
            auto& c = rig.panel->cell (i);
            const int steps = in.params[i].steps;
            // The number of steps alone decides the form. A knob and a button are never visible
            // together, and an on/off cell has no caption because its button carries the
            // parameter's name.
            const auto form = BsParamPanel::formOf (steps);
            const auto what = juce::String (in.name) + " " + in.params[i].name;
            EXPECT_EQ (c.knob.isVisible(), form == BsParamPanel::knobForm) << what;
            EXPECT_EQ (c.button.isVisible(), form != BsParamPanel::knobForm) << what;
            EXPECT_EQ (c.caption.isVisible(), form != BsParamPanel::onOffForm) << what;
            EXPECT_EQ (c.choice, form == BsParamPanel::choiceForm) << what;
            if (form == BsParamPanel::knobForm)
            {
                const bool mix = i == in.mixParam;
                // Compares addresses, not values: the knob must edit the slot's own modulation
                // amounts, which for the mix parameter are mixMod and not the bsMod entry of the
                // same index.
                EXPECT_EQ (c.knob.target->amounts, mix ? &rig.slot.mixMod : &rig.slot.bsMod[(size_t) i]) << what;
                EXPECT_TRUE (c.knob.hideMacroItems) << what;
                EXPECT_NEAR (c.knob.getValue(), mix ? rig.slot.mix.load() : rig.slot.bs[(size_t) i].load(), 0.0005) << what;   // the knob steps by 0.001
                // The expected text is made from the knob's value and not from the slot's, since
                // rounding to the knob's step could otherwise give a different last digit.
                EXPECT_EQ (c.knob.getTextFromValue (c.knob.getValue()),
                           BeatSlotsFx::display (kind, i, (float) c.knob.getValue())) << what;
                // The value box shows that text, also for a value at the knob's start.
                EXPECT_EQ (guitest::valueBoxText (c.knob), c.knob.getTextFromValue (c.knob.getValue())) << what;
            }
            if (form == BsParamPanel::onOffForm)
                EXPECT_EQ (c.button.getButtonText(), in.params[i].name) << what;
            if (form == BsParamPanel::choiceForm)
                EXPECT_EQ (c.button.getButtonText(), BeatSlotsFx::display (kind, i, rig.slot.bs[(size_t) i].load())) << what;
        }
    }
}

// A choice with n positions stores position k as k / (n - 1). A click clamps the stored value,
// takes the nearest position and goes one further, from the last back to 0. With the five
// positions of LOOP, 0.374 * 4 = 1.496 is nearest to 1, so the click gives 2 / 4 = 0.5.
TEST_F (BsParamPanelTest, ChoiceButtonsSnapThenAdvanceAndWrap)
{
    using K = BeatSlotsFx::Kind;
    struct Case { K kind; int param; float before, after; };
    const Case cases[] = {
        { K::AutoPan, 0, 0.571f, 4.0f / 6.0f },   // RATE: snaps to 3/6, advances to 4/6
        { K::AutoPan, 0, 1.0f, 0.0f },            // the last position wraps
        { K::AutoPan, 1, 0.5f, 1.0f },            // SHAPE (3): the middle goes to the end
        { K::HalfTime, 1, 0.25f, 0.5f },          // LOOP (5)
        { K::HalfTime, 1, 0.374f, 0.5f },         // between positions: nearest first
        { K::SubBass, 0, 0.6666667f, 1.0f },      // MODE (4)
        { K::SubBass, 0, -3.0f, 1.0f / 3.0f },    // out of range: clamped first
    };
    for (const auto& c : cases)
    {
        PanelRig rig (typeOf (c.kind));
        // Written after the panel was built, so the click has to start from what the slot holds
        // now and not from a value the panel read earlier.
        rig.slot.bs[(size_t) c.param].store (c.before);
        guitest::click (rig.panel->cell (c.param).button);
        EXPECT_NEAR (rig.slot.bs[(size_t) c.param].load(), c.after, 1e-6f) << BeatSlotsFx::info (c.kind).name << " " << c.before;
        EXPECT_EQ (rig.panel->cell (c.param).button.getButtonText(), BeatSlotsFx::display (c.kind, c.param, c.after));
        EXPECT_EQ (rig.changes, 1);
    }
}

TEST_F (BsParamPanelTest, OnOffButtonsShowHalfAsOnAndWriteZeroOrOne)
{
    PanelRig rig (typeOf (BeatSlotsFx::Delay));
    // SYNC, PING, FILTER and MONO.
    for (int i : { 2, 4, 5, 10 })
        EXPECT_EQ (BsParamPanel::formOf (BeatSlotsFx::info (BeatSlotsFx::Delay).params[i].steps), BsParamPanel::onOffForm);

    // A second slot and panel, because the value must be in place before the panel is built for
    // its first toggle state to show it. The empty callback is allowed.
    FxSlotParams half;
    half.type.store (typeOf (BeatSlotsFx::Delay));
    BeatSlotsFx::applyDefaults (half);
    half.bs[4].store (0.5f);
    BsParamPanel halfPanel (half, {});
    EXPECT_TRUE (halfPanel.cell (4).button.getToggleState()) << "0.5 shows as on";

    auto& ping = rig.panel->cell (4).button;
    EXPECT_FALSE (ping.getToggleState());
    guitest::click (ping);
    // Exact comparison: a click writes 1 or 0 itself, with no rounding between.
    EXPECT_EQ (rig.slot.bs[4].load(), 1.0f);
    guitest::click (ping);
    EXPECT_EQ (rig.slot.bs[4].load(), 0.0f);
    EXPECT_EQ (rig.changes, 2);
}

// In the Delay, parameter 8 is the mix. Its knob is bound to slot.mix, while bs[8] stays in the
// slot unused by that knob. The test gives the two different values, 0.3 and 0.9, so that reading
// or writing the wrong one shows.
TEST_F (BsParamPanelTest, TheMixParameterShowsAndWritesMix)
{
    PanelRig rig (typeOf (BeatSlotsFx::Delay));
    rig.slot.mix.store (0.3f);
    rig.slot.bs[8].store (0.9f);
    // A new panel on the same slot, since the rig's own was built before the two stores above.
    // Both callbacks add to the same counter, but only this panel is operated, so two knob moves
    // give two changes.
    BsParamPanel panel (rig.slot, [&rig] { ++rig.changes; });
    auto& dryWet = panel.cell (8).knob;
    EXPECT_NEAR (dryWet.getValue(), 0.3, 1e-6) << "DRY/WET reads mix";
    // The synchronous notification runs the knob's callback before setValue returns, so the slot
    // can be checked on the next line.
    dryWet.setValue (0.75, juce::sendNotificationSync);
    EXPECT_NEAR (rig.slot.mix.load(), 0.75f, 1e-6f);
    EXPECT_EQ (rig.slot.bs[8].load(), 0.9f) << "bs is not the mix";
    panel.cell (3).knob.setValue (0.6, juce::sendNotificationSync);
    EXPECT_NEAR (rig.slot.bs[3].load(), 0.6f, 1e-6f);
    EXPECT_EQ (rig.changes, 2);

    // Without a mix parameter (EQ) nothing writes mix; an empty callback is skipped.
    PanelRig eq (typeOf (BeatSlotsFx::Eq));
    const float mixBefore = eq.slot.mix.load();
    BsParamPanel quiet (eq.slot, {});
    for (int i = 0; i < quiet.numCells(); ++i)
        quiet.cell (i).knob.setValue (0.123, juce::sendNotificationSync);
    EXPECT_EQ (eq.slot.mix.load(), mixBefore);
    // Index 8, the mix in the Delay, is an ordinary parameter here, so the value goes to bs[8].
    EXPECT_NEAR (eq.slot.bs[8].load(), 0.123f, 1e-6f);
}

// Columns are 76 apart and rows 82. The first row starts at y = 30 and the second at 112, with the
// knob 19 below the row's start. Cell 7 is column 1 of row 1, so its knob is at x = 13 + 76 and y
// = 112 + 19.
TEST_F (BsParamPanelTest, CellsSitOnTheirGrid)
{
    PanelRig delay (typeOf (BeatSlotsFx::Delay));
    auto& p = *delay.panel;
    EXPECT_EQ (p.cell (0).caption.getBounds(), juce::Rectangle<int> (13, 33, 70, 16));
    EXPECT_EQ (p.cell (0).knob.getBounds(), juce::Rectangle<int> (13, 49, 70, 60));
    // With no caption above it, the on/off button is centred on caption and knob space together:
    // 33 to 109 has its middle at 71, so a button 24 high starts at 59.
    EXPECT_EQ (p.cell (2).button.getBounds(), juce::Rectangle<int> (13 + 152, 59, 70, 24));
    EXPECT_EQ (p.cell (7).knob.getBounds(), juce::Rectangle<int> (13 + 76, 112 + 19, 70, 60));

    PanelRig sub (typeOf (BeatSlotsFx::SubBass));
    // A choice keeps its caption, so its button is centred in the knob's space alone: 49 to 109
    // has its middle at 79, and the button starts at 67.
    EXPECT_EQ (sub.panel->cell (0).button.getBounds(), juce::Rectangle<int> (13, 67, 70, 24)) << "MODE is a choice";
    EXPECT_EQ (sub.panel->cell (6).knob.getBounds(), juce::Rectangle<int> (13, 112 + 19, 70, 60));

    PanelRig eq (typeOf (BeatSlotsFx::Eq));
    EXPECT_EQ (eq.panel->getGraph()->getBounds(), juce::Rectangle<int> (10, 30, 456, 160));
    // The graph pushes the first row down by 168, its height of 160 and a gap of 8: 30 + 168 =
    // 198.
    EXPECT_EQ (eq.panel->cell (0).knob.getBounds(), juce::Rectangle<int> (13, 198 + 19, 70, 60));

    // The card's title is the kind's name in capitals.
    const auto image = guitest::paint (p);
    // This pixel lies in column 2, above the SYNC button, which starts at y = 59. An on/off cell
    // has no caption there, so the bare card shows through.
    EXPECT_TRUE (guitest::near (image.getPixelAt (200, 40), SynthUI::CARD, 3)) << guitest::hex (image.getPixelAt (200, 40));
}

TEST_F (BsParamPanelTest, ScreenshotPagesShowEveryPanelAtItsSize)
{
    const auto dir = testsupport::testHome().getChildFile ("slots-pages");
    dir.createDirectory();
    for (int type = 23; type <= 36; ++type)
    {
        const auto page = "fx/slots-" + juce::String (type);
        const auto png = dir.getChildFile ("slots-" + juce::String (type) + ".png");
        const auto r = testsupport::runProgram (ONDAVELL_APP_BINARY, { "--page", page, "--screenshot", png.getFullPathName() }, 60000);
        // Type 35 is 22 + Shaper. The application refuses its page with exit code 2, so there is
        // no picture to load.
        if (type == 35)
        {
            EXPECT_EQ (r.exitCode, 2) << "the Shaper has its own window: " << r.output;
            continue;
        }
        ASSERT_EQ (r.exitCode, 0) << page << ": " << r.output;
        const auto image = juce::ImageFileFormat::loadFrom (png);
        ASSERT_TRUE (image.isValid()) << page;
        // The size comes from the static function, so the picture made by the other process is
        // compared without building a panel here.
        const auto size = BsParamPanel::sizeFor (BeatSlotsFx::kindOfType (type));
        EXPECT_EQ (image.getWidth(), size.getWidth()) << page;
        EXPECT_EQ (image.getHeight(), size.getHeight()) << page;
        // Not blank: the card, its title and the controls give many colours.
        std::set<juce::uint32> colours;
        // Reading every third pixel both ways is enough to count distinct colours and costs a
        // ninth of the reads.
        for (int y = 0; y < image.getHeight(); y += 3)
            for (int x = 0; x < image.getWidth(); x += 3)
                colours.insert (image.getPixelAt (x, y).getARGB());
        EXPECT_GT (colours.size(), 20u) << page;
    }
    // One type below the range, one above it, one page without a number and one with a letter
    // after the digit.
    for (const char* refused : { "fx/slots-22", "fx/slots-37", "fx/slots-", "fx/slots-3x" })
    {
        const auto r = testsupport::runProgram (ONDAVELL_APP_BINARY, { "--page", refused, "--quit" }, 30000);
        EXPECT_EQ (r.exitCode, 2) << refused << ": " << r.output;
    }
}

TEST_F (BsParamPanelTest, ValueBoxesReadOnTheCardInEveryStyle)
{
    for (int style = 0; style < 3; ++style)
    {
        // The style is global and is applied before the rig exists, so the panel is built under
        // it.
        Styles::appliquer (style);
        PanelRig rig (typeOf (BeatSlotsFx::Compressor));
        for (int i = 0; i < rig.panel->numCells(); ++i)
        {
            auto& knob = rig.panel->cell (i).knob;
            if (! knob.isVisible())
                continue;
            // A JUCE slider's value box is a Label among its children, which is how it is found
            // here.
            for (auto* child : knob.getChildren())
                if (auto* box = dynamic_cast<juce::Label*> (child))
                {
                    // The box's background may be translucent, so the contrast is taken against
                    // what is seen: that colour laid over the card.
                    const auto under = SynthUI::CARD.overlaidWith (box->findColour (juce::Label::backgroundColourId));
                    EXPECT_GE (Contrast::ratio (box->findColour (juce::Label::textColourId), under), 4.5)
                        << Styles::tous()[(size_t) style].nom << " " << rig.panel->cell (i).caption.getText();
                }
        }
    }
    // Puts the global style back for later tests in this process. The checks above do not leave
    // the test when they fail, so this line is still reached.
    Styles::appliquer (0);
}
