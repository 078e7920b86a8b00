// Any bytes as the host state blob, and as the whole-instrument document inside a blob: the
// restore ends, and the state it leaves is written and read back to the same document (a second
// restore of the saved blob changes nothing the writer can see).
#include "fuzz/FuzzXml.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/document/HostState.h"
#include <cstdlib>
#include <cstring>

namespace
{
juce::MemoryBlock blobAround (const uint8_t* data, size_t size)
{
    juce::MemoryBlock blob;
    juce::MemoryOutputStream out (blob, false);
    out.write ("VC2!", 4);
    out.writeInt ((int) size);
    out.write (data, size);
    out.writeByte (0);
    return blob;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    // The document text goes through the checked parse first (the restore parses it again).
    fuzzXml (data, size);
    static OwnedProcessor& processor = *new OwnedProcessor (ProcessorMode::privateRender);
    const bool blob = size >= 4 && std::memcmp (data, "VC2!", 4) == 0;
    const auto wrapped = blob ? juce::MemoryBlock (data, size) : blobAround (data, size);
    if (! HostState::restore (*processor, wrapped.getData(), (int) wrapped.getSize()))
        return 0;
    juce::MemoryBlock first, second;
    HostState::save (*processor, first);
    if (! HostState::restore (*processor, first.getData(), (int) first.getSize()))
        std::abort();
    HostState::save (*processor, second);
    if (first != second)
        std::abort();
    return 0;
}
