/*
 * Turns a SoundFont file into the tables, samples, instruments and presets that the class keeps,
 * and adds further samples to them. Loading parses into a separate object and moves it over this
 * one only when everything has succeeded. Parsing fills the raw tables first, then the sample
 * list, then the instrument zones, then the presets, since each step reads what the earlier ones
 * left. Adding to the pool extends the sample data and the sample list together, so that each new
 * header points at its own frames.
 */
#include "engines/sampler/SF2Parser.h"
#include "engines/sampler/SF2ChunkReader.h"
#include "engines/sampler/SF2Generators.h"
#if defined(__SSE2__)
 #include <emmintrin.h>
#endif
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace
{
// Puts the value together byte by byte, so it needs no alignment and is little-endian on any host:
// bytes 0x34 0x12 give 0x1234.
uint16_t rd16 (const uint8_t* p) noexcept { return (uint16_t) (p[0] | (p[1] << 8)); }

// A name that fills all 20 bytes has no closing zero, so the length is counted here and never
// passes 20.
std::string nameOf (const char (&n)[20])
{
    size_t len = 0;
    while (len < 20 && n[len] != 0) ++len;
    return std::string (n, len);
}

} // namespace

bool SF2Parser::load (const juce::File& file)
{
    // The error belongs to this object even when a load fails, while the bank beside it stays the
    // previous one.
    error.clear();
    if (! file.existsAsFile())
    {
        error = errCannotOpen;
        return false;
    }

    // The file is mapped when the system allows: parsing then reads only the tables, and the
    // sample chunk is read from the file as samples are used. Otherwise it is read whole.
    SF2SampleData mapped;
    // Declared out here because `d` may point into this block until parsing has finished.
    juce::MemoryBlock bytes;
    const uint8_t* d = mapped.mapFile (file) ? mapped.mappedFile() : nullptr;
    size_t size = d != nullptr ? mapped.mappedFileSize() : 0;
    if (d == nullptr)
    {
        juce::FileInputStream in (file);
        const int64_t total = in.openedOk() ? in.getTotalLength() : -1;
        if (total < 0)
        {
            error = errCannotOpen;
            return false;
        }
        bytes.setSize ((size_t) total);
        int64_t done = 0;
        while (done < total)
        {
            // The stream counts in int, so a large file is read in pieces of at most 64 MiB.
            const int want = (int) std::min<int64_t> (total - done, 1 << 26);
            const int got = in.read (static_cast<char*> (bytes.getData()) + done, want);
            if (got <= 0)
                break;
            done += got;
        }
        // A file that ends before its stated length is refused as a whole, not parsed in part.
        if (done != total)
        {
            error = errCannotOpen;
            return false;
        }
        d = static_cast<const uint8_t*> (bytes.getData());
        size = bytes.getSize();
    }

    SF2Parser fresh;
    if (! fresh.parse (d, size))
    {
        // Only the text is taken from the failed parse; its half-filled tables go away with
        // `fresh`.
        error = fresh.error;
        return false;
    }
    // The sample chunk is usually most of the file: a mapped file keeps it in place; bytes read
    // slide it to the front and keep that one block, so the bank is held once.
    if (fresh.sampleDataBytes == 0)
        fresh.sampleData = SF2SampleData();
    else if (mapped.isMapped())
    {
        // The copy shares the mapping, which therefore stays alive after the local `mapped` is
        // gone.
        fresh.sampleData = mapped;
        fresh.sampleData.useMappedRange ((size_t) fresh.sampleDataOffset, fresh.sampleDataBytes);
    }
    else
    {
        auto* base = static_cast<char*> (bytes.getData());
        // The two ranges may overlap, which memmove allows and memcpy does not. From here on `d`
        // no longer points at the file's tables, so this has to follow the parse.
        std::memmove (base, base + fresh.sampleDataOffset, fresh.sampleDataBytes);
        bytes.setSize (fresh.sampleDataBytes);
        fresh.sampleData.own (std::move (bytes));
    }
    fresh.path = file.getFullPathName();
    *this = std::move (fresh);
    return true;
}

