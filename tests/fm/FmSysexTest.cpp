#include "engines/fm/FmEngine.h"
#include "engines/fm/FmSysex.h"
#include "engines/fm/FmUsine.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
using Octets = std::vector<unsigned char>;

Octets lireSysteme (const char* chemin)
{
    const auto f = testsupport::systemFile (chemin);
    juce::MemoryBlock mb;
    if (f.existsAsFile()) f.loadFileAsData (mb);
    auto* p = static_cast<const unsigned char*> (mb.getData());
    return Octets (p, p + mb.getSize());
}

// The ROM banks shipped with hexter: raw 4096-byte banks, one after another.
Octets banqueRom (int i)
{
    const auto tout = lireSysteme ("/usr/share/hexter/dx7_roms.dx7");
    if (tout.size() < (size_t) (i + 1) * 4096) return {};
    return Octets (tout.begin() + i * 4096, tout.begin() + (i + 1) * 4096);
}

// The same bank as a 32-voice bulk dump: header, data, checksum, end.
Octets enVmem (const Octets& banque, int canal = 0, bool bonneSomme = true)
{
    Octets s (6 + banque.size());
    const unsigned char entete[6] { 0xF0, 0x43, (unsigned char) canal, 0x09, 0x20, 0x00 };
    std::copy (entete, entete + 6, s.begin());
    std::copy (banque.begin(), banque.end(), s.begin() + 6);
    int somme = 0;
    for (auto b : banque) somme += b;
    s.push_back ((unsigned char) (bonneSomme ? ((-somme) & 0x7F) : 0x55));
    s.push_back (0xF7);
    return s;
}

// A single-voice dump (155 bytes) built from packed voice v of a bank, fields unpacked.
Octets enVced (const FmBanque::Voix& p, int longueurDonnees = 155)
{
    unsigned char s[155] {};
    for (int n = 1; n <= 6; ++n)
    {
        const unsigned char* o = p.data() + (6 - n) * 17;
        unsigned char* d = s + (6 - n) * 21;
        for (int k = 0; k <= 10; ++k) d[k] = o[k];
        d[11] = o[11] & 3; d[12] = (o[11] >> 2) & 3;
        d[13] = o[12] & 7; d[20] = (o[12] >> 3) & 15;
        d[14] = o[13] & 3; d[15] = (o[13] >> 2) & 7;
        d[16] = o[14];
        d[17] = o[15] & 1; d[18] = (o[15] >> 1) & 31;
        d[19] = o[16];
    }
    for (int k = 0; k < 8; ++k) s[126 + k] = p[(size_t) (102 + k)];
    s[134] = p[110] & 31; s[135] = p[111] & 7; s[136] = (p[111] >> 3) & 1;
    for (int k = 0; k < 4; ++k) s[137 + k] = p[(size_t) (112 + k)];
    s[141] = p[116] & 1; s[142] = (p[116] >> 1) & 7; s[143] = (p[116] >> 4) & 7;
    s[144] = p[117];
    for (int k = 0; k < 10; ++k) s[145 + k] = p[(size_t) (118 + k)];
    Octets r (6 + (size_t) longueurDonnees);
    const unsigned char entete[6] { 0xF0, 0x43, 0x00, 0x00, 0x01, 0x1B };
    std::copy (entete, entete + 6, r.begin());
    std::copy (s, s + longueurDonnees, r.begin() + 6);
    if (longueurDonnees == 155) { r.push_back (0x00); r.push_back (0xF7); }
    return r;
}

juce::File ecrire (const juce::String& nom, const Octets& o)
{
    auto f = testsupport::testHome().getChildFile (nom);
    f.replaceWithData (o.data(), o.size());
    return f;
}

const char* const nomsRom1a[32] = {
    "BRASS   1", "BRASS   2", "BRASS   3", "STRINGS 1", "STRINGS 2", "STRINGS 3", "ORCHESTRA", "PIANO   1",
    "PIANO   2", "PIANO   3", "E.PIANO 1", "GUITAR  1", "GUITAR  2", "SYN-LEAD 1", "BASS    1", "BASS    2",
    "E.ORGAN 1", "PIPES   1", "HARPSICH 1", "CLAV    1", "VIBE    1", "MARIMBA", "KOTO", "FLUTE   1",
    "ORCH-CHIME", "TUB BELLS", "STEEL DRUM", "TIMPANI", "REFS WHISL", "VOICE   1", "TRAIN", "TAKE OFF" };
} // namespace

