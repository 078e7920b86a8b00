/*
 * Turns a Scala text into the table of per-key deviations that voices read. A text enters through
 * a file, a string or a saved element, is parsed into `pitches`, and is then combined with the
 * root key and frequency by `rebuildCentsTable`. Parsing alone leaves the table as it was, so a
 * rebuild has to follow each successful parse or root change. Saving keeps the source text and the
 * root, and loading parses that text again.
 */
#include "core/midi/MicrotonalTuning.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlAttributes.h"
#include "core/files/Refusal.h"
#include <cmath>

namespace
{
/** Splits at line feeds (a carriage return before the feed belongs to the break), trims each
    line, and drops blank lines and "!" comments. */
juce::StringArray meaningfulLines (const juce::String& text)
{
    juce::StringArray out;
    auto p = text.getCharPointer();
    while (! p.isEmpty())
    {
        auto start = p;
        while (! p.isEmpty() && *p != '\n') ++p;
        const auto line = juce::String (start, p).trim();
        if (! p.isEmpty()) ++p;
        if (line.isNotEmpty() && ! line.startsWithChar ('!'))
            out.add (line);
    }
    return out;
}

/** The integer at the start of a text (leading blanks and a sign allowed); 0 when there is
    none. Saturates instead of overflowing. */
long long leadingInteger (const juce::String& s)
{
    auto p = s.trimStart().getCharPointer();
    bool negative = false;
    if (*p == '-' || *p == '+') { negative = (*p == '-'); ++p; }
    long long v = 0;
    while (*p >= '0' && *p <= '9')
    {
        // The cap is applied after each digit, so the next v * 10 is at most 1e16 and cannot
        // overflow.
        v = std::min (v * 10 + (long long) (*p - '0'), (long long) 1e15);
        ++p;
    }
    return negative ? -v : v;
}

/** The number at the start of a text, 0 when it is not finite. */
double leadingNumber (const juce::String& s)
{
    const double v = s.trim().getDoubleValue();
    return std::isfinite (v) ? v : 0.0;
}

double finiteOrZero (double v) { return std::isfinite (v) ? v : 0.0; }

// Gives the cents of one pitch line by its form: a slash makes a ratio (3/2 gives 701.955), a
// point makes cents (701.955 stays), and a bare integer is a ratio over 1 (2 gives 1200). The
// slash is tested first, so 2.5/2 is a ratio. A malformed or non-positive ratio gives 0, the
// unison, instead of refusing the scale.
double pitchOfLine (const juce::String& raw)
{
    const auto line = raw.trim();
    if (line.containsChar ('/'))
    {
        const auto parts = juce::StringArray::fromTokens (line, "/", {});
        if (parts.size() != 2) return 0.0;
        const double a = leadingNumber (parts[0]);
        const double b = leadingNumber (parts[1]);
        return (a > 0.0 && b > 0.0) ? finiteOrZero (1200.0 * std::log2 (a / b)) : 0.0;
    }
    const double v = leadingNumber (line);
    if (line.containsChar ('.'))
        return v;
    return v > 0.0 ? finiteOrZero (1200.0 * std::log2 (v)) : 0.0;
}
} // namespace

MicrotonalTuning::MicrotonalTuning() = default;

bool MicrotonalTuning::parseSclContent (const juce::String& text, juce::String* error)
{
    const auto lines = meaningfulLines (text);
    if (lines.size() < 2)
        return refuseWith (error, "The file lacks a description line and a note count line");

    const long long count = leadingInteger (lines[1]);
    if (count < 1 || count > maxNoteCount)
        return refuseWith (error, "The note count " + lines[1].trim().substring (0, 40) + " is not 1 to " + juce::String (maxNoteCount));

    // Built apart from the members, so that they change together, after the last possible refusal.
    std::vector<double> parsed;
    parsed.reserve ((size_t) count + 1);
    parsed.push_back (0.0);
    // Index 0 holds the unison, so `count` pitch lines fill count + 1 entries; further lines are
    // ignored.
    for (int i = 2; i < lines.size() && (long long) parsed.size() <= count; ++i)
        parsed.push_back (pitchOfLine (lines[i]));

    // Missing lines are made up by equal steps: a count of 4 with pitches 300 and 600 gains 900
    // and 1200.
    const double step = 1200.0 / (double) count;
    while ((long long) parsed.size() < count + 1)
        parsed.push_back (parsed.back() + step);

    description = lines[0];
    noteCount = (int) count;
    pitches = std::move (parsed);
    return true;
}