// Fills this object as it goes and can stop halfway, so load calls it on a fresh one.
bool SF2Parser::parse (const uint8_t* d, size_t size)
{
    SF2ChunkReader reader;
    if (! reader.read (d, size, *this))
    {
        error = reader.error;
        return false;
    }
    sampleDataOffset = reader.sampleDataOffset;
    sampleDataBytes = reader.sampleDataBytes;
    bool compressed = reader.compressedVersion;

    // One entry for each raw header, the terminal one included, so a zone's sample index means the
    // same record in both lists.
    samples.resize (sampleHeaders.size());
    for (size_t i = 0; i < sampleHeaders.size(); ++i)
    {
        const auto& h = sampleHeaders[i];
        auto& s = samples[i];
        s.name = nameOf (h.name);
        s.start = h.start; s.end = h.end; s.loopStart = h.loopStart; s.loopEnd = h.loopEnd;
        s.sampleRate = h.sampleRate; s.originalPitch = h.originalPitch;
        s.pitchCorrection = h.pitchCorrection; s.sampleType = h.sampleType;
        if ((h.sampleType & 0x10) != 0) compressed = true;   // Ogg Vorbis sample data
    }
    if (compressed) { error = errCompressed; return false; }

    buildInstruments();
    // Preset zones are copies of instrument zones, one set per preset bag: a damaged bank could
    // multiply them far beyond its own size. Their count is bounded by the file's bytes.
    if (! buildPresets (maxPresetZones (size)))
    {
        // The bound for a file of 4,000,000 bytes is 4,000,000 / 4 + 4096 = 1,004,096 zones.
        error = SF2ChunkReader::refusal ("its presets would copy more instrument zones than a bank of its size can hold");
        return false;
    }
    return true;
}

// Every header gets an entry, even the terminal one or one without zones, so the instrument number
// in a preset generator indexes the list directly.
void SF2Parser::buildInstruments()
{
    instruments.assign (instrumentHeaders.size(), {});
    const size_t nBags = instrumentBags.size(), nGens = instrumentGens.size();
    // A bag's generators run from its own start to the next bag's. Starts of 10 and 14 give
    // generators 10 to 13; a start past the table is cut to its end, and a pair in falling order
    // gives an empty range.
    auto genRange = [&] (size_t bag, size_t& g0, size_t& g1) {
        g0 = std::min<size_t> (instrumentBags[bag].genIndex, nGens);
        g1 = bag + 1 < nBags ? std::min<size_t> (instrumentBags[bag + 1].genIndex, nGens) : nGens;
        if (g1 < g0) g1 = g0;
    };
    // The last sample header is terminal and cannot be played: with 3 headers, indices 0 and 1
    // count. The test for empty keeps the unsigned subtraction from wrapping.
    const size_t numPlayableHeaders = sampleHeaders.empty() ? 0 : sampleHeaders.size() - 1;

    for (size_t i = 0; i + 1 < instrumentHeaders.size(); ++i)
    {
        auto& inst = instruments[i];
        inst.name = nameOf (instrumentHeaders[i].name);
        size_t b0 = instrumentHeaders[i].bagIndex, b1 = instrumentHeaders[i + 1].bagIndex;
        b1 = std::min (b1, nBags > 0 ? nBags - 1 : 0);   // the last ibag record is terminal
        if (b0 >= b1) continue;

        SF2Zone defaults = SF2Generators::builtInDefaults();
        size_t g0, g1;
        genRange (b0, g0, g1);
        bool global = false;
        if (instrumentBags[b0].genIndex >= nGens)
            global = true;   // a first bag lying beyond the table: a global zone without effect
        else if (g1 > g0)
        {
            // A first bag with generators is global unless one of them is 53, the generator that
            // names a sample.
            global = true;
            for (size_t g = g0; g < g1; ++g)
                if (instrumentGens[g].op == 53) { global = false; break; }
            if (global)
                for (size_t g = g0; g < g1; ++g) SF2Generators::apply (defaults, instrumentGens[g]);
        }

        for (size_t b = global ? b0 + 1 : b0; b < b1; ++b)
        {
            // Each zone starts from its own copy of the defaults with the global generators
            // applied, so nothing carries over from one zone to the next.
            SF2Zone z = defaults;
            genRange (b, g0, g1);
            for (size_t g = g0; g < g1; ++g) SF2Generators::apply (z, instrumentGens[g]);
            if (z.sampleIndex >= 0 && (size_t) z.sampleIndex < numPlayableHeaders
                && sampleHeaders[(size_t) z.sampleIndex].end > sampleHeaders[(size_t) z.sampleIndex].start)
                inst.zones.push_back (std::move (z));
        }
    }
}

