/*
 * Gathers a preset zone's generator amounts by generator number, then applies them to an
 * instrument zone. Taking must come before adding, and a generator that was not taken leaves its
 * field alone. Times and LFO rates are multiplied by a ratio, while the other values are summed.
 */
#include "engines/sampler/SF2PresetOffsets.h"
#include <algorithm>
#include <cmath>
#include <iterator>

void SF2PresetOffsets::take (const SF2Parser::GenRecord& g) noexcept
{
    // The list also guards the arrays: its highest number is 56 and they hold 61 entries, so a
    // larger number from a file never becomes an index.
    if (std::find (std::begin (ops), std::end (ops), g.op) != std::end (ops))
    {
        value[g.op] = g.sAmount();
        set[g.op] = true;
    }
}

void SF2PresetOffsets::addTo (SF2Zone& z, SF2Parser::Units units) const noexcept
{
    // 1200 timecents double a value and -1200 halve it.
    const auto times = [this] (int op) { return std::exp2 ((float) value[op] / 1200.0f); };
    // A delay or hold of none stands for the format's shortest time, which a preset's lengthens.
    const auto lengthen = [&] (float& t, int op) { if (set[op]) t = std::max (t, 1.0f / 1024.0f) * times (op); };
    const auto reach = [this] (float& r, int op) { if (set[op]) r = std::clamp (r + (float) value[op], -12000.0f, 12000.0f); };
    // The amount is in 0.1 % and 500 reaches one side, so 250 moves the pan by 0.5.
    if (set[17]) z.pan = std::clamp (z.pan + (float) value[17] / 500.0f, -1.0f, 1.0f);
    if (set[48]) z.atten += (float) value[48] * units.attenuationDb;
    if (set[51]) z.coarse += value[51];
    if (set[52]) z.fine += value[52];
    if (set[56]) z.scaleTuning = std::clamp (z.scaleTuning + value[56], 0, 1200);
    if (set[34]) z.attack *= times (34);
    // A hold of 0 with an offset of 1200 becomes 1/1024 * 2 = 1/512 s; multiplying the 0 itself
    // would leave it at 0.
    lengthen (z.hold, 35);
    lengthen (z.delay, 33);
    if (set[39]) z.keyToHold += (float) value[39];
    if (set[40]) z.keyToDecay += (float) value[40];
    if (set[36]) z.decay *= times (36);
    if (set[37]) z.sustain = std::clamp (z.sustain + (float) value[37] / 10.0f, 0.0f, 144.0f);
    if (set[38]) z.release *= times (38);
    if (set[8]) z.filterCutoff = std::clamp (z.filterCutoff + (float) value[8], 1500.0f, 13500.0f);
    if (set[9]) z.filterQ = std::clamp (z.filterQ + (float) value[9] / 10.0f, 0.0f, 96.0f);
    reach (z.modEnvToFilter, 11);
    reach (z.modEnvToPitch, 7);
    reach (z.modLfoToPitch, 5);
    reach (z.vibLfoToPitch, 6);
    reach (z.modLfoToFilter, 10);
    if (set[13]) z.modLfoToVolume = std::clamp (z.modLfoToVolume + (float) value[13] / 10.0f, -96.0f, 96.0f);
    lengthen (z.modLfoDelay, 21);
    lengthen (z.vibLfoDelay, 23);
    if (set[22]) z.modLfoHz *= times (22);
    if (set[24]) z.vibLfoHz *= times (24);
    lengthen (z.modDelay, 25);
    if (set[26]) z.modAttack *= times (26);
    lengthen (z.modHold, 27);
    if (set[28]) z.modDecay *= times (28);
    // Subtracted because the generator counts a fall from full level in 0.1 %: 250 takes 1.0 down
    // to 0.75.
    if (set[29]) z.modSustain = std::clamp (z.modSustain - (float) value[29] / 1000.0f, 0.0f, 1.0f);
    if (set[30]) z.modRelease *= times (30);
}