class FmSysexRom : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rom = banqueRom (0);
        if (rom.size() != 4096) GTEST_SKIP() << "hexter's ROM banks are not installed";
    }
    Octets rom;
};

TEST_F (FmSysexRom, RawAndWrappedBanksReadTheirVoiceNames)
{
    const Octets variantes[] = {
        rom,                                   // bare bank
        enVmem (rom),                          // standard 4104-byte dump
        enVmem (rom, 5, false),                // other channel, wrong checksum
        [&] { auto o = enVmem (rom); o.insert (o.end(), 300, 0x11); return o; }(),   // trailing bytes
        [&] { auto o = enVmem (rom); o.insert (o.begin(), { 0x00, 0xF0, 0x7E, 0x12 }); return o; }(),
    };
    int k = 0;
    for (const auto& o : variantes)
    {
        SCOPED_TRACE (k);
        FmBanque b;
        const auto f = ecrire ("rom1a-" + juce::String (k++) + ".syx", o);
        ASSERT_TRUE (FmSysex::lireFichier (f, b).wasOk());
        EXPECT_EQ (b.nombre, 32);
        EXPECT_EQ (b.nom, f.getFileName());
        for (int v = 0; v < 32; ++v)
            EXPECT_EQ (b.nomVoix (v), nomsRom1a[v]) << v;
        EXPECT_EQ (0, std::memcmp (b.voix[0].data(), rom.data(), 4096));
    }
}

TEST_F (FmSysexRom, EveryShippedBankReads)
{
    for (const char* chemin : { "/usr/share/hexter/dx7_roms.dx7", "/usr/share/hexter/tx7_roms.dx7",
                                "/usr/share/hexter/fb01_roms_converted_12.dx7", "/usr/share/hexter/fb01_roms_converted_5.dx7" })
    {
        const auto tout = lireSysteme (chemin);
        for (size_t d = 0; d + 4096 <= tout.size(); d += 4096)
        {
            FmBanque b;
            ASSERT_TRUE (FmSysex::lireOctets (tout.data() + d, 4096, b));
            FmParams p;
            for (int v = 0; v < 32; ++v)
            {
                EXPECT_FALSE (b.nomVoix (v).isEmpty()) << chemin << " " << d << " " << v;
                FmBanque::versParams (b.voix[(size_t) v], p);
            }
        }
    }
    FmBanque b;
    const auto tx7 = lireSysteme ("/usr/share/hexter/tx7_roms.dx7");
    ASSERT_TRUE (FmSysex::lireOctets (tx7.data(), 4096, b));
    EXPECT_EQ (b.nomVoix (0), "ACC. PIANO");
    EXPECT_EQ (b.nomVoix (31), "ORCHESTRAL");
}

