/*
 * Turns presets and samples into the binary tables of a SoundFont bank. zoneGenerators translates
 * one zone into operator and amount pairs, SF2WriteLayout arranges these into instruments and
 * preset zones, and buildPDTAMulti stores the result. The tables refer to each other by running
 * index: a header names its first zone, a zone its first generator, and the next record's index
 * marks the end, which is why each table closes with a terminal record. checkLimits has to come
 * first with the same arguments, since the running indexes are 16-bit and would wrap.
 */
#include "engines/sampler/SF2Writer.h"
#include "engines/sampler/SF2WriteLayout.h"
#include <algorithm>
#include <cmath>

namespace
{
void writeName (juce::OutputStream& out, const std::string& name)
{
    // Zeroed first and filled with at most 19 characters, so a terminating zero remains even after
    // a long name.
    char field[20] {};
    std::copy_n (name.data(), std::min<size_t> (name.size(), 19), field);
    out.write (field, 20);
}

// RIFF form: four-character id, little-endian length, data. No padding byte is added for odd
// lengths, as the records written here all have even sizes.
void writeChunk (juce::OutputStream& out, const char* id, const juce::MemoryOutputStream& data)
{
    out.write (id, 4);
    out.writeInt ((int) data.getDataSize());
    out.write (data.getData(), data.getDataSize());
}

uint16_t rangeAmount (int lo, int hi)
{
    return (uint16_t) ((lo & 0xff) | ((hi & 0xff) << 8));
}

// Clamps before narrowing, so a large value saturates instead of changing sign. Negative values
// are stored as two's complement: -500 becomes 65036.
uint16_t signedAmount (int v)
{
    return (uint16_t) (int16_t) std::clamp (v, -32768, 32767);
}

// Tenths of a decibel, cut towards zero and held to 0..1440: 6.5 dB gives 65, and anything below
// 0.1 dB gives 0.
int centibels (float dB)
{
    const int cb = (int) (dB * 10.0f);
    return cb < 1 ? 0 : std::min (cb, 1440);
}

/** A level below 0 dB (a zone played louder than full level), as negative centibels. */
int gainCentibels (float dB)
{
    return std::max ((int) (dB * 10.0f), -960);
}

// Cents above 8.176 Hz, the pitch of MIDI key 0: 440 Hz gives 6900. The floor of 0.001 Hz keeps
// the logarithm finite for zero or negative input.
int absoluteCents (float hz)
{
    return (int) std::lround (1200.0 * std::log2 (std::max ((double) hz, 0.001) / 8.1757989));
}
} // namespace

void SF2Writer::writePhdr (juce::OutputStream& out, const std::string& name, uint16_t preset, uint16_t bank, uint16_t bagIndex)
{
    writeName (out, name);
    out.writeShort ((short) preset);
    out.writeShort ((short) bank);
    out.writeShort ((short) bagIndex);
    // The format's library, genre and morphology fields, which stay zero.
    out.writeInt (0);
    out.writeInt (0);
    out.writeInt (0);
}

void SF2Writer::writeShdr (juce::OutputStream& out, const std::string& name, uint32_t start, uint32_t end,
                           uint32_t loopStart, uint32_t loopEnd, uint32_t sampleRate, uint8_t rootKey)
{
    writeName (out, name);
    for (uint32_t v : { start, end, loopStart, loopEnd, sampleRate })
        out.writeInt ((int) v);
    out.writeByte ((char) rootKey);
    out.writeByte (0);     // pitch correction
    out.writeShort (0);    // sample link
    out.writeShort (1);    // mono
}

int SF2Writer::timecents (float seconds)
{
    // Handled apart because the logarithm has no value at or below zero.
    if (seconds <= 0.0001f)
        return -12000;
    // One second is 0, and each doubling adds 1200: 0.5 s gives -1200, 2 s gives 1200. The upper
    // limit of 8000 is about 101 s.
    const double tc = 1200.0 * std::log2 ((double) seconds);
    return (int) std::clamp (std::trunc (tc), -12000.0, 8000.0);
}

