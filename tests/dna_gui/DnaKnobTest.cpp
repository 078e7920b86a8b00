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
    // The level sign only above 0.05; seconds from 1000 ms and kHz from 1000 Hz, tested before
    // rounding; two decimals below 10 kHz, one from there; plain values with two decimals.
    struct Cas { int index; float value; const char* text; };
    const Cas cases[] { { 1, 18.0f, "+18.0 dB" }, { 4, 0.0f, "0.0 dB" }, { 4, 0.05f, "0.1 dB" }, { 0, -40.0f, "-40.0 dB" },
                        { 0, -6.5f, "-6.5 dB" }, { 4, 12.0f, "+12.0 dB" },
                        { 6, 999.6f, "1000 ms" }, { 6, 1000.0f, "1.00 s" }, { 6, 120.0f, "120 ms" }, { 6, 3000.0f, "3.00 s" },
                        { 8, 9999.0f, "10.00 kHz" }, { 8, 10000.0f, "10.0 kHz" }, { 8, 440.0f, "440 Hz" },
                        { 8, 1000.0f, "1.00 kHz" }, { 8, 20000.0f, "20.0 kHz" },
                        { 2, 1.6f, "1.60" }, { 7, 2.0f, "2.00" } };
    for (const auto& c : cases)
    {
        params.value[(size_t) c.index].store (c.value);
        DNAKnob knob (params, c.index, "tip");
        EXPECT_EQ (knob.texteValeur(), juce::String (c.text)) << c.index << " " << c.value;
    }
    DNAKnob release (params, DNALayerParams::release, "tip");
    EXPECT_EQ (release.slider.paramId, "dna_dnaRelease");
    EXPECT_TRUE (release.slider.getTooltip().endsWith ("right-click: LFO, Envelope, Play controls, Macro"));
    EXPECT_NEAR (release.slider.proportionOfLengthToValue (0.5), 300.0, 0.5);
    DNAKnob cutoff (params, DNALayerParams::outCutoff, "tip");
    EXPECT_NEAR (cutoff.slider.proportionOfLengthToValue (0.5), 1000.0, 1.0);
    // At half travel the texts read the mid values.
    for (auto* k : { &release, &cutoff })
        k->slider.setValue (k->slider.proportionOfLengthToValue (0.5), juce::sendNotificationSync);
    EXPECT_EQ (release.texteValeur(), "300 ms");
    EXPECT_EQ (cutoff.texteValeur(), "1.00 kHz");

    // Whatever the slider reports, the parameter stays in its range; double-click gives the default.
    const auto& d = DNALayerParams::desc[DNALayerParams::release];
    release.slider.setValue (d.maximum + 100.0, juce::sendNotificationSync);
    EXPECT_LE (params.value[DNALayerParams::release].load(), (float) d.maximum);
    EXPECT_DOUBLE_EQ (release.slider.getDoubleClickReturnValue(), d.defaultValue);
}