// Copies each named instrument's zones into the preset, narrowed to the preset zone's key and
// velocity ranges. Returns false, with no presets kept, when the copies would pass `maxZones`.
bool SF2Parser::buildPresets (size_t maxZones)
{
    presets.clear();
    size_t total = 0;
    const size_t nBags = presetBags.size(), nGens = presetGens.size();
    for (size_t i = 0; i + 1 < presetHeaders.size(); ++i)
    {
        const auto& h = presetHeaders[i];
        SF2Preset p;
        p.name = nameOf (h.name);
        if (p.name.rfind ("EOP", 0) == 0) continue;
        p.bank = h.bank;
        p.program = h.preset;
        size_t b0 = h.bagIndex, b1 = std::min<size_t> (presetHeaders[i + 1].bagIndex, nBags > 0 ? nBags - 1 : 0);
        for (size_t b = b0; b < b1; ++b)
        {
            const size_t g0 = std::min<size_t> (presetBags[b].genIndex, nGens);
            size_t g1 = b + 1 < nBags ? std::min<size_t> (presetBags[b + 1].genIndex, nGens) : nGens;
            if (g1 <= g0) continue;
            // Of a preset zone's generators only the instrument and the two ranges are read.
            int instIndex = -1, kLo = 0, kHi = 127, vLo = 0, vHi = 127;
            for (size_t g = g0; g < g1; ++g)
            {
                const auto& gen = presetGens[g];
                // Generator 41 names the instrument, 43 holds the key range and 44 the velocity
                // range. A range has its low end in the low byte: 0x7F3C means 60 to 127.
                if (gen.op == 41) instIndex = gen.amount;
                else if (gen.op == 43) { kLo = gen.amount & 0xff; kHi = gen.amount >> 8; }
                else if (gen.op == 44) { vLo = gen.amount & 0xff; vHi = gen.amount >> 8; }
            }
            // A bag that names no instrument, as a global zone does, adds no zones.
            if (instIndex < 0 || (size_t) instIndex >= instrumentHeaders.size()) continue;
            const auto& inst = instruments[(size_t) instIndex];
            // Counted over all presets and before the copying, so the limit stops the work before
            // the memory is taken. Zones that the ranges drop later count too.
            total += inst.zones.size();
            if (total > maxZones)
            {
                presets.clear();
                return false;
            }
            for (const auto& iz : inst.zones)
            {
                SF2Zone z = iz;
                // The ranges are intersected: an instrument zone of 36 to 72 under a preset zone
                // of 60 to 127 keeps 60 to 72. One of 0 to 59 becomes 60 to 59 and is dropped
                // below.
                if (kLo > 0 || kHi < 127) { z.keyLo = std::max (z.keyLo, kLo); z.keyHi = std::min (z.keyHi, kHi); }
                if (vLo > 0 || vHi < 127) { z.velLo = std::max (z.velLo, vLo); z.velHi = std::min (z.velHi, vHi); }
                // Counted from the preset's first bag, skipped bags included, so zones from the
                // same bag share a number and the numbers can have gaps.
                z.layerIndex = (int32_t) (b - b0);
                z.layerName = nameOf (instrumentHeaders[(size_t) instIndex].name);
                if (z.keyLo > z.keyHi || z.sampleIndex < 0) continue;
                p.zones.push_back (std::move (z));
            }
        }
        if (! p.zones.empty())
            presets.push_back (std::move (p));
    }
    return true;
}

const uint8_t* SF2Parser::sampleBytes (int index, int& frames) const
{
    frames = 0;
    if (index < 0 || (size_t) index >= samples.size()) return nullptr;
    const auto& s = samples[(size_t) index];
    const size_t dataFrames = numDataFrames();
    // The length limit also keeps the count within an int.
    if (s.start >= s.end || s.start >= dataFrames || s.end > dataFrames || s.end - s.start > maxSampleFrames) return nullptr;
    const uint8_t* data = sampleData.data();
    if (data == nullptr) return nullptr;
    frames = (int) (s.end - s.start);
    // Widened before doubling, since a start above 2^31 frames would wrap in 32 bits.
    return data + (size_t) s.start * 2;
}

