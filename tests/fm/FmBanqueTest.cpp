/*
 * Follows packed voice bytes through FmBanque::versParams into FmParams, and checks how voice
 * names are read. Hand-made voices cover unprintable characters and fields beyond their range. The
 * factory bank is then checked from two sides: its bytes against fixed hashes and literals, and
 * its unpacked parameters against the definitions in FmUsine::voix. Operator blocks are 17 bytes
 * long and run backwards, with operator 2 at byte 68, operator 1 at 85 and the voice-wide bytes
 * after it.
 */
#include "engines/fm/FmBanque.h"
#include "engines/fm/FmParams.h"
#include "engines/fm/FmUsine.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>

namespace
{
// The name fills bytes 118 to 127. The array reference only accepts literals of exactly ten
// characters plus the terminator, which is not copied, so a name of the wrong length does not
// compile.
FmBanque banqueAvecNom (const char (&dix)[11])
{
    FmBanque b;
    b.nombre = 1;
    std::memcpy (b.voix[0].data() + 118, dix, 10);
    return b;
}
} // namespace

TEST (FmBanque, VoiceNames)
{
    EXPECT_EQ (banqueAvecNom ("E.PIANO 1 ").nomVoix (0), "E.PIANO 1");
    // Trailing spaces are padding and go; leading ones belong to the name and stay.
    EXPECT_EQ (banqueAvecNom (" LEAD     ").nomVoix (0), " LEAD");
    EXPECT_EQ (banqueAvecNom ("          ").nomVoix (0), "");
    // The literal is split because C, D, E and F are hex digits and would otherwise be read as
    // part of the escape before them. Bytes 0x7F, 0x01 and the 0x00 set below each read as one
    // space, so the later letters keep their places.
    auto b = banqueAvecNom ("AB\x7f" "CD\x01" "EFGH");
    b.voix[0][118 + 6] = 0x00;
    b.voix[0][118 + 9] = 0xC1;     // bit 7 dropped: 'A'
    EXPECT_EQ (b.nomVoix (0), "AB CD  FGA");
    EXPECT_EQ (b.nomVoix (-1), "");
    EXPECT_EQ (b.nomVoix (1), "");  // beyond nombre
}

TEST (FmBanque, MalformedBytesAreMaskedAndLimited)
{
    FmBanque::Voix v {};
    // Detune is stored with 7 as its centre: 15 would mean +8 and is limited to +7. The factory
    // byte 0x43 at 97 holds 8 in the same field, which is the +1 that "Glass Tine" reads back.
    v[85 + 12] = 15 << 3;      // operator 1 detune field 15
    // Transpose is centred on 24, so 60 would be 36 semitones up; it is limited to 24.
    v[117] = 60;               // transpose
    v[116] = 7 << 1;           // LFO wave 7
    // Only the low five bits count: 0x25 & 0x1F is 5, and algorithms are numbered from 1, which
    // gives 6.
    v[110] = 0x25;             // algorithm byte
    // Dropping bit 7 leaves 127, which is then limited to 99.
    v[85 + 0] = 0xFF;          // rate
    FmParams p;
    // These are set before the unpacking so that a field wrongly written by versParams would show.
    p.set (FmIdx::levelDb, -6.0f);
    p.set (FmIdx::bend, 12.0f);
    p.set (FmIdx::glide, 100.0f);
    p.set (FmIdx::filterType, 2.0f);
    p.set (FmIdx::op (2, FmIdx::On), 0.0f);
    FmBanque::versParams (v, p);
    EXPECT_EQ (p.get (FmIdx::op (1, FmIdx::Detune)), 7.0f);
    EXPECT_EQ (p.get (FmIdx::transpose), 24.0f);
    EXPECT_EQ (p.get (FmIdx::lfoWave), 5.0f);
    EXPECT_EQ (p.get (FmIdx::algo), 6.0f);
    EXPECT_EQ (p.get (FmIdx::op (1, FmIdx::R1)), 99.0f);
    // Fields outside the voice format keep their values; every operator is switched on.
    EXPECT_EQ (p.get (FmIdx::levelDb), -6.0f);
    EXPECT_EQ (p.get (FmIdx::bend), 12.0f);
    EXPECT_EQ (p.get (FmIdx::glide), 100.0f);
    EXPECT_EQ (p.get (FmIdx::filterType), 2.0f);
    EXPECT_EQ (p.get (FmIdx::op (2, FmIdx::On)), 1.0f);
}

