// Attribute names and lists: the per-thread identifier cache, the appending attribute writer, the
// attribute index of an element and the name table.
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlAttributes.h"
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
