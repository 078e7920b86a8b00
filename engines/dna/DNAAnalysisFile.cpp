/*
 * Turns an analysis profile into a flat byte stream and back, and stores its attack residual as
 * audio. The stream has no field names or offsets, so encoder() and the stream version of lire()
 * must list the same fields in the same order and widths; a change to one needs the same change in
 * the other and a new `version`. Reading goes through Reader, whose `ok` flag stays false after
 * the first failure, so most fields are read without a check and the flag is tested at the end.
 */
#include "engines/dna/DNAAnalysisFile.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <cstring>

namespace
{
const char* const damaged = "analysis file is truncated or damaged";

void writeVector (juce::OutputStream& out, const std::vector<float>& v)
{
    // The element count comes first, as Reader::vector expects it.
    out.writeInt ((int) v.size());
    for (const float f : v)
        out.writeFloat (f);
}

/** Reads little-endian values while counting what is left; every read reports a short file. */
struct Reader
{
    juce::InputStream& in;
    bool ok = true;

    // A stream that reports its length as -1 (unknown) leaves a negative amount here, so its first
    // read fails.
    juce::int64 left() const { return in.getTotalLength() - in.getPosition(); }

    bool bytes (void* dest, int count)
    {
        // Once `ok` is false nothing more is read, and the callers' zeroed buffers make later
        // values 0. A later zero count therefore comes with `ok` false and is refused too.
        if (! ok || count < 0 || left() < count || in.read (dest, count) != count)
            ok = false;
        return ok;
    }
    int32_t i32()
    {
        char b[4] = {};
        bytes (b, 4);
        return (int32_t) juce::ByteOrder::littleEndianInt (b);
    }
    uint32_t u32() { return (uint32_t) i32(); }
    float f32()
    {
        // The bits are copied rather than converted, so each float comes back exactly as it was
        // written.
        const auto bits = (uint32_t) i32();
        float f;
        std::memcpy (&f, &bits, 4);
        return f;
    }
    double f64()
    {
        char b[8] = {};
        bytes (b, 8);
        const auto bits = juce::ByteOrder::littleEndianInt64 (b);
        double d;
        std::memcpy (&d, &bits, 8);
        return d;
    }
    /** A count below `limit` whose records of `recordBytes` each fit in what is left. */
    bool count (uint32_t& n, uint32_t limit, juce::int64 recordBytes, bool inclusive = false)
    {
        // The product is taken in 64 bits, so a huge count cannot wrap round to a small size: 100
        // partials of 29 bytes need 2900 bytes left. `n` is set even on failure, so callers must
        // test the result before using it.
        n = u32();
        if (ok && ((inclusive ? n > limit : n >= limit) || (juce::int64) n * recordBytes > left()))
            ok = false;
        return ok;
    }
    void vector (std::vector<float>& v)
    {
        uint32_t n = 0;
        // The limit itself is allowed here, which caps one vector at 200 MB.
        if (! count (n, 50000000u, 4, true))
            return;
        v.resize (n);
        for (auto& f : v)
            f = f32();
    }
};
} // namespace

