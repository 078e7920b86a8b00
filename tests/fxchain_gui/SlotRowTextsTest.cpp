// Every effect type's slot row shows its knobs' own texts: the value box holds the knob's text
// (also for a value at the knob's start), the suffix stands apart from the number, and no number
// carries more digits than it means. A beat-slot kind's knobs read the kind's own texts as it
// writes them ("20000Hz"), so they are held to the value box alone.
#include "support/GuiTestSupport.h"
#include "effects/FxSlotType.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include "ui/effects/FxSlotRowEditor.h"
#include <gtest/gtest.h>
#include <regex>

TEST (SlotRowTexts, EveryTypeShowsFormattedValuesWithTheirUnits)
{
    // A unit glued to its number ("0.0dB", "20000Hz") or a float printed raw ("0.3300000").
    const std::regex glued ("[0-9](dB|Hz|kHz|ms|s|%)$"), raw ("[0-9]\\.[0-9]{4,}");
    for (int type = 0; type < kFxSlotTypeCount; ++type)
    {
        FxSlotParams slot;
        slot.type.store (type);
        FxSlotRowEditor row (0, slot);
        row.setSize (1000, 72);
        std::vector<std::pair<juce::String, ModulatableSlider*>> knobs;
        for (int i = 0; i < 4; ++i)
        {
            knobs.emplace_back (row.knobSet.knobLabels[(size_t) i].getText(), &row.knobSet.knobs[(size_t) i]);
            knobs.emplace_back (row.toneStrip.stripLabels[(size_t) i].getText(), &row.toneStrip.stripKnobs[(size_t) i]);
        }
        knobs.emplace_back (row.knobSet.mixLabel.getText(), &row.knobSet.mixKnob);
        for (auto& [caption, knob] : knobs)
        {
            if (! knob->isVisible())
                continue;
            const auto what = "type " + juce::String (type) + " " + caption;
            const auto shown = guitest::valueBoxText (*knob);
            EXPECT_EQ (shown, knob->getTextFromValue (knob->getValue())) << what;
            if (BeatSlotsFx::kindOfType (type) != BeatSlotsFx::None)
                continue;
            for (double p : { 0.0, 0.37, 1.0 })
            {
                const auto text = knob->getTextFromValue (knob->proportionOfLengthToValue (p)).toStdString();
                EXPECT_FALSE (std::regex_search (text, glued)) << what << ": " << text;
                EXPECT_FALSE (std::regex_search (text, raw)) << what << ": " << text;
            }
        }
    }
}