bool MicrotonalTuning::setSclText (const juce::String& text, juce::String* error)
{
    if (! parseSclContent (text, error))
        return false;
    sclText = text;
    rebuildCentsTable();
    return true;
}

bool MicrotonalTuning::loadSclFile (const juce::File& file, juce::String* error)
{
    if (! file.existsAsFile())
        return refuseWith (error, "The file does not exist");
    // Checked before loading, so an oversized file is not read into memory.
    if (file.getSize() > maxFileBytes)
        return refuseWith (error, "The file is larger than " + juce::String (maxFileBytes) + " bytes");
    return setSclText (file.loadFileAsString(), error);
}

juce::String MicrotonalTuning::scaleTET (int n)
{
    if (n < 1) return {};
    juce::String s;
    s << "! " << n << "-TET\n" << n << "-TET\n" << n << "\n!\n";
    // Three decimals put a point in each pitch, which makes `pitchOfLine` read it as cents; 19
    // notes run from 63.158 to 1200.000.
    for (int j = 1; j <= n; ++j)
        s << juce::String ((double) j * 1200.0 / (double) n, 3) << "\n";
    return s;
}

bool MicrotonalTuning::numberNamesTheScale (const juce::String& number, const juce::String& rest) const
{
    // A file named "-slendro.scl" arrives with an empty number, which any description would start
    // with; false lets the caller drop the hyphen.
    if (number.isEmpty())
        return false;
    // "edo", "tet", "et", "ed3", "edt": the rest says how the period is divided, by the number.
    const auto mark = rest.toLowerCase();
    // "ed3" trims to "ed"; the length test keeps a bare "ed" from counting as a division.
    const auto division = mark.trimCharactersAtEnd ("0123456789");
    if (mark == "tet" || mark == "et" || mark == "edo" || mark == "edt" || mark == "edf"
        || (division == "ed" && mark.length() > 2))
        return true;
    const auto d = description.trim();
    if (! d.startsWith (number))
        return false;
    // Number 19 must not match a description that starts with "190" or "19.5".
    const auto next = d[number.length()];
    return ! juce::CharacterFunctions::isDigit (next) && next != '.' && d.containsIgnoreCase (rest);
}

juce::String MicrotonalTuning::nomAffiche() const
{
    auto shorten = [] (const juce::String& name)
    {
        if (name.length() <= 16) return name;
        return name.substring (0, 15).trim() + juce::String::charToString ((juce::juce_wchar) 0x2026);
    };

    if (displayName.trim().isNotEmpty())
        return shorten (displayName.trim());

    juce::StringArray lines;
    lines.addLines (sclText);
    for (const auto& raw : lines)
    {
        const auto line = raw.trim();
        // The search covers the comments above the first other line; a blank line ends it too.
        if (! line.startsWithChar ('!'))
            break;
        const auto c = line.substring (1).trim();
        if (c.isEmpty() || ! c.endsWithIgnoreCase (".scl"))
            continue;
        // Either separator is cut, since the comment may hold a whole path.
        auto name = c.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
        name = name.dropLastCharacters (4).trim();
        if (name.length() >= 4 && name.containsChar ('-'))
        {
            const auto before = name.upToFirstOccurrenceOf ("-", false, false);
            const auto after = name.fromFirstOccurrenceOf ("-", false, false);
            if (after.isNotEmpty() && before.containsOnly ("0123456789"))
            {
                // "19-edo.scl": the number is part of the scale's name (an equal division, or a
                // description that begins with it), not a count put before it, and stays.
                if (! numberNamesTheScale (before, after.trim()))
                    name = after.trim();
            }
        }
        if (name.isNotEmpty())
            return shorten (name);
        break;
    }
    return shorten (description.upToFirstOccurrenceOf (".", false, false));
}

