// The routing page's shared pieces that need no display: the filter's row test, the bipolar
// bar's maths and the texts of the time and range fields.
#include "ui/routing/Bipolaire.h"
#include "ui/routing/RoutingUi.h"
#include "ui/routing/MacroConnectionRow.h"
#include "ui/routing/RouteRow.h"
#include <gtest/gtest.h>

namespace
{
// Runs the routing page's helpers as plain functions, each on literal inputs with a literal
// expected result. The filter table sends rows through accepte, and the text tests check the
// keywords, layer tags and joined texts of the kind those rows carry. The bar tests pass a pixel,
// a width and a span, so no component is built for them. The time field is the exception: it binds
// a real slider to an atomic and reads both sides. One test changes the filter shared by the whole
// session and has to leave it empty.
const juce::String& lfoArp = RoutingUi::lfoArpLayer();

// The cases below fill this by position, so a new or moved field means editing each row of the
// table.
struct FilterCase
{
    const char* what;
    const char* texte;
    // An empty list sets no condition; a filled one accepts a row that matches one of its entries.
    juce::StringArray sources, couches;
    const char* source;
    // Layers the row belongs to. A row may carry several, and one chosen layer among them is
    // enough.
    juce::StringArray tags;
    juce::String text;
    bool accepted;
};
} // namespace

TEST (RoutingFilter, AccepteTable)
{
    // Each typed word must begin some token of the row's text, in any order: "cut syn" finds
    // "Cutoff" and "Synth:". Brackets stay part of a token, so "cc1" does not begin "(CC1)" and
    // that row is rejected.
    const std::vector<FilterCase> cases {
        { "empty filter accepts all", "", {}, {}, "CC", {}, "anything", true },
        { "words begin tokens", "LFO 1", {}, {}, "LFO 1", {}, "LFO 1: Depth", true },
        { "order free", "cut syn", {}, {}, "WHEEL", {}, "WHEEL Mod Wheel (CC1) Synth: Filter Cutoff", true },
        { "punctuation kept in tokens", "cc1", {}, {}, "WHEEL", {}, "WHEEL Mod Wheel (CC1) Synth: Filter Cutoff", false },
        { "one missing word rejects", "lfo reverb", {}, {}, "LFO 1", {}, "LFO 1 SY2 CUTOFF", false },
        { "middle dot splits tokens", "arp", {}, {}, "LFO 1", {}, lfoArp, true },
        { "blank pieces dropped", "  ", {}, {}, "CC", {}, "x", true },
        { "case-insensitive text", "SYNTH", {}, {}, "CC", {}, "synth gain", true },
        { "source must match exactly", "", { "LFO 1" }, {}, "LFO 2", {}, "x", false },
        { "source matches", "", { "LFO 1", "VEL" }, {}, "VEL", {}, "x", true },
        { "source is case-sensitive", "", { "VEL" }, {}, "vel", {}, "x", false },
        { "one tag among layers", "", {}, { "S1" }, "CC", { "S1", "S2", "S3", "S4" }, "x", true },
        { "no tags fail a layer choice", "", {}, { "S1" }, "CC", {}, "x", false },
        { "wrong tag", "", {}, { "SY2" }, "CC", { "S1" }, "x", false },
    };
    for (const auto& c : cases)
    {
        // A new filter for each case, so no choice carries over from the row before.
        RoutingUi::Filtre f;
        f.texte = c.texte;
        f.sources = c.sources;
        f.couches = c.couches;
        EXPECT_EQ (f.accepte (c.source, c.tags, c.text), c.accepted) << c.what;
    }
}

TEST (RoutingFilter, SessionInstanceIsShared)
{
    auto& a = RoutingUi::Filtre::session();
    // Written through one reference and read through a second call, which shows that the state is
    // shared and not copied.
    a.texte = "cutoff";
    EXPECT_EQ (&a, &RoutingUi::Filtre::session());
    EXPECT_TRUE (RoutingUi::Filtre::session().isActive());
    // Blanks alone give no word to search for, so the filter counts as inactive, in line with the
    // table's blank case.
    a.texte = "   ";
    EXPECT_FALSE (a.isActive());
    // The instance outlives this test; text left here would still filter in whatever uses it next.
    a.texte.clear();
}

TEST (RoutingBar, PositionSnapClampAndFine)
{
    using RoutingUi::Bipolaire;
    // A 108 px bar: usable width 100 from x 4; the centre is x 54.
    EXPECT_EQ (Bipolaire::valueFor (54.0f, 108, 1.0f), 0.0f);
    // 0.1 px from the centre is 0.002 of the span, inside the snap zone. The next check, at 0.5
    // px, gives 0.01 and must pass through unsnapped.
    EXPECT_EQ (Bipolaire::valueFor (54.1f, 108, 1.0f), 0.0f) << "within 0.4 % snaps to 0";
    EXPECT_NEAR (Bipolaire::valueFor (54.5f, 108, 1.0f), 0.01f, 1e-6f);
    EXPECT_EQ (Bipolaire::valueFor (2.0f, 108, 1.0f), -1.0f) << "clamped";
    EXPECT_EQ (Bipolaire::valueFor (200.0f, 108, 1.0f), 1.0f);
    // x 79 is 75 of the 100 usable pixels, so 0.75 * 2 - 1 = 0.5, times the span 48 gives 24.
    EXPECT_NEAR (Bipolaire::valueFor (79.0f, 108, 48.0f), 24.0f, 1e-4f) << "span scales";
    // Shift: the whole usable width moves by a tenth of the two-sided range.
    EXPECT_NEAR (Bipolaire::fineValue (0.3f, 100.0f, 108, 1.0f), 0.5f, 1e-6f);
    // 0.95 plus the full-width step of 0.2 would be 1.15, so the fine drag is limited too; the
    // next line shows that it also snaps to 0.
    EXPECT_EQ (Bipolaire::fineValue (0.95f, 100.0f, 108, 1.0f), 1.0f);
    EXPECT_EQ (Bipolaire::fineValue (0.002f, 0.0f, 108, 1.0f), 0.0f);
    // Narrower than 9 px: divides by 1, not by zero.
    EXPECT_TRUE (std::isfinite (Bipolaire::valueFor (3.0f, 6, 1.0f)));
    // With the divisor 1, x 3 lies one whole width left of the start at 4, which gives -3 before
    // the clamp.
    EXPECT_EQ (Bipolaire::valueFor (3.0f, 6, 1.0f), -1.0f);
}

