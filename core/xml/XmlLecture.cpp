#include "core/xml/XmlLecture.h"
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace
{
// The element's attribute list, reached without the framework's per-name search. The framework
// gives no way to append an attribute, or to walk the attributes, other than searches from the
// head of the list; its own parser appends through this same member. The member is named through
// an explicit instantiation, where access is not checked, and its type is only ever deduced.
struct AttributeListTag
{
    friend auto attributeListMember (AttributeListTag) noexcept;
};

template <auto member>
struct ExposeAttributeList
{
    friend auto attributeListMember (AttributeListTag) noexcept { return member; }
};

template struct ExposeAttributeList<&juce::XmlElement::attributes>;

auto& attributeList (const juce::XmlElement& element) noexcept
{
    return const_cast<juce::XmlElement&> (element).*attributeListMember (AttributeListTag {});
}

using AttributeLink = std::remove_reference_t<decltype (attributeList (std::declval<const juce::XmlElement&>()))>;
using AttributeNode = std::remove_pointer_t<decltype (std::declval<AttributeLink&>().get())>;
} // namespace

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
        if (const auto* found = static_cast<const char*> (memmem (p, (size_t) (end - p), mark, n)))
        {
            p = found + n;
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

/** The last 1 to 8 bytes of a text as a number (overlapping loads, no byte loop). */
inline uint64_t tailWord (const char* p, size_t n) noexcept
{
    if (n >= 4)
    {
        uint32_t a, b;
        std::memcpy (&a, p, 4);
        std::memcpy (&b, p + n - 4, 4);
        return (uint64_t) a | ((uint64_t) b << 32);
    }
    return (uint64_t) (unsigned char) p[0] | ((uint64_t) (unsigned char) p[n / 2] << 8)
           | ((uint64_t) (unsigned char) p[n - 1] << 16);
}

/** A hash of short names and values, eight bytes at a step. */
size_t hashOf (std::string_view s) noexcept
{
    uint64_t h = 0x9e3779b97f4a7c15ull * ((uint64_t) s.size() + 1);
    const char* p = s.data();
    size_t n = s.size();
    for (; n > 8; p += 8, n -= 8)
    {
        uint64_t w;
        std::memcpy (&w, p, 8);
        h = (h ^ w) * 0xff51afd7ed558ccdull;
        h ^= h >> 31;
    }
    if (n > 0)
        h = (h ^ tailWord (p, n)) * 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 29;
    return (size_t) (h * 0x9e3779b97f4a7c15ull >> 16);
}
} // namespace

