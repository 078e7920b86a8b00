/*
 * Saves captured tables and their partial edits as XML attributes and reads them back. Partials
 * travel as lists of decimal numbers, the recorded hit as base64 over little-endian 32-bit floats.
 * `ecrireCapture` writes the soft table and the edits on one element and the hard table on a
 * child; `lireTable` and `lireRetouches` each read one part from the element they are given.
 * Reading clamps or replaces bad values, so a damaged document yields bounded partials.
 */
#include "engines/physical/CaptureXml.h"
#include "core/xml/XmlLecture.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
constexpr int maxPartiels = 32, maxFrappe = 3072;

juce::String liste (const float* v, int n)
{
    juce::String s;
    // Sixteen bytes cover the longest number and its space: -1.23456789e-05 takes 15 characters.
    s.preallocateBytes ((size_t) n * 16);
    for (int k = 0; k < n; ++k)
    {
        if (k > 0)
            s << ' ';
        s << CaptureXml::nombre9g (v[k]);
    }
    return s;
}

/** A finite attribute value, `absent` when missing, not a number or not finite. */
float finiteAttribute (const juce::XmlElement& e, const char* nom, float absent)
{
    if (! e.hasAttribute (nom))
        return absent;
    const float v = (float) XmlLecture::leadingDouble (e.getStringAttribute (nom));
    // The test follows the cast, so a number too large for a float, such as 1e50, also yields
    // `absent`.
    return std::isfinite (v) ? v : absent;
}
} // namespace

