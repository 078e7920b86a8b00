// The CPU profile from set timings: its rows, their order, texts and bands, the silence text, the
// rows cut when the panel is short, and the panel opened and closed from the editor.
#include "support/EditorHarness.h"
#include "instrument/PerfProfile.h"
#include "instrument/DriverSide.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PhysicalSide.h"
#include "instrument/SoundEngines.h"
#include "effects/FxSlotChain.h"
#include "engines/synth/MoogEngine.h"
#include "ui/mixer/PerfPanel.h"
#include <gtest/gtest.h>
#include "effects/FxSlotParams.h"

namespace
{
// Reduces the rows to their names in list order, so one comparison covers both which rows exist
// and how they are sorted.
juce::StringArray names (const std::vector<PerfProfile::Row>& rows)
{
    juce::StringArray out;
    for (const auto& r : rows)
        out.add (r.name);
    return out;
}

// Reads the texts the panel publishes in its rows property. A property that is missing or is not
// an array gives an empty list, the same answer as a panel with no rows.
juce::StringArray shownRows (juce::Component& c)
{
    juce::StringArray out;
    if (auto* a = c.getProperties()["rows"].getArray())
        for (const auto& r : *a)
            out.add (r.toString());
    return out;
}

TEST (PerfProfileRows, SortedRowsOfThePartsAndTheOccupiedSlotsOnly)
{
    OwnedProcessor owned;
    OndavellProcessor& p = *owned;
    DriverSide driver (p);
    PhysicalSide physical (p);
    SoundEngines engines (p);
    std::vector<PerfProfile::Row> rows;
    PerfProfile::collect (p, rows);
    EXPECT_TRUE (rows.empty()) << names (rows).joinIntoString (", ");

    // One block of 256 frames at 48 kHz lasts about 5.333 ms. This is the budget the four cases
    // below are measured against.
    driver.blockDurationMs = 256.0f * 1000.0f / 48000.0f;
    driver.midiStageMs = 0.53f;
    driver.moogRenderMs[1] = 2.0f;
    driver.layerRenderMs[3] = 4.0f;
    physical.layerPhysModel[0] = 1;
    driver.physRenderMs[0] = 0.2f;
    driver.physRenderMs[2] = 0.0005f;            // not measurable
    engines.synthLayers[1].chain.slots[2].type = 12;
    engines.synthLayers[1].chain.slotCostMs[2] = 0.7f;
    engines.masterFxChain.slotCostMs[5] = 3.0f;  // an empty slot: no row whatever its cost
    PerfProfile::collect (p, rows);
    // Costs run downwards: 4.0, 2.0, 0.7, 0.53 and 0.2 ms. Array indices count from zero but the
    // names count from one, so layerRenderMs[3] appears as L4.
    juce::StringArray expected { "Sampler L4 (total)", "Synth S2 (total)", "", "MIDI / Arp / Player", "Physical L1 E.PIANO" };
    expected.set (2, juce::String::fromUTF8 ("FX S2 \xc2\xb7 Cloud Seed"));
    EXPECT_EQ (names (rows), expected)
        << names (rows).joinIntoString (", ");
    struct Case { float ms; const char* text; int band; };
    // 0.53 / 5.333 is 9.9 % and 2.0 / 5.333 is 37.5 %. 9 ms would be 169 %, so the share is capped
    // at 100 % while the text keeps the real time.
    const Case cases[] = { { 0.53f, "0.53 ms  9.9 %", 0 }, { 2.0f, "2.00 ms  37.5 %", 1 }, { 4.0f, "4.00 ms  75.0 %", 2 },
                           { 9.0f, "9.00 ms  100.0 %", 2 } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (PerfProfile::valueText (c.ms, driver.blockDurationMs), juce::String::fromUTF8 (c.text));
        EXPECT_EQ (PerfProfile::band (PerfProfile::share (c.ms, driver.blockDurationMs)), c.band) << c.ms;
    }
    // 1 ms over the 0.01 ms floor would be 100 times the budget; the cap brings it to 1.
    EXPECT_EQ (PerfProfile::share (1.0f, 0.0f), 1.0f) << "the budget is at least 0.01 ms";
}

TEST (PerfPanelView, TheCheapestRowsAreCutWhenTheyDoNotFit)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    OwnedProcessor owned;
    DriverSide driver (*owned);
    PerfPanel panel (*owned);
    panel.setSize (560, 300);
    panel.refresh();
    EXPECT_TRUE (shownRows (panel).isEmpty());
    guitest::paint (panel);   // the silence text, and no crash on an empty list

    // Gives nine rows with distinct costs: samplers at 1 to 4 ms, synths at 0.1 to 0.4 ms and the
    // MIDI stage at 0.05 ms. Distinct values keep the expected order unambiguous.
    for (size_t k = 0; k < 4; ++k)
    {
        driver.layerRenderMs[k] = 1.0f + (float) k;
        driver.moogRenderMs[k] = 0.1f * (float) (k + 1);
    }
    driver.midiStageMs = 0.05f;
    panel.setSize (560, 24 + 34 + 18 + 8 + 3 * 24 + 20);   // room for three rows
    panel.refresh();
    EXPECT_EQ (PerfPanel::rowsFitting (panel.getHeight()), 3);
    const auto shown = shownRows (panel);
    ASSERT_EQ (shown.size(), 3);
    EXPECT_TRUE (shown[0].startsWith ("Sampler L4 (total)"));
    EXPECT_TRUE (shown[2].startsWith ("Sampler L2 (total)"));
    // Only the shown list is cut: the panel still holds all nine rows.
    EXPECT_EQ (panel.rows.size(), 9u);
    guitest::paint (panel);
}

TEST (PerfPanelView, TheCpuMeterOpensItOverThePageAndTheCloseButtonHidesIt)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::EditorHarness h;
    ASSERT_EQ (h.find ("perfPanel"), nullptr);
    auto* meter = h.find ("cpuMeter");
    ASSERT_NE (meter, nullptr);
    ASSERT_TRUE (guitest::click (*meter));
    auto* panel = h.find ("perfPanel");
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getParentComponent()->getChildren().getLast(), panel) << "in front";
    EXPECT_EQ (panel->getWidth(), 560);
    ASSERT_TRUE (guitest::click (*h.find ("perfPanel/closeButton")));
    EXPECT_EQ (h.find ("perfPanel"), nullptr);
    // The meter works as a toggle: the first click reopens the panel and the second one closes it,
    // without the close button.
    ASSERT_TRUE (guitest::click (*meter));
    ASSERT_TRUE (guitest::click (*meter));
    EXPECT_EQ (h.find ("perfPanel"), nullptr);
}
} // namespace
