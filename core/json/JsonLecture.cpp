#include "core/json/JsonLecture.h"
#include <cstring>
#include <vector>

namespace JsonLecture
{
namespace
{
juce::String sizeText (juce::int64 bytes)
{
    if (bytes % (1024 * 1024) == 0)
        return juce::String (bytes / (1024 * 1024)) + " MB";
    return juce::String (bytes) + " bytes";
}

juce::Result tooLarge (const Limits& limits)
{
    return juce::Result::fail ("The file is larger than " + sizeText (limits.bytes));
}
} // namespace

juce::Result check (const char* utf8, size_t numBytes, const Limits& limits)
{
    if ((juce::int64) numBytes > limits.bytes)
        return tooLarge (limits);

    // One pass over the bytes: strings (either quote, with backslash escapes) are skipped, every
    // bracket outside them opens or closes a level. A value is counted where one starts: at an
    // opening bracket, a quote, or the first character of a bare word or number. Members of an
    // object are counted by the commas at that object's own level. The framework's parser stops
    // at the first character it cannot take, so it never goes deeper or wider than this count.
    struct Level { bool object; int members; };
    std::vector<Level> stack;
    stack.reserve ((size_t) maxDepth + 1);
    juce::int64 values = 0;
    bool inWord = false;
    const char* p = utf8;
    const char* const end = utf8 + numBytes;

    auto countValue = [&]() -> bool { return ++values <= limits.values; };

    while (p < end)
    {
        const char c = *p++;
        if (c == '"' || c == '\'')
        {
            inWord = false;
            if (! countValue())
                break;
            while (p < end && *p != c)
                p += (*p == '\\' && p + 1 < end) ? 2 : 1;
            ++p;
            continue;
        }
        if (c == '{' || c == '[')
        {
            inWord = false;
            if (! countValue())
                break;
            if ((int) stack.size() >= maxDepth)
                return juce::Result::fail ("The file nests values more than " + juce::String (maxDepth) + " levels deep");
            stack.push_back ({ c == '{', 1 });
            continue;
        }
        if (c == '}' || c == ']')
        {
            inWord = false;
            if (! stack.empty())
                stack.pop_back();
            continue;
        }
        if (c == ',')
        {
            inWord = false;
            if (! stack.empty() && stack.back().object && ++stack.back().members > maxMembers)
                return juce::Result::fail ("The file has an object of more than " + juce::String (maxMembers) + " members");
            continue;
        }
        if (c == ':' || c == ' ' || c == '\t' || c == '\r' || c == '\n')
        {
            inWord = false;
            continue;
        }
        if (! inWord)
        {
            inWord = true;
            if (! countValue())
                break;
        }
    }
    if (values > limits.values)
        return juce::Result::fail ("The file holds more than " + juce::String (limits.values) + " values");
    return juce::Result::ok();
}

juce::Result check (const juce::String& text, const Limits& limits)
{
    const char* bytes = text.toRawUTF8();
    return check (bytes, std::strlen (bytes), limits);
}

juce::Result parse (const juce::String& text, juce::var& result, const Limits& limits)
{
    result = juce::var();
    if (auto guard = check (text, limits); guard.failed())
        return guard;
    juce::var parsed;
    const auto r = juce::JSON::parse (text, parsed);
    if (r.failed())
        return juce::Result::fail ("The file is not readable JSON (" + r.getErrorMessage() + ")");
    if (! parsed.isObject() && ! parsed.isArray())
        return juce::Result::fail ("The file is empty");
    result = std::move (parsed);
    return juce::Result::ok();
}

juce::Result parseFile (const juce::File& file, juce::var& result, const Limits& limits)
{
    result = juce::var();
    if (! file.existsAsFile())
        return juce::Result::fail ("The file " + file.getFullPathName() + " does not exist");
    if (file.getSize() > limits.bytes)
        return tooLarge (limits);
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return juce::Result::fail ("The file " + file.getFullPathName() + " cannot be read");
    if ((juce::int64) bytes.getSize() > limits.bytes)
        return tooLarge (limits);
    return parse (bytes.toString(), result, limits);
}
} // namespace JsonLecture
