/*
 * Answers the model pages' questions about texts, card order and controls without effect. The text
 * and card lookups share one clamp, so an index out of range picks the nearest entry. The tests on
 * a modulated control go through `hasNoModulation`, since a value that looks inactive at rest may
 * still be moved while playing.
 */
#include "instrument/physical/ModelPageRules.h"
#include <algorithm>
#include <cmath>

namespace ModelPageRules
{
namespace
{
int borne (int k) noexcept { return std::clamp (k, 0, 4); }
} // namespace

// The flute cards are not in kind order: card 1 shows kind 4, and card 4 shows kind 3.
int cardKind (bool brass, int carte) noexcept { return (brass ? ordreCuivres : ordreFlutes)[borne (carte)]; }

const char* sousTitreSorte (bool brass, int kind) noexcept
{
    // Both lists are indexed by kind, not by card, so a card's subtitle needs `cardKind` first.
    static const char* const brassKinds[5] = { "bright, three valves", "wide, mellow", "slide, no valves", "coiled, round",
                                            "big bore, low" };
    static const char* const flutes[5] = { "side-blown, keys", "end-blown, notch", "end-blown, rim", "closed pipes",
                                           "side-blown, wood" };
    return (brass ? brassKinds : flutes)[borne (kind)];
}

const char* sousTitreSourdine (int mute) noexcept
{
    static const char* const textes[5] = { "nothing in it", "thin, nasal", "soft, far away", "thin, piercing", "your hand" };
    return textes[borne (mute)];
}

const char* muteHelp (int mute) noexcept
{
    static const char* const textes[5] = { "No mute: the full horn", "Straight mute: thin and nasal, it cuts through",
                                           "Cup mute: soft and far away", "Harmon mute: thin and piercing",
                                           "Wah: your slide is the hand that opens and closes the bell" };
    return textes[borne (mute)];
}

// `kind` is not clamped here: a value outside 0..4 counts as one whose clicks work.
bool clicksHaveNoEffect (bool brass, int kind) noexcept { return brass ? kind == 2 : (kind >= 1 && kind <= 3); }

bool hasNoModulation (const ModAmounts& m) noexcept
{
    constexpr float seuil = 0.000001f;
    // Each depth is read atomically but the set is not one snapshot, so a change made meanwhile
    // may show only at the next call. A NaN depth fails the comparison and counts as modulation.
    auto weak = [] (const std::atomic<float>& a) { return std::abs (a.load (std::memory_order_relaxed)) <= seuil; };
    // Pointers, because atomics cannot be copied into the list.
    for (auto* a : { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.modWheel, &m.keyTrack, &m.keyFollow })
        if (! weak (*a))
            return false;
    for (size_t i = 0; i < 4; ++i)
        if (! weak (m.lfo[i]) || ! weak (m.env[i]))
            return false;
    return m.hasDefaultKeyCurve();
}

bool colourHasNoEffect (float windNoise, const ModAmounts& noiseMods) noexcept
{
    // Both halves are needed: noise at 0 can still be raised by a modulation, and then its colour
    // matters.
    return windNoise < 0.001f && hasNoModulation (noiseMods);
}

bool toneChanged (float warm, float nasal, float air) noexcept
{
    return std::abs (warm) > 0.01f || std::abs (nasal) > 0.01f || std::abs (air) > 0.01f;
}

bool growlSpeedHasNoEffect (float saxGrowl, float saxPressGrowl) noexcept
{
    return saxGrowl < 0.001f && saxPressGrowl < 0.001f;
}

bool saxResonanceHasNoEffect (float saxCutoff, const ModAmounts& cutoffMods) noexcept
{
    // A modulation can pull an open cutoff down, which gives the resonance something to act on.
    return saxCutoff >= 19500.0f && hasNoModulation (cutoffMods);
}
} // namespace ModelPageRules
