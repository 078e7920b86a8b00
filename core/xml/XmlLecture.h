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
    - An attribute index: one pass over an element's attributes, then each look-up by name is a
      hash probe instead of a walk along the element's attribute list.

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
    could build elements the depth count cannot see), cut off, or malformed. */
std::unique_ptr<juce::XmlElement> parse (const juce::String& text, juce::String* error = nullptr);

/** Reads and parses a file under the same guards; the size is checked before anything is read.
    Thread: message or worker (file I/O). */
std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file, juce::String* error = nullptr);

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

/** Sets attributes of one element with the result of XmlElement::setAttribute (same order, a
    name already present keeps its place and takes the new value), in constant time per
    attribute: the framework's setAttribute walks the whole attribute list for each new name,
    which costs the quadratic time that dominated the writing of elements carrying hundreds of
    attributes (effect slots, synth layers, the mixer). Attributes may also be added to the
    element by other means while a writer lives (the writer catches up with them); none may be
    removed. Allocates (the new attributes, a small name table). */
class AttributeWriter final : public AttributeSink
{
public:
    explicit AttributeWriter (juce::XmlElement& element);

    juce::XmlElement& element() const noexcept { return target; }

    using AttributeSink::set;
    using AttributeSink::setDouble;
    using AttributeSink::setFloat;
    void set (const juce::Identifier& name, const juce::String& value) override;
    void set (const juce::Identifier& name, int value) override { set (name, juce::String (value)); }
    void setDouble (const juce::Identifier& name, double value) override { set (name, formatDouble (value)); }
    void setFloat (const juce::Identifier& name, float value) override;

private:
    juce::XmlElement& target;
    void* tail = nullptr;                // the list link the next attribute goes into
    std::vector<const void*> names;      // the names present (pooled text addresses), open addressing
    size_t used = 0;

    void catchUp();
    bool remember (const void* name);

    JUCE_DECLARE_NON_COPYABLE (AttributeWriter)
};

/** XML text with the bytes XmlElement::writeTo gives for the same elements and format (header,
    indentation, the wrapping of long start tags, escapes), written without building a tree:
    element by element (open, the attributes, close) or a whole tree at a time. Where the framework
    would take a tree only to turn it into text, this gives the text directly.

    Attributes go to the element opened last, before any child is opened in it; a name is written
    as often as it is set (no replacing). Thread: any; allocates (the text). */
class TextWriter final : public AttributeSink
{
public:
    /** Starts the text with the format's header. */
    explicit TextWriter (const juce::XmlElement::TextFormat& format = {});
    ~TextWriter() override;

    /** Opens an element, a child of the one open (or the root). */
    void open (std::string_view tag);
    /** Closes the element opened last. */
    void close();
    /** Writes `element` (not a text element) and everything under it where an element would be
        opened. */
    void write (const juce::XmlElement& element);

    using AttributeSink::set;
    using AttributeSink::setDouble;
    using AttributeSink::setFloat;
    void set (const juce::Identifier& name, const juce::String& value) override;
    void set (const juce::Identifier& name, int value) override;
    void setDouble (const juce::Identifier& name, double value) override;
    void setFloat (const juce::Identifier& name, float value) override;
    /** An attribute whose value is given as characters (UTF-8). */
    void set (std::string_view name, std::string_view value);

    /** Ends the text (every element must be closed) and gives it. */
    juce::String finish();
    /** Ends the text and gives its bytes (valid while the writer lives). */
    const std::string& finishBytes();

private:
    struct Open
    {
        size_t tagAt, tagLength;         // where the tag stands in the text
        int indent, attributeIndent, lineLength;
        bool startTagOpen;
    };

    std::string out;
    const char* newLine;
    int wrap;
    std::vector<Open> stack;
    bool finished = false;

    int childIndent();
    void beginAttribute();
    void endAttribute (size_t start);
    void writeTree (const juce::XmlElement& e, int indent);

    JUCE_DECLARE_NON_COPYABLE (TextWriter)
};