namespace CaptureXml
{
// Nine significant digits are enough to bring any finite float back to the same value.
juce::String nombre9g (float v)
{
    if (v == 0.0f)
        return "0";   // a negative zero counts as zero
    char tampon[40];
    std::snprintf (tampon, sizeof (tampon), "%.9g", (double) v);
    return tampon;
}

// Reading ends at the first value that is not finite and keeps those before it: "1 1e99 4" yields
// one value. Skipping it instead would shift later values onto the wrong partial.
int lireListe (const juce::String& texte, float* out, int max) noexcept
{
    int n = 0;
    bool allFinite = true;
    pourChaqueJeton (texte, max, [&] (int, juce::String::CharPointerType p)
    {
        if (! allFinite)
            return;
        const float v = (float) juce::CharacterFunctions::readDoubleValue (p);
        if (! std::isfinite (v))
        {
            allFinite = false;
            return;
        }
        out[n++] = v;
    });
    return n;
}

// Returns how many bytes to keep without splitting a character. For the four bytes 61 62 C3 A9 and
// a limit of 3, byte 3 is a continuation, so n drops to 2, where C3 starts the character left out.
// Reading texte[n] stays inside the text because the length exceeds the limit here.
size_t coupureUtf8 (const char* texte, size_t longueur, size_t maxBytes) noexcept
{
    if (longueur <= maxBytes)
        return longueur;
    size_t n = maxBytes;
    // Back off over continuation bytes (10xxxxxx) to the start of the character that would be cut.
    while (n > 0 && (static_cast<unsigned char> (texte[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

void ecrireTable (juce::XmlElement& e, const Physique::TableCapturee& t)
{
    const int n = std::clamp (t.count, 0, maxPartiels);
    e.setAttribute ("name", juce::String::fromUTF8 (t.name, (int) strnlen (t.name, sizeof (t.name))));
    e.setAttribute ("root", nombre9g (t.root));
    e.setAttribute ("ring", nombre9g (t.ring));
    e.setAttribute ("ratios", liste (t.ratios, n));
    e.setAttribute ("rings", liste (t.rings, n));
    e.setAttribute ("levels", liste (t.levels, n));
    const int h = std::clamp (t.hitCount, 0, maxFrappe);
    if (h > 0)
    {
        juce::MemoryBlock rawBytes ((size_t) h * 4);
        auto* d = static_cast<uint32_t*> (rawBytes.getData());
        for (int k = 0; k < h; ++k)
        {
            uint32_t bits;
            std::memcpy (&bits, &t.hit[k], 4);
            // The byte order is fixed as little-endian so that the saved hit reads the same on any
            // machine.
            d[k] = juce::ByteOrder::swapIfBigEndian (bits);
        }
        e.setAttribute ("hit", rawBytes.toBase64Encoding());
    }
}

bool lireTable (const juce::XmlElement* e, Physique::TableCapturee& t)
{
    if (e == nullptr)
        return false;
    float ratios[maxPartiels], rings[maxPartiels], levels[maxPartiels];
    const int nr = lireListe (e->getStringAttribute ("ratios"), ratios, maxPartiels);
    const int ng = lireListe (e->getStringAttribute ("rings"), rings, maxPartiels);
    const int nl = lireListe (e->getStringAttribute ("levels"), levels, maxPartiels);

    // The reset below would wipe `numero`, which belongs to the destination and is not in the XML.
    const uint64_t numero = t.numero;
    t = Physique::TableCapturee();
    t.numero = numero;
    // A partial needs all three values, so the shortest list decides: 12 ratios, 12 rings and 10
    // levels give 10 partials.
    t.count = std::min ({ nr, ng, nl, maxPartiels });
    for (int k = 0; k < t.count; ++k)
    {
        t.ratios[k] = std::clamp (ratios[k], 0.01f, 400.0f);
        t.rings[k] = std::clamp (rings[k], 0.001f, 1000.0f);
        t.levels[k] = std::clamp (levels[k], 0.0f, 1.0f);
    }
    t.root = finiteAttribute (*e, "root", 0.0f);
    t.ring = finiteAttribute (*e, "ring", 1.0f);
    if (! (t.ring > 0.0f))
        t.ring = 1.0f;

    const auto nom = e->getStringAttribute ("name");
    const char* utf8 = nom.toRawUTF8();
    // One byte is held back for the closing zero.
    const size_t n = coupureUtf8 (utf8, std::strlen (utf8), sizeof (t.name) - 1);
    std::memcpy (t.name, utf8, n);
    t.name[n] = 0;

    if (e->hasAttribute ("hit"))
    {
        juce::MemoryBlock rawBytes;
        if (XmlLecture::decodeBase64 (e->getStringAttribute ("hit"), rawBytes))
        {
            // Only whole floats count: 10 bytes give 2 samples.
            t.hitCount = (int) std::min (rawBytes.getSize() / 4, (size_t) maxFrappe);
            const auto* s = static_cast<const char*> (rawBytes.getData());
            for (int k = 0; k < t.hitCount; ++k)
            {
                uint32_t bits;
                std::memcpy (&bits, s + 4 * k, 4);
                bits = juce::ByteOrder::swapIfBigEndian (bits);
                float v;
                std::memcpy (&v, &bits, 4);
                // A bad sample becomes silence rather than being dropped, which keeps the later
                // ones at their time.
                t.hit[k] = std::isfinite (v) ? v : 0.0f;
            }
        }
    }
    // False means no usable partial, yet `t` has been overwritten by then; only a null element
    // leaves it untouched.
    return t.count > 0;
}

void ecrireCapture (juce::XmlElement& parent, const juce::String& nom, const Physique::TableCapturee& doux,
                    const Physique::TableCapturee* hardTable, const Physique::RetouchesCapture& r)
{
    auto* e = parent.createNewChildElement (nom);
    ecrireTable (*e, doux);
    if (hardTable != nullptr && hardTable->count > 0)
        ecrireTable (*e->createNewChildElement ("Hard"), *hardTable);

    // Edits are written only when at least one differs from zero, so an unedited capture carries
    // no edit attributes.
    bool edited = false;
    for (size_t k = 0; k < 32 && ! edited; ++k)
        edited = r.editLevel[k].load() != 0.0f || r.editRing[k].load() != 0.0f || r.editTune[k].load() != 0.0f
             || r.editMute[k].load() != 0;
    if (! edited)
        return;
    const int n = std::clamp (doux.count, 0, maxPartiels);
    float editLevels[maxPartiels], editRings[maxPartiels], editTunes[maxPartiels];
    juce::String muets;
    for (int k = 0; k < n; ++k)
    {
        editLevels[k] = r.editLevel[(size_t) k].load();
        editRings[k] = r.editRing[(size_t) k].load();
        editTunes[k] = r.editTune[(size_t) k].load();
        muets << (k > 0 ? " " : "") << r.editMute[(size_t) k].load();
    }
    e->setAttribute ("editLevel", liste (editLevels, n));
    e->setAttribute ("editRing", liste (editRings, n));
    e->setAttribute ("editTune", liste (editTunes, n));
    e->setAttribute ("editMute", muets);
}

// Only the entries present in the lists are stored; the others keep their current value, so a
// caller wanting a fresh start must reset `r` beforehand.
void lireRetouches (const juce::XmlElement& e, Physique::RetouchesCapture& r)
{
    float v[maxPartiels];
    const auto lire = [&] (const char* nom, std::array<std::atomic<float>, 32>& dest, float lo, float hi)
    {
        const int n = lireListe (e.getStringAttribute (nom), v, maxPartiels);
        for (int k = 0; k < n; ++k)
            dest[(size_t) k].store (std::clamp (v[k], lo, hi));
    };
    lire ("editLevel", r.editLevel, -60.0f, 24.0f);
    lire ("editRing", r.editRing, -4.0f, 4.0f);
    lire ("editTune", r.editTune, -1200.0f, 1200.0f);
    pourChaqueJeton (e.getStringAttribute ("editMute"), maxPartiels, [&] (int k, juce::String::CharPointerType p)
    {
        r.editMute[(size_t) k].store (XmlLecture::leadingInt (juce::StringRef (p)) != 0 ? 1 : 0);
    });
    // Raised after the stores, so that a reader who sees the new version also sees the new edits.
    r.version.fetch_add (1);
}
} // namespace CaptureXml
