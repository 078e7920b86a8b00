#include "engines/synth/WavetableFile.h"
#include "engines/synth/SynthLimits.h"
#include <cstring>
#include <string>

namespace wavetablefile
{
int parseClmText (const juce::String& textIn)
{
    juce::String text = textIn;
    const int mark = text.indexOf ("<!>");
    if (mark >= 0)
        text = text.substring (mark + 3);
    auto p = text.getCharPointer();
    while (! p.isEmpty() && juce::CharacterFunctions::isWhitespace (*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }
    juce::int64 value = 0;
    while (! p.isEmpty() && juce::CharacterFunctions::isDigit (*p))
    {
        value = value * 10 + (*p - '0');
        if (value > synthlimits::maxFrameSize)
            return 0; // far beyond the accepted range; stop before it can overflow
        ++p;
    }
    if (negative)
        value = -value;
    return value >= synthlimits::minFrameSize && value <= synthlimits::maxFrameSize ? (int) value : 0;
}

int readFrameSize (const juce::File& file)
{
    constexpr int fallback = synthlimits::frameSize;
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return fallback;
    const juce::int64 total = in.getTotalLength();
    char header[12] {};
    if (total < 12 || in.read (header, 12) != 12)
        return fallback;
    if (std::memcmp (header, "RIFF", 4) != 0 || std::memcmp (header + 8, "WAVE", 4) != 0)
        return fallback;

    juce::int64 pos = 12;
    while (pos + 8 <= total)
    {
        if (! in.setPosition (pos))
            break;
        char id[4] {};
        if (in.read (id, 4) != 4)
            break;
        juce::uint8 lenBytes[4] {};
        const juce::uint32 len = in.read (lenBytes, 4) == 4 ? juce::ByteOrder::littleEndianInt (lenBytes) : 0u;
        if (std::memcmp (id, "clm ", 4) == 0)
        {
            // Only the first few words matter: read a bounded part of the text that is present.
            const juce::int64 present = juce::jmax ((juce::int64) 0, total - (pos + 8));
            const int n = (int) juce::jmin ((juce::int64) len, present, (juce::int64) synthlimits::maxClmTextBytes);
            juce::MemoryBlock text;
            if (n > 0)
                in.readIntoMemoryBlock (text, n);
            // Only ASCII matters (marker, blanks, digits); other bytes become '?' so that a
            // broken UTF-8 sequence cannot upset the string conversion.
            std::string ascii ((const char*) text.getData(), text.getSize());
            for (auto& c : ascii)
                if ((unsigned char) c >= 0x80 || c == 0) c = '?';
            const int size = parseClmText (juce::String (ascii));
            return size > 0 ? size : fallback;
        }
        const juce::int64 next = pos + 8 + (juce::int64) len + (juce::int64) (len & 1u);
        if (next <= pos)
            break; // a position that does not advance ends the walk
        pos = next;
    }
    return fallback;
}
} // namespace wavetablefile
