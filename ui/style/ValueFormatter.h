#pragma once
#include <juce_core/juce_core.h>

/** The one way a value is printed next to a knob or in a value box, so the same quantity reads the
    same everywhere, always with its unit, never with more digits than it means. The unit says the
    quantity and the unit the value is in:
    - "s", "ms": a time; below 1 s in ms ("10 ms", "0.5 ms"), from 1 s in s ("1.5 s");
    - "Hz": a frequency; from 1000 Hz in kHz ("440 Hz", "1.23 kHz");
    - "dB": "-6.5 dB" (at most one decimal);
    - "%": a fraction shown in percent ("50 %");
    - "st": semitones ("7 st", "-0.5 st");
    - ":1", "x": ratios written without a space ("4:1", "1.5x");
    - any other unit follows the number after a space; no unit, the number alone.
    A number keeps three significant digits (all of its whole part), at most three decimals, and
    no trailing zeros. Thread: any. */
namespace ValueFormatter
{
/** The text of `value` in `unit`; `step` 1 or more prints whole numbers of the unit. */
juce::String text (double value, const juce::String& unit, double step = 0.0);

/** The number alone, as text() writes it (three significant digits, at most `maxDecimals`). */
juce::String number (double value, int maxDecimals = 3);

/** A value text written another way ("12.5dB", "20000Hz", "0.350\"", "50%", "0.00") in this
    formatter's form ("12.5 dB", "20 kHz", "350 ms", "50 %", "0"): a leading number followed by
    dB, ms, s, " (seconds), Hz, kHz, %, :1 or nothing. Any other text (a name, "Q 0.79",
    "1/4 bar", "-inf dB") is returned as it is. */
juce::String restate (const juce::String& written);

/** Typed text back to a value in `unit`: the number, scaled when the text names another unit of
    the same quantity ("1.2 s" on a knob in ms, "2 kHz" or "2k" on one in Hz, "50 %" for a
    fraction). A bare number is in the value's own unit; a leading minus sign U+2212 reads as "-". */
double parse (const juce::String& text, const juce::String& unit);
} // namespace ValueFormatter