TEST (FmUsine, FactoryBankBytes)
{
    const FmBanque& b = FmUsine::banque();
    // The same object must come back from a second call, not an equal copy.
    EXPECT_EQ (&b, &FmUsine::banque());
    EXPECT_EQ (b.nombre, 32);
    EXPECT_EQ (b.nom, "Factory");
    const auto defs = FmUsine::voix();
    // An assertion, since the loop below indexes 32 definitions.
    ASSERT_EQ (defs.size(), 32u);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ (b.nomVoix (i), juce::String (defs[(size_t) i].nom)) << i;
    EXPECT_EQ (b.nomVoix (0), "Glass Tine");
    EXPECT_EQ (b.nomVoix (31), "Init Voice");

    const auto& v = b.voix[0];
    EXPECT_EQ (v[110], 4);
    // 0x0E is feedback 6 in the low three bits with the oscillator sync bit above them.
    EXPECT_EQ (v[111], 0x0E);
    // 0x38 unpacks from the top as LFO pitch sensitivity 3, wave 4 and key sync off.
    EXPECT_EQ (v[116], 0x38);
    EXPECT_EQ (v[117], 24);
    EXPECT_EQ (v[97], 0x43);
    EXPECT_EQ (v[49], 0x1A);
}

TEST (FmUsine, EveryFactoryVoiceHoldsItsListedBytes)
{
    // FNV-1a of each packed factory voice, packed independently from the listed definitions
    // (rates, levels, velocity values, curves, names and the voice-wide bytes): any changed byte
    // of a voice changes its hash.
    static constexpr uint32_t listed[32] = {
        0xEF2E6F35u, 0xD104A17Au, 0xC1810A46u, 0x947B5D13u, 0x7B26C575u, 0x0AF79B1Eu, 0x32FC0C8Au, 0x3032A3DDu,
        0x8545A946u, 0xDD6E43A4u, 0x7F770331u, 0xBF22B931u, 0xE7A33199u, 0x5B3D47ECu, 0x0487EC3Fu, 0xB6BE81DEu,
        0xFDD9A0CDu, 0x01D83412u, 0x144B7B7Fu, 0x7AB7D942u, 0x87A255D2u, 0x9D5D1E91u, 0x080291DCu, 0x66C286CBu,
        0x083EC05Fu, 0x7B2FD18Bu, 0x854A44B5u, 0x86108F83u, 0xA36BF863u, 0xBB46371Fu, 0xA6857985u, 0xC49F9EB3u,
    };
    const FmBanque& b = FmUsine::banque();
    for (int i = 0; i < 32; ++i)
    {
        // The XOR comes before the multiplication, and the product wraps modulo 2^32. The hashes
        // stand in bank order, so a voice that is moved or edited on purpose needs its entry
        // computed again.
        uint32_t h = 2166136261u;
        for (const unsigned char x : b.voix[(size_t) i])
            h = (h ^ x) * 16777619u;
        EXPECT_EQ (h, listed[i]) << b.nomVoix (i);
    }
    // A few bytes written out: "Glass Tine" operator 1's rates (its block at 85), "Mod Bells"
    // operator 2's rates and ams, "Init Voice" operator 1's level.
    const auto& glass = b.voix[0];
    EXPECT_EQ (glass[85], 95);
    EXPECT_EQ (glass[86], 31);
    EXPECT_EQ (glass[87], 24);
    EXPECT_EQ (glass[88], 63);
    const auto& bells = b.voix[30];
    EXPECT_EQ (bells[68], 99);
    EXPECT_EQ (bells[69], 35);
    EXPECT_EQ (bells[70], 22);
    EXPECT_EQ (bells[71], 35);
    EXPECT_EQ (bells[68 + 13] & 3, 2);
    EXPECT_EQ (b.voix[31][85 + 14], 99);
}

