/*
 * Turns the bytes of a Standard MIDI File into one message list per track, with times in ticks.
 * The read function checks that the file exists and its size, loads it and hands the bytes to
 * parse, which checks the header and walks the chunks; readTrack then decodes each track chunk. A
 * cursor carries the reading position, and its users check the bytes left before taking any.
 */
#include "sequencing/MidiFileReader.h"
#include "core/files/Refusal.h"

namespace MidiFileReader
{
namespace
{
struct Cursor
{
    const juce::uint8* p;
    size_t size, pos = 0;
    bool left (size_t n) const noexcept { return pos + n <= size; }
    // Reads a big-endian number and does no bounds check itself, so callers must first ask left
    // for that many bytes.
    juce::uint32 be (int bytes) noexcept
    {
        juce::uint32 v = 0;
        for (int i = 0; i < bytes; ++i) v = (v << 8) | p[pos++];
        return v;
    }
    /** A variable-length quantity of at most four bytes; false when the bytes run out. */
    bool vlq (juce::uint32& v) noexcept
    {
        v = 0;
        // Each byte carries seven bits, and its high bit says that more follow: 0x81 0x48 gives 1
        // * 128 + 72 = 200. After four bytes the value is taken as it stands.
        for (int i = 0; i < 4; ++i)
        {
            if (! left (1)) return false;
            const auto b = p[pos++];
            v = (v << 7) | (b & 0x7f);
            if ((b & 0x80) == 0) return true;
        }
        return true;
    }
};

// Decodes events until the bytes run out; an event cut short ends the track, and the messages
// already in `out` stay.
void readTrack (const juce::uint8* data, size_t size, std::vector<juce::MidiMessage>& out)
{
    Cursor c { data, size };
    double tick = 0.0;
    int running = 0;
    while (c.left (1))
    {
        juce::uint32 delta = 0;
        if (! c.vlq (delta) || ! c.left (1))
            return;
        // Deltas add up even over events that are dropped, so the kept ones hold their absolute
        // tick.
        tick += delta;
        const int b = c.p[c.pos];
        if (b == 0xff || b == 0xf0 || b == 0xf7)
        {
            ++c.pos;
            // Stays -1 for system exclusive data, which therefore matches none of the kept types
            // and is skipped by its length.
            int type = -1;
            if (b == 0xff)
            {
                if (! c.left (1)) return;
                type = c.p[c.pos++];
            }
            const size_t start = c.pos;
            juce::uint32 len = 0;
            if (! c.vlq (len) || ! c.left (len)) return;
            // The number of bytes the length itself took. They are copied along with the body, so
            // the rebuilt message is 0xff, type, length bytes, body.
            const size_t header = c.pos - start;
            // Tempo, time signature, and a track's name and instrument name (at most 255 bytes).
            if ((type == 0x51 && len == 3) || (type == 0x58 && len >= 2) || ((type == 0x03 || type == 0x04) && len <= 255))
            {
                juce::HeapBlock<juce::uint8> raw (2 + header + len);
                raw[0] = 0xff;
                raw[1] = (juce::uint8) type;
                memcpy (raw + 2, c.p + start, header + len);
                out.emplace_back (raw.get(), (int) (2 + header + len), tick);
            }
            c.pos += len;
            running = 0;   // system exclusive and meta events end running status
            continue;
        }
        // Running status: a byte below 0x80 is not consumed here but read below as the first data
        // byte of the previous status. After 0x90 60 100, a delta and then 64 100 make another
        // note-on.
        int status = running;
        if (b >= 0x80)
        {
            status = b;
            ++c.pos;
        }
        if (status >= 0xf0)
        {
            // System common or real-time bytes in a file: skipped with their data bytes.
            const int extra = status == 0xf2 ? 2 : (status == 0xf1 || status == 0xf3) ? 1 : 0;
            if (! c.left ((size_t) extra)) return;
            c.pos += (size_t) extra;
            running = 0;
            continue;
        }
        if (status < 0x80)
        {
            // One byte is consumed so that the loop moves forward.
            ++c.pos;   // a data byte with no status to run on
            continue;
        }
        running = status;
        const int type = status & 0xf0;
        // Program change and channel pressure carry one data byte, the other channel messages two.
        const int count = (type == 0xc0 || type == 0xd0) ? 1 : 2;
        if (! c.left ((size_t) count)) return;
        const int d1 = c.p[c.pos] & 0x7f;
        const int d2 = count > 1 ? c.p[c.pos + 1] & 0x7f : 0;
        c.pos += (size_t) count;
        if (count == 1) out.emplace_back (status, d1, tick);
        else out.emplace_back (status, d1, d2, tick);
    }
}
} // namespace

bool parse (const void* data, size_t size, Contents& out)
{
    Cursor c { static_cast<const juce::uint8*> (data), size };
    // 14 bytes are the tag (4), the length (4) and the shortest header body (6). On a refusal here
    // or below, `out` is left untouched.
    if (! c.left (14) || memcmp (c.p, "MThd", 4) != 0)
        return false;
    c.pos = 4;
    const auto headerLength = c.be (4);
    if (headerLength < 6 || ! c.left (headerLength))
        return false;
    const auto format = (int) c.be (2);
    const auto numTracks = c.be (2);
    // Read as signed: a time-code division has its top bit set, comes out negative and falls to
    // 480.
    const auto division = (juce::int16) c.be (2);
    // Goes by the stated header length, so a header longer than 6 bytes is skipped in full.
    c.pos = 8 + headerLength;
    out.tracks.clear();
    out.ticksPerQuarter = division > 0 ? (double) division : 480.0;
    out.format = format;
    // Chunks with another tag are passed over and do not count towards the header's number of
    // tracks.
    while (c.left (8) && out.tracks.size() < numTracks)
    {
        const bool isTrack = memcmp (c.p + c.pos, "MTrk", 4) == 0;
        c.pos += 4;
        // The length is read before the bytes left are counted: a track may claim more than
        // the file holds, and only the bytes present are read.
        const size_t claimed = c.be (4);
        const size_t len = std::min (claimed, c.size - c.pos);
        if (isTrack)
        {
            out.tracks.emplace_back();
            readTrack (c.p + c.pos, len, out.tracks.back());
        }
        c.pos += len;
    }
    return true;
}

bool read (const juce::File& file, Contents& out, juce::String* error)
{
    auto refuse = [error] (const juce::String& reason) { return refuseWith (error, reason); };
    if (! file.existsAsFile())
        return refuse ("The file " + file.getFullPathName() + " does not exist");
    // Checked before loading, so an oversized file is never read into memory.
    if (file.getSize() > maxFileBytes)
        return refuse ("The file is larger than " + juce::String (maxFileBytes / (1024 * 1024)) + " MB");
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return refuse ("The file " + file.getFullPathName() + " cannot be read");
    if (! parse (bytes.getData(), bytes.getSize(), out))
        return refuse ("The file is not a MIDI file (no MThd header)");
    return true;
}
} // namespace MidiFileReader
