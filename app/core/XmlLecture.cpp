#include "app/core/XmlLecture.h"
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace XmlLecture
{
namespace
{
/** The text scanned as UTF-8 bytes: every mark the scan looks for is ASCII, and no byte of a
    multi-byte character can be mistaken for one. */
struct Bytes
{
    const char* p;
    const char* end;

    bool startsWith (const char* s) const noexcept
    {
        const size_t n = std::strlen (s);
        return (size_t) (end - p) >= n && std::memcmp (p, s, n) == 0;
    }

    /** Moves past the first occurrence of `mark` (false when the text ends first). */
    bool skipPast (const char* mark) noexcept
    {
        const size_t n = std::strlen (mark);
        for (; (size_t) (end - p) >= n; ++p)
            if (std::memcmp (p, mark, n) == 0)
            {
                p += n;
                return true;
            }
        p = end;
        return false;
    }
};

bool fail (juce::String* error, const juce::String& text)
{
    if (error != nullptr)
        *error = text;
    return false;
}

size_t hashOf (std::string_view s) noexcept
{
    size_t h = 1469598103934665603ull;
    for (const char c : s)
        h = (h ^ (unsigned char) c) * 1099511628211ull;
    return h;
}
} // namespace

namespace
{
/** The deepest nesting of the text's elements, counted up to limit + 1. */
int scanDepth (const juce::String& text, int limit)
{
    int depth = 0, deepest = 0;
    Bytes b { text.toRawUTF8(), text.toRawUTF8() + text.getNumBytesAsUTF8() };
    while (b.p < b.end)
    {
        const auto* next = static_cast<const char*> (std::memchr (b.p, '<', (size_t) (b.end - b.p)));
        if (next == nullptr)
            break;
        b.p = next;
        if (b.startsWith ("<!--"))
        {
            b.p += 4;
            if (! b.skipPast ("-->"))
                break;
            continue;
        }
        if (b.startsWith ("<![CDATA["))
        {
            b.p += 9;
            if (! b.skipPast ("]]>"))
                break;
            continue;
        }
        if (b.startsWith ("<?"))
        {
            b.p += 2;
            if (! b.skipPast ("?>"))
                break;
            continue;
        }
        if (b.startsWith ("</"))
        {
            depth = std::max (0, depth - 1);
            if (! b.skipPast (">"))
                break;
            continue;
        }
        // A start tag: walk to its '>' outside quoted values; "/>" closes it at once.
        ++b.p;
        char quote = 0, previous = 0;
        bool closed = false, empty = false;
        for (; b.p < b.end; ++b.p)
        {
            const char c = *b.p;
            if (quote != 0)
            {
                if (c == quote)
                    quote = 0;
            }
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
            {
                closed = true;
                empty = previous == '/';
                ++b.p;
                break;
            }
            previous = c;
        }
        if (! closed)
            break;
        if (! empty)
        {
            deepest = std::max (deepest, ++depth);
            if (deepest > limit)
                return limit + 1;
        }
    }
    return deepest;
}
/** True when "<?" stands anywhere after the first element's start tag opens. */
bool instructionAfterRoot (const char* p, const char* end) noexcept
{
    Bytes b { p, end };
    while (b.p < b.end)
    {
        const auto* next = static_cast<const char*> (std::memchr (b.p, '<', (size_t) (b.end - b.p)));
        if (next == nullptr)
            return false;
        b.p = next;
        if (b.startsWith ("<?"))
        {
            b.p += 2;
            if (! b.skipPast ("?>"))
                return false;
            continue;
        }
        if (b.startsWith ("<!--"))
        {
            b.p += 4;
            if (! b.skipPast ("-->"))
                return false;
            continue;
        }
        if (b.startsWith ("<!"))
        {
            ++b.p;
            continue;
        }
        b.p += 1;   // the root opens here
        return b.skipPast ("<?");
    }
    return false;
}

/** True when the '&' at p starts one of the five predefined entities or a character reference
    (a document without a type declaration has no others). */
bool entityAt (const char* p, const char* end) noexcept
{
    const Bytes b { p + 1, end };
    for (const char* name : { "amp;", "lt;", "gt;", "quot;", "apos;" })
        if (b.startsWith (name))
            return true;
    const char* q = p + 1;
    if (q >= end || *q != '#')
        return false;
    ++q;
    const bool hex = q < end && *q == 'x';
    if (hex)
        ++q;
    const char* digits = q;
    while (q < end && q - digits < 8 && (hex ? std::isxdigit ((unsigned char) *q) : std::isdigit ((unsigned char) *q)))
        ++q;
    return q > digits && q < end && *q == ';';
}

/** True for text that is well-formed UTF-8 (no overlong form, no surrogate, nothing above
    U+10FFFF) holding only characters XML allows (no control character but tab, line feed and
    carriage return). */
bool xmlText (const char* p, const char* end) noexcept
{
    while (p < end)
    {
        const auto c = (unsigned char) *p;
        if (c < 0x80)
        {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return false;
            if (c == '&' && ! entityAt (p, end))
                return false;
            ++p;
            continue;
        }
        int extra = 0;
        uint32_t code = 0, least = 0;
        if (c >= 0xc2 && c <= 0xdf)      { extra = 1; code = c & 0x1fu; least = 0x80; }
        else if (c >= 0xe0 && c <= 0xef) { extra = 2; code = c & 0x0fu; least = 0x800; }
        else if (c >= 0xf0 && c <= 0xf4) { extra = 3; code = c & 0x07u; least = 0x10000; }
        else
            return false;
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i)
        {
            const auto d = (unsigned char) p[i];
            if ((d & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (d & 0x3fu);
        }
        if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        p += extra + 1;
    }
    return true;
}
} // namespace

int nestingDepth (const juce::String& text, int limit)
{
    return scanDepth (text, limit);
}

/** True when the text's last character other than white space is '>'. */
static bool endsWithClosingMark (const juce::String& text) noexcept
{
    const char* start = text.toRawUTF8();
    for (const char* p = start + text.getNumBytesAsUTF8(); p > start; --p)
        if (! juce::CharacterFunctions::isWhitespace (p[-1]))
            return p[-1] == '>';
    return false;
}

std::unique_ptr<juce::XmlElement> parse (const juce::String& text, juce::String* error)
{
    if ((juce::int64) text.getNumBytesAsUTF8() > maxBytes)
        return fail (error, "The file is larger than 64 MB"), nullptr;
    // The framework's parser reads past the end of text whose UTF-8 sequences are broken.
    if (! xmlText (text.toRawUTF8(), text.toRawUTF8() + text.getNumBytesAsUTF8()))
        return fail (error, "The file is not readable XML (its text is not valid UTF-8)"), nullptr;
    if (text.contains ("<!DOCTYPE"))
        return fail (error, "The file carries a document type declaration"), nullptr;
    // The framework's parser accepts a document cut off inside its root's start tag; a written
    // document always ends with a closing mark, so a text that does not is refused as cut off.
    if (! endsWithClosingMark (text))
        return fail (error, "The file is cut off"), nullptr;
    if (scanDepth (text, maxDepth) > maxDepth)
        return fail (error, "The file nests elements more than 64 levels deep"), nullptr;
    // The framework's parser loops for ever on a processing instruction followed by text inside
    // an element; no file of ours writes one there (nor a raw '<' anywhere after the root opens,
    // so any "<?" past that point is refused, whatever quotes or comments seem to hold it).
    if (instructionAfterRoot (text.toRawUTF8(), text.toRawUTF8() + text.getNumBytesAsUTF8()))
        return fail (error, "The file is not readable XML (a processing instruction inside an element)"), nullptr;
    juce::XmlDocument doc (text);
    auto root = doc.getDocumentElement();
    if (root == nullptr)
    {
        const auto why = doc.getLastParseError();
        return fail (error, "The file is not readable XML" + (why.isNotEmpty() ? " (" + why + ")" : juce::String())), nullptr;
    }
    return root;
}

std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file, juce::String* error)
{
    if (! file.existsAsFile())
        return fail (error, "The file " + file.getFullPathName() + " does not exist"), nullptr;
    if (file.getSize() > maxBytes)
        return fail (error, "The file is larger than 64 MB"), nullptr;
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return fail (error, "The file " + file.getFullPathName() + " cannot be read"), nullptr;
    if ((juce::int64) bytes.getSize() > maxBytes)
        return fail (error, "The file is larger than 64 MB"), nullptr;
    return parse (bytes.toString(), error);
}

const juce::XmlElement* firstChild (const juce::XmlElement& parent, juce::StringRef tag) noexcept
{
    for (const auto* c = parent.getFirstChildElement(); c != nullptr; c = c->getNextElement())
        if (! c->isTextElement() && c->getTagName().equalsIgnoreCase (tag))
            return c;
    return nullptr;
}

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

void setFloat (juce::XmlElement& element, const juce::Identifier& name, float value)
{
    static const juce::String zero ("0.0");
    if (value == 0.0f && ! std::signbit (value))
        element.setAttribute (name, zero);
    else
        element.setAttribute (name, (double) value);
}

Index::Index (const juce::XmlElement& element) : source (element)
{
    values.setFromXmlAttributes (element);
    const int n = values.size();
    texts.ensureStorageAllocated (n);
    size_t size = 16;
    while (size < (size_t) n * 2)
        size <<= 1;
    table.assign (size, {});
    mask = size - 1;
    for (const auto& nv : values)
    {
        if (nv.value.isBinaryData())   // a name the framework rewrote from "base64:..."; never ours
            continue;
        texts.add (nv.value.toString());
        const auto ptr = nv.name.getCharPointer();
        const std::string_view name (ptr.getAddress(), ptr.sizeInBytes() - 1);
        for (size_t h = hashOf (name) & mask;; h = (h + 1) & mask)
        {
            if (table[h].value == nullptr)
            {
                table[h] = { name, &texts.getReference (texts.size() - 1) };
                break;
            }
            if (table[h].name == name)   // the first of two equal names counts
                break;
        }
    }
}

const juce::String* Index::find (std::string_view name) const noexcept
{
    for (size_t h = hashOf (name) & mask;; h = (h + 1) & mask)
    {
        const auto& e = table[h];
        if (e.value == nullptr)
            return nullptr;
        if (e.name == name)
            return e.value;
    }
}
} // namespace XmlLecture