juce::AudioBuffer<float> SF2Parser::getSampleAudio (int index) const
{
    int len = 0;
    const auto* src = sampleBytes (index, len);
    if (src == nullptr) return {};
    juce::AudioBuffer<float> out (1, len);
    auto* dst = out.getWritePointer (0);
    int k = 0;
#if defined(__SSE2__)
    // Eight frames at a time (the data is little-endian, as x86 is): each value sign-extended,
    // converted and scaled by 1/32768, which is exact, so every frame is the one below.
    const __m128 scale = _mm_set1_ps (1.0f / 32768.0f);
    for (; k + 8 <= len; k += 8)
    {
        // The unaligned load is needed because the sample data can begin at any byte of the file.
        const __m128i v = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (src + (size_t) k * 2));
        // Interleaving a value with itself puts it in the upper half of a 32-bit lane, and the
        // arithmetic shift brings it down with its sign: 0x8000 becomes -32768, then -1.0.
        _mm_storeu_ps (dst + k, _mm_mul_ps (_mm_cvtepi32_ps (_mm_srai_epi32 (_mm_unpacklo_epi16 (v, v), 16)), scale));
        _mm_storeu_ps (dst + k + 4, _mm_mul_ps (_mm_cvtepi32_ps (_mm_srai_epi32 (_mm_unpackhi_epi16 (v, v), 16)), scale));
    }
#endif
    // Takes what the blocks of eight leave, 3 frames of 19, or all of them without SSE2.
    for (; k < len; ++k)
        dst[k] = (float) (int16_t) rd16 (src + (size_t) k * 2) / 32768.0f;
    return out;
}

int SF2Parser::addSampleToPool (const std::string& name, unsigned rate, const juce::AudioBuffer<float>& audio,
                                int rootKey, bool hasLoop, unsigned loopStart, unsigned loopEnd)
{
    const int frames = audio.getNumSamples();
    if (frames <= 0 || audio.getNumChannels() < 1) return -1;
    // Zero-filled, so the gap is silent: 100 frames take 200 bytes and the gap 92 more.
    juce::MemoryBlock added ((size_t) frames * 2 + (size_t) poolGapFrames * 2, true);   // the frames and the gap after them
    auto* dst = static_cast<uint8_t*> (added.getData());
    const float* src = audio.getReadPointer (0);
    for (int k = 0; k < frames; ++k)
    {
        // The cast drops the fraction, so 0.5 becomes 16383; 1.0 becomes 32767.
        const int v = std::clamp ((int) (src[k] * 32767.0f), -32768, 32767);
        dst[k * 2] = (uint8_t) (v & 0xff);
        dst[k * 2 + 1] = (uint8_t) ((v >> 8) & 0xff);
    }
    SF2Sample h;
    h.name = name;
    h.start = 0;
    h.end = (uint32_t) frames;
    if (hasLoop && loopStart < loopEnd && loopEnd <= (unsigned) frames)
    {
        h.loopStart = loopStart;
        h.loopEnd = loopEnd;
    }
    else
    {
        // Without a usable loop the points span the whole sample.
        h.loopStart = 0;
        h.loopEnd = h.end;
    }
    h.sampleRate = rate;
    h.originalPitch = (uint8_t) std::clamp (rootKey, 0, 127);
    h.pitchCorrection = 0;
    h.sampleType = 1;
    return addSamplesToPool (added, { h });
}

int SF2Parser::addSamplesToPool (const juce::MemoryBlock& pcm, std::vector<SF2Sample> headers)
{
    if (headers.empty())
        return poolCount();
    // Read before the append changes the size. With 1000 frames present, a header of 0 to 100
    // becomes 1000 to 1100.
    const auto startFrame = (uint32_t) numDataFrames();
    // The step that can be refused comes first, while the sample list is still untouched.
    if (! sampleData.append (pcm.getData(), pcm.getSize()))
        return -1;
    std::optional<SF2Sample> terminal;
    // The terminal record steps aside and returns at the end, so existing samples keep their
    // indices and only its own moves up.
    if (! samples.empty() && samples.back().start >= samples.back().end)
    {
        terminal = samples.back();
        samples.pop_back();
    }
    const int first = (int) samples.size();
    for (auto& h : headers)
    {
        h.start += startFrame;
        h.end += startFrame;
        h.loopStart += startFrame;
        h.loopEnd += startFrame;
        samples.push_back (std::move (h));
    }
    if (terminal) samples.push_back (*terminal);
    return first;
}

int SF2Parser::poolCount() const noexcept
{
    const bool terminal = ! samples.empty() && samples.back().start >= samples.back().end;
    return (int) samples.size() - (terminal ? 1 : 0);
}
