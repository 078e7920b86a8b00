/*
 * Turns a sampler program held in a RIFF file into zones of a layer in two stages. A chunk walk,
 * nested once for the keygroups, first collects the zones as plain records without opening other
 * files. The import then pairs each record's sample name with a WAV file in the program's folder,
 * derives a root key from that name, and gathers samples and zones in a separate content object.
 * That object is installed as the last step, so each earlier return leaves the layer alone.
 */
#include "engines/sampler/AkpImporter.h"
#include "core/files/Refusal.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerLayerContent.h"
#include <algorithm>

namespace
{
// Needs four readable bytes at p. Each byte is widened before its shift, because p[3] << 24 on a
// promoted int could run into the sign bit.
uint32_t readLE32 (const uint8_t* p)
{
    return (uint32_t) p[0] | ((uint32_t) p[1] << 8) | ((uint32_t) p[2] << 16) | ((uint32_t) p[3] << 24);
}

/** Walks the chunks of data[begin..end): calls fn(id, chunkData, length) for each whole chunk.
    A chunk whose data runs past `end` ends the walk; each step moves forward by at least 8 bytes. */
template <typename Fn>
void walkChunks (const uint8_t* data, size_t begin, size_t end, Fn&& fn)
{
    size_t pos = begin;
    // The test end >= 8 comes first because end - 8 is unsigned and would wrap to a huge value for
    // a shorter range.
    while (end >= 8 && pos <= end - 8)
    {
        const uint8_t* id = data + pos;
        // The length is held in 64 bits so that dataStart + n cannot wrap, even for a stated
        // length of 0xFFFFFFFF.
        const uint64_t n = readLE32 (data + pos + 4);
        const uint64_t dataStart = pos + 8;
        if (dataStart + n > end)
            break;
        fn (id, data + dataStart, (size_t) n);
        // RIFF pads odd chunks to an even length without counting the pad byte: a chunk at 12 with
        // n = 5 has its data at 20..24 and the next chunk starts at 26. A missing pad after the
        // last chunk does no harm, as pos then simply lies past the end.
        pos = (size_t) (dataStart + n + (n & 1));
    }
}

bool idIs (const uint8_t* id, const char* name)
{
    return std::equal (id, id + 4, reinterpret_cast<const uint8_t*> (name));
}

/** Stored characters as text: UTF-8 when valid, else one character per byte. */
juce::String textOf (const char* p, size_t len)
{
    if (juce::CharPointer_UTF8::isValidString (p, (int) len))
        return juce::String::fromUTF8 (p, (int) len);
    juce::String s;
    // The cast to uint8_t keeps bytes above 127 as characters 128..255; a signed char would turn
    // them into negative values first.
    for (size_t i = 0; i < len; ++i)
        s += (juce::juce_wchar) (uint8_t) p[i];
    return s;
}

/** Key of a note name at position i (letter, optional # or b, one digit), or -1. */
int noteAt (const juce::String& s, int i)
{
    // The letters stand in the order of the semitone offsets below, and only capitals match.
    static const juce::String letters ("CDEFGAB");
    static const int offsets[] = { 0, 2, 4, 5, 7, 9, 11 };
    const int letter = letters.indexOfChar (s[i]);
    if (letter < 0)
        return -1;
    int j = i + 1, accidental = 0;
    if (s[j] == '#') { accidental = 1; ++j; }
    else if (s[j] == 'b') { accidental = -1; ++j; }
    if (! juce::CharacterFunctions::isDigit (s[j]))
        return -1;
    // C4 gives 12 + 48 + 0 = 60 and Db5 gives 12 + 60 + 2 - 1 = 73. B9 would be 131 and is
    // refused. Only one digit is read, so C10 counts as C1.
    const int key = 12 + 12 * (s[j] - '0') + offsets[letter] + accidental;
    return key >= 0 && key <= 127 ? key : -1;
}
} // namespace

