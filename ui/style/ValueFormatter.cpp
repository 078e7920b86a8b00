/*
 * Turns values into short texts with units and typed or foreign texts back into values. Printing
 * goes through number(), which picks the decimals, while text() picks the unit and scale.
 * restate() reads a number and unit and prints them again through those two; parse() goes the
 * other way, to a plain value.
 */
#include "ui/style/ValueFormatter.h"
#include <cmath>

namespace ValueFormatter
{
juce::String number (double value, int maxDecimals)
{
    if (! std::isfinite (value))
        return value != value ? "-" : (value > 0 ? "inf" : "-inf");
    const double a = std::abs (value);
    const int wholeDigits = a >= 1.0 ? (int) std::floor (std::log10 (a)) + 1 : 0;
    // Three digits less the whole ones: 12.34 has two, so one decimal gives "12.3"; 20000 has
    // five, and -2 is clamped to 0.
    int decimals = juce::jlimit (0, maxDecimals, 3 - wholeDigits);
    // Below 1, leading zeros do not count as digits: 0.0456 asks for four decimals, and a
    // maxDecimals of 3 cuts that to "0.046".
    if (a > 0.0 && a < 1.0)
        decimals = juce::jlimit (0, maxDecimals, 2 - (int) std::floor (std::log10 (a)));
    juce::String t = decimals > 0 ? juce::String (value, decimals) : juce::String ((juce::int64) std::round (value));
    // Only a text with a point may lose zeros, or "440" would become "44".
    if (t.containsChar ('.'))
        t = t.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
    // A tiny negative such as -0.0004 rounds to "-0.000" and is trimmed to "-0".
    return t == "-0" ? juce::String ("0") : t;
}

namespace
{
const juce::juce_wchar minusSign = 0x2212;
} // namespace

juce::String text (double v, const juce::String& unit, double step)
{
    const bool whole = step >= 1.0;
    const auto num = [whole] (double x, int maxDecimals = 3) {
        return whole ? number (std::round (x), 0) : number (x, maxDecimals);
    };
    if (unit == "s" || unit == "ms")
    {
        const double seconds = unit == "s" ? v : v / 1000.0;
        if (std::abs (seconds) < 1.0)
            return number (unit == "s" ? v * 1000.0 : (whole ? std::round (v) : v), 2) + " ms";
        return number (seconds, 2) + " s";
    }
    if (unit == "Hz")
        return std::abs (v) >= 1000.0 ? number (v / 1000.0, 2) + " kHz" : num (v, 2) + " Hz";
    if (unit == "dB")
        return num (v, 1) + " dB";
    if (unit == "%")
        return number (v * 100.0, 1) + " %";
    if (unit == "st")
        return num (v, 2) + " st";
    if (unit == ":1" || unit == "x")
        return num (v, 2) + unit;
    return unit.isEmpty() ? num (v) : num (v) + " " + unit;
}

juce::String restate (const juce::String& written)
{
    const auto t = written.trim();
    int end = (t.startsWithChar ('-') || t.startsWithChar ('+')) ? 1 : 0;
    bool digits = false, point = false;
    for (; end < t.length(); ++end)
    {
        const auto c = t[end];
        if (juce::CharacterFunctions::isDigit (c))
            digits = true;
        else if (c == '.' && ! point)
            point = true;
        else
            break;
    }
    // No digit means a name or "-inf dB", which goes back untouched, outer spaces included.
    if (! digits)
        return written;
    const double n = t.substring (0, end).getDoubleValue();
    const auto unit = t.substring (end).trim();
    if (unit.isEmpty())
        return number (n);
    if (unit == "\"" || unit == "s")
        return text (n, "s");
    if (unit == "kHz")
        return text (n * 1000.0, "Hz");
    // text() multiplies a fraction by 100, so "50%" must go in as 0.5.
    if (unit == "%")
        return text (n / 100.0, "%");
    for (const char* same : { "dB", "ms", "Hz", ":1" })
        if (unit == same)
            return text (n, unit);
    return written;
}

double parse (const juce::String& typed, const juce::String& unit)
{
    auto t = typed.trim();
    if (t[0] == minusSign)
        t = "-" + t.substring (1);
    const double n = t.getDoubleValue();
    const auto after = t.trimCharactersAtStart ("+-0123456789.,eE ").trim().toLowerCase();
    if (unit == "s" || unit == "ms")
    {
        const bool typedMs = after.startsWith ("ms") || (after.isEmpty() && unit == "ms");
        const double seconds = typedMs ? n / 1000.0 : n;
        return unit == "s" ? seconds : seconds * 1000.0;
    }
    if (unit == "Hz")
        return after.startsWith ("k") ? n * 1000.0 : n;
    // The division ignores the typed unit, so a bare "50" also gives 0.5.
    if (unit == "%")
        return n / 100.0;
    return n;
}
} // namespace ValueFormatter
