#pragma once
// Inside the XML reader only (not a public header): its fast tree reader.
#include <juce_core/juce_core.h>
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace XmlLecture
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

    std::unique_ptr<juce::XmlElement> read();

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
        const juce::String& get (const char* start, const char* stop);
    };
    ShortValues shortValues;

    static bool isSpace (char c) noexcept { return c == ' ' || (c >= 9 && c <= 13); }

    static bool isNameChar (char c) noexcept;

    bool skipPast (const char* mark) noexcept;

    /** White space and comments (and processing instructions when `instructions`); false when a
        comment or instruction is not closed. */
    bool skipSpaceAndMarkup (bool instructions) noexcept;

    std::string_view name() noexcept;

    /** A quoted value at p, entities replaced (out points at its string, valid until the next
        value is read); false when it is not one this reader takes. */
    bool value (const juce::String*& out);

    /** "&#digits;" or "&#xhex;" naming a character that UTF-8 can carry, appended to the buffer. */
    bool characterReference (const char* stop);

    /** The element whose '<' is at p, with its children; null to give up. */
    std::unique_ptr<juce::XmlElement> element();

    std::unique_ptr<juce::XmlElement> children (std::unique_ptr<juce::XmlElement> e);
};
} // namespace XmlLecture
