// Numbers in attribute text: reading leading integers and decimals, flags and base-64, and writing
// doubles with the framework's exact text.
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlAccess.h"
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace XmlLecture
{
int leadingInt (juce::StringRef text) noexcept
{
    auto p = text.text.findEndOfWhitespace();
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }
    long long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
    {
        v = v * 10 + (long long) (*p - '0');
        if (v > (long long) INT_MAX + 1)
            v = (long long) INT_MAX + 1;
    }
    if (negative)
        v = -v;
    return (int) std::clamp (v, (long long) INT_MIN, (long long) INT_MAX);
}

double leadingDouble (juce::StringRef text) noexcept
{
    // The plain decimals the program writes ("-12.5", "0.0") are read here: the framework hands
    // at most 18 significant digits (every digit after the point counts) to the C library's
    // correctly rounded reading, and from_chars rounds the same digits the same way. Anything
    // else (white space, exponents, more digits, no digit after the point) goes to the framework.
    const char* const start = text.text.getAddress();
    const char* s = start;
    if (*s == '-')
        ++s;
    const char* const whole = s;
    while (*s >= '0' && *s <= '9')
        ++s;
    const char* const point = s;
    if (point > whole && *point == '.')
    {
        ++s;
        while (*s >= '0' && *s <= '9')
            ++s;
        const char* significant = whole;
        while (significant < point && *significant == '0')
            ++significant;
        if (s > point + 1 && *s != 'e' && *s != 'E' && (point - significant) + (s - point - 1) <= 18)
        {
            double v = 0.0;
            const auto read = std::from_chars (start, s, v);
            if (read.ec == std::errc() && read.ptr == s)
                return v;
        }
    }
    auto p = text.text;
    return juce::CharacterFunctions::readDoubleValue (p);
}

bool boolText (juce::StringRef text) noexcept
{
    const auto c = *text.text.findEndOfWhitespace();
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

bool decodeBase64 (const juce::String& text, juce::MemoryBlock& out)
{
    out.reset();
    const int dot = text.indexOfChar ('.');
    const auto count = text.substring (0, dot);
    if (dot <= 0 || dot > 10 || ! count.containsOnly ("0123456789"))
        return false;
    const auto bytes = count.getLargeIntValue();
    // Six bits per character present after the dot.
    const auto room = ((juce::int64) text.length() - dot - 1) * 6 / 8;
    if (bytes > room)
        return false;
    if (bytes == 0)
        return true;
    if (! out.fromBase64Encoding (text))
    {
        out.reset();
        return false;
    }
    return true;
}

size_t detail::formatCommonDouble (double value, char (&text)[48]) noexcept
{
    // The framework's places for each magnitude; its text is printf's "%.*f" with them, then the
    // trailing zeros trimmed to one. Both printf and to_chars give the exactly rounded digits.
    const double magnitude = std::abs (value);
    if (! (magnitude > 1.0e-5 && magnitude < 1.0e6))
        return 0;
    int places = 1;
    if ((double) (int) value != value)
    {
        if (magnitude < 1.0)
            places = magnitude >= 1.0e-1 ? 16 : magnitude >= 1.0e-2 ? 17 : magnitude >= 1.0e-3 ? 18 : magnitude >= 1.0e-4 ? 19 : 20;
        else
            places = magnitude < 1.0e1 ? 15 : magnitude < 1.0e2 ? 14 : magnitude < 1.0e3 ? 13 : magnitude < 1.0e4 ? 12 : magnitude < 1.0e5 ? 11 : 10;
    }
    const auto written = std::to_chars (text, text + sizeof (text), value, std::chars_format::fixed, places);
    if (written.ec != std::errc())
        return 0;
    const char* end = written.ptr;
    const char* point = static_cast<const char*> (std::memchr (text, '.', (size_t) (end - text)));
    if (point != nullptr)
        while (end > point + 2 && end[-1] == '0')
            --end;
    return (size_t) (end - text);
}

juce::String formatDouble (double value)
{
    char text[48];
    if (const auto n = detail::formatCommonDouble (value, text))
        return juce::String (juce::CharPointer_ASCII (text), n);
    return juce::var (value).toString();
}

void setFloat (juce::XmlElement& element, const juce::Identifier& name, float value)
{
    static const juce::String zero ("0.0");
    if (value == 0.0f && ! std::signbit (value))
        element.setAttribute (name, zero);
    else
        element.setAttribute (name, formatDouble ((double) value));
}
} // namespace XmlLecture
