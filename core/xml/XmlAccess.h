#pragma once
// Shared by the XML reader and writers only (not a public header): the element's attribute list,
// reached without the framework's per-name search, and the hash of short names and values.
#include <juce_core/juce_core.h>
#include <cstdint>
#include <cstring>
#include <string_view>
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
inline size_t hashOf (std::string_view s) noexcept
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

namespace detail
{
/** The framework's text for a double of the common magnitudes (1e-5 to 1e6) into `text`; its
    length, or 0 for a value left to the framework. */
size_t formatCommonDouble (double value, char (&text)[48]) noexcept;
} // namespace detail
} // namespace XmlLecture