TEST (RoutingTexts, TimesRangesAmountsAndRouteWords)
{
    // A slew bar: whole milliseconds, 500 ms at mid travel, 0 on double-click, every move stored.
    std::atomic<float> slew { 120.0f };
    // Counts calls of the edit callback. It must stay at 0 while bindTime loads the stored 120, or
    // the count of 1 further down would fail.
    int edits = 0;
    juce::Slider bar;
    RoutingUi::bindTime (bar, slew, [&edits] { ++edits; });
    EXPECT_DOUBLE_EQ (bar.getValue(), 120.0);
    EXPECT_EQ (bar.getTextFromValue (250.0), "250 ms");
    EXPECT_EQ (bar.getTextFromValue (1500.0), "1.5 s");
    EXPECT_NEAR (bar.proportionOfLengthToValue (0.5), 500.0, 1e-6);
    EXPECT_TRUE (bar.isDoubleClickReturnEnabled());
    EXPECT_DOUBLE_EQ (bar.getDoubleClickReturnValue(), 0.0);
    // The synchronous notification runs the slider's handler before this call returns, so the
    // atomic and the counter can be checked at once.
    bar.setValue (2000.0, juce::sendNotificationSync);
    EXPECT_EQ (slew.load(), 2000.0f);
    EXPECT_EQ (edits, 1);

    EXPECT_EQ (RouteRow::amountText (0.5f), "+0.50");
    // The sign comes from the value before rounding: 0.004 keeps its plus although the digits read
    // zero, while an exact 0 has no sign.
    EXPECT_EQ (RouteRow::amountText (0.004f), "+0.00");
    EXPECT_EQ (RouteRow::amountText (-0.25f), "-0.25");
    EXPECT_EQ (RouteRow::amountText (0.0f), "0.00");

    EXPECT_EQ (RouteRow::sourceKeyword (RoutingMatrix::srcModWheel), "WHEEL");
    EXPECT_EQ (RouteRow::sourceKeyword (RoutingMatrix::srcMacro5), "MACRO");
    // Sources without a keyword of their own fall back to "CC", and so does the invalid index -1.
    for (int s : { 0, 2, 3, 8, 14, -1 })
        EXPECT_EQ (RouteRow::sourceKeyword (s), "CC") << s;
    // One destination can belong to four layers at once, which is why the filter compares lists of
    // tags.
    EXPECT_EQ (RouteRow::layersOf (3), juce::StringArray ({ "S1", "S2", "S3", "S4" }));
    EXPECT_EQ (RouteRow::layersOf (12), juce::StringArray ({ "SY1", "SY2", "SY3", "SY4" }));
    EXPECT_EQ (RouteRow::layersOf (16), juce::StringArray ({ lfoArp }));
    EXPECT_TRUE (RouteRow::layersOf (0).isEmpty());
    EXPECT_EQ (RouteRow::textOf (1, 7), "WHEEL Mod Wheel (CC1) Synth: Filter Cutoff");
    // An index of 99 yields the name "None" instead of failing.
    EXPECT_EQ (RouteRow::textOf (0, 99), "CC None None");

    // Here the layer is worked out from the control's name, without regard to case. LFO and
    // arpeggiator names share one tag, and a name that fits no layer gives an empty list.
    EXPECT_EQ (MacroConnectionRow::layersOf ("SY2 Cutoff"), juce::StringArray ({ "SY2" }));
    EXPECT_EQ (MacroConnectionRow::layersOf ("lfo2 rate"), juce::StringArray ({ lfoArp }));
    EXPECT_EQ (MacroConnectionRow::layersOf ("ARP"), juce::StringArray ({ lfoArp }));
    EXPECT_TRUE (MacroConnectionRow::layersOf ("Reverb mix").isEmpty());
}

TEST (RoutingTexts, MacroRangeInControlUnits)
{
    const juce::Range<double> glide (0.0, 2000.0);
    EXPECT_DOUBLE_EQ (MacroConnectionRow::toValue (0.25, glide), 500.0);
    EXPECT_DOUBLE_EQ (MacroConnectionRow::toPosition (2000.0, glide), 1.0);
    // Positions run from the range's start, not from zero: (0 + 24) / 48 = 0.5, and back, -24 +
    // 0.75 * 48 = 12.
    const juce::Range<double> bipolar (-24.0, 24.0);
    EXPECT_DOUBLE_EQ (MacroConnectionRow::toPosition (0.0, bipolar), 0.5);
    EXPECT_DOUBLE_EQ (MacroConnectionRow::toValue (0.75, bipolar), 12.0);
}
