/*
 * Saves a sampler layer as a SoundFont file in three steps. copyLayer takes the layer's parse,
 * samples and zones by value under its lock; writeCopy then decodes and writes from that copy
 * without the lock; markSaved takes the lock again to point the layer at the new file, and runs
 * only after a successful write. The write function checks limits and works out each chunk size
 * before it opens the destination, so the stream is written once from front to back.
 */
#include "engines/sampler/SF2BankFile.h"
#include "engines/sampler/SF2Parser.h"
#include "engines/sampler/SamplerEngine.h"
#include "core/files/WholeFileStream.h"
#include <algorithm>
#include <cmath>

namespace
{
// Silent frames after each sample. The positions worked out in write and the zeros put out by
// writeSampleFrames both use it, and the headers would point at the wrong audio if they differed.
constexpr int gapFrames = 46;

void writeChunkHeader (juce::OutputStream& out, const char* id, uint32_t size)
{
    // Reads exactly four characters of `id`; `size` leaves out these eight header bytes.
    out.write (id, 4);
    out.writeInt ((int) size);
}

juce::MemoryBlock infoList (const juce::String& bankName)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream info (block, false);
    info.write ("INFO", 4);
    writeChunkHeader (info, "ifil", 4);
    info.writeShort (2);
    info.writeShort (1);
    writeChunkHeader (info, "isng", 8);
    info.write ("EMU8000", 8);
    juce::MemoryBlock name;
    const auto utf8 = (bankName.isEmpty() ? juce::String ("Untitled") : bankName).toStdString();
    name.append (utf8.data(), utf8.size());
    name.append ("\0", 1);
    // Chunks have even lengths: "Untitled" is 8 bytes, 9 with its terminator, and is padded to 10.
    if (name.getSize() % 2 != 0)
        name.append ("\0", 1);
    writeChunkHeader (info, "INAM", (uint32_t) name.getSize());
    info.write (name.getData(), name.getSize());
    // Trims the block to the bytes written; the stream may have grown it further, and its size
    // becomes the chunk size.
    info.flush();
    return block;
}

void writeSampleFrames (juce::OutputStream& out, const SF2WriteSample& s)
{
    constexpr int block = 4096;
    int16_t values[block];
    for (int pos = 0; pos < s.frames; pos += block)
    {
        const int n = std::min (block, s.frames - pos);
        for (int k = 0; k < n; ++k)
        {
            const float x = s.data != nullptr ? s.data[pos + k] : 0.0f;
            // NaN and infinity become silence, and samples beyond full scale are clamped instead
            // of wrapping: 1.5 is stored as 32767.
            const int v = std::isfinite (x) ? std::clamp ((int) std::trunc (x * 32767.0f), -32768, 32767) : 0;
            values[k] = (int16_t) juce::ByteOrder::swapIfBigEndian ((uint16_t) (int16_t) v);
        }
        out.write (values, (size_t) n * 2);
    }
    out.writeRepeatedByte (0, (size_t) gapFrames * 2);
}
} // namespace

