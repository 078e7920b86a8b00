/*
 * Reads SFZ text in three passes: comments are cut from the UTF-8 bytes, the rest is split into
 * headers and opcodes, and the tokens are then folded in order into one opcode map per region.
 * Malformed input raises no error; stray characters and names without a value are dropped and
 * reading goes on. Values remain text throughout, and parseSfzNote is the separate step with which
 * the importer reads key opcodes.
 */
#include "engines/sampler/SfzParser.h"
#include <algorithm>
#include <climits>

namespace
{
bool isBlank (char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isAsciiLetter (char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit (char c) { return c >= '0' && c <= '9'; }
bool isNameChar (char c) { return isAsciiLetter (c) || isDigit (c) || c == '_'; }

// The scans work on bytes and cut only next to ASCII characters, so a multi-byte UTF-8 character
// within a name or value is not split.
juce::String textOf (const std::string& s, size_t from, size_t to)
{
    return juce::String::fromUTF8 (s.data() + from, (int) (to - from));
}

/** Reads a run of digits as a number, saturating instead of overflowing. */
long long digitsValue (const juce::String& digits)
{
    long long v = 0;
    // Capping at every digit, and not once at the end, keeps the next multiplication by ten within
    // long long however many digits follow.
    for (auto c : digits)
        v = std::min<long long> (v * 10 + (c - '0'), (long long) INT_MAX);
    return v;
}

bool allDigits (const juce::String& s)
{
    return s.isNotEmpty() && s.containsOnly ("0123456789");
}
} // namespace

// An unclosed block comment removes the rest of the text. A line comment stops before its line
// end, which must stay to separate the opcodes on either side.
std::string SfzParser::stripComments (const std::string& s)
{
    std::string out;
    out.reserve (s.size());
    for (size_t i = 0; i < s.size();)
    {
        if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '*')
        {
            const auto close = s.find ("*/", i + 2);
            i = close == std::string::npos ? s.size() : close + 2;
        }
        else if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '/')
        {
            const auto eol = s.find ('\n', i);
            i = eol == std::string::npos ? s.size() : eol;
        }
        else
            out += s[i++];
    }
    return out;
}

std::vector<SfzToken> SfzParser::tokenise (const std::string& s)
{
    std::vector<SfzToken> tokens;
    const size_t n = s.size();
    size_t i = 0;
    while (i < n)
    {
        const char c = s[i];
        if (isBlank (c)) { ++i; continue; }
        if (c == '<')
        {
            // Without a closing bracket the header takes the rest of the text as its name, and
            // tokenising ends.
            const auto close = s.find ('>', i + 1);
            const size_t end = close == std::string::npos ? n : close;
            tokens.push_back ({ SfzToken::header, textOf (s, i + 1, end).trim().toLowerCase(), {} });
            i = close == std::string::npos ? n : close + 1;
            continue;
        }
        // Characters that cannot start a name are skipped one by one, so `1abc=2` is read as the
        // opcode `abc`.
        if (! (isAsciiLetter (c) || c == '_')) { ++i; continue; }

        size_t nameEnd = i;
        while (nameEnd < n && isNameChar (s[nameEnd])) ++nameEnd;
        if (nameEnd >= n || s[nameEnd] != '=')
        {
            i = nameEnd;    // a name without "=" is dropped
            continue;
        }
        // The value runs to the first blank run followed by a header or by "name=".
        const size_t valueStart = nameEnd + 1;
        size_t valueEnd = n;
        // Blanks inside a value are kept unless a header or a new opcode follows. In `sample=Piano
        // C4.wav key=60` the word after the first blank run stops at a dot, so the scan goes on;
        // the second run is followed by `key=` and ends the value at `Piano C4.wav`.
        for (size_t k = valueStart; k < n;)
        {
            if (! isBlank (s[k])) { ++k; continue; }
            size_t next = k;
            while (next < n && isBlank (s[next])) ++next;
            if (next < n && s[next] == '<') { valueEnd = k; break; }
            size_t word = next;
            while (word < n && isNameChar (s[word])) ++word;
            if (word > next && word < n && s[word] == '=') { valueEnd = k; break; }
            k = std::max (next, k + 1);
        }
        tokens.push_back ({ SfzToken::opcode, textOf (s, i, nameEnd).toLowerCase(), textOf (s, valueStart, valueEnd).trim() });
        i = valueEnd;
    }
    return tokens;
}

SfzParser::Result SfzParser::parse (const juce::String& text)
{
    Result result;
    const auto tokens = tokenise (stripComments (text.toStdString()));
    Opcodes global, group, region;
    bool regionOpen = false;
    enum class Section { none, global, group, region } section = Section::none;

    for (const auto& t : tokens)
    {
        if (t.kind == SfzToken::opcode)
        {
            if (t.name == "default_path")
                result.defaultPath = t.value;
            switch (section)
            {
                case Section::global: global[t.name] = t.value; break;
                case Section::group:  group[t.name] = t.value; break;
                case Section::region: region[t.name] = t.value; break;
                case Section::none:   break;
            }
            continue;
        }
        // Any header closes the open region, which is why the last region has to be pushed after
        // the loop.
        if (regionOpen)
            result.regions.push_back (std::move (region));
        regionOpen = false;
        region.clear();
        if (t.name == "global")
        {
            global.clear();
            section = Section::global;
        }
        else if (t.name == "group" || t.name == "master")
        {
            group.clear();
            section = Section::group;
        }
        else if (t.name == "region")
        {
            // The region starts as a copy of the global opcodes, the group's overwrite those, and
            // its own overwrite both as they are read. With a global `volume=-3` and a group
            // `volume=-6`, a region that sets none gets -6.
            region = global;
            for (const auto& [k, v] : group)
                region[k] = v;
            regionOpen = true;
            section = Section::region;
        }
        else
            section = Section::none;
    }
    if (regionOpen)
        result.regions.push_back (std::move (region));
    return result;
}

int parseSfzNote (juce::String text)
{
    text = text.trim();
    if (allDigits (text))
        return (int) digitsValue (text);
    // Negative numbers are returned as they are; the importer takes any result below 0 as no key.
    if (text.startsWithChar ('-') && allDigits (text.substring (1)))
        return (int) -digitsValue (text.substring (1));
    if (text.isEmpty())
        return -1;

    static const juce::String letters ("cdefgab");
    static const int noteOffsets[] = { 0, 2, 4, 5, 7, 9, 11 };
    const int letter = letters.indexOfChar (juce::CharacterFunctions::toLowerCase (text[0]));
    if (letter < 0)
        return -1;
    int semitone = noteOffsets[letter];
    juce::String rest = text.substring (1);
    // The first letter is always the note, so a `b` after it means flat: `bb3` is 11 - 1 + 36 + 12
    // = 58, while `b3` is 59.
    if (rest.startsWithChar ('#') || rest.startsWithChar ('s')) { ++semitone; rest = rest.substring (1); }
    else if (rest.startsWithChar ('b')) { --semitone; rest = rest.substring (1); }

    const bool negative = rest.startsWithChar ('-');
    const juce::String digits = negative ? rest.substring (1) : rest;
    if (! allDigits (digits))
        return -1;
    const long long octave = negative ? -digitsValue (digits) : digitsValue (digits);
    // The added 12 places octave -1 at key 0. Clamping keeps a valid name from returning a
    // negative: `cb-1` works out to -1 and becomes 0.
    return (int) std::clamp<long long> (octave * 12 + semitone + 12, 0, 127);
}
