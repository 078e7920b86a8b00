/*
 * Builds an XmlElement tree in one forward pass over a byte range, with a single cursor that the
 * scanning methods move. Elements and their children are read by mutual recursion: element() takes
 * a start tag and its attributes, then children() calls it again for each nested tag. A failure at
 * any level returns null or false, which its callers pass up until read() returns null, so no
 * partial tree comes out. The cursor is not put back on failure, so position() marks the root's
 * end only after read() has returned an element.
 */
#include "core/xml/PlainTreeReader.h"
#include "core/xml/XmlAccess.h"
#include "core/xml/XmlBytes.h"
#include "core/xml/XmlLecture.h"
#include <cstring>
#include <vector>

namespace XmlLecture
{
const juce::String& PlainTreeReader::ShortValues::get (const char* start, const char* stop)
{
    const auto n = (size_t) (stop - start);
    if (n > longest || n == 0)
        return other = juce::String (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (stop));
    // slots is a power of two, so the mask yields 0 to 255. Two values with the same slot replace
    // each other; attributes built earlier hold their own reference to the old text.
    const size_t at = hashOf ({ start, n }) & (slots - 1);
    auto& s = strings[at];
    // Lengths are compared first, so memcmp never reads beyond the stored string.
    if (lengths[at] != n || std::memcmp (s.toRawUTF8(), start, n) != 0)
    {
        s = juce::String (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (stop));
        lengths[at] = n;
    }
    return s;
}

std::unique_ptr<juce::XmlElement> PlainTreeReader::read()
{
    if (! skipSpaceAndMarkup (true) || p >= end || *p != '<')
        return {};
    return element();
}

bool PlainTreeReader::isNameChar (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
           || c == ':' || c == '.';
}

bool PlainTreeReader::skipPast (const char* mark) noexcept
{
    Bytes b { p, end };
    const bool found = b.skipPast (mark);
    // Copied back even when the mark is missing, which leaves p at the end of the text.
    p = b.p;
    return found;
}

bool PlainTreeReader::skipSpaceAndMarkup (bool instructions) noexcept
{
    for (;;)
    {
        while (p < end && isSpace (*p))
            ++p;
        const Bytes b { p, end };
        if (b.startsWith ("<!--"))
        {
            // The opener is passed before the search, so the dashes of "<!-->" cannot also serve
            // as its close.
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

std::string_view PlainTreeReader::name() noexcept
{
    const char* start = p;
    while (p < end && isNameChar (*p))
        ++p;
    return { start, (size_t) (p - start) };
}

bool PlainTreeReader::value (const juce::String*& out)
{
    // The caller has checked that p stands on a quote; the other kind of quote is plain text
    // within the value.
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
        // Bounded by the closing quote, so an entity cannot be completed by bytes after the value.
        const Bytes b { p + 1, stop };
        static const struct { const char* name; char c; } named[] = {
            { "amp;", '&' }, { "quot;", '"' }, { "apos;", '\'' }, { "lt;", '<' }, { "gt;", '>' } };
        bool done = false;
        for (const auto& n : named)
            if (b.startsWith (n.name))
            {
                buffer += n.c;
                // Steps over '&' and the name with its semicolon, 4 bytes for "&lt;". The result
                // is not scanned again, so "&amp;lt;" gives the text "&lt;".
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

bool PlainTreeReader::characterReference (const char* stop)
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
        // An eighth digit is refused, leading zeros included, so code stays within 28 bits and
        // cannot overflow. "&#x41;" gives 4 * 16 + 1 = 65, 'A'.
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

std::unique_ptr<juce::XmlElement> PlainTreeReader::element()
{
    // The guards bound the depth already; the reader holds to the bound on its own as well.
    if (depth >= maxDepth)
        return {};
    ++p;
    const auto tag = name();
    // Also stops at "<!" and "<?", since neither '!' nor '?' can start a name.
    if (tag.empty())
        return {};
    auto e = std::make_unique<juce::XmlElement> (identifier (tag));
    // Points at the empty link at the list's tail, so each attribute is appended in document order
    // without walking the list.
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
        // The text must be taken now, as the next value() call may overwrite the string behind the
        // pointer.
        auto* node = new AttributeNode (identifier (attribute), *text);
        *link = node;
        link = &node->nextListItem;
    }
}

std::unique_ptr<juce::XmlElement> PlainTreeReader::children (std::unique_ptr<juce::XmlElement> e)
{
    // Counts this element as open until any return below, so the depth is restored on failure too.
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
    // Prepending takes constant time, while appending would walk the siblings. Going backwards
    // restores the order: for a, b, c it prepends c, then b, then a.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        e->prependChildElement (it->release());
    return e;
}
} // namespace XmlLecture