bool AkpImporter::parseProgram (const void* raw, size_t size, std::vector<ProgramZone>& zones)
{
    const auto* data = static_cast<const uint8_t*> (raw);
    // The size test must come first, since the two id tests read bytes 0..11. The length stored in
    // the header is not used; the walk is bounded by the real size.
    if (size < 12 || ! idIs (data, "RIFF") || ! idIs (data + 8, "APRG"))
        return false;
    if (size < 20)
        return true;

    walkChunks (data, 12, size, [&] (const uint8_t* id, const uint8_t* chunk, size_t n) {
        if (! idIs (id, "kgrp") || n < 8)
            return;
        // The range starts afresh for each keygroup and holds for the zones that follow its kloc
        // chunk; zones met before one get 0..127.
        int keyLo = 0, keyHi = 127;
        // The inner walk uses offsets from the start of the file, so the chunk pointer is turned
        // back into one.
        const size_t base = (size_t) (chunk - data);
        walkChunks (data, base, base + n, [&] (const uint8_t* subId, const uint8_t* sub, size_t m) {
            if (idIs (subId, "kloc") && m >= 6)
            {
                keyLo = sub[4];
                keyHi = sub[5];
            }
            else if (idIs (subId, "zone") && m >= 14)
            {
                ProgramZone z;
                const auto* name = reinterpret_cast<const char*> (sub + 2);
                // A name that fills all twelve bytes has no terminator, so the search stops at the
                // field's end. The m >= 14 test above covers these bytes and the two before them.
                const size_t len = (size_t) (std::find (name, name + 12, '\0') - name);
                z.sampleName = textOf (name, len).trim();
                z.keyLo = keyLo;
                z.keyHi = keyHi;
                z.velLo = m >= 35 ? std::min<int> (sub[34], 127) : 0;   // a zone's velocities lie in 0..127
                const int hi = m >= 36 ? sub[35] : 127;
                // An upper limit of 0, or one below the lower limit, is taken as no limit: 100
                // with 80 becomes 100..127.
                z.velHi = (hi == 0 || hi < z.velLo) ? 127 : hi;
                zones.push_back (z);
            }
        });
    });
    return true;
}

int AkpImporter::rootKeyFromName (const juce::String& name, int keyLo, int keyHi)
{
    const int first = noteAt (name, 0);
    if (first >= 0)
        return first;
    // A note inside a word does not count, so a candidate must follow a non-letter: "Bass A2"
    // gives 45, while "PAD3" gives none and falls back to the middle of the range, 53 for keys
    // 48..59.
    for (int i = 1; i < name.length(); ++i)
        if (! juce::CharacterFunctions::isLetter (name[i - 1]))
            if (const int key = noteAt (name, i); key >= 0)
                return key;
    return (keyLo + keyHi) / 2;
}

bool AkpImporter::importAKP (SamplerEngine& layer, const juce::File& file, juce::String* error)
{
    if (! file.existsAsFile())
        return refuseWith (error, "The file does not exist");
    if (file.getSize() > maxFileBytes)
        return refuseWith (error, "The file is larger than " + juce::String (maxFileBytes) + " bytes");
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return refuseWith (error, "The file cannot be read");
    std::vector<ProgramZone> programZones;
    if (! parseProgram (bytes.getData(), bytes.getSize(), programZones))
        return refuseWith (error, "The file is not an AKP program (no RIFF APRG header with keygroups)");

    // Candidate samples: the WAV files beside the program (no sub-folders), any case of extension.
    // Files ending in ".wav" come first, then the other spellings, each in name order.
    std::vector<juce::File> candidates;
    for (const auto& f : file.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*"))
        if (f.getFileExtension().equalsIgnoreCase (".wav"))
            candidates.push_back (f);
    // The matching below takes the first file that fits, so this order decides between names
    // differing only in case and makes the result independent of the folder's listing order.
    std::sort (candidates.begin(), candidates.end(), [] (const juce::File& x, const juce::File& y) {
        const bool xl = x.getFileExtension() == ".wav", yl = y.getFileExtension() == ".wav";
        return xl != yl ? xl : x.getFileName() < y.getFileName();
    });

    SamplerLayerContent content;
    juce::String firstProblem;   // the first sample that could not be used, and why
    for (const auto& pz : programZones)
    {
        const auto& name = pz.sampleName;
        if (name.isEmpty() || name.endsWith ("-R") || name.contains (" -R"))
            continue;   // the right half of a stereo sample; its left partner carries the sound
        juce::File match;
        for (const auto& c : candidates)
            if (c.getFileNameWithoutExtension().trim().equalsIgnoreCase (name)) { match = c; break; }
        if (match == juce::File() || ! match.existsAsFile())
        {
            // Only the first problem is kept, and the import goes on with the other zones. The
            // text reaches the caller only if no zone results.
            if (firstProblem.isEmpty())
                firstProblem = "no WAV file named " + name + " beside the program";
            continue;
        }
        juce::String why;
        const int index = content.importSampleFile (layer.formats, match, &why);
        if (index < 0)
        {
            if (firstProblem.isEmpty())
                firstProblem = "the sample " + match.getFullPathName() + " cannot be read (" + why + ")";
            continue;
        }
        SF2Zone z;
        z.keyLo = pz.keyLo;
        z.keyHi = pz.keyHi;
        z.velLo = pz.velLo;
        z.velHi = pz.velHi;
        z.sampleIndex = index;
        z.rootKey = rootKeyFromName (name, pz.keyLo, pz.keyHi);
        content.zones.push_back (z);
    }
    if (content.zones.empty())
        return refuseWith (error, "No keygroup has a sample that can be played" + (firstProblem.isNotEmpty() ? ": " + firstProblem : juce::String()));
    content.install (layer, file.getFileNameWithoutExtension());
    return true;
}