juce::MemoryBlock DNAAnalysisFile::encoder (const DNAProfile& p)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.write ("DNAB", 4);
    out.writeInt (version);
    out.writeDouble (p.sampleRate);
    // The order of these lists is the file format; lire() fills the same fields in the same
    // sequence.
    for (const int v : { p.midiNote, p.onsetSample, p.stringStartSample, p.sampleCount, p.trackFftSize, p.trackHop, p.trackFrames,
                         p.trackPartials, p.fitPartials })
        out.writeInt (v);
    for (const float v : { p.peakDb, p.yinHz, p.yinConfidence, p.f0Hz, p.centsFromNote, p.inharmonicityB, p.rawInharmonicityB,
                           p.envelopeStepMs, p.attackStepMs, p.centroidHz, p.noiseShare, p.residualBinHz, p.pluckPosition,
                           p.pluckConfidence, p.noiseDb, p.noiseT60Ms, p.noiseCentroidHz, p.levelDb })
        out.writeFloat (v);
    out.writeInt ((int) p.partials.size());
    for (const auto& q : p.partials)
    {
        out.writeInt (q.n);
        for (const float v : { q.hz, q.amp, q.ampDb, q.t60Ms, q.t60R2, q.phase })
            out.writeFloat (v);
        out.writeByte (q.hasT60 ? 1 : 0);
    }
    out.writeInt ((int) p.bodyModes.size());
    for (const auto& m : p.bodyModes)
        for (const float v : { m.hz, m.gain, m.q, m.prominenceDb })
            out.writeFloat (v);
    for (const auto* v : { &p.trackHz, &p.trackDb, &p.frameFloorDb, &p.envelopeDb, &p.attackEnvelopeDb, &p.residualSpectrumDb })
        writeVector (out, *v);
    out.writeInt ((int) p.residualDb.size());
    for (const auto& b : p.residualDb)
    {
        out.writeFloat (b.bandHz);
        out.writeFloat (b.bandDb);
    }
    out.writeInt ((int) p.notes.size());
    for (const auto& n : p.notes)
    {
        const auto bytes = (int) n.getNumBytesAsUTF8();
        out.writeInt (bytes);
        out.write (n.toRawUTF8(), (size_t) bytes);
    }
    // The stream grows the block ahead of what it has written; flushing trims it to the real size
    // before it is returned.
    out.flush();
    return block;
}

