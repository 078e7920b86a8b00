// The guarded XML reader: size, encoding, declaration and nesting checks, then the fast tree reader
// for documents in the form the program writes, else the framework's parser.
#include "core/xml/XmlLecture.h"
#include "core/xml/PlainTreeReader.h"
#include "core/xml/XmlBytes.h"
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
namespace
{
bool fail (juce::String* error, const juce::String& text)
{
    if (error != nullptr)
        *error = text;
    return false;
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
    // An empty text or one that is no markup at all says so, rather than being called cut off.
    {
        const char* first = bytes;
        if (end - first >= 3 && (unsigned char) first[0] == 0xef && (unsigned char) first[1] == 0xbb && (unsigned char) first[2] == 0xbf)
            first += 3;
        while (first < end && juce::CharacterFunctions::isWhitespace (*first))
            ++first;
        if (first == end)
            return fail (error, "The file is empty"), nullptr;
        if (*first != '<')
            return fail (error, "The file is not XML (it does not begin with '<')"), nullptr;
    }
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
    // Text ends at a zero byte: a binary file would otherwise be read as an empty one. (An empty
    // file has no block to search.)
    if (const auto* zero = bytes.isEmpty() ? nullptr : static_cast<const char*> (std::memchr (bytes.getData(), 0, bytes.getSize())))
        return fail (error, "The file is not XML text (it holds binary data: a zero byte at byte "
                                + juce::String ((juce::int64) (zero - static_cast<const char*> (bytes.getData()))) + ")"), nullptr;
    return parse (bytes.toString(), error);
}

std::unique_ptr<juce::XmlElement> parseFileAs (const juce::File& file, juce::StringRef rootTag, const juce::String& what,
                                               juce::String* error, juce::int64 limit)
{
    limit = std::min (limit, maxBytes);
    if (file.existsAsFile() && file.getSize() > limit)
        return fail (error, "The file is larger than " + (limit % (1024 * 1024) == 0 ? juce::String (limit / (1024 * 1024)) + " MB"
                                                                                     : juce::String (limit) + " bytes")), nullptr;
    auto root = parseFile (file, error);
    if (root != nullptr && ! root->getTagName().equalsIgnoreCase (rootTag))
        return fail (error, "The file is not " + what + " (its root element is " + root->getTagName() + ")"), nullptr;
    return root;
}

const juce::XmlElement* firstChild (const juce::XmlElement& parent, juce::StringRef tag) noexcept
{
    for (const auto* c = parent.getFirstChildElement(); c != nullptr; c = c->getNextElement())
        if (! c->isTextElement() && c->getTagName().equalsIgnoreCase (tag))
            return c;
    return nullptr;
}
} // namespace XmlLecture
