// The MIDI file reader over files whose lengths lie: every byte it reads lies inside the file.
// Each file is placed so that its last byte ends a page and the next page is unreadable, so a
// read past the end stops the test in every build, not only under the address sanitizer.
#include "sequencing/MidiFileReader.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

namespace
{
/** Bytes that end right before a page that cannot be read. */
class FencedBytes
{
public:
    explicit FencedBytes (const std::vector<juce::uint8>& bytes)
    {
        page = (size_t) sysconf (_SC_PAGESIZE);
        span = (bytes.size() + page - 1) / page * page + page;
        base = mmap (nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED)
        {
            base = nullptr;
            return;
        }
        auto* fence = static_cast<juce::uint8*> (base) + span - page;
        mprotect (fence, page, PROT_NONE);
        start = fence - bytes.size();
        if (! bytes.empty())
            memcpy (start, bytes.data(), bytes.size());
        size = bytes.size();
    }
    ~FencedBytes() { if (base != nullptr) munmap (base, span); }
    FencedBytes (const FencedBytes&) = delete;
    FencedBytes& operator= (const FencedBytes&) = delete;

    bool ok() const { return base != nullptr; }
    const juce::uint8* data() const { return start; }
    size_t bytes() const { return size; }

private:
    void* base = nullptr;
    juce::uint8* start = nullptr;
    size_t page = 0, span = 0, size = 0;
};

void put32 (std::vector<juce::uint8>& v, juce::uint32 x)
{
    for (int s = 24; s >= 0; s -= 8)
        v.push_back ((juce::uint8) (x >> s));
}

/** A format-1 header for `tracks` tracks at 96 ticks per quarter. */
std::vector<juce::uint8> header (int tracks)
{
    std::vector<juce::uint8> v { 'M', 'T', 'h', 'd' };
    put32 (v, 6);
    v.insert (v.end(), { 0, 1, 0, (juce::uint8) tracks, 0, 96 });
    return v;
}

/** A track chunk whose length field says `claimed`, holding `body`. */
void addTrack (std::vector<juce::uint8>& v, juce::uint32 claimed, const std::vector<juce::uint8>& body)
{
    v.insert (v.end(), { 'M', 'T', 'r', 'k' });
    put32 (v, claimed);
    v.insert (v.end(), body.begin(), body.end());
}

size_t countNotes (const MidiFileReader::Contents& c)
{
    size_t n = 0;
    for (const auto& t : c.tracks)
        for (const auto& m : t)
            n += m.isNoteOnOrOff() ? 1 : 0;
    return n;
}

bool parseFenced (const std::vector<juce::uint8>& bytes, MidiFileReader::Contents& out)
{
    FencedBytes fenced (bytes);
    EXPECT_TRUE (fenced.ok());
    return fenced.ok() && MidiFileReader::parse (fenced.data(), fenced.bytes(), out);
}
} // namespace