bool DNAAnalysisFile::ecrire (const DNAProfile& profile, const juce::File& target)
{
    const juce::File temp (target.getFullPathName() + ".tmp");
    const auto data = encoder (profile);
    {
        juce::FileOutputStream out (temp);
        // An existing file is opened for appending, so a .tmp left by an earlier attempt must be
        // rewound and cut to nothing first.
        if (! out.openedOk() || ! out.setPosition (0) || out.truncate().failed())
            return false;
        if (! out.write (data.getData(), data.getSize()))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    // The inner scope has closed the stream by now, which Windows needs before a rename. Up to
    // here a failure leaves the target as it was.
    return temp.moveFileTo (target);
}

juce::String DNAAnalysisFile::lire (const juce::File& file, DNAProfile& out)
{
    juce::FileInputStream in (file);
    // On POSIX systems a directory can be opened for reading, hence the separate test.
    if (! in.openedOk() || file.isDirectory())
        return "analysis file not found";
    return lire (in, out);
}

juce::String DNAAnalysisFile::lire (juce::InputStream& in, DNAProfile& out)
{
    Reader r { in };
    char magic[4] = {};
    r.bytes (magic, 4);
    const uint32_t v = r.u32();
    if (! r.ok || std::memcmp (magic, "DNAB", 4) != 0)
        return "not a DNA analysis file";
    // Checked before any field is read, because the layout that follows belongs to this one
    // version.
    if (v != (uint32_t) version)
        return "analysis file version " + juce::String ((juce::uint64) v) + " is unknown";

    // Filled apart from `out`, so a damaged file leaves the caller's profile untouched.
    DNAProfile p;
    p.sampleRate = r.f64();
    for (auto* f : { &p.midiNote, &p.onsetSample, &p.stringStartSample, &p.sampleCount, &p.trackFftSize, &p.trackHop, &p.trackFrames,
                     &p.trackPartials, &p.fitPartials })
        *f = r.i32();
    for (auto* f : { &p.peakDb, &p.yinHz, &p.yinConfidence, &p.f0Hz, &p.centsFromNote, &p.inharmonicityB, &p.rawInharmonicityB,
                     &p.envelopeStepMs, &p.attackStepMs, &p.centroidHz, &p.noiseShare, &p.residualBinHz, &p.pluckPosition,
                     &p.pluckConfidence, &p.noiseDb, &p.noiseT60Ms, &p.noiseCentroidHz, &p.levelDb })
        *f = r.f32();
    uint32_t n = 0;
    // 29 bytes is one partial as stored: an int, six floats and the hasT60 byte. The limit is
    // exclusive, so 999 partials is the most accepted.
    if (r.count (n, 1000, 29))
    {
        p.partials.resize (n);
        for (auto& q : p.partials)
        {
            q.n = r.i32();
            for (auto* f : { &q.hz, &q.amp, &q.ampDb, &q.t60Ms, &q.t60R2, &q.phase })
                *f = r.f32();
            char has = 0;
            r.bytes (&has, 1);
            q.hasT60 = has != 0;
        }
    }
    if (r.count (n, 1000, 16))
    {
        p.bodyModes.resize (n);
        for (auto& m : p.bodyModes)
            for (auto* f : { &m.hz, &m.gain, &m.q, &m.prominenceDb })
                *f = r.f32();
    }
    for (auto* vec : { &p.trackHz, &p.trackDb, &p.frameFloorDb, &p.envelopeDb, &p.attackEnvelopeDb, &p.residualSpectrumDb })
        r.vector (*vec);
    if (r.count (n, 10000, 8))
    {
        p.residualDb.resize (n);
        for (auto& b : p.residualDb)
        {
            b.bandHz = r.f32();
            b.bandDb = r.f32();
        }
    }
    // Four bytes is the least a note can take, its length field with empty text; the real length
    // is checked for each note below.
    if (r.count (n, 1000, 4))
        for (uint32_t i = 0; i < n && r.ok; ++i)
        {
            uint32_t length = 0;
            if (! r.count (length, 100000, 1))
                break;
            // The extra zeroed byte terminates the text, which strlen below relies on.
            juce::HeapBlock<char> text ((size_t) length + 1, true);
            if (! r.bytes (text.get(), (int) length))
                break;
            // The program writes each note as the UTF-8 of its text. Other bytes (a broken or
            // overlong sequence, a zero byte) are damage: kept as text they would be written
            // back changed.
            const auto* raw = text.get();
            auto note = juce::String::fromUTF8 (raw, (int) length);
            if (std::strlen (raw) != length || ! juce::CharPointer_UTF8::isValidString (raw, (int) length)
                || (uint32_t) note.getNumBytesAsUTF8() != length)
            {
                r.ok = false;
                break;
            }
            p.notes.push_back (std::move (note));
        }
    if (! r.ok)
        return damaged;
    // Both tracks hold one value per frame and partial. The cast makes the product 64-bit: 65536
    // frames by 65536 partials would wrap to 0 in 32 bits and match an empty track.
    if ((juce::int64) p.trackHz.size() != (juce::int64) p.trackFrames * p.trackPartials || p.trackDb.size() != p.trackHz.size())
        return damaged;
    out = std::move (p);
    return {};
}

bool DNAAnalysisFile::writeResidual (const DNAProfile& profile, const juce::File& target)
{
    // Its destructor deletes the temporary file, so the early returns leave nothing behind.
    juce::TemporaryFile temp (target);
    {
        auto stream = std::make_unique<juce::FileOutputStream> (temp.getFile());
        if (! stream->openedOk())
            return false;
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), profile.sampleRate, 1, 24, {}, 0));
        if (writer == nullptr)
            return false;
        // The writer owns the stream once it has been created, so the pointer is let go only now;
        // when creation fails, `stream` still deletes it.
        stream.release();
        const float* channels[1] = { profile.attackResidualSamples.data() };
        if (! writer->writeFromFloatArrays (channels, 1, (int) profile.attackResidualSamples.size()))
            return false;
        if (! writer->flush())
            return false;
    }
    // The writer has been destroyed at the end of the scope above, which closes the file before it
    // replaces the target.
    return temp.overwriteTargetFileWithTemporary();
}
