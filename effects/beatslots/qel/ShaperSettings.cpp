/*
 * Fills a Shaper record with its defaults, repairs a damaged stage order and computes a sum by
 * which records can be compared. The constructor builds each curve through setDefaultCurve, which
 * also resets the unused points, since the checksum reads the curve arrays whole.
 */
#include "effects/beatslots/qel/ShaperSettings.h"
#include <algorithm>
#include <cstring>

namespace qel
{
ShaperSettings::ShaperSettings() noexcept
{
    // The arrays set here and below have no initialisers in the struct, so a new array needs its
    // own fill here.
    for (int s = 0; s < kShaperStages; ++s)
    {
        for (int d = 0; d < kShaperDivisions; ++d)
            setDefaultCurve (s, d);
        stageOrder[s] = s;
        stageDivision[s] = 4;
        stageEnabled[s] = false;
        stageMix[s] = 1.0f;
        blockMode[s] = false;
    }
    std::memset (blockOn, 0, sizeof (blockOn));
    std::fill (&blockValue[0][0][0], &blockValue[0][0][0] + kShaperStages * kShaperDivisions * kShaperColumns, 1.0f);
    std::fill (&repeatCounts[0][0], &repeatCounts[0][0] + kShaperDivisions * kShaperColumns, 1);
}

void ShaperSettings::setDefaultCurve (int s, int d) noexcept
{
    auto& st = stages[s];
    st.pointCount[d] = 2;
    for (auto& p : st.curves[d])
        p = ShaperPt { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    st.curves[d][0] = ShaperPt { 0.0f, 1.0f, 0.0f, 0.0f, 0.33f, 0.0f };
    st.curves[d][1] = ShaperPt { 1.0f, 1.0f, -0.33f, 0.0f, 0.0f, 0.0f };
}

// The first pass clamps each entry and marks the first slot of each stage; the second gives the
// remaining slots the unseen stages. An order of 2, 2, 0, 3 to 9 becomes 2, 1, 0, 3 to 9.
void ShaperSettings::repairOrder() noexcept
{
    bool seen[kShaperStages] = {};
    bool keep[kShaperStages] = {};
    for (int slot = 0; slot < kShaperStages; ++slot)
    {
        const int s = std::clamp (stageOrder[slot], 0, kShaperStages - 1);
        stageOrder[slot] = s;
        keep[slot] = ! seen[s];
        seen[s] = true;
    }
    int next = 0;
    for (int slot = 0; slot < kShaperStages; ++slot)
    {
        // There are as many slots to refill as unseen stages, so the search for next cannot run
        // past the end.
        if (keep[slot]) continue;
        while (seen[next]) ++next;
        stageOrder[slot] = next;
        seen[next] = true;
    }
}

uint64_t ShaperSettings::checksum() const noexcept
{
    // Fields only (padding bytes are not part of the value).
    uint64_t h = 1469598103934665603ull;
    auto mixIn = [&h] (const void* p, size_t n)
    {
        const auto* b = static_cast<const uint8_t*> (p);
        // Each byte is xored in before the multiplication, so the result depends on the order of
        // the mixIn calls too; moving one changes the sums.
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    mixIn (stages, sizeof (stages));
    mixIn (stageOrder, sizeof (stageOrder));
    mixIn (stageDivision, sizeof (stageDivision));
    mixIn (stageEnabled, sizeof (stageEnabled));
    mixIn (stageMix, sizeof (stageMix));
    mixIn (&depth, 4); mixIn (&mix, 4); mixIn (&level, 4);
    mixIn (blockMode, sizeof (blockMode));
    mixIn (&blockColumns, 4);
    mixIn (blockOn, sizeof (blockOn));
    mixIn (blockValue, sizeof (blockValue));
    mixIn (&repeatColumns, 4);
    mixIn (repeatCounts, sizeof (repeatCounts));
    mixIn (&pitchBand, 4); mixIn (&noteRestart, 4);
    mixIn (&tapeStop, 4); mixIn (&tapeStart, 4);
    return h;
}
} // namespace qel