TEST (FmUsine, EveryFactoryVoiceReadsBackItsDefinition)
{
    using namespace FmIdx;
    const auto defs = FmUsine::voix();
    for (int i = 0; i < 32; ++i)
    {
        const auto& d = defs[(size_t) i];
        FmParams p;
        FmBanque::versParams (FmUsine::banque().voix[(size_t) i], p);
        SCOPED_TRACE (d.nom);
        EXPECT_EQ (p.get (FmIdx::algo), (float) d.algo);
        EXPECT_EQ (p.get (feedback), d.feedback);
        EXPECT_EQ (p.get (transpose), (float) d.transpose);
        // These switches are compared with constants, not with the definition: all 32 factory
        // voices share them, as they do On and Fixed below.
        EXPECT_EQ (p.get (oscSync), 1.0f);
        EXPECT_EQ (p.get (lfoSync), 0.0f);
        EXPECT_EQ (p.get (lfoWave), (float) d.lfoWave);
        EXPECT_EQ (p.get (lfoSpeed), d.lfoSpeed);
        EXPECT_EQ (p.get (lfoDelay), d.lfoDelay);
        EXPECT_EQ (p.get (lfoPmd), d.lfoPmd);
        EXPECT_EQ (p.get (lfoAmd), d.lfoAmd);
        EXPECT_EQ (p.get (lfoPms), d.lfoPms);
        for (int k = 0; k < 4; ++k)
        {
            // Adding k to the first index relies on the four rates, and likewise the four levels,
            // being neighbours in FmIdx.
            EXPECT_EQ (p.get (pegR1 + k), d.pegR[k]);
            EXPECT_EQ (p.get (pegL1 + k), d.pegL[k]);
        }
        for (int n = 1; n <= 6; ++n)
        {
            const auto& o = d.ops[n - 1];
            SCOPED_TRACE (n);
            EXPECT_EQ (p.get (op (n, On)), 1.0f);
            EXPECT_EQ (p.get (op (n, Fixed)), 0.0f);
            EXPECT_EQ (p.get (op (n, Coarse)), o.coarse);
            EXPECT_EQ (p.get (op (n, Fine)), o.fine);
            EXPECT_EQ (p.get (op (n, Detune)), o.detune);
            EXPECT_EQ (p.get (op (n, Level)), o.level);
            EXPECT_EQ (p.get (op (n, Vel)), o.vel);
            for (int k = 0; k < 4; ++k)
            {
                EXPECT_EQ (p.get (op (n, R1 + k)), o.r[k]);
                EXPECT_EQ (p.get (op (n, L1 + k)), o.l[k]);
            }
            EXPECT_EQ (p.get (op (n, Bp)), o.bp);
            EXPECT_EQ (p.get (op (n, Ld)), o.ld);
            EXPECT_EQ (p.get (op (n, Rd)), o.rd);
            EXPECT_EQ (p.get (op (n, Lc)), (float) o.lc);
            EXPECT_EQ (p.get (op (n, Rc)), (float) o.rc);
            EXPECT_EQ (p.get (op (n, Rs)), o.rs);
            EXPECT_EQ (p.get (op (n, Ams)), o.ams);
        }
    }
}

TEST (FmUsine, SpotChecksOfTheDefinitions)
{
    using namespace FmIdx;
    FmParams p;
    // p is reused from voice to voice, so a field that versParams left alone would still hold the
    // previous voice's value.
    FmBanque::versParams (FmUsine::banque().voix[5], p);   // "Steel Bass"
    EXPECT_EQ (p.get (transpose), -12.0f);
    FmBanque::versParams (FmUsine::banque().voix[31], p);  // "Init Voice"
    EXPECT_EQ (p.get (FmIdx::algo), 1.0f);
    EXPECT_EQ (p.get (feedback), 0.0f);
    EXPECT_EQ (p.get (op (1, Level)), 99.0f);   // operator 1 at full level
    // With operators 2 to 6 at level 0 only operator 1 sounds, the plain sine that the engine
    // tests measure.
    for (int n = 2; n <= 6; ++n) EXPECT_EQ (p.get (op (n, Level)), 0.0f);
    for (int n = 1; n <= 6; ++n)
    {
        EXPECT_EQ (p.get (op (n, Coarse)), 1.0f);
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ (p.get (op (n, R1 + k)), 99.0f);
            EXPECT_EQ (p.get (op (n, L1 + k)), k < 3 ? 99.0f : 0.0f);
        }
    }
    EXPECT_EQ (p.get (lfoWave), 4.0f);
    EXPECT_EQ (p.get (lfoSpeed), 35.0f);
    EXPECT_EQ (p.get (lfoPmd), 0.0f);
    EXPECT_EQ (p.get (lfoAmd), 0.0f);
    EXPECT_EQ (p.get (lfoPms), 3.0f);
    // 50 is the centre of the pitch envelope, where it does not bend the note.
    for (int k = 0; k < 4; ++k) EXPECT_EQ (p.get (pegL1 + k), 50.0f);
    FmBanque::versParams (FmUsine::banque().voix[0], p);   // "Glass Tine", operator 4
    EXPECT_EQ (p.get (op (4, Coarse)), 13.0f);
    EXPECT_EQ (p.get (op (4, Bp)), 41.0f);
    EXPECT_EQ (p.get (op (4, Rd)), 40.0f);
    EXPECT_EQ (p.get (op (4, Rc)), 1.0f);
    EXPECT_EQ (p.get (op (1, Detune)), 1.0f);
}