// Values equal to the format's defaults are mostly left out, which keeps the generator count down.
// A default zone with sample 0 gives three records: key range, velocity range and sample. The
// ranges come first and the sample last because the format demands that order; SF2WriteLayout
// drops full ranges later, in its shared layout.
std::vector<SF2Writer::Gen> SF2Writer::zoneGenerators (const SF2Zone& z)
{
    std::vector<Gen> g;
    g.push_back ({ 43, rangeAmount (z.keyLo, z.keyHi) });
    g.push_back ({ 44, rangeAmount (z.velLo, z.velHi) });
    // Full left and right are -500 and 500, in tenths of a percent; 0.25 gives 125.
    if (z.pan != 0.0f)
        g.push_back ({ 17, signedAmount (std::clamp ((int) (z.pan * 500.0f), -500, 500)) });
    // Cuts and boosts are limited differently, hence the two branches. Between -0.1 and 0 dB
    // nothing is written, as the value would round down to zero centibels.
    if (z.atten > 0.0f)
        g.push_back ({ 48, signedAmount (centibels (z.atten)) });
    else if (z.atten <= -0.1f)
        g.push_back ({ 48, signedAmount (gainCentibels (z.atten)) });
    if (z.coarse != 0)
        g.push_back ({ 51, signedAmount (z.coarse) });
    if (z.fine != 0)
        g.push_back ({ 52, signedAmount (z.fine) });
    if (z.sampleMode != 0)
        g.push_back ({ 54, signedAmount (z.sampleMode) });
    if (z.exclusiveClass > 0)
        g.push_back ({ 57, signedAmount (z.exclusiveClass) });
    // Key 0 is a valid root; a negative value leaves the choice to the sample header.
    if (z.rootKey >= 0)
        g.push_back ({ 58, signedAmount (z.rootKey) });
    // Shorter attacks are left to the format's default of -12000 timecents, about 1 ms.
    if (z.attack > 0.002f)
        g.push_back ({ 34, signedAmount (timecents (z.attack)) });
    if (z.hold > 0.0f)
        g.push_back ({ 35, signedAmount (timecents (z.hold)) });
    if (z.decay > 0.0f)
        g.push_back ({ 36, signedAmount (timecents (z.decay)) });
    if (z.sustain > 0.0f)
        g.push_back ({ 37, signedAmount (centibels (z.sustain)) });
    if (z.release > 0.1f)
        g.push_back ({ 38, signedAmount (timecents (z.release)) });
    // The zone's low-pass and the modulation envelope that moves it, where they do anything.
    if (z.filterCutoff < 13500.0f)
        g.push_back ({ 8, signedAmount ((int) std::lround (z.filterCutoff)) });
    if (z.filterQ > 0.0f)
        g.push_back ({ 9, signedAmount ((int) std::lround (z.filterQ * 10.0f)) });
    // The envelope's times matter only if it moves the cutoff or the pitch, so without either
    // reach none of them is written.
    if (z.modEnvToFilter != 0.0f || z.modEnvToPitch != 0.0f)
    {
        if (z.modEnvToFilter != 0.0f)
            g.push_back ({ 11, signedAmount ((int) std::lround (z.modEnvToFilter)) });
        if (z.modEnvToPitch != 0.0f)
            g.push_back ({ 7, signedAmount ((int) std::lround (z.modEnvToPitch)) });
        if (z.modDelay > 0.0f)
            g.push_back ({ 25, signedAmount (timecents (z.modDelay)) });
        // Attack, decay and release are written whenever the envelope is, while delay, hold and
        // sustain appear only off their defaults.
        g.push_back ({ 26, signedAmount (timecents (z.modAttack)) });
        if (z.modHold > 0.0f)
            g.push_back ({ 27, signedAmount (timecents (z.modHold)) });
        g.push_back ({ 28, signedAmount (timecents (z.modDecay)) });
        // The format stores the drop from full level in tenths of a percent, not the level itself:
        // a sustain of 0.25 becomes 750.
        if (z.modSustain < 1.0f)
            g.push_back ({ 29, signedAmount ((int) std::lround ((1.0f - z.modSustain) * 1000.0f)) });
        g.push_back ({ 30, signedAmount (timecents (z.modRelease)) });
    }
    // The volume envelope's delay and key scaling, and the two LFOs, where they do anything.
    if (z.delay > 0.0f)
        g.push_back ({ 33, signedAmount (timecents (z.delay)) });
    if (z.keyToHold != 0.0f)
        g.push_back ({ 39, signedAmount ((int) std::lround (z.keyToHold)) });
    if (z.keyToDecay != 0.0f)
        g.push_back ({ 40, signedAmount ((int) std::lround (z.keyToDecay)) });
    // The rate is left out within 0.001 Hz of the default 8.176 Hz, which is 0 cents. A rate of 5
    // Hz gives -851.
    const auto lfo = [&g] (float delay, float hz, int delayOp, int hzOp) {
        if (delay > 0.0f)
            g.push_back ({ (uint16_t) delayOp, signedAmount (timecents (delay)) });
        if (std::abs (hz - 8.176f) > 0.001f)
            g.push_back ({ (uint16_t) hzOp, signedAmount (absoluteCents (hz)) });
    };
    const auto cents = [&g] (float reach, int op) {
        if (reach != 0.0f)
            g.push_back ({ (uint16_t) op, signedAmount ((int) std::lround (reach)) });
    };
    // Delay and rate have no effect without a reach, so they are written only beside one.
    if (z.modLfoToPitch != 0.0f || z.modLfoToFilter != 0.0f || z.modLfoToVolume != 0.0f)
    {
        cents (z.modLfoToPitch, 5);
        cents (z.modLfoToFilter, 10);
        // Decibels to centibels: 3 dB gives 30.
        cents (z.modLfoToVolume * 10.0f, 13);
        lfo (z.modLfoDelay, z.modLfoHz, 21, 22);
    }
    if (z.vibLfoToPitch != 0.0f)
    {
        cents (z.vibLfoToPitch, 6);
        lfo (z.vibLfoDelay, z.vibLfoHz, 23, 24);
    }
    // The index is not checked here. SF2WriteLayout passes on only zones that written has
    // accepted, since a negative index would wrap in the cast.
    g.push_back ({ 53, (uint16_t) z.sampleIndex });
    return g;
}