TEST_F (FmSysexRom, JoinedBanksLoadTheFirstAndOfferTheOthers)
{
    // hexter's ROM file: four bare banks joined; the same four as joined bulk dumps; a bare file
    // of 48 voices (a full bank and half of one).
    const auto roms = lireSysteme ("/usr/share/hexter/dx7_roms.dx7");
    const auto fb01 = lireSysteme ("/usr/share/hexter/fb01_roms_converted_5.dx7");
    ASSERT_EQ (roms.size(), 16384u);
    ASSERT_EQ (fb01.size(), 6144u);
    Octets dumps;
    for (int i = 0; i < 4; ++i)
        for (auto x : enVmem (banqueRom (i), i)) dumps.push_back (x);
    struct Cas { const char* nom; Octets octets; Octets voix; std::vector<int> nombres; };
    const Cas cas[] = {
        { "dx7_roms.dx7", roms, roms, { 32, 32, 32, 32 } },
        { "roms.syx", dumps, roms, { 32, 32, 32, 32 } },
        { "fb01_5.dx7", fb01, fb01, { 32, 16 } },
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE (c.nom);
        const int n = (int) c.nombres.size();
        EXPECT_EQ (FmSysex::compterBanques (c.octets.data(), c.octets.size()), n);
        for (int k = 0; k < n; ++k)
        {
            FmBanque b;
            ASSERT_TRUE (FmSysex::lireOctets (c.octets.data(), c.octets.size(), b, k));
            EXPECT_EQ (b.nombre, c.nombres[(size_t) k]);
            EXPECT_EQ (b.bankInFile, k);
            EXPECT_EQ (b.banksInFile, n);
            EXPECT_EQ (0, std::memcmp (b.voix[0].data(), c.voix.data() + k * 4096, (size_t) b.nombre * 128));
        }
        FmBanque pas;
        EXPECT_FALSE (FmSysex::lireOctets (c.octets.data(), c.octets.size(), pas, n));
        EXPECT_EQ (pas.nombre, 0);

        // The engine loads the first bank from the file and is told of the others.
        FmEngine e;
        const auto f = ecrire (c.nom, c.octets);
        ASSERT_TRUE (FmSysex::chargerBanque (e, f).wasOk());
        EXPECT_EQ (e.banque.banksInFile, n);
        EXPECT_EQ (0, std::memcmp (e.banque.voix[0].data(), c.voix.data(), 4096));
        ASSERT_TRUE (FmSysex::chargerBanque (e, f, n - 1).wasOk());
        EXPECT_EQ (e.banque.bankInFile, n - 1);
        EXPECT_EQ (e.banque.nom, c.nom);
        EXPECT_EQ (e.nomVoixChoisie, e.banque.nomVoix (0));
        EXPECT_TRUE (FmSysex::chargerBanque (e, f, n).failed());
        EXPECT_EQ (e.banque.bankInFile, n - 1);
    }
    FmBanque b;
    ASSERT_TRUE (FmSysex::lireOctets (roms.data(), roms.size(), b));
    EXPECT_EQ (b.nomVoix (0), nomsRom1a[0]);
}

TEST_F (FmSysexRom, SingleVoiceDumps)
{
    FmBanque::Voix piano;
    std::memcpy (piano.data(), rom.data() + 10 * 128, 128);   // E.PIANO 1
    FmBanque b;
    const auto f = ecrire ("EPIANO.SYX", enVced (piano));
    ASSERT_TRUE (FmSysex::lireFichier (f, b).wasOk());
    EXPECT_EQ (b.nombre, 1);
    EXPECT_EQ (b.nom, "EPIANO.SYX");
    EXPECT_EQ (b.nomVoix (0), "E.PIANO 1");
    EXPECT_EQ (b.nomVoix (1), "");
    // Masking the packed voice as the reader does gives back the same bytes.
    EXPECT_EQ (0, std::memcmp (b.voix[0].data(), piano.data(), 128));

    // The first qualifying message wins: junk, a single voice, then a bulk dump.
    Octets o { 1, 2, 3 };
    for (auto x : enVced (piano)) o.push_back (x);
    for (auto x : enVmem (rom)) o.push_back (x);
    ASSERT_TRUE (FmSysex::lireOctets (o.data(), o.size(), b));
    EXPECT_EQ (b.nombre, 1);

    // A single-voice header with only 160 bytes to the end does not qualify; the scan goes on
    // past it (here to a bulk dump that starts inside its data).
    auto court = enVced (piano, 154);
    ASSERT_EQ (court.size(), 160u);
    EXPECT_FALSE (FmSysex::lireOctets (court.data(), court.size(), b));
    const auto vmem = enVmem (rom);
    Octets imbrique (vmem.begin(), vmem.end());
    const Octets entete { 0xF0, 0x43, 0x00, 0x00, 0x01, 0x1B };
    imbrique.insert (imbrique.end() - 100, entete.begin(), entete.end());   // too close to the end
    EXPECT_TRUE (FmSysex::lireOctets (imbrique.data(), imbrique.size(), b));
    EXPECT_EQ (b.nombre, 32);
}

