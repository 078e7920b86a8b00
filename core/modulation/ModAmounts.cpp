#include "core/modulation/ModAmounts.h"
#include <algorithm>
#include <cstring>
#include <cmath>

void ModSources::setKey (float note) noexcept
{
    key = std::clamp (note, 0.0f, 127.0f);
    keyTrack = std::clamp ((note - 60.0f) / 60.0f, -1.0f, 1.0f);
}

float ModSources::bendFrom14Bit (int b) noexcept
{
    return b > 8191 ? (float) (b - 8192) / 8191.0f : (float) b / 8192.0f - 1.0f;
}

ModAmounts& ModAmounts::operator= (const ModAmounts& o) noexcept
{
    // Relaxed, as reset() and for the same reasons: a fence per field made copying a whole
    // engine's records cost milliseconds.
    constexpr auto r = std::memory_order_relaxed;
    const auto copy = [] (auto& to, const auto& from) { to.store (from.load (r), r); };
    copy (cc74, o.cc74); copy (pressure, o.pressure); copy (pitchbend, o.pitchbend);
    copy (velocity, o.velocity); copy (modWheel, o.modWheel); copy (keyTrack, o.keyTrack);
    copy (keyFollow, o.keyFollow);
    for (size_t k = 0; k < 128; ++k) copy (keyCurve[k], o.keyCurve[k]);
    copy (slewRise, o.slewRise); copy (slewFall, o.slewFall);
    for (size_t i = 0; i < 4; ++i) { copy (lfo[i], o.lfo[i]); copy (env[i], o.env[i]); }
    return *this;
}

void ModAmounts::reset() noexcept
{
    // Relaxed, as the audio thread reads them: each field is whole, the record may be seen
    // partly reset for a block, and no fence per field (thousands of records are built at start).
    constexpr auto r = std::memory_order_relaxed;
    for (auto* a : { &cc74, &pressure, &pitchbend, &velocity, &modWheel, &keyTrack, &keyFollow, &slewRise, &slewFall })
        a->store (0.0f, r);
    for (int k = 0; k < 128; ++k) keyCurve[(size_t) k].store ((uint8_t) (127 - k), r);
    for (size_t i = 0; i < 4; ++i) { lfo[i].store (0.0f, r); env[i].store (0.0f, r); }
}

namespace
{
static_assert (sizeof (std::atomic<uint8_t>) == 1 && std::atomic<uint32_t>::is_always_lock_free
                   && std::atomic<uint64_t>::is_always_lock_free,
               "the key curve is read as whole 32- and 64-bit words");

/** The default curve's 128 bytes as the words they make in memory: 32 words, 16 double words,
    and the 15 double words of bytes 4 to 123. */
struct DefaultCurve
{
    std::array<uint32_t, 32> words {};
    std::array<uint64_t, 16> doubleWords {};
    std::array<uint64_t, 15> middle {};
};

const DefaultCurve& defaultCurveWords() noexcept
{
    static const auto curve = []
    {
        std::array<uint8_t, 128> bytes {};
        for (size_t k = 0; k < 128; ++k)
            bytes[k] = (uint8_t) (127 - k);
        DefaultCurve c;
        std::memcpy (c.words.data(), bytes.data(), sizeof (c.words));
        std::memcpy (c.doubleWords.data(), bytes.data(), sizeof (c.doubleWords));
        std::memcpy (c.middle.data(), bytes.data() + 4, sizeof (c.middle));
        return c;
    }();
    return curve;
}
} // namespace

bool ModAmounts::hasDefaultKeyCurve() const noexcept
{
    // The engines' block plans ask this of every neutral record, every block. The 128 one-byte
    // atomics are read eight or four at a time, as aligned 64- or 32-bit relaxed atomic loads (one
    // load each on every target we build for; each sees every byte either before or after a store
    // to it, as the byte loads did). The curve follows seven floats, so it starts on a 4-byte
    // boundary; when that is not also an 8-byte one, its first and last words are read alone.
    const auto* first = keyCurve.data();
    const auto address = reinterpret_cast<std::uintptr_t> (first);
    if (address % alignof (uint32_t) != 0)
    {
        unsigned difference = 0;
        for (int k = 0; k < 128; ++k)
            difference |= (unsigned) curve (k) ^ (unsigned) (127 - k);
        return difference == 0;
    }
    const auto& want = defaultCurveWords();
    const auto* words = reinterpret_cast<const uint32_t*> (first);
    if (address % alignof (uint64_t) == 0)
    {
        const auto* doubleWords = reinterpret_cast<const uint64_t*> (first);
        uint64_t difference = 0;
#pragma GCC unroll 16
        for (size_t w = 0; w < 16; ++w)
            difference |= __atomic_load_n (doubleWords + w, __ATOMIC_RELAXED) ^ want.doubleWords[w];
        return difference == 0;
    }
    uint64_t difference = (uint64_t) (__atomic_load_n (words, __ATOMIC_RELAXED) ^ want.words[0])
                        | (uint64_t) (__atomic_load_n (words + 31, __ATOMIC_RELAXED) ^ want.words[31]);
    const auto* middle = reinterpret_cast<const uint64_t*> (words + 1);
#pragma GCC unroll 15
    for (size_t w = 0; w < 15; ++w)
        difference |= __atomic_load_n (middle + w, __ATOMIC_RELAXED) ^ want.middle[w];
    return difference == 0;
}

bool ModAmounts::isZero() const noexcept
{
    for (auto* a : { &cc74, &pressure, &pitchbend, &velocity, &modWheel, &keyTrack, &keyFollow })
        if (a->load (std::memory_order_relaxed) != 0.0f) return false;
    for (int i = 0; i < 4; ++i)
        if (lfoDepth (i) != 0.0f || envDepth (i) != 0.0f) return false;
    return true;
}

float ModAmounts::offsetWithoutKeyCurve (const ModSources& s) const noexcept
{
    constexpr auto r = std::memory_order_relaxed;
    float sum = cc74.load (r) * s.timbre + pressure.load (r) * s.pressure + pitchbend.load (r) * s.bend
              + velocity.load (r) * s.velocity + modWheel.load (r) * s.wheel + keyTrack.load (r) * s.keyTrack;
    for (size_t i = 0; i < 4; ++i)
        sum += lfo[i].load (r) * s.lfo[i] + env[i].load (r) * s.env[i];
    return sum;
}

float ModAmounts::offset (const ModSources& s) const noexcept
{
    float sum = offsetWithoutKeyCurve (s);
    const float follow = keyFollow.load (std::memory_order_relaxed);
    if (follow != 0.0f)
    {
        const float k = std::clamp (s.key, 0.0f, 127.0f);
        const int i = (int) k;
        const float f = k - (float) i;
        const float c0 = curve (i);
        const float c1 = curve (std::min (i, 126) + 1);
        sum += follow * ((c0 + (c1 - c0) * f) / 127.0f - 1.0f);
    }
    return sum;
}

float ModAmounts::smooth (float s, float target, int n, double rate, bool restart) const noexcept
{
    if (restart || n <= 0 || rate <= 0.0)
        return target;
    const float t = target > s ? slewRise.load (std::memory_order_relaxed) : slewFall.load (std::memory_order_relaxed);
    if (t > 0.5f)
        return s + (target - s) * (1.0f - (float) std::exp (-1000.0 * n / ((double) t * rate)));
    return target;
}
