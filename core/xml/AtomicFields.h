#pragma once
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlAttributes.h"
#include <atomic>
#include <type_traits>

namespace XmlLecture
{
/** Writes an atomic field as its stored attribute: a real through `setFloat`, a flag or an integer
    as an integer. Thread: any (reads the field once). */
template <typename T>
inline void setNumber (XmlLecture::AttributeWriter& e, const char* name, const std::atomic<T>& field)
{
    if constexpr (std::is_same_v<T, float>)
        e.setFloat (name, field.load());
    else
        e.set (name, (int) field.load());
}
} // namespace XmlLecture
