#pragma once
// Inside the XML reader only (not a public header): the text as bytes, as its scans walk it.
#include <cstring>

namespace XmlLecture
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
} // namespace XmlLecture