void MicrotonalTuning::setRoot (int note, float hz)
{
    rootNote = juce::jlimit (0, 127, note);
    // A frequency that is not finite takes the default, while 0 or a negative one is raised to 1
    // Hz.
    rootHz = std::isfinite (hz) ? std::max (1.0f, hz) : 261.6255f;
    rebuildCentsTable();
}

void MicrotonalTuning::rebuildCentsTable()
{
    // Without a usable scale the root has no effect and the keys stay at equal temperament.
    if (pitches.empty() || noteCount < 1 || (int) pitches.size() < noteCount + 1)
    {
        centsTable.fill (0.0f);
        return;
    }
    const int n = noteCount;
    // The period is the last pitch, so a scale need not repeat at the octave.
    const double period = pitches.back();
    const double hz = std::max (1.0, (double) rootHz);
    for (int k = 0; k < 128; ++k)
    {
        const int d = k - rootNote;
        // Floor, not truncation, keeps i in 0..n-1 below the root: with 12 notes and root 60, key
        // 59 has d = -1, o = -1 and i = 11.
        const int o = (int) std::floor ((double) d / (double) n);
        const int i = d - o * n;
        const double c = (double) o * period + pitches[(size_t) i];
        const double f = hz * std::pow (2.0, c / 1200.0);
        const double e = 440.0 * std::pow (2.0, (k - 69) / 12.0);
        // With Just Major on root 60 at 261.6255 Hz, key 64 has c = 386.314 against 400 cents, a
        // deviation of about -13.69.
        double dev = 1200.0 * std::log2 (f / e);
        // Extreme pitches can overflow the power; the sign of c then picks the end of the range,
        // and a NaN c gives 0.
        if (! std::isfinite (dev)) dev = c > 0.0 ? maxDeviationCents : (c < 0.0 ? -maxDeviationCents : 0.0);
        centsTable[(size_t) k] = (float) juce::jlimit ((double) -maxDeviationCents, (double) maxDeviationCents, dev);
    }
}

double MicrotonalTuning::ratioFor (int key) const noexcept
{
    // Table entries lie within 24000 cents either way, so the factor stays between 2^-20 and 2^20.
    return std::pow (2.0, (double) centsFor (key) / 1200.0);
}

std::unique_ptr<juce::XmlElement> MicrotonalTuning::toXml() const
{
    auto e = std::make_unique<juce::XmlElement> ("Microtonal");
    e->setAttribute ("microEnabled", enabled.load() ? 1 : 0);
    e->setAttribute ("microRoot", rootNote);
    e->setAttribute ("microRootHz", (double) rootHz);
    // Description, note count and pitches are not written, because `fromXml` derives them from
    // this text.
    e->setAttribute ("microScl", sclText);
    if (const auto name = displayName.trim(); name.isNotEmpty())
        e->setAttribute ("microNom", name);
    return e;
}

void MicrotonalTuning::resetToEqual()
{
    description.clear();
    noteCount = 12;
    pitches.clear();
    centsTable.fill (0.0f);
}

bool MicrotonalTuning::fromXml (const juce::XmlElement& e)
{
    const XmlLecture::Index a (e);
    // Held in a local because each path below stores the switch last, after the table is settled.
    const bool on = a.has ("microEnabled") && XmlLecture::boolText (*a.find ("microEnabled"));
    displayName = a.getString ("microNom");
    rootNote = juce::jlimit (0, 127, a.getInt ("microRoot", 60));
    const double hz = a.getDouble ("microRootHz", defaultRootHz);
    // An out-of-range frequency takes the default, not the nearest limit: 0.5 gives 261.6255 here,
    // whereas `setRoot` would make it 1.
    rootHz = std::isfinite (hz) && hz >= 1.0 && hz <= maxRootHz ? (float) hz : defaultRootHz;

    sclText = a.getString ("microScl");
    if (sclText.isEmpty())
    {
        resetToEqual();
        enabled = on;
        return true;
    }
    if (! parseSclContent (sclText))
    {
        // Off and equal-tempered rather than the new switch over the previous scale's table; the
        // text and name stay for the next save.
        resetToEqual();
        enabled = false;
        return false;
    }
    // The parse changed only the scale; the table must take in the new pitches and root before the
    // switch is set.
    rebuildCentsTable();
    enabled = on;
    return true;
}
