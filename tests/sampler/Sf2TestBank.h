/*
 * Collects samples, instruments and presets through the add calls and turns them into a SoundFont
 * file image. bytes() first writes the sample frames and notes where they start and end, then
 * fills the preset, instrument and sample header tables, and last nests the lot in RIFF chunks;
 * write() puts the same image in a file. The tables refer to one another by running index, so
 * records and counters have to advance together. The indices returned by the add calls are what a
 * bag's generators use to name a sample or an instrument.
 */
#pragma once
#include <juce_core/juce_core.h>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

/** Builds small SoundFont 2 banks in memory for tests: samples, instruments and presets given
    as lists of bags, each bag a list of generators (and, where given, a list of modulators). */
struct Sf2TestBank
{
    struct Gen { uint16_t op; uint16_t amount; };
    using Bag = std::vector<Gen>;
    struct Mod { uint16_t source, destination; int16_t amount; uint16_t amountSource = 0, transform = 0; };
    using Mods = std::vector<std::vector<Mod>>;   ///< per bag, in bag order; missing bags have none
    // loopStart and loopEnd count frames from the first frame of data; bytes() adds the sample's
    // place in the shared pool.
    struct Sample { std::string name; std::vector<int16_t> data; uint32_t loopStart, loopEnd, rate; uint8_t root; int8_t corr; uint16_t type; };
    struct Inst { std::string name; std::vector<Bag> bags; Mods mods; };
    struct Preset { std::string name; uint16_t program, bank; std::vector<Bag> bags; Mods mods; };

    std::vector<Sample> samples;
    std::vector<Inst> insts;
    std::vector<Preset> presets;
    // The major half of the version chunk; the minor half is fixed at 1, so the default gives 2.1.
    uint16_t ifilMajor = 2;
    uint16_t extraSampleType = 0;   ///< or-ed into every sample type (0x10 marks compressed data)

    // The low end goes in the low byte: 36 to 48 gives 36 + 48 * 256 = 12324. Both ends have to
    // lie in 0..255 to fit their bytes.
    static Gen range (uint16_t op, int lo, int hi) { return { op, (uint16_t) (lo | (hi << 8)) }; }
    // Negative amounts keep their two's complement bits: -1200 is stored as 64336.
    static Gen gen (uint16_t op, int amount) { return { op, (uint16_t) (int16_t) amount }; }

    /** A sine of `frames` frames at `hz` for a rate, amplitude `amp` of full scale. */
    static std::vector<int16_t> sine (int frames, double hz, double rate, double amp = 0.5)
    {
        std::vector<int16_t> d ((size_t) frames);
        for (int i = 0; i < frames; ++i)
            d[(size_t) i] = (int16_t) std::lround (amp * 32767.0 * std::sin (2.0 * 3.141592653589793 * hz * i / rate));
        return d;
    }

    int addSample (std::string name, std::vector<int16_t> data, uint32_t loopStart, uint32_t loopEnd,
                   uint32_t rate = 44100, uint8_t root = 60, uint16_t type = 1, int8_t corr = 0)
    {
        samples.push_back ({ std::move (name), std::move (data), loopStart, loopEnd, rate, root, corr, type });
        // The index equals the sample's place in the shdr table, as bytes() writes samples in the
        // order they were added.
        return (int) samples.size() - 1;
    }
    int addInstrument (std::string name, std::vector<Bag> bags, Mods mods = {})
    {
        insts.push_back ({ std::move (name), std::move (bags), std::move (mods) });
        return (int) insts.size() - 1;
    }
    void addPreset (std::string name, uint16_t program, std::vector<Bag> bags, uint16_t bank = 0, Mods mods = {})
    {
        presets.push_back ({ std::move (name), program, bank, std::move (bags), std::move (mods) });
    }

