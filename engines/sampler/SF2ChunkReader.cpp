/*
 * Turns the bytes of a SoundFont 2 bank into an SF2Parser's raw tables, without interpreting the
 * records. read checks the outer RIFF header, walks the top-level chunks and goes one level down
 * into the INFO, sdta and pdta lists; chunkAt bounds both walks and readTable unpacks the pdta
 * records. Tables fill as their chunks are met, so a refused bank can leave some of them filled.
 * read does not reset the version flag or the sample position, so a reader used twice can carry
 * them over from the first bank.
 */
#include "engines/sampler/SF2ChunkReader.h"
#include "engines/sampler/SF2Parser.h"
#include <cstring>

namespace
{
// Built byte by byte, low byte first, so the result depends neither on the host's byte order nor
// on the alignment of p: bytes 01 02 give 0x0201, 513.
uint16_t rd16 (const uint8_t* p) noexcept { return (uint16_t) (p[0] | (p[1] << 8)); }
uint32_t rd32 (const uint8_t* p) noexcept { return (uint32_t) p[0] | ((uint32_t) p[1] << 8) | ((uint32_t) p[2] << 16) | ((uint32_t) p[3] << 24); }
bool idIs (const uint8_t* p, const char* id) noexcept { return std::memcmp (p, id, 4) == 0; }

/** A chunk inside a bounded region: id, data start and data end, all checked against the region. */
struct Chunk { const uint8_t* id; size_t start; size_t end; };

/** Reads the chunk header at pos; false when the header or the data would pass `limit`. */
bool chunkAt (const uint8_t* d, size_t pos, size_t limit, Chunk& c) noexcept
{
    // Must come first: it makes the size field readable and guarantees start <= limit for the
    // subtraction below.
    if (pos + 8 > limit) return false;
    const uint32_t size = rd32 (d + pos + 4);
    if (size > 0x7fffffffu) return false;
    const size_t start = pos + 8;
    // Compared with the room left rather than by adding start and size, so a huge size cannot wrap
    // around. With pos 12 and limit 100 the data starts at 20, so a size of 80 fits exactly and 81
    // is refused.
    if ((size_t) size > limit - start) return false;
    c = { d + pos, start, start + size };
    return true;
}

// Fills a table with the whole records a chunk holds; leftover bytes are ignored, so 100 bytes of
// 46-byte records give 2. A second chunk with the same id overwrites what the first one gave. The
// format's closing terminal record is kept as an ordinary row.
template <typename Rec, typename Fill>
void readTable (std::vector<Rec>& table, const uint8_t* d, const Chunk& c, size_t recSize, Fill fill)
{
    const size_t count = (c.end - c.start) / recSize;   // bounded by the bytes present
    table.resize (count);
    for (size_t i = 0; i < count; ++i)
        fill (table[i], d + c.start + i * recSize);
}
} // namespace

juce::String SF2ChunkReader::refusal (const juce::String& why)
{
    return juce::String (SF2Parser::errNotSf2) + " (" + why + ")";
}