/** The text XmlElement::toString (format) gives, the same bytes, written by TextWriter. */
juce::String toText (const juce::XmlElement& element, const juce::XmlElement::TextFormat& format = {});

/** Writes `bytes` to `file` as XmlElement::writeTo (file) writes its text: through a temporary file
    beside it, flushed to the disk and then moved into place, so a failed write leaves the old
    file whole. False when any step fails. Thread: message or worker (file I/O). */
bool writeFile (const std::string& bytes, const juce::File& file);

/** The text of `element` (toText) written to `file` with writeFile: the bytes and the safety of
    XmlElement::writeTo (file, format). */
bool writeFile (const juce::XmlElement& element, const juce::File& file, const juce::XmlElement::TextFormat& format = {});

/** The attributes of one element, indexed by exact name in one pass. The element must outlive the
    index and stay unchanged while it is used. When a name appears twice, the first counts, as
    with the framework's own look-up. */
class Index
{
public:
    explicit Index (const juce::XmlElement& element);

    const juce::XmlElement& element() const noexcept { return source; }

    /** The attribute's text, or null when absent. */
    const juce::String* find (std::string_view name) const noexcept;
    const juce::String* find (const juce::String& name) const noexcept
    {
        return find (std::string_view (name.toRawUTF8(), std::strlen (name.toRawUTF8())));
    }
    const juce::String* find (const char* name) const noexcept { return find (std::string_view (name)); }

    template <typename Name>
    bool has (const Name& name) const noexcept { return find (name) != nullptr; }

    /** Leading integer, or `absent`. */
    template <typename Name>
    int getInt (const Name& name, int absent) const noexcept
    {
        const auto* t = find (name);
        return t != nullptr ? leadingInt (*t) : absent;
    }

    /** Decimal reading, or `absent`. */
    template <typename Name>
    double getDouble (const Name& name, double absent) const noexcept
    {
        const auto* t = find (name);
        return t != nullptr ? leadingDouble (*t) : absent;
    }

    /** Decimal reading narrowed to float; `absent` when the attribute is missing, and also when
        the narrowed value is not finite (NaN, infinities, values beyond the float range). */
    template <typename Name>
    float getFiniteFloat (const Name& name, float absent) const noexcept
    {
        return finiteFloat (find (name), absent);
    }

    /** Integer flag: non-zero is on; `absent` when missing. */
    template <typename Name>
    bool getFlag (const Name& name, bool absent) const noexcept
    {
        const auto* t = find (name);
        return t != nullptr ? leadingInt (*t) != 0 : absent;
    }

    /** The text, or `absent`. */
    template <typename Name>
    juce::String getString (const Name& name, const juce::String& absent = {}) const
    {
        const auto* t = find (name);
        return t != nullptr ? *t : absent;
    }

private:
    struct Entry
    {
        std::string_view name;
        const juce::String* value = nullptr;
    };

    const juce::XmlElement& source;
    std::vector<Entry> table;            // open addressing, size a power of two; values in the element
    size_t mask = 0;

    JUCE_DECLARE_NON_COPYABLE (Index)
};
/** A fixed list of attribute names, numbered 0..size-1, and the collecting of an element's
    attributes under those numbers in one pass over the element, comparing pooled names by
    address: no name's text is hashed or compared. For readers that look up the same many names
    in many elements (the attributes of effect slots). When a name appears twice in an element, the
    first counts, as with Index. Thread: any, once built (collect changes nothing). */
class NameTable
{
public:
    explicit NameTable (std::vector<juce::Identifier> names);

    int size() const noexcept { return (int) names.size(); }

    /** texts[k] = the value of the first attribute of `element` named names[k], or null; `texts`
        holds size() pointers. */
    void collect (const juce::XmlElement& element, const juce::String** texts) const noexcept;

private:
    std::vector<juce::Identifier> names;     // held, so that their pooled texts stay
    std::vector<std::pair<const void*, int>> table;
    size_t mask = 0;

    JUCE_DECLARE_NON_COPYABLE (NameTable)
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
