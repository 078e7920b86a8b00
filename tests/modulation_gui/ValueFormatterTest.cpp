// The value formatter: the same quantity reads the same everywhere, with its unit and no more
// digits than it means.
#include "ui/style/ValueFormatter.h"
#include <gtest/gtest.h>

TEST (ValueFormatter, QuantityValueText)
{
    struct Case { const char* unit; double value; double step; const char* text; };
    const Case cases[] = {
        // Times: ms below one second, s above, whichever unit the value is in.
        { "s", 0.01, 0, "10 ms" }, { "s", 0.0005, 0, "0.5 ms" }, { "s", 0.999, 0, "999 ms" }, { "s", 1.0, 0, "1 s" },
        { "s", 1.5, 0, "1.5 s" }, { "s", 12.345, 0, "12.3 s" }, { "ms", 10, 0, "10 ms" }, { "ms", 250.4, 1, "250 ms" },
        { "ms", 2000, 0, "2 s" }, { "ms", 0.25, 0, "0.25 ms" },
        // Frequencies: Hz, kHz from 1000.
        { "Hz", 440, 0, "440 Hz" }, { "Hz", 0.5, 0, "0.5 Hz" }, { "Hz", 999.4, 0, "999 Hz" }, { "Hz", 1000, 0, "1 kHz" },
        { "Hz", 1234, 0, "1.23 kHz" }, { "Hz", 20000, 0, "20 kHz" },
        // Levels with a space, at most one decimal; no negative zero.
        { "dB", 0, 0, "0 dB" }, { "dB", -6.02, 0, "-6 dB" }, { "dB", -6.5, 0, "-6.5 dB" }, { "dB", -0.01, 0, "0 dB" },
        { "dB", 24, 0, "24 dB" },
        // Fractions in percent, semitones, ratios.
        { "%", 0.5, 0, "50 %" }, { "%", 0.333, 0, "33.3 %" }, { "%", 1.0, 0, "100 %" },
        { "st", 7, 1, "7 st" }, { "st", -12, 1, "-12 st" }, { "st", -0.5, 0, "-0.5 st" },
        { ":1", 4, 0, "4:1" }, { ":1", 4.5, 0, "4.5:1" }, { "x", 1.5, 0, "1.5x" },
        // Plain numbers: three significant digits, every whole digit, no trailing zeros.
        { "", 0.33, 0, "0.33" }, { "", 0.3300000, 0, "0.33" }, { "", 0.001234, 0, "0.001" }, { "", 12.345, 0, "12.3" },
        { "", 150.7, 0, "151" }, { "", 12345.6, 0, "12346" }, { "", 2.6, 1, "3" }, { "oct", 2, 0, "2 oct" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ValueFormatter::text (c.value, c.unit, c.step), juce::String (c.text)) << c.unit << " " << c.value;
}

TEST (ValueFormatter, TypedTextInAnyUnitOfTheQuantity)
{
    struct Case { const char* unit; const char* typed; double value; };
    const Case cases[] = {
        { "s", "250 ms", 0.25 }, { "s", "1.5 s", 1.5 }, { "s", "2", 2 }, { "ms", "1.2 s", 1200 }, { "ms", "40", 40 },
        { "Hz", "2.5 kHz", 2500 }, { "Hz", "2k", 2000 }, { "Hz", "440 Hz", 440 }, { "%", "50 %", 0.5 },
        { "dB", "-6 dB", -6 }, { "st", "+7 st", 7 }, { "st", "\xe2\x88\x92" "7 st", -7 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (ValueFormatter::parse (juce::String::fromUTF8 (c.typed), c.unit), c.value) << c.unit << " " << c.typed;
}

TEST (ValueFormatter, TextsWrittenElsewhereRestatedWithTheirUnit)
{
    struct Case { const char* written; const char* text; };
    const Case cases[] = {
        // The beat-slot effects' own texts: units glued to the number, seconds as a quote.
        { "0.0dB", "0 dB" }, { "-4.5dB", "-4.5 dB" }, { "20000Hz", "20 kHz" }, { "440Hz", "440 Hz" },
        { "1.25 kHz", "1.25 kHz" }, { "0.050\"", "50 ms" }, { "1.250\"", "1.25 s" }, { "2.00s", "2 s" },
        { "12.5ms", "12.5 ms" }, { "50%", "50 %" }, { "4.0:1", "4:1" }, { "24dB", "24 dB" },
        // Bare numbers lose their padding zeros only.
        { "0.000", "0" }, { "0.35", "0.35" }, { "-1.00", "-1" }, { "16", "16" },
        // Anything else is kept as written.
        { "Q 0.79", "Q 0.79" }, { "-inf dB", "-inf dB" }, { "oo:1", "oo:1" }, { "1/4 bar", "1/4 bar" },
        { "Low Pass", "Low Pass" }, { "Reso 0.05", "Reso 0.05" }, { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ValueFormatter::restate (c.written), juce::String (c.text)) << c.written;
}
