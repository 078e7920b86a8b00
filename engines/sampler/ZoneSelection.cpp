/*
 * Answers questions about a zone list by scanning it from front to back, and builds the text shown
 * for a zone. List order matters: it sets a zone's rank in its stack and settles ties between
 * equally narrow zones.
 */
#include "engines/sampler/ZoneSelection.h"

namespace ZoneSelection
{
Stack stackAt (const std::vector<SF2Zone>& zones, int zone)
{
    Stack s;
    if (zone < 0 || (size_t) zone >= zones.size())
        return s;
    const auto& z = zones[(size_t) zone];
    // Integer midpoints round down for these ranges: keys 60 to 61 have their centre at 60.
    const int kc = (z.keyLo + z.keyHi) / 2, vc = (z.velLo + z.velHi) / 2;
    for (int j = 0; j < (int) zones.size(); ++j)
    {
        const auto& o = zones[(size_t) j];
        if (o.keyLo <= kc && kc <= o.keyHi && o.velLo <= vc && vc <= o.velHi)
        {
            ++s.count;
            // The count so far is the rank, so a zone that is third in the list among those
            // holding the centre gets 3.
            if (j == zone)
                s.rank = s.count;
        }
    }
    return s;
}

int narrowestZoneFor (const std::vector<SF2Zone>& zones, int key, int velocity, int soloLayer)
{
    int best = -1, bestSpan = 0;
    for (int i = 0; i < (int) zones.size(); ++i)
    {
        const auto& z = zones[(size_t) i];
        if (z.keyLo > key || key > z.keyHi || z.velLo > velocity || velocity > z.velHi
            || (soloLayer >= 0 && z.layerIndex != soloLayer))
            continue;
        // Keys and velocities weigh the same: 12 keys of span over velocities 0 to 127 makes 139,
        // and loses to 127 keys of span over velocities 100 to 110, which makes 137.
        const int span = (z.keyHi - z.keyLo) + (z.velHi - z.velLo);
        if (best < 0 || span < bestSpan)
        {
            best = i;
            bestSpan = span;
        }
    }
    return best;
}

juce::String displayName (const std::string& name)
{
    if (juce::CharPointer_UTF8::isValidString (name.c_str(), (int) name.size()))
        return juce::String::fromUTF8 (name.c_str(), (int) name.size());
    juce::String bytes;
    // The unsigned type keeps bytes from 128 up positive, so each becomes the character of the
    // same number.
    for (unsigned char c : name)
        bytes += juce::String::charToString ((juce::juce_wchar) c);
    return bytes;
}

juce::String caption (const juce::String& sampleName, const SF2Zone& zone, Stack stack)
{
    auto text = sampleName + "   (Vel " + juce::String (zone.velLo) + "-" + juce::String (zone.velHi) + ")";
    if (stack.count > 1)
        text << "   layer " << stack.rank << "/" << stack.count << "  (click again to cycle)";
    return text;
}
} // namespace ZoneSelection
