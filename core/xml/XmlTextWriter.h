#pragma once
#include "core/xml/XmlLecture.h"
#include <string>
#include <vector>

namespace XmlLecture
{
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
} // namespace XmlLecture
