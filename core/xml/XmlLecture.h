#pragma once
#include <juce_core/juce_core.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/** The reading rules that every reader of the program's XML files shares.

    - A guarded parse: at most 64 MB of text and at most 64 levels of element nesting, checked
      before the framework's parser sees the text (its parser and the element destructor recurse
      once per level, so a deep hostile file would exhaust the stack). A text cut off before its
      last closing mark, or whose UTF-8 is broken, is refused too.
    - Child elements found by tag without regard to case (the first match).
    - Numbers: integers read as the leading decimal integer of the text (C `atoi` rules, text
      without a number gives 0), reals with the framework's decimal parser; flags either as
      integers (non-zero is on, so "true" is off) or as the framework's boolean reading (true
      when the text begins with 1, t or y in either case).
    The attribute index and the other attribute classes are in XmlAttributes.h, the text writer in
    XmlTextWriter.h.

    Thread: any (no shared state). */
namespace XmlLecture
{
constexpr juce::int64 maxBytes = 64 * 1024 * 1024;
constexpr int maxDepth = 64;

/** The nesting depth of the elements of `text` (0 for none), counted without building anything;
    stops counting and returns limit + 1 as soon as the depth passes `limit`. Comments, CDATA
    sections and processing instructions are skipped, quoted attribute values may hold '<' and
    '>'. */
int nestingDepth (const juce::String& text, int limit = maxDepth);

/** Parses a whole document under the guards. Null with `error` set (when not null) for a text
    over 64 MB, nested deeper than 64 levels, carrying a document type declaration (its entities
    could build elements the depth count cannot see), empty, not beginning with markup, cut off,
    or malformed. */
std::unique_ptr<juce::XmlElement> parse (const juce::String& text, juce::String* error = nullptr);

/** Reads and parses a file under the same guards; the size is checked before anything is read.
    Thread: message or worker (file I/O). */
std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file, juce::String* error = nullptr);

/** A file of one kind: parseFile with the kind's own size limit (at most maxBytes), then the
    root's tag checked without regard to case. Null with `error` set (when not null) to the reason:
    the file missing or unreadable, larger than `limit`, not readable XML, or "The file is not
    <what> (its root element is <tag>)". Thread: message or worker (file I/O). */
std::unique_ptr<juce::XmlElement> parseFileAs (const juce::File& file, juce::StringRef rootTag, const juce::String& what,
                                               juce::String* error = nullptr, juce::int64 limit = maxBytes);

/** The first child element of `parent` whose tag equals `tag` without regard to case; null when
    none. (Unlike hasTagName, never asserts on a difference of case.) */
const juce::XmlElement* firstChild (const juce::XmlElement& parent, juce::StringRef tag) noexcept;

/** Calls f (child, i) for each child element of `parent` (whatever its tag, in document order)
    whose attribute `i`, read as a leading integer, lies in 0..count-1; children without `i` or
    out of range are skipped. The repeated elements of the program's files are tied to their
    targets this way. */
template <typename F>
void forEachIndexedChild (const juce::XmlElement& parent, int count, F&& f);

/** The leading decimal integer of `text` after white space, with an optional sign; 0 when the
    text has none. Saturates at the int range instead of overflowing. */
int leadingInt (juce::StringRef text) noexcept;

/** The framework's decimal reading of `text` (leading numeric part, 0 when none; "nan" and "inf"
    read as such). */
double leadingDouble (juce::StringRef text) noexcept;

/** Decimal reading of `text` narrowed to float; `absent` when there is no text (null), and also
    when the narrowed value is not finite (NaN, infinities, values beyond the float range). */
inline float finiteFloat (const juce::String* text, float absent) noexcept
{
    if (text == nullptr)
        return absent;
    const float v = (float) leadingDouble (*text);
    return std::isfinite (v) ? v : absent;
}

/** The framework's boolean reading: true when the first character after white space is 1, t, T,
    y or Y. */
bool boolText (juce::StringRef text) noexcept;

/** Decodes `text` in the framework's base-64 memory form ("<byte count>.<data>") into `out`,
    refusing a count that is not a plain decimal number or that the data present cannot fill (a
    hostile count would otherwise make the framework reserve gigabytes). `out` is emptied on a
    refusal. */
bool decodeBase64 (const juce::String& text, juce::MemoryBlock& out);

/** The framework's text for a double attribute (XmlElement::setAttribute (name, double)), the
    same characters: fixed notation with the places the framework picks for the magnitude, trailing
    zeros trimmed to one. The common magnitudes (1e-5 to 1e6) are formatted here without the
    framework's stream; zeros, the rest and values that are not finite go through the framework. */
juce::String formatDouble (double value);

/** The writing side of the float fields: the float widened to double and set as the framework
    sets a double attribute. The zeros that fill most modulation groups skip the number formatting
    (the text is the same "0.0"). */
void setFloat (juce::XmlElement& element, const juce::Identifier& name, float value);

/** The name `text` as an identifier, from a cache of this thread keyed by the characters, so that
    writers naming attributes with literals do not go through the framework's global string pool
    (a lock and a search) for each attribute. Allocates the first time a name is seen. The
    reference stays valid until the next call on the same thread. Thread: any. */
const juce::Identifier& identifier (std::string_view text);

/** Where a writer of attributes sets them: the element of a tree (AttributeWriter) or the element
    open in a text (TextWriter). The same calls give the same text either way. */
class AttributeSink
{
public:
    virtual ~AttributeSink() = default;

    virtual void set (const juce::Identifier& name, const juce::String& value) = 0;
    virtual void set (const juce::Identifier& name, int value) = 0;
    /** As setAttribute (name, double). */
    virtual void setDouble (const juce::Identifier& name, double value) = 0;
    /** As XmlLecture::setFloat. */
    virtual void setFloat (const juce::Identifier& name, float value) = 0;

    void set (const char* name, const juce::String& value) { set (identifier (name), value); }
    void set (const char* name, int value) { set (identifier (name), value); }
    void setDouble (const char* name, double value) { setDouble (identifier (name), value); }
    void setFloat (const char* name, float value) { setFloat (identifier (name), value); }

    void set (const juce::String& name, const juce::String& value) { set (identifier (view (name)), value); }
    void set (const juce::String& name, int value) { set (identifier (view (name)), value); }
    void setDouble (const juce::String& name, double value) { setDouble (identifier (view (name)), value); }
    void setFloat (const juce::String& name, float value) { setFloat (identifier (view (name)), value); }

protected:
    static std::string_view view (const juce::String& s) noexcept { return { s.toRawUTF8(), std::strlen (s.toRawUTF8()) }; }
};

template <typename F>
void forEachIndexedChild (const juce::XmlElement& parent, int count, F&& f)
{
    for (const auto* c = parent.getFirstChildElement(); c != nullptr; c = c->getNextElement())
    {
        if (c->isTextElement() || ! c->hasAttribute ("i"))
            continue;
        const int i = leadingInt (c->getStringAttribute ("i"));
        if (i >= 0 && i < count)
            f (*c, i);
    }
}
} // namespace XmlLecture