juce::String SF2Writer::checkLimits (const std::vector<SF2WritePreset>& presets, const std::vector<SF2WriteSample>& samples,
                                     const std::vector<SF2Instrument>& sources)
{
    // The limit shown is 65534, because one of the 65535 indexes goes to the terminal record.
    const auto limit = [] (const char* what, size_t n)
    {
        return "Too many " + juce::String (what) + " for a SoundFont bank (" + juce::String ((juce::int64) n)
             + "; the format holds " + juce::String ((juce::int64) maxIndex - 1) + ")";
    };
    // The terminal records take one more index in every table.
    if (presets.size() + 1 > maxIndex)
        return limit ("presets", presets.size());
    if (samples.size() + 1 > maxIndex)
        return limit ("samples", samples.size());
    // Must be the same choice buildPDTAMulti makes; other sources could give another layout and
    // other counts.
    const auto layout = SF2WriteLayout::choose (presets, samples.size(), sources);
    if (layout.instruments.size() + 1 > maxIndex)
        return limit ("instruments", layout.instruments.size());
    if (layout.numPresetZones() + 1 > maxIndex)
        return limit ("preset zones", layout.numPresetZones());
    if (layout.numPresetGenerators() + 1 > maxIndex)
        return limit ("preset generators", layout.numPresetGenerators());
    if (layout.numInstrumentZones() + 1 > maxIndex)
        return limit ("zones", layout.numInstrumentZones());
    if (layout.numGenerators() + 1 > maxIndex)
        return limit ("generators", layout.numGenerators());
    return {};
}

