/*
 * Reads and extends a rules text made of "## " sections that hold "- key : value" lines.
 * Regles::depuis takes the common section, then the profile's, and hands each line to regler as a
 * normalised key and a text value. The getters convert that text at each call, with nombreEnTete
 * reading the numbers. avecLigneDansSection shares the heading search but returns a new text, so
 * an already parsed Regles does not see the added line.
 */
#include "state/generators/Regles.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace PlimTrap
{
int trouverSection (const juce::String& text, const juce::String& name)
{
    const auto heading = "## " + name;
    for (int from = 0;;)
    {
        const int at = text.indexOf (from, heading);
        if (at < 0)
            return -1;
        const int after = at + heading.length();
        // The heading must fill its whole line. A search for "Règles" thus passes over "## Règles
        // 808", where a space follows, and "### Règles", where the match starts one character into
        // the line.
        const bool startOfLine = at == 0 || text[at - 1] == '\n';
        const bool endOfLine = after >= text.length() || text[after] == '\n' || text[after] == '\r';
        if (startOfLine && endOfLine)
            return at;
        from = at + 1;
    }
}

namespace
{
/** Index of the LF that precedes the first line beginning with "## " after `from`, or -1. */
int nextHeadingLineEnd (const juce::String& text, int from)
{
    // Works from line ends, so a heading that starts exactly at `from` is not seen; callers must
    // allow for that.
    for (int lf = text.indexOfChar (from, '\n'); lf >= 0; lf = text.indexOfChar (lf + 1, '\n'))
        if (text.substring (lf + 1).startsWith ("## "))
            return lf;
    return -1;
}

/** Index just after the line end closing the line that starts at `start`; the text's length when
    it is the last line. */
int endOfLine (const juce::String& text, int start)
{
    const int lf = text.indexOfChar (start, '\n');
    return lf < 0 ? text.length() : lf + 1;
}
} // namespace

juce::String section (const juce::String& text, const juce::String& name)
{
    // An absent section and one with no body both give an empty text, so a caller cannot tell them
    // apart here.
    const int at = trouverSection (text, name);
    if (at < 0)
        return {};
    const int body = endOfLine (text, at);
    if (body >= text.length())
        return {};
    // The next heading may be the line right after ours.
    const int end = text.substring (body).startsWith ("## ") ? body : nextHeadingLineEnd (text, body);
    return (end < 0 ? text.substring (body) : text.substring (body, end)).trim();
}

juce::String avecLigneDansSection (const juce::String& text, const juce::String& name, const juce::String& line)
{
    const int at = trouverSection (text, name);
    if (at < 0)
        return text.trimEnd() + "\n\n## " + name + "\n\n" + line + "\n";
    // The search starts at the heading itself, whose own line end comes first, so a next heading
    // on the very next line is found.
    const int lf = nextHeadingLineEnd (text, at);
    const auto head = lf < 0 ? text : text.substring (0, lf);
    // Blank lines before the next heading are trimmed so the new line joins the section's last
    // one; a single blank line is then put back, and the text from the next heading on is kept
    // unchanged.
    auto out = head.trimEnd() + "\n" + line + "\n";
    if (lf >= 0)
        out << "\n" << text.substring (lf + 1);
    return out;
}

// Measures the leading number by hand and passes only that part to strtod, which would otherwise
// also accept "inf", "nan" or hexadecimal. "120 Hz" gives 120 and "0x10" gives 0.
double nombreEnTete (const juce::String& text)
{
    const std::string s = text.trimStart().toStdString();
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const size_t digitsFrom = i;
    while (i < s.size() && std::isdigit ((unsigned char) s[i])) ++i;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && std::isdigit ((unsigned char) s[i]);) ++i;
    // No digit was found: the text is empty, or holds just a sign, a point or both before
    // something else.
    if (i == digitsFrom || (i == digitsFrom + 1 && s[digitsFrom] == '.'))
        return 0.0;
    // An exponent counts only when a digit follows it: "2e3" gives 2000, but "2e" and "2em" give
    // 2.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E'))
    {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && std::isdigit ((unsigned char) s[j]))
        {
            while (j < s.size() && std::isdigit ((unsigned char) s[j])) ++j;
            i = j;
        }
    }
    return std::strtod (s.substr (0, i).c_str(), nullptr);
}

// Keeps six significant digits and drops trailing zeros: 0.50 gives "0.5", and 1234567 gives
// "1.23457e+06".
juce::String nombreCourt (double v)
{
    char buffer[64];
    std::snprintf (buffer, sizeof (buffer), "%g", v);
    return buffer;
}