bool SF2BankFile::write (const juce::File& destination, const juce::String& bankName,
                         const std::vector<SF2WritePreset>& presets, const std::vector<SF2WriteSample>& samples,
                         juce::String& error, const std::vector<SF2Instrument>& sources)
{
    error.clear();
    const auto reason = SF2Writer::checkLimits (presets, samples, sources);
    if (reason.isNotEmpty())
    {
        error = reason;
        return false;
    }

    // Sample positions; the data and the whole file must fit 32-bit sizes.
    std::vector<uint32_t> starts, ends;
    uint64_t offset = 0;
    for (const auto& s : samples)
    {
        const uint64_t frames = (uint64_t) std::max (0, s.frames);
        // Positions in frames within the joined sample data: samples of 100 and 200 frames start
        // at 0 and 146, end at 100 and 346, and make 392 frames or 784 bytes in all.
        starts.push_back ((uint32_t) offset);
        ends.push_back ((uint32_t) (offset + frames));
        offset += frames + gapFrames;
        // Tested after each sample so that the 32-bit casts above stay exact: a pass begins with
        // at most 0x78000000 frames, and adding the largest int still fits.
        if (offset * 2 > 0xF0000000ull)
        {
            error = "Sample data too large for a SoundFont bank";
            return false;
        }
    }
    const uint64_t smplBytes = offset * 2;

    juce::MemoryOutputStream pdta;
    SF2Writer::buildPDTAMulti (pdta, presets, samples, starts, ends, sources);
    const auto info = infoList (bankName);
    // The list type, the smpl header and the data: 784 bytes of samples give 796.
    const uint64_t sdtaSize = 4 + 8 + smplBytes;
    // Must add up just what is written below: the form type, then the INFO, sdta and pdta lists,
    // each with its 8-byte header.
    const uint64_t riffSize = 4 + (8 + info.getSize()) + (8 + sdtaSize) + (8 + 4 + pdta.getDataSize());
    if (riffSize > 0xFFFFFFF0ull)
    {
        error = "Bank too large for a SoundFont file";
        return false;
    }
    size_t presetZones = 0;
    for (const auto& p : presets)
        presetZones += p.zones.size();
    // The 8 added bytes are the RIFF header, which riffSize leaves out, so the parser's limit is
    // asked for the whole file's size.
    if (presetZones > SF2Parser::maxPresetZones ((size_t) riffSize + 8))
    {
        // Shared instruments make a small file play many zones: more than a reader can trust.
        error = "Too many zones for a SoundFont bank of this size (" + juce::String ((juce::int64) presetZones) + ")";
        return false;
    }

    const auto parent = destination.getParentDirectory();
    // Refuses a parent that is a file or a destination that is a folder; a missing parent is
    // created.
    if ((parent.exists() && ! parent.isDirectory()) || destination.isDirectory()
        || (! parent.exists() && ! parent.createDirectory().wasOk()))
    {
        error = "Cannot create: " + destination.getFullPathName();
        return false;
    }

    // The bank shows under no name until it is whole: a killed write leaves nothing beside the
    // target (or, where the file system refuses unnamed files, a hidden name the next write clears).
    WholeFileStream out (destination);
    if (! out.openedOk())
    {
        error = "Cannot create: " + out.failure();
        return false;
    }
    writeChunkHeader (out, "RIFF", (uint32_t) riffSize);
    out.write ("sfbk", 4);
    writeChunkHeader (out, "LIST", (uint32_t) info.getSize());
    out.write (info.getData(), info.getSize());
    writeChunkHeader (out, "LIST", (uint32_t) sdtaSize);
    out.write ("sdta", 4);
    writeChunkHeader (out, "smpl", (uint32_t) smplBytes);
    // Same order as the loop that filled `starts` and `ends`, on which the sample headers rely.
    for (const auto& s : samples)
        writeSampleFrames (out, s);
    writeChunkHeader (out, "LIST", (uint32_t) (4 + pdta.getDataSize()));
    out.write ("pdta", 4);
    out.write (pdta.getData(), pdta.getDataSize());
    if (! out.commit())
    {
        error = "Cannot write: " + out.failure();
        return false;
    }
    return true;
}

