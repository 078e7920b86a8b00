// XML as text: the text writer that gives the framework's exact bytes, one element at a time or a
// whole tree, and the files written through a temporary file.
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"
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
    if (const auto n = detail::formatCommonDouble (value, text))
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
} // namespace XmlLecture