namespace
{
/** The character at b.p (the text is valid UTF-8), moving past it. */
juce::juce_wchar takeCharacter (Bytes& b) noexcept
{
    const auto c = (unsigned char) *b.p;
    if (c < 0x80)
    {
        ++b.p;
        return (juce::juce_wchar) c;
    }
    juce::CharPointer_UTF8 q (b.p);
    const auto w = q.getAndAdvance();
    b.p = q.getAddress();
    return w;
}

/** Moves past white space, comments and processing instructions as the framework's parser skips
    them between the parts of a tag and between elements (its reading of white space beyond ASCII
    is the C library's, so it is asked the same way); false when a comment or instruction is not
    closed. */
bool skipGap (Bytes& b) noexcept
{
    for (;;)
    {
        while (b.p < b.end)
        {
            auto q = b;
            if (! juce::CharacterFunctions::isWhitespace (takeCharacter (q)))
                break;
            b.p = q.p;
        }
        if (b.startsWith ("<!--"))
        {
            b.p += 4;
            if (! b.skipPast ("-->"))
                return false;
        }
        else if (b.startsWith ("<?"))
        {
            b.p += 2;
            if (! b.skipPast ("?>"))
                return false;
        }
        else
            return true;
    }
}

/** Moves past a name as the framework's parser reads one (ASCII letters, digits, '_', '-', ':',
    '.', and the characters beyond U+009F that the C library calls letters or digits); false
    when none stands at b.p. */
bool skipName (Bytes& b) noexcept
{
    const char* start = b.p;
    while (b.p < b.end)
    {
        auto q = b;
        const auto c = takeCharacter (q);
        const bool nameChar = c < 0x80 ? (std::isalnum ((int) c) != 0 || c == '_' || c == '-' || c == ':' || c == '.')
                                       : c >= 0xa0 && juce::CharacterFunctions::isLetterOrDigit (c);
        if (! nameChar)
            break;
        b.p = q.p;
    }
    return b.p > start;
}

/** Reads the start tag whose '<' was just passed as the framework's parser reads it, and says
    whether the parser opens the element (goes on to read children). Its reading decides where a
    quoted value starts: only after a name and '='. At anything else it does not expect (a stray
    quote, a missing '=', a character that is not a name) the parser gives the tag up without
    opening the element and reads on from there as content, so b.p is left where it goes on. */
bool startTagOpens (Bytes& b) noexcept
{
    if (! skipName (b) && (! skipGap (b) || ! skipName (b)))
        return false;
    for (;;)
    {
        if (! skipGap (b) || b.p >= b.end)
            return false;
        if (b.startsWith ("/>"))
        {
            b.p += 2;
            return false;
        }
        if (*b.p == '>')
        {
            ++b.p;
            return true;
        }
        if (! skipName (b) || ! skipGap (b) || b.p >= b.end)
            return false;
        if (*b.p != '=')
        {
            takeCharacter (b);   // the parser has taken the character it hoped was '='
            return false;
        }
        ++b.p;
        if (! skipGap (b) || b.p >= b.end || (*b.p != '"' && *b.p != '\''))
            return false;
        // The value ends at the next quote of its kind: every '&' of the text was checked to
        // start a complete reference, and none holds a quote.
        const char quote = *b.p++;
        const auto* close = static_cast<const char*> (std::memchr (b.p, quote, (size_t) (b.end - b.p)));
        if (close == nullptr)
        {
            b.p = b.end;
            return false;
        }
        b.p = close + 1;
    }
}

/** The deepest nesting the framework's parser reaches on the text, counted up to limit + 1 (an
    upper bound where its reading of a broken document is not followed exactly). */
int scanDepth (const char* begin, const char* end, int limit)
{
    int depth = 0, deepest = 0;
    Bytes b { begin, end };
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
        ++b.p;
        if (startTagOpens (b))
        {
            deepest = std::max (deepest, ++depth);
            if (deepest > limit)
                return limit + 1;
        }
    }
    return deepest;
}
/** The first occurrence of `mark` (which starts with '<') at or after p, or null: found through
    the '<' characters, which are few in the program's files, rather than a search of every byte. */
