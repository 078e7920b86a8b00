/*
 * Converts the Shaper's settings to and from a fixed-layout little-endian record. write emits
 * version 14 alone, while read takes one of three routes: version 5 has its own reader, versions 6
 * to 9 are first widened to the version-14 layout, and versions 10 to 14 are read in place, since
 * each is a leading part of that layout. On the last two routes, version tests guard the later
 * fields and supply defaults where a record has none. A new field therefore belongs at the end,
 * with a new version and size, or older records no longer line up.
 */
#include "effects/beatslots/qel/ShaperChunk.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace qel
{
namespace
{
// Offsets of the version-14 layout.
constexpr int oOrder = 4, oDivision = 44, oEnabled = 84, oStageMix = 124, oDepth = 164, oMix = 168, oLevel = 172,
              oStages = 176, oRepeatColumns = 38976, oRepeatCounts = 38980, oPitchBand = 39940, oReserved = 39944,
              oHasReverb = 39948, oHasDelay = 39952, oReverbState = 39956, oDelayState = 39988, oName1 = 40036,
              oName2 = 40068, oTapeStop = 40100, oTapeStart = 40104, oBlockMode = 40108, oBlockColumns = 40148,
              oBlockOn = 40152, oBlockValue = 49752, oNoteRestart = 59352, oDelayFree = 59356;
// One int per division and column. The offsets above rely on it: 38980 + 960 = 39940, where the
// next field starts.
constexpr int kRepeatBytes = kShaperDivisions * kShaperColumns * 4;

int32_t getInt (const uint8_t* b, int at) noexcept { return (int32_t) juce::ByteOrder::littleEndianInt (b + at); }
// Copies the bits through an integer, so the value survives exactly and the record needs no float
// alignment.
float getFloat (const uint8_t* b, int at) noexcept
{
    const uint32_t u = juce::ByteOrder::littleEndianInt (b + at);
    float f;
    std::memcpy (&f, &u, 4);
    return f;
}
void putInt (uint8_t* b, int at, int32_t v) noexcept
{
    const auto u = (uint32_t) v;
    for (int k = 0; k < 4; ++k) b[at + k] = (uint8_t) (u >> (8 * k));
}
void putFloat (uint8_t* b, int at, float v) noexcept
{
    uint32_t u;
    std::memcpy (&u, &v, 4);
    putInt (b, at, (int32_t) u);
}
// The NaN test comes first because std::clamp would hand a NaN back unchanged; infinities end at 0
// or 1.
float clamp01 (float v) noexcept { return std::isnan (v) ? 0.0f : std::clamp (v, 0.0f, 1.0f); }

// A stage is 40 bytes of point counts, then 384 bytes per division: 16 points of six floats.
// Division 2, point 3 starts at 40 + 768 + 72 = 880. Unused points are written too, which keeps
// the size fixed.
void putStage (uint8_t* b, int at, const ShaperStage& st) noexcept
{
    for (int d = 0; d < kShaperDivisions; ++d)
        putInt (b, at + d * 4, st.pointCount[d]);
    for (int d = 0; d < kShaperDivisions; ++d)
        for (int k = 0; k < kShaperPoints; ++k)
        {
            const auto& p = st.curves[d][k];
            const int o = at + 40 + d * 384 + k * 24;
            putFloat (b, o, p.x); putFloat (b, o + 4, p.y); putFloat (b, o + 8, p.inDx);
            putFloat (b, o + 12, p.inDy); putFloat (b, o + 16, p.outDx); putFloat (b, o + 20, p.outDy);
        }
}
void getStage (const uint8_t* b, int at, ShaperStage& st) noexcept
{
    // The count comes from the record and bounds later walks over the points, so it is held within
    // the array. The coordinates below are taken as they are.
    for (int d = 0; d < kShaperDivisions; ++d)
        st.pointCount[d] = std::clamp (getInt (b, at + d * 4), 0, kShaperPoints);
    for (int d = 0; d < kShaperDivisions; ++d)
        for (int k = 0; k < kShaperPoints; ++k)
        {
            auto& p = st.curves[d][k];
            const int o = at + 40 + d * 384 + k * 24;
            p = ShaperPt { getFloat (b, o), getFloat (b, o + 4), getFloat (b, o + 8),
                           getFloat (b, o + 12), getFloat (b, o + 16), getFloat (b, o + 20) };
        }
}
// The field is 32 bytes with at most 31 characters, so a terminating zero is always present, and
// the cleared tail keeps equal names byte-equal.
void putName (uint8_t* b, int at, const char* name) noexcept
{
    std::memset (b + at, 0, 32);
    for (int k = 0; k < 31 && name[k] != 0; ++k) b[at + k] = (uint8_t) name[k];
}
// Stops at 31 characters even when the record holds no zero, so the result is always terminated.
void getName (const uint8_t* b, int at, char* name) noexcept
{
    std::memset (name, 0, 32);
    for (int k = 0; k < 31 && b[at + k] != 0; ++k) name[k] = (char) b[at + k];
}

/** The stages a record of version 5 leaves out: in their own places at the end, off, one bar,
    full mix, flat curves. */
void appendStage (ShaperSettings& s, int stage)
{
    s.stageOrder[stage] = stage;
    s.stageDivision[stage] = 4;
    s.stageEnabled[stage] = false;
    s.stageMix[stage] = 1.0f;
    for (int d = 0; d < kShaperDivisions; ++d)
        s.setDefaultCurve (stage, d);
}

bool readVersion5 (const uint8_t* b, ShaperSettings& s)
{
    for (int k = 0; k < 7; ++k)
    {
        // Version 5 has seven stages, so its header arrays are 28 bytes apart. The order is held
        // to 0..6, leaving places 7 to 9 for the stages appended below.
        s.stageOrder[k] = std::clamp (getInt (b, 4 + k * 4), 0, 6);
        s.stageDivision[k] = std::clamp (getInt (b, 32 + k * 4), 0, 9);
        s.stageEnabled[k] = getInt (b, 60 + k * 4) != 0;
        s.stageMix[k] = clamp01 (getFloat (b, 88 + k * 4));
        getStage (b, 128 + k * ShaperChunk::kStageBytes, s.stages[k]);
    }
    for (int k = 7; k < kShaperStages; ++k)
        appendStage (s, k);
    // Clamping can turn different bad entries into the same stage, so this runs once all ten
    // places are filled.
    s.repairOrder();
    s.legacyReverb = true;
    s.repeatColumns = 4;
    std::fill (&s.repeatCounts[0][0], &s.repeatCounts[0][0] + kShaperDivisions * kShaperColumns, 1);
    s.depth = clamp01 (getFloat (b, 116));
    s.mix = clamp01 (getFloat (b, 120));
    const float level = getFloat (b, 124);
    s.level = std::isnan (level) ? 0.0f : std::clamp (level, 0.0f, 4.0f);   // an old output boost, kept
    return true;
}

/** A record of version 6..9 laid out as version 14 (its own version number kept). */
std::vector<uint8_t> widen (const uint8_t* b, int version)
{
    // Starts from zeros, so fields that the older version lacks read as 0 until read replaces them
    // by its version tests.
    std::vector<uint8_t> w ((size_t) ShaperChunk::kSize, 0);
    uint8_t* o = w.data();
    putInt (o, 0, version);
    ShaperSettings flat;   // stages 8 and 9 take their defaults
    for (int k = 0; k < kShaperStages; ++k)
    {
        // These versions store eight stages, so their header arrays are 32 bytes apart and the
        // stage data starts at 144, not 176.
        if (k < 8)
        {
            putInt (o, oOrder + k * 4, getInt (b, 4 + k * 4));
            putInt (o, oDivision + k * 4, getInt (b, 36 + k * 4));
            putInt (o, oEnabled + k * 4, getInt (b, 68 + k * 4));
            // The mix is a float, moved here as raw bits without conversion; read checks its range
            // later.
            putInt (o, oStageMix + k * 4, getInt (b, 100 + k * 4));
            std::memcpy (o + oStages + k * ShaperChunk::kStageBytes, b + 144 + k * ShaperChunk::kStageBytes,
                         (size_t) ShaperChunk::kStageBytes);
        }
        else
        {
            putInt (o, oOrder + k * 4, k);
            putInt (o, oDivision + k * 4, 4);
            putInt (o, oEnabled + k * 4, 0);
            putFloat (o, oStageMix + k * 4, 1.0f);
            putStage (o, oStages + k * ShaperChunk::kStageBytes, flat.stages[k]);
        }
    }
    std::memcpy (o + oDepth, b + 132, 12);   // depth, mix, level
    putInt (o, oRepeatColumns, getInt (b, 31184));
    std::memcpy (o + oRepeatCounts, b + 31188, (size_t) kRepeatBytes);
    // Each of these fields exists only from its version on. The tests keep the reads inside the
    // record, whose length was checked for that version alone: a version-6 record may end at
    // 32148.
    if (version >= 7) putInt (o, oPitchBand, getInt (b, 32148));
    if (version >= 8) putInt (o, oReserved, getInt (b, 32152));
    if (version >= 9)
    {
        putInt (o, oHasReverb, getInt (b, 32156));
        putInt (o, oHasDelay, getInt (b, 32160));
        std::memcpy (o + oReverbState, b + 32164, 32);
        std::memcpy (o + oDelayState, b + 32196, 48);
        std::memcpy (o + oName1, b + 32244, 32);
        std::memcpy (o + oName2, b + 32276, 32);
    }
    return w;
}

/** Forces float `index` of a parameter block. */
void setBlockFloat (uint8_t* block, int index, float v) noexcept { putFloat (block, index * 4, v); }
} // namespace

int ShaperChunk::minimumSize (int version) noexcept
{
    // From version 10 on, each size is the offset of the next version's first new field: 40108 is
    // where the block modes begin, 49752 the block values, 59352 the note restart. Below that the
    // sizes follow the older layouts.
    static const int sizes[] = { 27288, 32148, 32152, 32156, 32308, 40108, 49752, 59352, 59356, 59360 };
    // 0 marks an unknown version, which read turns into a refusal.
    return (version >= 5 && version <= 14) ? sizes[version - 5] : 0;
}

juce::MemoryBlock ShaperChunk::write (const ShaperSettings& s)
{
    // The block starts zeroed, so parts skipped below, such as an absent reverb or delay state,
    // have fixed contents.
    juce::MemoryBlock block ((size_t) kSize, true);
    auto* b = static_cast<uint8_t*> (block.getData());
    putInt (b, 0, kVersion);
    for (int k = 0; k < kShaperStages; ++k)
    {
        putInt (b, oOrder + k * 4, s.stageOrder[k]);
        putInt (b, oDivision + k * 4, s.stageDivision[k]);
        putInt (b, oEnabled + k * 4, s.stageEnabled[k] ? 1 : 0);
        putFloat (b, oStageMix + k * 4, s.stageMix[k]);
        putStage (b, oStages + k * kStageBytes, s.stages[k]);
        putInt (b, oBlockMode + k * 4, s.blockMode[k] ? 1 : 0);
    }
    putFloat (b, oDepth, s.depth);
    putFloat (b, oMix, s.mix);
    putFloat (b, oLevel, s.level);
    putInt (b, oRepeatColumns, s.repeatColumns);
    for (int d = 0; d < kShaperDivisions; ++d)
        for (int c = 0; c < kShaperColumns; ++c)
            putInt (b, oRepeatCounts + (d * kShaperColumns + c) * 4, s.repeatCounts[d][c]);
    putInt (b, oPitchBand, s.pitchBand);
    putInt (b, oReserved, 0);
    // The layout has no field for legacyReverb, and read clears that flag for version 14. With it
    // set, the reverb state is left out and its flag is written as 0.
    const bool hasReverb = s.hasReverbState && ! s.legacyReverb;
    putInt (b, oHasReverb, hasReverb ? 1 : 0);
    putInt (b, oHasDelay, s.hasDelayState ? 1 : 0);
    if (hasReverb) std::memcpy (b + oReverbState, s.reverbState, 32);
    if (s.hasDelayState) std::memcpy (b + oDelayState, s.delayState, 48);
    putName (b, oName1, s.extraName1);
    putName (b, oName2, s.extraName2);
    putFloat (b, oTapeStop, s.tapeStop);
    putFloat (b, oTapeStart, s.tapeStart);
    putInt (b, oBlockColumns, s.blockColumns);
    for (int st = 0; st < kShaperStages; ++st)
        for (int d = 0; d < kShaperDivisions; ++d)
            for (int c = 0; c < kShaperColumns; ++c)
            {
                // Stage varies slowest and column fastest; read uses the same formula. Stage 1,
                // division 2, column 3 is (10 + 2) x 24 + 3 = 291, at byte 40152 + 1164 = 41316.
                const int i = (st * kShaperDivisions + d) * kShaperColumns + c;
                putInt (b, oBlockOn + i * 4, s.blockOn[st][d][c] != 0 ? 1 : 0);
                putFloat (b, oBlockValue + i * 4, s.blockValue[st][d][c]);
            }
    putInt (b, oNoteRestart, s.noteRestart);
    putInt (b, oDelayFree, s.delayFreeTime ? 1 : 0);
    return block;
}

bool ShaperChunk::read (const void* data, int size, ShaperSettings& out)
{
    // Four bytes are needed before the version can be read at all.
    if (data == nullptr || size < 4)
        return false;
    const auto* raw = static_cast<const uint8_t*> (data);
    const int version = getInt (raw, 0);
    const int needed = minimumSize (version);
    // A longer record is accepted and its extra bytes are ignored; a shorter one is refused, which
    // is what lets the reads below go without their own bounds checks.
    if (needed == 0 || size < needed)
        return false;

    ShaperSettings s = out;   // copy: `out` changes only on success
    if (version == 5)
    {
        readVersion5 (raw, s);
        out = s;
        return true;
    }

    std::vector<uint8_t> wide;
    const uint8_t* b = raw;
    if (version <= 9)
    {
        wide = widen (raw, version);
        // wide is declared outside this branch because b points into it for the rest of the
        // method.
        b = wide.data();
    }

    s.pitchBand = version >= 7 && getInt (b, oPitchBand) > 0 ? 1 : 0;
    s.noteRestart = version >= 13 && getInt (b, oNoteRestart) > 0 ? 1 : 0;
    // s still carries the caller's earlier values, so the flags and names are reset here in case
    // the record brings none.
    s.hasReverbState = s.hasDelayState = false;
    std::memset (s.extraName1, 0, 32);
    std::memset (s.extraName2, 0, 32);
    if (version == 14)
    {
        s.delayFreeTime = getInt (b, oDelayFree) != 0;
        s.legacyReverb = false;
    }
    else
    {
        s.delayFreeTime = false;
        // Versions 6 to 8 hold no reverb state and select the legacy reverb; versions 9 to 13 do
        // not.
        s.legacyReverb = version < 9;
    }
    if (version >= 9)
    {
        s.hasReverbState = getInt (b, oHasReverb) != 0;
        s.hasDelayState = getInt (b, oHasDelay) != 0;
        std::memcpy (s.reverbState, b + oReverbState, 32);
        std::memcpy (s.delayState, b + oDelayState, 48);
        getName (b, oName1, s.extraName1);
        getName (b, oName2, s.extraName2);
    }
    if (version >= 10)
    {
        s.tapeStop = clamp01 (getFloat (b, oTapeStop));
        s.tapeStart = clamp01 (getFloat (b, oTapeStart));
    }
    else
        s.tapeStop = s.tapeStart = 0.3f;
    if (version >= 11)
    {
        // At least one column is kept, so a stored 0 or negative count becomes 1.
        s.blockColumns = std::clamp (getInt (b, oBlockColumns), 1, kShaperColumns);
        for (int st = 0; st < kShaperStages; ++st)
        {
            s.blockMode[st] = getInt (b, oBlockMode + st * 4) != 0;
            for (int d = 0; d < kShaperDivisions; ++d)
                for (int c = 0; c < kShaperColumns; ++c)
                {
                    const int i = (st * kShaperDivisions + d) * kShaperColumns + c;
                    s.blockOn[st][d][c] = getInt (b, oBlockOn + i * 4) != 0 ? 1 : 0;
                    // A version-11 record may end where the values begin, so they must not be
                    // read; each step gets the full value 1 instead.
                    s.blockValue[st][d][c] = version >= 12 ? clamp01 (getFloat (b, oBlockValue + i * 4)) : 1.0f;
                }
        }
    }
    else
    {
        s.blockColumns = 16;
        std::fill (s.blockMode, s.blockMode + kShaperStages, false);
        std::memset (s.blockOn, 0, sizeof (s.blockOn));
        std::fill (&s.blockValue[0][0][0], &s.blockValue[0][0][0] + kShaperStages * kShaperDivisions * kShaperColumns, 1.0f);
    }
    // The inner effects' blocks as the effects hold them once loaded.
    if (s.hasReverbState)
    {
        // Set after the copy, so these values win over whatever the record stored; index 5 is byte
        // 20 of the 32-byte block.
        setBlockFloat (s.reverbState, 5, 1.0f);   // DIR/EFF
        setBlockFloat (s.reverbState, 6, 0.5f);   // LEVEL
    }
    if (s.hasDelayState)
    {
        setBlockFloat (s.delayState, 2, 1.0f);    // SYNC
        setBlockFloat (s.delayState, 8, 1.0f);    // DRY/WET
        setBlockFloat (s.delayState, 11, 0.5f);   // LEVEL
    }
    s.repeatColumns = std::clamp (getInt (b, oRepeatColumns), 1, kShaperColumns);
    for (int d = 0; d < kShaperDivisions; ++d)
        for (int c = 0; c < kShaperColumns; ++c)
            s.repeatCounts[d][c] = std::clamp (getInt (b, oRepeatCounts + (d * kShaperColumns + c) * 4), 1, 8);
    for (int k = 0; k < kShaperStages; ++k)
    {
        s.stageOrder[k] = std::clamp (getInt (b, oOrder + k * 4), 0, 9);
        s.stageDivision[k] = std::clamp (getInt (b, oDivision + k * 4), 0, 9);
        s.stageEnabled[k] = getInt (b, oEnabled + k * 4) != 0;
        s.stageMix[k] = clamp01 (getFloat (b, oStageMix + k * 4));
        getStage (b, oStages + k * kStageBytes, s.stages[k]);
        // A curve with fewer than two points has no segment to follow, so the default replaces it.
        // This has to come after getStage, which fills the counts.
        for (int d = 0; d < kShaperDivisions; ++d)
            if (s.stages[k].pointCount[d] < 2)
                s.setDefaultCurve (k, d);
    }
    // The clamp above can create duplicates, for example 12 and 15 both become 9, so the order is
    // handled once all entries are read.
    s.repairOrder();
    s.depth = clamp01 (getFloat (b, oDepth));
    s.mix = clamp01 (getFloat (b, oMix));
    s.level = clamp01 (getFloat (b, oLevel));
    ++s.loadSerial;
    out = s;
    return true;
}
} // namespace qel
