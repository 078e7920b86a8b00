#pragma once
#include "core/xml/XmlLecture.h"
#include <vector>

namespace XmlLecture
{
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
} // namespace XmlLecture
