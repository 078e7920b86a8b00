#include "engines/fm/FmSysex.h"
#include "engines/fm/FmEngine.h"
#include <cstring>

namespace FmSysex
{
const char* const texteRefus = "This file is not a 6-operator SysEx bank (32 voices) or a single voice.";

namespace
{
// A file larger than this is only scanned over its first bytes: any dump we accept lies far
// inside it, and nothing is allocated beyond what the scan can use.
constexpr juce::int64 tailleLueMax = 8 * 1024 * 1024;
} // namespace

FmBanque::Voix depuisVoixSimple (const unsigned char* s) noexcept
{
    FmBanque::Voix v {};
    for (int n = 1; n <= 6; ++n)
    {
        const unsigned char* d = s + (6 - n) * 21;
        unsigned char* p = v.data() + (6 - n) * 17;
        for (int k = 0; k <= 10; ++k)
            p[k] = d[k];
        p[11] = (unsigned char) ((d[11] & 3) | ((d[12] & 3) << 2));
        p[12] = (unsigned char) ((d[13] & 7) | ((d[20] & 15) << 3));
        p[13] = (unsigned char) ((d[14] & 3) | ((d[15] & 7) << 2));
        p[14] = d[16];
        p[15] = (unsigned char) ((d[17] & 1) | ((d[18] & 31) << 1));
        p[16] = d[19];
    }
    for (int k = 0; k < 8; ++k)
        v[(size_t) (102 + k)] = s[126 + k];
    v[110] = (unsigned char) (s[134] & 31);
    v[111] = (unsigned char) ((s[135] & 7) | ((s[136] & 1) << 3));
    for (int k = 0; k < 4; ++k)
        v[(size_t) (112 + k)] = s[137 + k];
    v[116] = (unsigned char) ((s[141] & 1) | ((s[142] & 7) << 1) | ((s[143] & 7) << 4));
    v[117] = s[144];
    for (int k = 0; k < 10; ++k)
        v[(size_t) (118 + k)] = s[145 + k];
    return v;
}

bool lireOctets (const unsigned char* data, size_t size, FmBanque& out) noexcept
{
    if (data == nullptr || size < 6)
        return false;
    for (size_t j = 0; j + 6 <= size; ++j)
    {
        if (data[j] != 0xF0 || data[j + 1] != 0x43)
            continue;
        const unsigned char format = data[j + 3];
        if (format == 9 && size - j >= 4102)
        {
            for (size_t v = 0; v < 32; ++v)
                std::memcpy (out.voix[v].data(), data + j + 6 + v * 128, 128);
            out.nombre = 32;
            return true;
        }
        if (format == 0 && size - j >= 161)
        {
            out.voix = {};
            out.voix[0] = depuisVoixSimple (data + j + 6);
            out.nombre = 1;
            return true;
        }
    }
    if (size == 4096)
    {
        for (size_t v = 0; v < 32; ++v)
            std::memcpy (out.voix[v].data(), data + v * 128, 128);
        out.nombre = 32;
        return true;
    }
    return false;
}

juce::Result lireFichier (const juce::File& file, FmBanque& out)
{
    const juce::int64 taille = file.getSize();
    if (file.isDirectory() || taille < 6)
        return juce::Result::fail (texteRefus);

    juce::FileInputStream in (file);
    if (in.failedToOpen())
        return juce::Result::fail (texteRefus);
    const size_t aLire = (size_t) std::min (taille, tailleLueMax);
    juce::HeapBlock<unsigned char> octets (aLire);
    const int lus = in.read (octets.get(), (int) aLire);
    if (lus != (int) aLire)
        return juce::Result::fail (texteRefus);

    FmBanque local;
    // A file cut at tailleLueMax is never 4096 bytes long, so a bare bank is only ever taken
    // from a whole file of exactly that size.
    if (! lireOctets (octets.get(), aLire, local))
        return juce::Result::fail (texteRefus);
    local.nom = file.getFileName();
    out = local;
    return juce::Result::ok();
}

juce::Result chargerBanque (FmEngine& engine, const juce::File& file)
{
    FmBanque bank;
    auto r = lireFichier (file, bank);
    if (r.failed())
        return r;
    engine.banque = bank;
    if (engine.banque.nombre > 0)
    {
        engine.voixChoisie = 0;
        FmBanque::versParams (engine.banque.voix[0], engine.params);
        engine.nomVoixChoisie = engine.banque.nomVoix (0);
    }
    engine.params.set (FmIdx::enabled, 1.0f);
    return juce::Result::ok();
}
} // namespace FmSysex