SF2BankFile::LayerCopy SF2BankFile::copyLayer (const SamplerEngine& layer)
{
    const juce::ScopedLock sl (layer.sampleLock);
    LayerCopy copy;
    copy.pool = layer.parser;
    const auto& headers = copy.pool.samples;
    // A last header that spans no frames is an end marker, not a sample, and is left out.
    size_t count = headers.size();
    if (count > 0 && headers.back().start >= headers.back().end)
        --count;
    copy.samples.resize (count);
    for (size_t i = 0; i < count; ++i)
    {
        const auto& h = headers[i];
        // The layer's list is indexed by sample number, but positions no zone uses are empty; the
        // index test tells them apart, and those samples fall back to the bank's header.
        const LoadedSample* loaded = i < layer.layerSamples.size() && layer.layerSamples[i].index == (int) i
                                         ? &layer.layerSamples[i] : nullptr;
        auto& w = copy.samples[i];
        w.name = h.name;
        w.sampleRate = (int) h.sampleRate;
        // Name and rate come from the layer only for replaced audio or a sample file that still
        // exists; otherwise the header's stand. The absolute path test comes first because
        // juce::File expects one.
        const bool fromFile = loaded != nullptr
                              && (loaded->replaced || (juce::File::isAbsolutePath (loaded->file) && juce::File (loaded->file).existsAsFile()));
        if (fromFile)
        {
            w.name = loaded->name;
            w.sampleRate = (int) std::lround (loaded->sampleRate);
        }
        if (loaded != nullptr)
        {
            w.rootKey = loaded->rootKey;
            w.hasLoop = loaded->hasLoop;
            w.loopStart = loaded->loopStart;
            w.loopEnd = loaded->loopEnd;
        }
        else
        {
            w.rootKey = h.originalPitch;
            w.hasLoop = h.loopEnd > h.loopStart;
            // Made relative to the sample's start, as loaded samples already have them; 64-bit
            // steps keep the unsigned subtraction from wrapping.
            w.loopStart = (int) ((int64_t) h.loopStart - (int64_t) h.start);
            w.loopEnd = (int) ((int64_t) h.loopEnd - (int64_t) h.start);
        }
        // Edited audio is copied now; pool audio is decoded from the copy's pool when written.
        if (loaded != nullptr && loaded->audio.getNumChannels() > 0 && loaded->audio.getNumSamples() > 0)
            copy.edited.emplace_back (i, juce::AudioBuffer<float> (1, loaded->audio.getNumSamples()))
                .second.copyFrom (0, 0, loaded->audio, 0, 0, loaded->audio.getNumSamples());
    }
    for (size_t p = 0; p < layer.parser.presets.size(); ++p)
    {
        const auto& pr = layer.parser.presets[p];
        // The chosen preset is saved with the layer's current zones, which may have been edited;
        // the others keep the zones they were parsed with.
        copy.presets.push_back ({ pr.name, pr.bank, pr.program, (int) p == layer.preset ? layer.layerZones : pr.zones });
    }
    // A layer without a bank still gets one preset to carry its zones.
    if (copy.presets.empty())
        copy.presets.push_back ({ "New Preset", 0, 0, layer.layerZones });
    return copy;
}

bool SF2BankFile::writeCopy (LayerCopy& copy, const juce::File& destination, juce::String& error)
{
    std::vector<juce::AudioBuffer<float>> poolAudio (copy.samples.size());   // keeps the data pointers valid
    for (auto& [i, audio] : copy.edited)
        poolAudio[i] = std::move (audio);
    copy.edited.clear();
    for (size_t i = 0; i < copy.samples.size(); ++i)
    {
        auto& w = copy.samples[i];
        // Empty here means no audio was copied from the layer, so the frames come from the bank's
        // pool.
        if (poolAudio[i].getNumSamples() == 0)
            poolAudio[i] = copy.pool.getSampleAudio ((int) i);
        w.frames = poolAudio[i].getNumSamples();
        // Points into poolAudio, which ends with this call, so the copy is used up and cannot be
        // written a second time.
        w.data = w.frames > 0 ? poolAudio[i].getReadPointer (0) : nullptr;
    }
    return write (destination, defaultBankName, copy.presets, copy.samples, error, copy.pool.instruments);
}

void SF2BankFile::markSaved (SamplerEngine& layer, const juce::File& destination)
{
    const juce::ScopedLock sl (layer.sampleLock);
    layer.sf2 = destination.getFullPathName();
    // The samples now live in the bank, so copyLayer's file test no longer picks their old files.
    for (auto& s : layer.layerSamples)
        s.file.clear();
}

bool SF2BankFile::saveLayer (SamplerEngine& layer, const juce::File& destination, juce::String& error)
{
    auto copy = copyLayer (layer);
    if (! writeCopy (copy, destination, error))
        return false;
    markSaved (layer, destination);
    return true;
}