bool SF2ChunkReader::read (const uint8_t* d, size_t size, SF2Parser& bank)
{
    // The refusals of a RIFF file that is no whole bank say what is wrong after the common text.
    auto notSf2 = [this] (const juce::String& why) { error = refusal (why); return false; };
    // The length test comes first so that the id comparison never reads past a shorter buffer.
    if (size < 4 || ! idIs (d, "RIFF")) { error = SF2Parser::errNotRiff; return false; }
    if (size < 12) return notSf2 ("the file ends inside its RIFF header");
    if (! idIs (d + 8, "sfbk")) return notSf2 ("its RIFF form is not sfbk");
    const size_t riffSize = rd32 (d + 4);
    // The RIFF size counts the 4-byte form type, hence the lower limit. Since size is at least 12
    // here, size - 8 cannot wrap. A 1000-byte file may declare up to 992; a smaller value is
    // accepted and the bytes after the form are not looked at.
    if (riffSize < 4 || riffSize > size - 8)   // truncated or damaged
        return notSf2 ("its RIFF size, " + juce::String ((juce::int64) riffSize) + " bytes, does not fit the file's "
                       + juce::String ((juce::int64) size) + " bytes");
    const size_t riffEnd = 8 + riffSize;

    bool havePdta = false, havePhdr = false, haveInst = false, haveShdr = false;
    // The first chunk follows the 8-byte RIFF header and the 4-byte form type.
    size_t pos = 12;
    // Fewer than 8 bytes left cannot hold a header, so such a tail ends the walk without a
    // refusal.
    while (pos + 8 <= riffEnd)
    {
        Chunk c;
        if (! chunkAt (d, pos, riffEnd, c))
            return notSf2 ("the chunk at byte " + juce::String ((juce::int64) pos) + " runs past the end of the RIFF form");
        pos = c.end;   // always advances by at least the 8-byte header
        // A list needs 4 bytes for its type. Other chunks are stepped over, as pos already points
        // past them.
        if (! idIs (c.id, "LIST") || c.end - c.start < 4)
            continue;
        const uint8_t* type = d + c.start;
        const bool sdta = idIs (type, "sdta"), pdta = idIs (type, "pdta"), info = idIs (type, "INFO");
        if (! (sdta || pdta || info))
            continue;
        havePdta = havePdta || pdta;
        size_t sub = c.start + 4;
        while (sub + 8 <= c.end)
        {
            Chunk s;
            if (! chunkAt (d, sub, c.end, s))
                return notSf2 ("the chunk at byte " + juce::String ((juce::int64) sub) + " runs past the end of its list");
            sub = s.end;
            if (info)
            {
                // The first 16 bits of ifil are the major version. A compressed bank is only
                // flagged here; the walk goes on and the decision is left to the caller.
                if (idIs (s.id, "ifil") && s.end - s.start >= 2 && rd16 (d + s.start) >= 3)
                    compressedVersion = true;
            }
            else if (sdta)
            {
                if (idIs (s.id, "smpl"))
                {
                    // SF2Parser::load keeps these bytes as the sample data (mapped, or moved in place).
                    sampleDataOffset = (int64_t) s.start;
                    sampleDataBytes = s.end - s.start;
                }
            }
            else if (idIs (s.id, "phdr"))
            {
                havePhdr = true;
                readTable (bank.presetHeaders, d, s, 38, [] (SF2Parser::PresetHeader& r, const uint8_t* p) {
                    std::memcpy (r.name, p, 20);
                    r.preset = rd16 (p + 20); r.bank = rd16 (p + 22); r.bagIndex = rd16 (p + 24);
                    r.library = rd32 (p + 26); r.genre = rd32 (p + 30); r.morphology = rd32 (p + 34);
                });
            }
            else if (idIs (s.id, "pbag") || idIs (s.id, "ibag"))
            {
                // Both bag chunks share one layout, so the id just picks the table. The same holds
                // for the two generator chunks below.
                readTable (idIs (s.id, "pbag") ? bank.presetBags : bank.instrumentBags, d, s, 4, [] (SF2Parser::BagRecord& r, const uint8_t* p) {
                    r.genIndex = rd16 (p); r.modIndex = rd16 (p + 2);
                });
            }
            else if (idIs (s.id, "pgen") || idIs (s.id, "igen"))
            {
                readTable (idIs (s.id, "pgen") ? bank.presetGens : bank.instrumentGens, d, s, 4, [] (SF2Parser::GenRecord& r, const uint8_t* p) {
                    // The amount stays as 16 raw bits because its meaning depends on the operator:
                    // SF2Generators::apply reads it as a signed value, an unsigned index or two
                    // separate bytes.
                    r.op = rd16 (p); r.amount = rd16 (p + 2);
                });
            }
            else if (idIs (s.id, "inst"))
            {
                haveInst = true;
                readTable (bank.instrumentHeaders, d, s, 22, [] (SF2Parser::InstHeader& r, const uint8_t* p) {
                    std::memcpy (r.name, p, 20);
                    r.bagIndex = rd16 (p + 20);
                });
            }
            else if (idIs (s.id, "shdr"))
            {
                haveShdr = true;
                readTable (bank.sampleHeaders, d, s, 46, [] (SF2Parser::SampleHeader& r, const uint8_t* p) {
                    std::memcpy (r.name, p, 20);
                    r.start = rd32 (p + 20); r.end = rd32 (p + 24); r.loopStart = rd32 (p + 28);
                    r.loopEnd = rd32 (p + 32); r.sampleRate = rd32 (p + 36);
                    // The correction is a signed byte: 0xF6 means -10, not 246.
                    r.originalPitch = p[40]; r.pitchCorrection = (int8_t) p[41];
                    r.sampleLink = rd16 (p + 42); r.sampleType = rd16 (p + 44);
                });
            }
        }
    }

    // Presence is what counts: an empty shdr chunk passes. Missing bags, generators or sample data
    // are not refused here, so code using the tables has to check its indexes against their sizes.
    if (! (havePdta && havePhdr && haveInst && haveShdr))
        return notSf2 (juce::String ("it has no ") + (! havePdta ? "pdta list" : ! havePhdr ? "preset headers" : ! haveInst ? "instruments" : "sample headers"));
    return true;
}
