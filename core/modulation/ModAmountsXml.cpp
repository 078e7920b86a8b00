#include "core/modulation/ModAmountsXml.h"
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace
{
const char* const kSuffixes[] = { "Cc74", "Pressure", "Pitchbend", "Velocity", "ModWheel", "KeyTrack",
                                  "KeyFollow", "SlewRise", "SlewFall", "Lfo0", "Lfo1", "Lfo2", "Lfo3",
                                  "Env0", "Env1", "Env2", "Env3" };

/** The float fields in the order of kSuffixes. */
template <typename M>
auto fields (M& m) noexcept
{
    return std::array<decltype (&m.cc74), 17> { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.modWheel,
                                                &m.keyTrack, &m.keyFollow, &m.slewRise, &m.slewFall,
                                                &m.lfo[0], &m.lfo[1], &m.lfo[2], &m.lfo[3],
                                                &m.env[0], &m.env[1], &m.env[2], &m.env[3] };
}

constexpr int kSlewRise = 7;

/** prefix + suffix in a stack buffer, for look-ups that need no string object. */
struct Name
{
    char text[192];
    size_t prefixLength = 0;

    explicit Name (const juce::String& prefix) noexcept
    {
        prefixLength = std::min (std::strlen (prefix.toRawUTF8()), sizeof (text) - 16);
        std::memcpy (text, prefix.toRawUTF8(), prefixLength);
    }

    std::string_view with (const char* suffix) noexcept
    {
        const size_t n = std::strlen (suffix);
        std::memcpy (text + prefixLength, suffix, n);
        return { text, prefixLength + n };
    }
};

/** The 18 attribute names of a prefix's group (kSuffixes, then "KeyCurve"), made once per prefix
    and thread: building a name goes through the framework's global string pool, which would
    otherwise dominate the writing of large elements. */
const std::array<juce::Identifier, 18>& namesOf (const juce::String& prefix)
{
    thread_local std::unordered_map<juce::String, std::array<juce::Identifier, 18>> cache;
    auto it = cache.find (prefix);
    if (it == cache.end())
    {
        std::array<juce::Identifier, 18> ids;
        for (int i = 0; i < 17; ++i)
            ids[(size_t) i] = prefix + kSuffixes[i];
        ids[17] = prefix + "KeyCurve";
        it = cache.emplace (prefix, ids).first;
    }
    return it->second;
}

int hexDigit (juce::juce_wchar c) noexcept
{
    if (c >= '0' && c <= '9') return (int) (c - '0');
    if (c >= 'a' && c <= 'f') return (int) (c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return (int) (c - 'A' + 10);
    return -1;
}
} // namespace

void saveModAmounts (XmlLecture::AttributeSink& element, const juce::String& prefix, const ModAmounts& m)
{
    const auto& names = namesOf (prefix);
    const auto f = fields (m);
    for (int i = 0; i < 6; ++i)
        element.setFloat (names[(size_t) i], f[(size_t) i]->load());
    const float follow = m.keyFollow.load();
    if (follow != 0.0f)   // also a NaN, which reads back as 0
        element.setFloat (names[6], follow);
    if (! m.hasDefaultKeyCurve())
    {
        static const char* const digits = "0123456789abcdef";
        char hex[257];
        for (int k = 0; k < 128; ++k)
        {
            const int v = m.curve (k);
            hex[2 * k] = digits[(v >> 4) & 15];
            hex[2 * k + 1] = digits[v & 15];
        }
        hex[256] = 0;
        element.set (names[17], juce::String (hex));
    }
    for (int i = kSlewRise; i < 17; ++i)
        element.setFloat (names[(size_t) i], f[(size_t) i]->load());
}

void saveModAmounts (juce::XmlElement* element, const juce::String& prefix, const ModAmounts& m)
{
    jassert (element != nullptr);
    XmlLecture::AttributeWriter writer (*element);
    saveModAmounts (writer, prefix, m);
}

void loadModAmounts (const juce::String* const* texts, ModAmounts& m)
{
    const auto f = fields (m);
    // Relaxed stores, as ModAmounts::reset makes them.
    for (int i = 0; i < 17; ++i)
        f[(size_t) i]->store (XmlLecture::finiteFloat (texts[i], 0.0f), std::memory_order_relaxed);

    for (int k = 0; k < 128; ++k)
        m.keyCurve[(size_t) k].store ((uint8_t) (127 - k), std::memory_order_relaxed);
    const auto* curve = texts[17];
    if (curve == nullptr || curve->length() != 256)
        return;
    // Each pair read as the framework reads hexadecimal: digits of either case, anything else
    // skipped; the value held in 0..127.
    auto p = curve->getCharPointer();
    for (int k = 0; k < 128; ++k)
    {
        int v = 0;
        for (int j = 0; j < 2; ++j)
        {
            const int d = hexDigit (p.getAndAdvance());
            if (d >= 0)
                v = v * 16 + d;
        }
        m.keyCurve[(size_t) k].store ((uint8_t) std::min (v, 127), std::memory_order_relaxed);
    }
}

void loadModAmounts (const XmlLecture::Index& index, const juce::String& prefix, ModAmounts& m)
{
    Name name (prefix);
    const juce::String* texts[18];
    for (int i = 0; i < 17; ++i)
        texts[i] = index.find (name.with (kSuffixes[i]));
    texts[17] = index.find (name.with ("KeyCurve"));
    loadModAmounts (texts, m);
}

const std::array<juce::Identifier, 18>& modAmountsNames (const juce::String& prefix)
{
    return namesOf (prefix);
}

void loadModAmounts (const juce::XmlElement* element, const juce::String& prefix, ModAmounts& m)
{
    jassert (element != nullptr);
    loadModAmounts (XmlLecture::Index (*element), prefix, m);
}

bool isNeutral (const ModAmounts& m) noexcept
{
    // The engines' block plans ask this of every record, every block, and nearly all are neutral:
    // every depth is read and compared without a branch each, then the curve.
    constexpr float eps = 0.000001f;
    constexpr auto r = std::memory_order_relaxed;
    const auto over = [] (const std::atomic<float>& a) noexcept { return (unsigned) (std::abs (a.load (r)) > eps); };
    unsigned set = over (m.cc74) | over (m.pressure) | over (m.pitchbend) | over (m.velocity) | over (m.modWheel)
                 | over (m.keyTrack) | over (m.keyFollow);
#pragma GCC unroll 4
    for (size_t i = 0; i < 4; ++i)
        set |= over (m.lfo[i]) | over (m.env[i]);
    return set == 0 && m.hasDefaultKeyCurve();
}

namespace
{
bool inUse (const ModAmounts& m) noexcept
{
    return ! (isNeutral (m) && m.slewRise.load() == 0.0f && m.slewFall.load() == 0.0f);
}
} // namespace

bool saveModAmountsIfUsed (juce::XmlElement* element, const juce::String& prefix, const ModAmounts& m)
{
    if (! inUse (m))
        return false;
    saveModAmounts (element, prefix, m);
    return true;
}

bool saveModAmountsIfUsed (XmlLecture::AttributeSink& element, const juce::String& prefix, const ModAmounts& m)
{
    if (! inUse (m))
        return false;
    saveModAmounts (element, prefix, m);
    return true;
}