// Makes spellings with or without capitals and the listed accents meet in one key: " Résonance "
// becomes "resonance".
juce::String Regles::cle (const juce::String& key)
{
    // The upper-case accented letters are lowered by hand: the C library's case mapping depends
    // on the locale.
    return key.trim()
        .replace (juce::CharPointer_UTF8 ("\xc3\x89"), "e").replace (juce::CharPointer_UTF8 ("\xc3\x88"), "e")
        .replace (juce::CharPointer_UTF8 ("\xc3\x8a"), "e").replace (juce::CharPointer_UTF8 ("\xc3\x80"), "a")
        .replace (juce::CharPointer_UTF8 ("\xc3\x82"), "a").replace (juce::CharPointer_UTF8 ("\xc3\x94"), "o")
        .replace (juce::CharPointer_UTF8 ("\xc3\x9b"), "u").replace (juce::CharPointer_UTF8 ("\xc3\x99"), "u")
        .replace (juce::CharPointer_UTF8 ("\xc3\x8e"), "i").replace (juce::CharPointer_UTF8 ("\xc3\x87"), "c")
        .toLowerCase()
        .replace (juce::String (juce::CharPointer_UTF8 ("\xc3\xa9")), "e").replace (juce::String (juce::CharPointer_UTF8 ("\xc3\xa8")), "e")
        .replace (juce::String (juce::CharPointer_UTF8 ("\xc3\xaa")), "e").replace (juce::String (juce::CharPointer_UTF8 ("\xc3\xa0")), "a")
        .replace (juce::String (juce::CharPointer_UTF8 ("\xc3\xa2")), "a").replace (juce::String (juce::CharPointer_UTF8 ("\xc3\xb4")), "o")
        .replace (juce::String (juce::CharPointer_UTF8 ("\xc3\xbb")), "u").replace (juce::String (juce::CharPointer_UTF8 ("\xc3\xb9")), "u")
        .replace (juce::String (juce::CharPointer_UTF8 ("\xc3\xae")), "i").replace (juce::String (juce::CharPointer_UTF8 ("\xc3\xa7")), "c");
}

Regles Regles::depuis (const juce::String& text, const juce::String& profile)
{
    const juce::String common = juce::String (juce::CharPointer_UTF8 ("R\xc3\xa8gles"));
    juce::StringArray lines;
    // The common lines go in first, so the profile's lines reach regler after them.
    lines.addLines (section (text, common));
    if (profile.isNotEmpty())
        lines.addLines (section (text, common + " " + profile));
    Regles out;
    for (auto line : lines)
    {
        line = line.trim();
        if (! line.startsWith ("-"))
            continue;
        // For "- Filtre : 200..800 (Hz)" the key is "filtre" and the value "200..800". The first
        // colon splits the line, so later ones stay in the value, and a remark in parentheses is
        // dropped from the value only.
        line = line.substring (1);
        const int colon = line.indexOfChar (':');
        if (colon < 0)
            continue;
        auto value = line.substring (colon + 1);
        if (value.containsChar ('('))
            value = value.upToFirstOccurrenceOf ("(", false, false);
        out.regler (cle (line.substring (0, colon)), value.trim());
    }
    return out;
}

// The default serves for an absent key only; a value that does not begin with a number gives 0.
double Regles::nombre (const juce::String& key, double defaut) const
{
    return contient (key) ? nombreEnTete (valeur (key)) : defaut;
}

juce::Range<float> Regles::plage (const juce::String& key, juce::Range<float> defaut) const
{
    if (! contient (key))
        return defaut;
    const auto v = valeur (key);
    // The ".." test comes before any number is read, because "5..20" read as one number would give
    // 5. A lone number gives a range of zero length.
    if (! v.contains (".."))
    {
        const auto x = (float) nombreEnTete (v);
        return { x, x };
    }
    const auto a = (float) nombreEnTete (v.upToFirstOccurrenceOf ("..", false, false).trim());
    const auto b = (float) nombreEnTete (v.fromFirstOccurrenceOf ("..", false, false).trim());
    // Bounds may be written in either order: "800..200" gives 200 to 800.
    return { std::min (a, b), std::max (a, b) };
}

juce::StringArray Regles::liste (const juce::String& key) const
{
    juce::StringArray out;
    if (! contient (key))
        return out;
    // Order and duplicates are kept while blank items go: "scie, sinus,, scie" gives three words.
    out.addTokens (valeur (key), ",", "");
    out.trim();
    out.removeEmptyStrings (true);
    return out;
}
} // namespace PlimTrap
