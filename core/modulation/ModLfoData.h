#pragma once
#include "core/modulation/ModAmounts.h"
#include "core/params/NamedValueText.h"
#include "core/params/ParamDesc.h"
#include <array>
#include <atomic>

/** LFO sync divisions in beats per cycle, and their labels (shared with tempo-synced effects). */
inline constexpr std::array<double, 9> kSyncDivBeats { 0.125, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 4.0, 8.0 };
inline constexpr std::array<const char*, 9> kSyncDivNames { "1/32", "1/16", "1/8", "1/8D", "1/4", "1/4D", "1/2", "1/1", "2/1" };
/** How the LFO runs through its shape (ModLfoData::direction), as its chooser names it. */
inline constexpr std::array<const char*, 3> kLfoDirectionNames { "Fwd", "Rev", "P-P" };

/** The settings of one global LFO: shape (built-in wave or drawn points), free or tempo-synced
    rate, depth, phase offset, output smoothing, trigger mode, start delay and direction.
    Thread: written on the message thread, read once per block on the audio thread; every field
    is an atomic or a ModAmounts record. */
struct ModLfoData
{
    static constexpr int maxPoints = 32;

    struct Point
    {
        std::atomic<float> t { 0.0f };  ///< phase position 0..1, ascending
        std::atomic<float> v { 0.0f };  ///< value
    };

    std::atomic<int> wave;                ///< 0 sine, 1 triangle, 2 saw down, 3 saw up, 4 square, 5 stepped random
    std::atomic<float> rate;              ///< Hz when free
    std::atomic<bool> synced;
    std::atomic<int> syncDiv;             ///< index into kSyncDivBeats
    std::atomic<float> depth;
    std::atomic<float> phase;             ///< offset in cycles
    std::atomic<float> smoothMs;
    std::atomic<int> trigMode;            ///< 0 free, 1 restart on note-on, 2 one shot
    std::atomic<float> delayMs;
    std::atomic<int> gridX;               ///< shape editor grid only
    std::atomic<int> direction;           ///< 0 forward, 1 backward, 2 back and forth
    std::atomic<int> numPoints { 0 };     ///< 0..maxPoints; 0 uses `wave`
    std::array<Point, maxPoints> points;
    ModAmounts depthMod, rateMod, phaseMod, smoothMod, delayMod;

    /** Every value at its row's default: a free sine with no drawn points.
        Thread: any (allocates nothing). */
    ModLfoData() noexcept;
    ModLfoData (const ModLfoData& o) noexcept { *this = o; }
    /** Member-wise copy, atomics one by one. Thread: message. */
    ModLfoData& operator= (const ModLfoData& o) noexcept;

    /** Stores a point count taken from outside data, clamped to 0..maxPoints. Thread: message. */
    void setNumPoints (int n) noexcept;

    /** The point count as the shape reader uses it, always within 0..maxPoints. Thread: any. */
    int pointCount() const noexcept;

    enum Value { rateValue, depthValue, phaseValue, smoothValue, delayValue, numValues };
    /** The five modulatable values (free rate in Hz, depth and phase 0..1, smoothing and start
        delay in ms), under the names they are stored with. Bound at start; objects made before
        then read the same table through a function-local static. */
    static const std::array<ParamDesc, numValues>& desc;
    /** The stored values that are no modulatable value, under their stored names: the built-in
        wave (0..5), the tempo sync switch and division (0..8, index into kSyncDivBeats; the
        division knob's row, turned the other way, and the chooser's; its text the division's name), the
        trigger mode (0..2; files older than it hold the switch `oneShot`, on for one shot, 2), the shape editor's grid (2..16) and the direction (0..2). */
    enum Setting { waveSetting, syncedSetting, syncDivSetting, trigModeSetting, gridXSetting, directionSetting, numSettings };
    static constexpr std::array<ParamDesc, numSettings> settings {
        ParamDesc::setting ("wave", 0.0, 0.0, 5.0), ParamDesc::setting ("synced", 0.0),
        ParamDesc::setting ("syncDiv", 4.0, 0.0, (double) kSyncDivBeats.size() - 1.0).withLabel ("LFO Division")
            .withText (namedValueText<kSyncDivNames>),
        ParamDesc::setting ("trigMode", 0.0, 0.0, 2.0).withLegacy ("oneShot", 2.0),
        ParamDesc::setting ("gridX", 8.0, 2.0, 16.0), ParamDesc::setting ("direction", 0.0, 0.0, 2.0).withText (namedValueText<kLfoDirectionNames>),
    };
    /** Value `i` and its modulation record. Thread: any (atomics). */
    ParamRef ref (int i);

private:
    /** The modulatable values, in row order. */
    std::array<std::atomic<float>*, numValues> values() noexcept;
};