    juce::MemoryBlock bytes() const
    {
        juce::MemoryOutputStream smpl, pdta, info;
        std::vector<uint32_t> starts, ends;
        for (const auto& s : samples)
        {
            // Positions count 16-bit frames, not bytes, hence the halving. Two samples of 100
            // frames start at 0 and 146, because of the silent gap after the first.
            starts.push_back ((uint32_t) (smpl.getDataSize() / 2));
            for (auto v : s.data) smpl.writeShort (v);
            ends.push_back ((uint32_t) (smpl.getDataSize() / 2));
            // The end was noted before these zero frames, so they lie outside the sample and keep
            // a read just past its end from reaching the next one. The SoundFont format asks for
            // 46 of them.
            for (int i = 0; i < 46; ++i) smpl.writeShort (0);
        }
        info.write ("ifil", 4); info.writeInt (4); info.writeShort ((short) ifilMajor); info.writeShort (1);

        juce::MemoryOutputStream phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr;
        auto name20 = [] (juce::MemoryOutputStream& o, const std::string& n) {
            char buf[20] {};
            // At most 19 characters are copied, so the last byte stays zero and a long name is
            // still terminated.
            for (size_t i = 0; i < n.size() && i < 19; ++i) buf[i] = n[i];
            o.write (buf, 20);
        };
        const auto writeMods = [] (juce::MemoryOutputStream& o, const Mods& mods, size_t bag, int& count) {
            // A bag without modulators leaves count unchanged; its record and the next then hold
            // the same index, which reads as an empty list.
            if (bag >= mods.size()) return;
            for (const auto& m : mods[bag])
            {
                o.writeShort ((short) m.source); o.writeShort ((short) m.destination); o.writeShort (m.amount);
                o.writeShort ((short) m.amountSource); o.writeShort ((short) m.transform);
                ++count;
            }
        };
        int bagIdx = 0, genIdx = 0, modIdx = 0;
        for (const auto& p : presets)
        {
            name20 (phdr, p.name); phdr.writeShort ((short) p.program); phdr.writeShort ((short) p.bank);
            phdr.writeShort ((short) bagIdx); phdr.writeInt (0); phdr.writeInt (0); phdr.writeInt (0);
            for (size_t k = 0; k < p.bags.size(); ++k)
            {
                // The indices are written before the bag's own generators and modulators are
                // counted. Bags of 3 and 2 generators give 0 and 3, and the closing record gives
                // 5.
                pbag.writeShort ((short) genIdx); pbag.writeShort ((short) modIdx); ++bagIdx;
                for (const auto& g : p.bags[k]) { pgen.writeShort ((short) g.op); pgen.writeShort ((short) g.amount); ++genIdx; }
                writeMods (pmod, p.mods, k, modIdx);
            }
        }
        // An entry stores where its bags begin, and its end is read from the entry after it.
        // Without this closing record, and those of the tables below, the last real entry would
        // have no end.
        name20 (phdr, "EOP"); phdr.writeShort (0); phdr.writeShort (0); phdr.writeShort ((short) bagIdx);
        phdr.writeInt (0); phdr.writeInt (0); phdr.writeInt (0);
        pbag.writeShort ((short) genIdx); pbag.writeShort ((short) modIdx);
        pgen.writeInt (0);
        for (int i = 0; i < 10; ++i) pmod.writeByte (0);

        // The instrument tables are indexed apart from the preset tables, so counting starts again
        // at zero.
        bagIdx = genIdx = modIdx = 0;
        for (const auto& in : insts)
        {
            name20 (inst, in.name); inst.writeShort ((short) bagIdx);
            for (size_t k = 0; k < in.bags.size(); ++k)
            {
                ibag.writeShort ((short) genIdx); ibag.writeShort ((short) modIdx); ++bagIdx;
                for (const auto& g : in.bags[k]) { igen.writeShort ((short) g.op); igen.writeShort ((short) g.amount); ++genIdx; }
                writeMods (imod, in.mods, k, modIdx);
            }
        }
        name20 (inst, "EOI"); inst.writeShort ((short) bagIdx);
        ibag.writeShort ((short) genIdx); ibag.writeShort ((short) modIdx);
        igen.writeInt (0);
        for (int i = 0; i < 10; ++i) imod.writeByte (0);

        for (size_t i = 0; i < samples.size(); ++i)
        {
            const auto& s = samples[i];
            name20 (shdr, s.name);
            shdr.writeInt ((int) starts[i]); shdr.writeInt ((int) ends[i]);
            shdr.writeInt ((int) (starts[i] + s.loopStart)); shdr.writeInt ((int) (starts[i] + s.loopEnd));
            shdr.writeInt ((int) s.rate); shdr.writeByte ((char) s.root); shdr.writeByte ((char) s.corr);
            shdr.writeShort (0); shdr.writeShort ((short) (s.type | extraSampleType));
        }
        name20 (shdr, "EOS"); for (int i = 0; i < 26; ++i) shdr.writeByte (0);

        // No pad byte is needed after a chunk: the records written here have even sizes, so the
        // even alignment RIFF asks for holds by itself.
        auto chunk = [] (juce::MemoryOutputStream& o, const char* id, const juce::MemoryOutputStream& d) {
            o.write (id, 4); o.writeInt ((int) d.getDataSize()); o.write (d.getData(), d.getDataSize());
        };
        juce::MemoryOutputStream pd;
        pd.write ("pdta", 4);
        // The format fixes the order of these nine tables.
        chunk (pd, "phdr", phdr); chunk (pd, "pbag", pbag); chunk (pd, "pmod", pmod); chunk (pd, "pgen", pgen);
        chunk (pd, "inst", inst); chunk (pd, "ibag", ibag); chunk (pd, "imod", imod); chunk (pd, "igen", igen);
        chunk (pd, "shdr", shdr);
        juce::MemoryOutputStream sd;
        sd.write ("sdta", 4); chunk (sd, "smpl", smpl);
        juce::MemoryOutputStream inf;
        inf.write ("INFO", 4); inf.write (info.getData(), info.getDataSize());

        juce::MemoryOutputStream body;
        body.write ("sfbk", 4);
        chunk (body, "LIST", inf); chunk (body, "LIST", sd); chunk (body, "LIST", pd);
        juce::MemoryOutputStream file;
        chunk (file, "RIFF", body);
        return file.getMemoryBlock();
    }

    juce::File write (const juce::File& f) const
    {
        // Both temporaries live until the call returns, and bytes() changes nothing, so the
        // pointer and the size describe equal contents.
        f.replaceWithData (bytes().getData(), bytes().getSize());
        return f;
    }
};
