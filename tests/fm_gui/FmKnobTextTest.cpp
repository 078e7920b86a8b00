// The FM page's captioned knobs show the value texts their rows carry and turn with their rows'
// tapers.
#include <gtest/gtest.h>
#include "support/GuiTestSupport.h"
#include "engines/fm/FmEngine.h"
#include "ui/fm/FmBoundControls.h"

TEST (FmKnobText, ValueTextsComeFromTheRows)
{
    juce::ScopedJuceInitialiser_GUI gui;
    FmEngine engine;
    const auto minus = juce::String::charToString ((juce::juce_wchar) 0x2212);
    // Level and resonance to two decimals; transpose signed; glide in whole milliseconds, never
    // seconds; the cutoff in kHz from 1000 (tested before rounding), one decimal from 10 kHz;
    // a detune signed; anything else rounded.
    struct Cas { int index; float v; juce::String text; };
    const Cas cases[] {
        { FmIdx::cutoff, 999.6f, "1000 Hz" }, { FmIdx::cutoff, 1234.0f, "1.23 kHz" }, { FmIdx::cutoff, 10000.0f, "10.0 kHz" },
        { FmIdx::cutoff, 12345.0f, "12.3 kHz" }, { FmIdx::cutoff, 440.4f, "440 Hz" },
        { FmIdx::transpose, -12.0f, minus + "12 st" }, { FmIdx::transpose, 3.0f, "+3 st" }, { FmIdx::transpose, 0.0f, "0 st" },
        { FmIdx::glide, 350.2f, "350 ms" }, { FmIdx::glide, 1500.0f, "1500 ms" }, { FmIdx::bend, 48.0f, "48 st" },
        { FmIdx::levelDb, -3.0f, "-3.00" }, { FmIdx::reso, 0.5f, "0.50" }, { FmIdx::op (2, FmIdx::Detune), 2.0f, "+2" },
        { FmIdx::op (2, FmIdx::Detune), -3.0f, minus + "3" }, { FmIdx::op (2, FmIdx::Detune), 0.0f, "0" },
        { FmIdx::op (2, FmIdx::Level), 98.6f, "99" }, { FmIdx::lfoSpeed, 35.0f, "35" },
    };
    for (const auto& c : cases)
    {
        engine.params.set (c.index, c.v);
        FmKnob knob (engine);
        knob.lier ("CAPTION", c.index, "tip", {});
        EXPECT_EQ (knob.texteValeur(), c.text) << FmParams::desc (c.index).id << " " << c.v;
    }

    // Half a turn: 200 ms of glide, 1 kHz of cutoff.
    FmKnob glide (engine), cutoff (engine);
    glide.lier ("GLIDE", FmIdx::glide, "tip", {});
    cutoff.lier ("CUTOFF", FmIdx::cutoff, "tip", {});
    EXPECT_NEAR (glide.knob.proportionOfLengthToValue (0.5), 200.0, 0.5);
    EXPECT_NEAR (cutoff.knob.proportionOfLengthToValue (0.5), 1000.0, 1.0);
}