const char* findMark (const char* p, const char* end, std::string_view mark) noexcept
{
    while (p < end)
    {
        const auto* lt = static_cast<const char*> (std::memchr (p, '<', (size_t) (end - p)));
        if (lt == nullptr)
            return nullptr;
        if ((size_t) (end - lt) >= mark.size() && std::memcmp (lt, mark.data(), mark.size()) == 0)
            return lt;
        p = lt + 1;
    }
    return nullptr;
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
        return findMark (b.p + 1, b.end, "<?") != nullptr;   // the root opens at b.p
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
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    while (p < end)
    {
        // Eight bytes at a step while none is a control character, '&' or part of a multi-byte
        // character.
        if (end - p >= 8)
        {
            uint64_t w;
            std::memcpy (&w, p, 8);
            const uint64_t amp = w ^ (ones * '&');
            if ((((w - ones * 0x20) | (amp - ones)) & ~w & ~amp & highs) == 0 && (w & highs) == 0)
            {
                p += 8;
                continue;
            }
        }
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

namespace
{
/** The tree of a document in the form the program writes, built as the framework's parser builds
    it, without its costs: a global string-pool search for every name, and a fresh string grown
    character by character for every value. It reads elements, attributes in double or single
    quotes, the five named entities and character references, white space, comments, and the
    processing instructions before the root element. Anything else (text content, CDATA, a name
    that is not ASCII, an error of any kind) makes it give up and return null, and the framework's
    parser reads the document instead; nothing after the root element is looked at, as with the
    framework. Only for text that passed the guards (valid UTF-8, nesting within bounds). */
class PlainTreeReader
{
public:
    PlainTreeReader (const char* begin, const char* finish) noexcept : p (begin), end (finish) {}

    std::unique_ptr<juce::XmlElement> read()
    {
        if (! skipSpaceAndMarkup (true) || p >= end || *p != '<')
            return {};
        return element();
    }

    /** Where the root element read ends. */
    const char* position() const noexcept { return p; }

private:
    const char* p;
    const char* end;
    int depth = 0;   // elements open around the one being read
    std::string buffer;
    juce::String decoded;


    /** Short values met again share one string: most attributes of a state hold a few
        numbers ("0.0" above all), and a string of their own each would be allocated. */
    struct ShortValues
    {
        static constexpr size_t slots = 256, longest = 24;
        std::array<juce::String, slots> strings;
        std::array<size_t, slots> lengths {};
        juce::String other;

        /** The value's string; valid until the next call. */
        const juce::String& get (const char* start, const char* stop)
        {
            const auto n = (size_t) (stop - start);
            if (n > longest || n == 0)
                return other = juce::String (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (stop));
            const size_t at = hashOf ({ start, n }) & (slots - 1);
            auto& s = strings[at];
            if (lengths[at] != n || std::memcmp (s.toRawUTF8(), start, n) != 0)
            {
                s = juce::String (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (stop));
                lengths[at] = n;
            }
            return s;
        }
    };
    ShortValues shortValues;

    static bool isSpace (char c) noexcept { return c == ' ' || (c >= 9 && c <= 13); }

    static bool isNameChar (char c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
               || c == ':' || c == '.';
    }

    bool skipPast (const char* mark) noexcept
    {
        Bytes b { p, end };
        const bool found = b.skipPast (mark);
        p = b.p;
        return found;
    }

    /** White space and comments (and processing instructions when `instructions`); false when a
        comment or instruction is not closed. */
    bool skipSpaceAndMarkup (bool instructions) noexcept
    {
        for (;;)
        {
            while (p < end && isSpace (*p))
                ++p;
            const Bytes b { p, end };
            if (b.startsWith ("<!--"))
            {
                p += 4;
                if (! skipPast ("-->"))
                    return false;
            }
            else if (instructions && b.startsWith ("<?"))
            {
                p += 2;
                if (! skipPast ("?>"))
                    return false;
            }
            else
                return true;
        }
    }

    std::string_view name() noexcept
    {
        const char* start = p;
        while (p < end && isNameChar (*p))
            ++p;
        return { start, (size_t) (p - start) };
    }

    /** A quoted value at p, entities replaced (out points at its string, valid until the next
        value is read); false when it is not one this reader takes. */
    bool value (const juce::String*& out)
    {
        const char quote = *p++;
        const char* start = p;
        const char* stop = static_cast<const char*> (std::memchr (p, quote, (size_t) (end - p)));
        if (stop == nullptr)
            return false;
        if (std::memchr (start, '&', (size_t) (stop - start)) == nullptr)
        {
            out = &shortValues.get (start, stop);
            p = stop + 1;
            return true;
        }
        buffer.clear();
        while (p < stop)
        {
            if (*p != '&')
            {
                buffer += *p++;
                continue;
            }
            const Bytes b { p + 1, stop };
            static const struct { const char* name; char c; } named[] = {
                { "amp;", '&' }, { "quot;", '"' }, { "apos;", '\'' }, { "lt;", '<' }, { "gt;", '>' } };
            bool done = false;
            for (const auto& n : named)
                if (b.startsWith (n.name))
                {
                    buffer += n.c;
                    p += 1 + std::strlen (n.name);
                    done = true;
                    break;
                }
            if (done)
                continue;
            if (! characterReference (stop))
                return false;
        }
        decoded = juce::String::fromUTF8 (buffer.data(), (int) buffer.size());
        out = &decoded;
        p = stop + 1;
        return true;
    }

    /** "&#digits;" or "&#xhex;" naming a character that UTF-8 can carry, appended to the buffer. */
    bool characterReference (const char* stop)
    {
        const char* q = p + 1;
        if (q >= stop || *q != '#')
            return false;
        ++q;
        const bool hex = q < stop && (*q == 'x' || *q == 'X');
        if (hex)
            ++q;
        uint32_t code = 0;
        int digits = 0;
        for (; q < stop && *q != ';'; ++q, ++digits)
        {
            const int d = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) *q)
                              : (*q >= '0' && *q <= '9' ? *q - '0' : -1);
            if (d < 0 || digits >= 7)
                return false;
            code = code * (hex ? 16u : 10u) + (uint32_t) d;
        }
        if (q >= stop || digits == 0 || code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        char utf8[8] = {};
        juce::CharPointer_UTF8 w (utf8);
        w.write ((juce::juce_wchar) code);
        buffer.append (utf8, (size_t) (w.getAddress() - utf8));
        p = q + 1;
        return true;
    }

    /** The element whose '<' is at p, with its children; null to give up. */
    std::unique_ptr<juce::XmlElement> element()
    {
        // The guards bound the depth already; the reader holds to the bound on its own as well.
        if (depth >= maxDepth)
            return {};
        ++p;
        const auto tag = name();
        if (tag.empty())
            return {};
        auto e = std::make_unique<juce::XmlElement> (identifier (tag));
        auto* link = &attributeList (*e);
        for (;;)
        {
            if (! skipSpaceAndMarkup (false) || p >= end)
                return {};
            if (*p == '/')
            {
                if (p + 1 >= end || p[1] != '>')
                    return {};
                p += 2;
                return e;
            }
            if (*p == '>')
            {
                ++p;
                return children (std::move (e));
            }
            const auto attribute = name();
            if (attribute.empty() || ! skipSpaceAndMarkup (false) || p >= end || *p != '=')
                return {};
            ++p;
            if (! skipSpaceAndMarkup (false) || p >= end || (*p != '"' && *p != '\''))
                return {};
            const juce::String* text = nullptr;
            if (! value (text))
                return {};
            auto* node = new AttributeNode (identifier (attribute), *text);
            *link = node;
            link = &node->nextListItem;
        }
    }

    std::unique_ptr<juce::XmlElement> children (std::unique_ptr<juce::XmlElement> e)
    {
        const struct Level
        {
            int& d;
            explicit Level (int& n) : d (++n) {}
            ~Level() { --d; }
        } level (depth);
        std::vector<std::unique_ptr<juce::XmlElement>> list;
        for (;;)
        {
            if (! skipSpaceAndMarkup (false) || p + 1 >= end || *p != '<')
                return {};
            if (p[1] == '/')
            {
                const auto* close = static_cast<const char*> (std::memchr (p, '>', (size_t) (end - p)));
                if (close == nullptr)
                    return {};
                p = close + 1;
                break;
            }
            auto child = element();
            if (child == nullptr)
                return {};
            list.push_back (std::move (child));
        }
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            e->prependChildElement (it->release());
        return e;
    }
};
} // namespace

int nestingDepth (const juce::String& text, int limit)
{
    const char* bytes = text.toRawUTF8();
    return scanDepth (bytes, bytes + std::strlen (bytes), limit);
}

/** True when the text's last character other than white space is '>'. */
static bool endsWithClosingMark (const char* start, const char* end) noexcept
{
    for (const char* p = end; p > start; --p)
        if (! juce::CharacterFunctions::isWhitespace (p[-1]))
            return p[-1] == '>';
    return false;
}

std::unique_ptr<juce::XmlElement> parse (const juce::String& text, juce::String* error)
{
    // The text's bytes, measured once (the string's own count decodes every character).
    const char* bytes = text.toRawUTF8();
    const char* end = bytes + std::strlen (bytes);
    if ((juce::int64) (end - bytes) > maxBytes)
        return fail (error, "The file is larger than 64 MB"), nullptr;
    // The framework's parser reads past the end of text whose UTF-8 sequences are broken.
    if (! xmlText (bytes, end))
        return fail (error, "The file is not readable XML (its text is not valid UTF-8)"), nullptr;
    if (findMark (bytes, end, "<!DOCTYPE") != nullptr)
        return fail (error, "The file carries a document type declaration"), nullptr;
    // The framework's parser accepts a document cut off inside its root's start tag; a written
    // document always ends with a closing mark, so a text that does not is refused as cut off.
    if (! endsWithClosingMark (bytes, end))
        return fail (error, "The file is cut off"), nullptr;
    // The plain reader keeps to the depth limit within the root itself; what follows the root is
    // counted as the guard counts it, and the guards that follow keep their order.
    PlainTreeReader plainReader (bytes, end);
    auto plain = plainReader.read();
    if (scanDepth (plain != nullptr ? plainReader.position() : bytes, end, maxDepth) > maxDepth)
        return fail (error, "The file nests elements more than 64 levels deep"), nullptr;
    // The framework's parser loops for ever on a processing instruction followed by text inside
    // an element; no file of ours writes one there (nor a raw '<' anywhere after the root opens,
    // so any "<?" past that point is refused, whatever quotes or comments seem to hold it).
    if (instructionAfterRoot (bytes, end))
        return fail (error, "The file is not readable XML (a processing instruction inside an element)"), nullptr;
    if (plain != nullptr)
        return plain;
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

namespace
{
/** The framework's text for a double of the common magnitudes (1e-5 to 1e6) into `text`; its
    length, or 0 for a value left to the framework. */
size_t formatCommonDouble (double value, char (&text)[48]) noexcept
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
} // namespace

juce::String formatDouble (double value)
{
    char text[48];
    if (const auto n = formatCommonDouble (value, text))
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

namespace
{
/** The identifiers met on one thread, by the characters of their names: open addressing over
    the same hash as the attribute index, each key a view of its identifier's own pooled text,
    which lives as long as the identifier does. */
class IdentifierCache
{
public:
    const juce::Identifier& get (std::string_view text)
    {
        const size_t hash = hashOf (text);
        for (size_t h = hash & mask;; h = (h + 1) & mask)
        {
            auto& slot = slots[h];
            if (slot.key.data() == nullptr)
                break;
            if (slot.hash == hash && slot.key == text)
                return slot.id;
        }
        // A file with a great many names cannot make the cache grow without bound: it starts again.
        if (used >= 20000)
            reset (1024);
        else if ((used + 1) * 2 > slots.size())
            grow();
        return slots[insert (hash, juce::Identifier (juce::String::fromUTF8 (text.data(), (int) text.size())))].id;
    }

private:
    struct Slot
    {
        size_t hash = 0;
        std::string_view key;
        juce::Identifier id;
    };
    std::vector<Slot> slots = std::vector<Slot> (1024);
    size_t mask = 1023, used = 0;

    void reset (size_t size)
    {
        slots.assign (size, Slot());
        mask = size - 1;
        used = 0;
    }

    size_t insert (size_t hash, const juce::Identifier& id)
    {
        const auto pooled = id.getCharPointer();
        const std::string_view key (pooled.getAddress(), pooled.sizeInBytes() - 1);
        size_t h = hash & mask;
        while (slots[h].key.data() != nullptr)
            h = (h + 1) & mask;
        slots[h] = { hash, key, id };
        ++used;
        return h;
    }

    void grow()
    {
        std::vector<Slot> old;
        old.swap (slots);
        reset (old.size() * 2);
        for (const auto& slot : old)
            if (slot.key.data() != nullptr)
                insert (slot.hash, slot.id);
    }
};
} // namespace

const juce::Identifier& identifier (std::string_view text)
{
    thread_local IdentifierCache cache;
    return cache.get (text);
}

AttributeWriter::AttributeWriter (juce::XmlElement& element) : target (element)
{
    names.assign (64, nullptr);
    tail = &attributeList (target);
    catchUp();
}

bool AttributeWriter::remember (const void* name)
{
    if ((used + 1) * 2 > names.size())
    {
        std::vector<const void*> old (names.size() * 2, nullptr);
        old.swap (names);
        used = 0;
        for (const auto* n : old)
            if (n != nullptr)
                remember (n);
    }
    const size_t mask = names.size() - 1;
    for (size_t h = (reinterpret_cast<uintptr_t> (name) >> 3) * 0x9e3779b97f4a7c15ull >> 20 & mask;; h = (h + 1) & mask)
    {
        if (names[h] == name)
            return false;
        if (names[h] == nullptr)
        {
            names[h] = name;
            ++used;
            return true;
        }
    }
}

void AttributeWriter::catchUp()
{
    auto* link = static_cast<AttributeLink*> (tail);
    while (auto* node = link->get())
    {
        remember (node->name.getCharPointer().getAddress());
        link = &node->nextListItem;
    }
    tail = link;
}

void AttributeWriter::set (const juce::Identifier& name, const juce::String& value)
{
    catchUp();
    if (! remember (name.getCharPointer().getAddress()))
    {
        target.setAttribute (name, value);   // present already: the framework replaces it in place
        return;
    }
    auto* link = static_cast<AttributeLink*> (tail);
    auto* node = new AttributeNode (name, value);
    *link = node;
    tail = &node->nextListItem;
}

void AttributeWriter::setFloat (const juce::Identifier& name, float value)
{
    static const juce::String zero ("0.0");
    set (name, value == 0.0f && ! std::signbit (value) ? zero : formatDouble ((double) value));
}

Index::Index (const juce::XmlElement& element) : source (element)
{
    int n = 0;
    for (const auto* node = attributeList (element).get(); node != nullptr; node = node->nextListItem)
        ++n;
    size_t size = 16;
    while (size < (size_t) n * 2)
        size <<= 1;
    table.assign (size, {});
    mask = size - 1;
    for (const auto* node = attributeList (element).get(); node != nullptr; node = node->nextListItem)
    {
        const auto ptr = node->name.getCharPointer();
        const std::string_view name (ptr.getAddress(), ptr.sizeInBytes() - 1);
        // The framework's attribute sets take a "base64:" name whose value decodes as binary data
        // under the rest of the name; such an attribute is not text and is left out, as before.
        if (name.size() >= 7 && name.compare (0, 7, "base64:") == 0)
        {
            juce::MemoryBlock data;
            if (data.fromBase64Encoding (node->value))
                continue;
        }
        for (size_t h = hashOf (name) & mask;; h = (h + 1) & mask)
        {
            if (table[h].value == nullptr)
            {
                table[h] = { name, &node->value };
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
namespace
{
/** The characters the framework writes as they are in attribute values and text; every other one
    becomes an entity or a character reference. */
struct PlainCharacters
{
    bool plain[128] = {};

    PlainCharacters() noexcept
    {
        for (int c = 'a'; c <= 'z'; ++c) plain[c] = true;
        for (int c = 'A'; c <= 'Z'; ++c) plain[c] = true;
        for (int c = '0'; c <= '9'; ++c) plain[c] = true;
        for (const char c : std::string_view (" .,;:-()_+=?!$#@[]/|*%~{}'\\"))
            plain[(unsigned char) c] = true;
    }
};

const PlainCharacters plainCharacters;

/** Appends `value` escaped as the framework escapes it; line breaks become references in
    attribute values (`inAttribute`) and stay as they are in text. The characters are read as the
    framework reads UTF-8, up to the end or a zero byte. */
void appendEscaped (std::string& out, std::string_view value, bool inAttribute)
{
    const auto* p = reinterpret_cast<const unsigned char*> (value.data());
    const auto* end = p + value.size();
    while (p < end)
    {
        // The run of characters written as they are, at once.
        const auto* run = p;
        while (p < end && *p < 128 && plainCharacters.plain[*p])
            ++p;
        out.append (reinterpret_cast<const char*> (run), (size_t) (p - run));
        if (p >= end)
            return;
        uint32_t c = *p++;
        if (c == 0)
            return;
        if (c >= 128)
        {
            uint32_t mask = 0x7f, bit = 0x40;
            int extra = 0;
            while ((c & bit) != 0 && bit > 0x8)
            {
                mask >>= 1;
                ++extra;
                bit >>= 1;
            }
            c &= mask;
            while (--extra >= 0 && p < end && (*p & 0xc0) == 0x80)
                c = (c << 6) | (*p++ & 0x3fu);
        }
        switch (c)
        {
            case '&': out += "&amp;"; continue;
            case '"': out += "&quot;"; continue;
            case '>': out += "&gt;"; continue;
            case '<': out += "&lt;"; continue;
            case '\n':
            case '\r':
                if (! inAttribute)
                {
                    out += (char) c;
                    continue;
                }
                break;
            default: break;
        }
        char digits[16];
        const auto n = std::to_chars (digits, digits + sizeof (digits), c).ptr;
        out += "&#";
        out.append (digits, (size_t) (n - digits));
        out += ';';
    }
}

std::string_view bytesOf (const juce::String& s) noexcept { return { s.toRawUTF8(), std::strlen (s.toRawUTF8()) }; }

std::string_view bytesOf (const juce::Identifier& id) noexcept
{
    const auto p = id.getCharPointer();
    return { p.getAddress(), std::strlen (p.getAddress()) };
}
} // namespace

namespace
{
/** The text buffer a thread's last writer left: writers take it over, so that a text is not grown
    again from nothing each time (on this machine, growing a large buffer costs more in page faults
    than writing the text). Kept up to 2 MB. */
thread_local std::string spareText;
constexpr size_t spareLimit = 2 << 20;
} // namespace

TextWriter::TextWriter (const juce::XmlElement::TextFormat& format)
    : newLine (format.newLineChars), wrap (format.lineWrapLength)
{
    out.swap (spareText);
    out.clear();
    out.reserve (1 << 16);
    const auto endHeader = [this] (int lines) {
        if (newLine == nullptr)
            out += ' ';
        else
            for (int i = 0; i < lines; ++i)
                out += newLine;
    };
    if (format.customHeader.isNotEmpty())
    {
        out += bytesOf (format.customHeader);
        endHeader (2);
    }
    else if (format.addDefaultHeader)
    {
        out += "<?xml version=\"1.0\" encoding=\"";
        out += format.customEncoding.isNotEmpty() ? bytesOf (format.customEncoding) : std::string_view ("UTF-8");
        out += "\"?>";
        endHeader (2);
    }
    if (format.dtd.isNotEmpty())
    {
        out += bytesOf (format.dtd);
        endHeader (1);
    }
}

TextWriter::~TextWriter()
{
    if (out.capacity() <= spareLimit && out.capacity() > spareText.capacity())
    {
        out.clear();
        out.swap (spareText);
    }
}

int TextWriter::childIndent()
{
    if (stack.empty())
        return newLine != nullptr ? 0 : -1;
    auto& parent = stack.back();
    if (parent.startTagOpen)
    {
        out += '>';
        parent.startTagOpen = false;
    }
    if (parent.indent < 0)
        return -1;
    out += newLine;
    return parent.indent + 2;
}

void TextWriter::open (std::string_view tag)
{
    jassert (! finished);
    const int indent = childIndent();
    if (indent > 0)
        out.append ((size_t) indent, ' ');
    out += '<';
    const size_t at = out.size();
    out += tag;
    // The framework counts the tag's characters, not its bytes, for the indentation of wrapped
    // attributes.
    const auto chars = (int) juce::CharPointer_UTF8 (out.data() + at).lengthUpTo (juce::CharPointer_UTF8 (out.data() + out.size()));
    stack.push_back ({ at, tag.size(), indent, indent + chars + 1, 0, true });
}

void TextWriter::close()
{
    jassert (! stack.empty());
    const auto e = stack.back();
    stack.pop_back();
    if (e.startTagOpen)
    {
        out += "/>";
        return;
    }
    if (e.indent >= 0)
    {
        out += newLine;
        out.append ((size_t) e.indent, ' ');
    }
    out.reserve (out.size() + e.tagLength + 3);
    out += "</";
    out.append (out.data() + e.tagAt, e.tagLength);
    out += '>';
}

void TextWriter::beginAttribute()
{
    jassert (! stack.empty() && stack.back().startTagOpen);
    auto& e = stack.back();
    if (e.lineLength > wrap && e.indent >= 0)
    {
        out += newLine;
        out.append ((size_t) e.attributeIndent, ' ');
        e.lineLength = 0;
    }
}

void TextWriter::endAttribute (size_t start)
{
    stack.back().lineLength += (int) (out.size() - start);
}

void TextWriter::set (std::string_view name, std::string_view value)
{
    beginAttribute();
    const size_t start = out.size();
    out += ' ';
    out += name;
    out += "=\"";
    appendEscaped (out, value, true);
    out += '"';
    endAttribute (start);
}

void TextWriter::set (const juce::Identifier& name, const juce::String& value)
{
    set (bytesOf (name), bytesOf (value));
}

void TextWriter::set (const juce::Identifier& name, int value)
{
    char digits[16];
    const auto n = std::to_chars (digits, digits + sizeof (digits), value).ptr;
    set (bytesOf (name), std::string_view (digits, (size_t) (n - digits)));
}

void TextWriter::setDouble (const juce::Identifier& name, double value)
{
    char text[48];
    if (const auto n = formatCommonDouble (value, text))
        set (bytesOf (name), std::string_view (text, n));
    else
        set (name, juce::var (value).toString());
}

void TextWriter::setFloat (const juce::Identifier& name, float value)
{
    if (value == 0.0f && ! std::signbit (value))
        set (bytesOf (name), std::string_view ("0.0"));
    else
        setDouble (name, (double) value);
}

void TextWriter::writeTree (const juce::XmlElement& e, int indent)
{
    if (indent > 0)
        out.append ((size_t) indent, ' ');
    if (e.isTextElement())
    {
        appendEscaped (out, bytesOf (e.getText()), false);
        return;
    }
    out += '<';
    const auto tag = bytesOf (e.getTagName());
    out += tag;
    const int attributeIndent = indent + e.getTagName().length() + 1;
    int lineLength = 0;
    for (const auto* node = attributeList (e).get(); node != nullptr; node = node->nextListItem)
    {
        if (lineLength > wrap && indent >= 0)
        {
            out += newLine;
            out.append ((size_t) attributeIndent, ' ');
            lineLength = 0;
        }
        const size_t start = out.size();
        out += ' ';
        out += bytesOf (node->name);
        out += "=\"";
        appendEscaped (out, bytesOf (node->value), true);
        out += '"';
        lineLength += (int) (out.size() - start);
    }
    const auto* child = e.getFirstChildElement();
    if (child == nullptr)
    {
        out += "/>";
        return;
    }
    out += '>';
    bool lastWasText = false;
    for (; child != nullptr; child = child->getNextElement())
    {
        if (child->isTextElement())
        {
            appendEscaped (out, bytesOf (child->getText()), false);
            lastWasText = true;
            continue;
        }
        if (indent >= 0 && ! lastWasText)
            out += newLine;
        // After text an element starts where the text ends; on one line it stays on one line
        // (the framework's writer goes on as if lines were on there, and fails on the line break).
        writeTree (*child, indent < 0 ? -1 : lastWasText ? 0 : indent + 2);
        lastWasText = false;
    }
    if (indent >= 0 && ! lastWasText)
    {
        out += newLine;
        out.append ((size_t) indent, ' ');
    }
    out += "</";
    out += tag;
    out += '>';
}

void TextWriter::write (const juce::XmlElement& element)
{
    jassert (! finished);
    jassert (! element.isTextElement());
    writeTree (element, childIndent());
}

const std::string& TextWriter::finishBytes()
{
    jassert (stack.empty());
    if (! finished && newLine != nullptr)
        out += newLine;
    finished = true;
    return out;
}

juce::String TextWriter::finish()
{
    const auto& bytes = finishBytes();
    return juce::String (juce::CharPointer_UTF8 (bytes.data()), juce::CharPointer_UTF8 (bytes.data() + bytes.size()));
}

juce::String toText (const juce::XmlElement& element, const juce::XmlElement::TextFormat& format)
{
    TextWriter writer (format);
    writer.write (element);
    return writer.finish();
}

bool writeFile (const std::string& bytes, const juce::File& file)
{
    juce::TemporaryFile temp (file);
    {
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk() || ! out.write (bytes.data(), bytes.size()))
            return false;
        out.flush();   // also the file system's sync
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}

bool writeFile (const juce::XmlElement& element, const juce::File& file, const juce::XmlElement::TextFormat& format)
{
    TextWriter writer (format);
    writer.write (element);
    return writeFile (writer.finishBytes(), file);
}

namespace
{
size_t addressHash (const void* p) noexcept
{
    return (size_t) ((reinterpret_cast<uintptr_t> (p) >> 3) * 0x9e3779b97f4a7c15ull >> 24);
}
} // namespace

NameTable::NameTable (std::vector<juce::Identifier> list) : names (std::move (list))
{
    size_t size = 16;
    while (size < names.size() * 2)
        size <<= 1;
    table.assign (size, { nullptr, -1 });
    mask = size - 1;
    for (int k = 0; k < (int) names.size(); ++k)
    {
        const void* key = names[(size_t) k].getCharPointer().getAddress();
        for (size_t h = addressHash (key) & mask;; h = (h + 1) & mask)
        {
            if (table[h].first == key)
                break;   // a name listed twice keeps its first number
            if (table[h].first == nullptr)
            {
                table[h] = { key, k };
                break;
            }
        }
    }
}

void NameTable::collect (const juce::XmlElement& element, const juce::String** texts) const noexcept
{
    std::fill (texts, texts + names.size(), nullptr);
    for (const auto* node = attributeList (element).get(); node != nullptr; node = node->nextListItem)
    {
        const void* key = node->name.getCharPointer().getAddress();
        for (size_t h = addressHash (key) & mask;; h = (h + 1) & mask)
        {
            const auto& slot = table[h];
            if (slot.first == nullptr)
                break;
            if (slot.first == key)
            {
                if (texts[slot.second] == nullptr)
                    texts[slot.second] = &node->value;
                break;
            }
        }
    }
}
} // namespace XmlLecture
