#include "engines/fm/FmSysex.h"
#include "engines/fm/FmEngine.h"
#include <algorithm>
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

namespace
{
/** Where one bank of a file lies: `voix` packed voices from `debut`, or one single-voice dump. */
struct Place
{
    size_t debut = 0;
    int voix = 0;
    bool simple = false;
};

bool enteteBulk (const unsigned char* data, size_t size, size_t j) noexcept
{
    return data[j] == 0xF0 && data[j + 1] == 0x43 && data[j + 3] == 9 && size - j >= 4102;
}

/** Calls `f (index, place)` for every bank the bytes hold, in file order, and returns their count.
    The first qualifying dump decides: a single voice is the one bank; a bulk dump is followed by
    the bulk dumps after it (the way ROM sets are shipped, several dumps joined). With no dump at
    all, bare packed voices (whole 128-byte records, at least one full bank, only when `entier`
    says the bytes are the whole file) are cut into banks of 32, the last one possibly shorter. */
template <typename F>
int parcourir (const unsigned char* data, size_t size, bool entier, F&& f) noexcept
{
    if (data == nullptr || size < 6)
        return 0;
    for (size_t j = 0; j + 6 <= size; ++j)
    {
        if (data[j] != 0xF0 || data[j + 1] != 0x43)
            continue;
        if (enteteBulk (data, size, j))
        {
            int n = 0;
            for (size_t k = j; k + 6 <= size; )
            {
                if (enteteBulk (data, size, k))
                {
                    f (n++, Place { k + 6, 32, false });
                    k += 4102;
                }
                else
                    ++k;
            }
            return n;
        }
        if (data[j + 3] == 0 && size - j >= 161)
        {
            f (0, Place { j + 6, 1, true });
            return 1;
        }
    }
    if (! entier || size < 4096 || size % 128 != 0)
        return 0;
    int n = 0;
    for (size_t k = 0; k < size; k += 4096)
        f (n++, Place { k, (int) std::min<size_t> (32, (size - k) / 128), false });
    return n;
}

bool lire (const unsigned char* data, size_t size, bool entier, int banque, FmBanque& out) noexcept
{
    Place choisie;
    bool trouvee = false;
    const int n = parcourir (data, size, entier, [&] (int i, const Place& p)
    {
        if (i == banque)
        {
            choisie = p;
            trouvee = true;
        }
    });
    if (! trouvee)
        return false;
    out.voix = {};
    if (choisie.simple)
        out.voix[0] = depuisVoixSimple (data + choisie.debut);
    else
        for (size_t v = 0; v < (size_t) choisie.voix; ++v)
            std::memcpy (out.voix[v].data(), data + choisie.debut + v * 128, 128);
    out.nombre = choisie.voix;
    out.bankInFile = banque;
    out.banksInFile = n;
    return true;
}
} // namespace

int compterBanques (const unsigned char* data, size_t size) noexcept
{
    return parcourir (data, size, true, [] (int, const Place&) {});
}

bool lireOctets (const unsigned char* data, size_t size, FmBanque& out, int banque) noexcept
{
    return lire (data, size, true, banque, out);
}

juce::Result lireFichier (const juce::File& file, FmBanque& out, int banque)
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
    // Bare voices are only taken from a file read whole: a cut file is no proof of its length.
    if (! lire (octets.get(), aLire, taille <= tailleLueMax, banque, local))
        return juce::Result::fail (texteRefus);
    local.nom = file.getFileName();
    out = local;
    return juce::Result::ok();
}

juce::Result chargerBanque (FmEngine& engine, const juce::File& file, int banque)
{
    FmBanque bank;
    auto r = lireFichier (file, bank, banque);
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
