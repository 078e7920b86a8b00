// The DNA tab's play knobs: their value texts, the clamp into the parameter, the mid-travel
// skews, the identifiers and the double-click default.
#include "support/GuiTestSupport.h"
#include "engines/dna/DNAParams.h"
#include "ui/dna/DNAKnob.h"
#include <gtest/gtest.h>

TEST (DnaKnob, ValueTextsSkewsAndIdentifiers)
{
    juce::ScopedJuceInitialiser_GUI gui;
    DNALayerParams params;
    // The texts are the one formatter's in the row's unit; the levels carry their sign.
    const auto minus = juce::String::charToString ((juce::juce_wchar) 0x2212);
    struct Cas { int index; float value; juce::String text; };
    const Cas cases[] { { 1, 18.0f, "+18 dB" }, { 4, 0.0f, "0 dB" }, { 0, -40.0f, minus + "40 dB" }, { 0, -6.5f, minus + "6.5 dB" },
                        { 6, 999.6f, "1000 ms" }, { 6, 120.0f, "120 ms" }, { 6, 1000.0f, "1 s" }, { 6, 2500.0f, "2.5 s" },
                        { 8, 9999.0f, "10 kHz" }, { 8, 1234.0f, "1.23 kHz" }, { 8, 440.0f, "440 Hz" },
                        { 2, 1.6f, "1.6" }, { 2, 2.0f, "2" } };
    for (const auto& c : cases)
    {
        params.value[(size_t) c.index].store (c.value);
        DNAKnob knob (params, c.index, "tip");
        EXPECT_EQ (knob.texteValeur(), c.text) << c.index << " " << c.value;
    }
    DNAKnob release (params, DNALayerParams::release, "tip");
    EXPECT_EQ (release.slider.paramId, "dna_dnaRelease");
    EXPECT_TRUE (release.slider.getTooltip().endsWith ("right-click: LFO, Envelope, Play controls, Macro"));
    EXPECT_NEAR (release.slider.proportionOfLengthToValue (0.5), 300.0, 0.5);
    DNAKnob cutoff (params, DNALayerParams::outCutoff, "tip");
    EXPECT_NEAR (cutoff.slider.proportionOfLengthToValue (0.5), 1000.0, 1.0);

    // Whatever the slider reports, the parameter stays in its range; double-click gives the default.
    const auto& d = DNALayerParams::desc[DNALayerParams::release];
    release.slider.setValue (d.maximum + 100.0, juce::sendNotificationSync);
    EXPECT_LE (params.value[DNALayerParams::release].load(), (float) d.maximum);
    EXPECT_DOUBLE_EQ (release.slider.getDoubleClickReturnValue(), d.defaultValue);
}
