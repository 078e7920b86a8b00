// Any bytes through the guarded JSON parse, as they come and wrapped so that they sit deep inside
// nested arrays and objects or among many members: the parse ends without exhausting the stack,
// refuses with a reason or gives an object or an array, and whatever it accepts passes the
// writers' check again once written back as text.
#include "core/json/JsonLecture.h"
#include <cstdlib>
#include <string>

namespace
{
void parseAndCheck (const std::string& bytes)
{
    juce::var root;
    const auto r = JsonLecture::parse (juce::String::fromUTF8 (bytes.data(), (int) bytes.size()), root);
    if (r.failed())
    {
        if (r.getErrorMessage().isEmpty() || ! root.isVoid())
            std::abort();
        return;
    }
    if (! root.isObject() && ! root.isArray())
        std::abort();
    if (JsonLecture::check (juce::JSON::toString (root, true)).failed())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const std::string text ((const char*) data, size);
    parseAndCheck (text);

    // The first byte picks a nesting depth around the limit and a width; the rest is the core.
    if (size == 0)
        return 0;
    const int depth = 40 + data[0] % 40;
    const std::string core = text.substr (1);
    std::string deep;
    for (int i = 0; i < depth; ++i)
        deep += (i % 2 == 0) ? "[" : "{\"k\":";
    deep += core.empty() ? "0" : core;
    for (int i = depth; --i >= 0;)
        deep += (i % 2 == 0) ? "]" : "}";
    parseAndCheck (deep);

    // Wide objects, either side of the member bound, for one input in eight (they are slow to build).
    if (data[0] % 8 != 0)
        return 0;
    const std::string member = core.empty() || core.size() > 16 ? std::string ("0") : core;
    std::string wide = "{";
    const int members = (data[0] & 8) ? 10001 : 9999;
    for (int i = 0; i < members; ++i)
        wide += "\"m" + std::to_string (i) + "\":" + member + ",";
    wide.back() = '}';
    parseAndCheck (wide);
    return 0;
}