void SF2Writer::buildPDTAMulti (juce::MemoryOutputStream& out, const std::vector<SF2WritePreset>& presets,
                                const std::vector<SF2WriteSample>& samples, const std::vector<uint32_t>& sampleStarts,
                                const std::vector<uint32_t>& sampleEnds, const std::vector<SF2Instrument>& sources)
{
    const auto layout = SF2WriteLayout::choose (presets, samples.size(), sources);
    const auto numPresets = (uint16_t) presets.size();

    // Separate buffers, because the tables grow side by side and a chunk's length has to be known
    // before its data is written.
    juce::MemoryOutputStream phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr;
    uint16_t presetZone = 0, presetGen = 0;
    for (uint16_t p = 0; p < numPresets; ++p)
    {
        // presetZone is still the index of this preset's first zone here. Presets with 2 and 1
        // zones store 0 and 2, and the terminal header stores 3.
        writePhdr (phdr, presets[p].name, (uint16_t) presets[p].program, (uint16_t) presets[p].bank, presetZone);
        for (const auto& zone : layout.presetZones[p])
        {
            // Written before the zone's generators, so it holds the index of the first one. The
            // second value is the modulator index, which stays 0 because no modulators are
            // written.
            pbag.writeShort ((short) presetGen);
            pbag.writeShort (0);
            for (const auto& g : SF2WriteLayout::presetGenerators (zone))
            {
                pgen.writeShort ((short) g.op);
                pgen.writeShort ((short) g.amount);
                ++presetGen;
            }
            ++presetZone;
        }
    }
    writePhdr (phdr, "EOP", 255, 255, presetZone);
    pbag.writeShort ((short) presetGen);
    pbag.writeShort (0);
    // A single all-zero terminal record, 10 bytes long.
    pmod.writeRepeatedByte (0, 10);
    pgen.writeInt (0);

    uint16_t zoneCount = 0, genCount = 0;
    // Zone and generator counts run on across all instruments, since ibag and igen are shared
    // tables.
    const auto writeZone = [&] (const std::vector<Gen>& gens)
    {
        ibag.writeShort ((short) genCount);
        ibag.writeShort (0);
        for (const auto& g : gens)
        {
            igen.writeShort ((short) g.op);
            igen.writeShort ((short) g.amount);
            ++genCount;
        }
        ++zoneCount;
    };
    for (const auto& instrument : layout.instruments)
    {
        writeName (inst, instrument.name);
        inst.writeShort ((short) zoneCount);
        // A global zone is recognised only as the first zone of its instrument, so it has to be
        // written ahead of the others.
        if (! instrument.global.empty())
            writeZone (instrument.global);
        for (const auto& zone : instrument.zones)
            writeZone (zone);
    }
    writeName (inst, "EOI");
    inst.writeShort ((short) zoneCount);
    ibag.writeShort ((short) genCount);
    ibag.writeShort (0);
    imod.writeRepeatedByte (0, 10);
    igen.writeInt (0);

    for (size_t i = 0; i < samples.size(); ++i)
    {
        const auto& s = samples[i];
        // A sample without a start entry gets 0, and one without an end entry gets an end equal to
        // its start, thus no length.
        const uint32_t start = i < sampleStarts.size() ? sampleStarts[i] : 0;
        const uint32_t end = i < sampleEnds.size() ? sampleEnds[i] : start;
        // Loop points become positions in the whole sample data, kept from falling before the
        // start or past the last frame. With start 1000, 500 frames and a loop of 100 to 600, they
        // are 1100 and 1499. Without a loop they take the sample's start and end.
        const uint32_t ls = s.hasLoop ? start + (uint32_t) std::max (0, s.loopStart) : start;
        const uint32_t le = s.hasLoop ? start + (uint32_t) std::max (0, std::min (s.frames - 1, s.loopEnd)) : end;
        writeShdr (shdr, s.name, start, end, ls, le, (uint32_t) std::max (0, s.sampleRate),
                   (uint8_t) std::clamp (s.rootKey, 0, 127));
    }
    writeShdr (shdr, "EOS", 0, 0, 0, 0, 44100, 60);

    // The format fixes this order of the nine sub-chunks.
    writeChunk (out, "phdr", phdr);
    writeChunk (out, "pbag", pbag);
    writeChunk (out, "pmod", pmod);
    writeChunk (out, "pgen", pgen);
    writeChunk (out, "inst", inst);
    writeChunk (out, "ibag", ibag);
    writeChunk (out, "imod", imod);
    writeChunk (out, "igen", igen);
    writeChunk (out, "shdr", shdr);
}