TEST_F (FmSysexRom, RefusedFilesChangeNothing)
{
    auto tronque = enVmem (rom);
    tronque.resize (4000);
    const Octets cas[] = {
        {},                                         // empty
        { 0xF0, 0x43, 0x00 },                       // shorter than 6 bytes
        Octets (rom.begin(), rom.end() - 1),        // 4095 bytes
        [&] { auto o = rom; o.push_back (0); return o; }(),   // 4097 bytes
        tronque,                                    // cut-short bulk dump
        Octets (5000, 0xF0),
    };
    FmEngine e;
    const auto nomAvant = e.banque.nom;
    const float algoAvant = e.params.get (FmIdx::algo);
    int k = 0;
    for (const auto& o : cas)
    {
        const auto r = FmSysex::chargerBanque (e, ecrire ("bad" + juce::String (k++) + ".syx", o));
        EXPECT_TRUE (r.failed());
        EXPECT_EQ (r.getErrorMessage(), "This file is not a 6-operator SysEx bank (32 voices) or a single voice.");
    }
    EXPECT_TRUE (FmSysex::chargerBanque (e, testsupport::testHome().getChildFile ("absent.syx")).failed());
    EXPECT_TRUE (FmSysex::chargerBanque (e, testsupport::testHome()).failed());   // a folder
    EXPECT_EQ (e.banque.nom, nomAvant);
    EXPECT_EQ (e.params.get (FmIdx::algo), algoAvant);
    EXPECT_EQ (e.params.get (FmIdx::enabled), 0.0f);     // still off

    // A 4096-byte file that starts with a bulk header but is cut short is read as a bare bank.
    auto debut = enVmem (rom);
    debut.resize (4096);
    FmBanque b;
    EXPECT_TRUE (FmSysex::lireOctets (debut.data(), debut.size(), b));
    EXPECT_EQ (b.nombre, 32);
}

TEST_F (FmSysexRom, LoadingSwitchesTheEngineOnWithVoiceZero)
{
    FmEngine e;
    e.params.set (FmIdx::levelDb, -12.0f);
    e.nomPreset = "Mine";
    ASSERT_TRUE (FmSysex::chargerBanque (e, ecrire ("ROM1A.SYX", enVmem (rom))).wasOk());
    EXPECT_EQ (e.banque.nom, "ROM1A.SYX");
    EXPECT_EQ (e.voixChoisie, 0);
    EXPECT_EQ (e.nomVoixChoisie, "BRASS   1");
    EXPECT_EQ (e.params.get (FmIdx::enabled), 1.0f);
    EXPECT_EQ (e.params.get (FmIdx::levelDb), -12.0f);
    EXPECT_EQ (e.params.get (FmIdx::algo), (float) ((rom[110] & 31) + 1));
    EXPECT_EQ (e.nomPreset, "Mine");
}

TEST (FmSysex, ArbitraryBytesNeverReadPastTheEnd)
{
    // Headers planted at every distance from the end: the reader must take a dump only when all
    // of its data is present, and never look beyond the bytes it was given.
    juce::Random r (7);
    for (int taille = 0; taille < 4400; taille += 37)
    {
        std::vector<unsigned char> o ((size_t) taille);
        for (auto& b : o) b = (unsigned char) r.nextInt (256);
        for (int k = 0; k + 4 <= taille; k += 97)
        {
            o[(size_t) k] = 0xF0;
            o[(size_t) k + 1] = 0x43;
            o[(size_t) k + 3] = (unsigned char) (r.nextBool() ? 0 : 9);
        }
        // An exact-size copy on the heap: reading one byte too far is a sanitizer report.
        auto exact = std::make_unique<unsigned char[]> ((size_t) std::max (taille, 1));
        std::copy (o.begin(), o.end(), exact.get());
        FmBanque b;
        if (FmSysex::lireOctets (exact.get(), (size_t) taille, b))
            EXPECT_TRUE (b.nombre == 1 || b.nombre == 32) << taille;
        else
            EXPECT_EQ (b.nombre, 0);
    }
}