TEST (MidiFileReader, TrackLengthsPastTheEndReadOnlyWhatIsThere)
{
    const std::vector<juce::uint8> notes { 0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0 };
    struct Case
    {
        const char* what;
        std::vector<juce::uint8> bytes;
        size_t tracks, notes;
    };
    std::vector<Case> cases;
    {
        auto v = header (1);
        addTrack (v, 1000, notes);
        cases.push_back ({ "the only track claims 1000 bytes", v, 1, 2 });
    }
    {
        auto v = header (2);
        addTrack (v, (juce::uint32) notes.size(), notes);
        addTrack (v, 0xffffffffu, notes);
        cases.push_back ({ "the last track claims 4 GiB", v, 2, 4 });
    }
    {
        auto v = header (1);
        addTrack (v, 12, { 0x00, 0x90, 60 });
        cases.push_back ({ "a track ends inside a note", v, 1, 0 });
    }
    {
        auto v = header (1);
        addTrack (v, 40, { 0x00, 0xff, 0x51, 0x83 });
        cases.push_back ({ "a track ends inside a meta length", v, 1, 0 });
    }
    {
        auto v = header (1);
        addTrack (v, 40, { 0x00, 0xff, 0x51, 0x7f, 1, 2 });
        cases.push_back ({ "a meta event claims more than the track holds", v, 1, 0 });
    }
    {
        auto v = header (1);
        addTrack (v, 40, { 0x81, 0x80, 0x80 });
        cases.push_back ({ "a track ends inside a delta time", v, 1, 0 });
    }
    {
        auto v = header (1);
        addTrack (v, 40, {});
        cases.push_back ({ "a track header and nothing after it", v, 1, 0 });
    }
    {
        auto v = header (3);
        v.insert (v.end(), { 'M', 'T', 'r', 'k', 0, 0 });
        cases.push_back ({ "a track header cut inside its length", v, 0, 0 });
    }
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MidiFileReader::Contents out;
        ASSERT_TRUE (parseFenced (c.bytes, out));
        EXPECT_EQ (out.tracks.size(), c.tracks);
        EXPECT_EQ (countNotes (out), c.notes);
        EXPECT_EQ (out.ticksPerQuarter, 96.0);
    }

    // A header that claims more than the file holds is no MIDI file.
    auto v = header (1);
    v[7] = 200;
    MidiFileReader::Contents out;
    EXPECT_FALSE (parseFenced (v, out));
}

// Real files from openttd-openmsx, mutated: bytes changed, lengths raised, the file cut. Every
// mutant is read from fenced memory; the reader ends and never reads outside the file.
TEST (MidiFileReader, MutatedRealFilesStayInsideTheirBytes)
{
    const juce::File dir ("/usr/share/games/openttd/baseset/openmsx");
    auto files = dir.findChildFiles (juce::File::findFiles, false, "*.mid");
    ASSERT_GE (files.size(), 4) << "openttd-openmsx is needed";
    files.sort();
    juce::Random r (1010);
    int parsed = 0;
    for (int f = 0; f < 4; ++f)
    {
        juce::MemoryBlock block;
        ASSERT_TRUE (files[f].loadFileAsData (block));
        const auto* src = static_cast<const juce::uint8*> (block.getData());
        const std::vector<juce::uint8> original (src, src + block.getSize());
        // Where the track chunks start, so that their lengths can be made to lie.
        std::vector<size_t> chunks;
        for (size_t i = 0; i + 8 <= original.size(); ++i)
            if (memcmp (original.data() + i, "MTrk", 4) == 0)
                chunks.push_back (i + 4);
        ASSERT_FALSE (chunks.empty());
        for (int round = 0; round < 150; ++round)
        {
            auto bytes = original;
            for (int m = 1 + r.nextInt (4); --m >= 0;)
            {
                switch (r.nextInt (4))
                {
                    case 0: bytes[(size_t) r.nextInt ((int) bytes.size())] = (juce::uint8) r.nextInt (256); break;
                    case 1:
                    {
                        const auto at = chunks[(size_t) r.nextInt ((int) chunks.size())];
                        if (at + 4 > bytes.size())
                            break;
                        const juce::uint32 lie = r.nextBool() ? 0xffffffffu : (juce::uint32) r.nextInt (1 << 20);
                        for (int k = 0; k < 4; ++k)
                            bytes[at + (size_t) k] = (juce::uint8) (lie >> (24 - 8 * k));
                        break;
                    }
                    case 2: bytes.resize ((size_t) r.nextInt ((int) bytes.size()) + 1); break;
                    default: bytes[(size_t) r.nextInt ((int) bytes.size())] = (juce::uint8) (0x80 | r.nextInt (128)); break;
                }
                if (bytes.size() < 8)
                    break;
            }
            MidiFileReader::Contents out;
            if (parseFenced (bytes, out))
                ++parsed;
            for (const auto& t : out.tracks)
                for (const auto& m : t)
                    ASSERT_TRUE (std::isfinite (m.getTimeStamp()) && m.getTimeStamp() >= 0.0);
        }
    }
    // Most mutants keep their header and are read as far as they go.
    EXPECT_GT (parsed, 300);
}
