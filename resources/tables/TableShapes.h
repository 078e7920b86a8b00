#pragma once
#include <functional>
#include <string>
#include <vector>

// Build-time description of the built-in wavetables: each table is a name, a frame count and a
// function that draws frame f of F as one 2048-sample cycle.
namespace tableshapes
{
constexpr int cycleLength = 2048;
constexpr int highestHarmonic = 1023;

using Cycle = std::vector<double>;

struct TableDef
{
    std::string entryName;   // path inside the archive, e.g. "Aggressive/Fold Drive.wav"
    int frames = 16;
    std::function<Cycle (int frame, int frameCount)> draw;
};

/** Sum of harmonics 1..amps.size(): amps[h - 1] sin(2 pi h t + phases[h - 1]). */
Cycle additive (const std::vector<double>& amps, const std::vector<double>& phases = {});

/** A cycle drawn in the time domain (phase 0..1 in, value out), drawn 8 times finer and then
    cut to harmonics 1..maxHarmonic so that no folded partials end up in the table. */
Cycle bandLimited (const std::function<double (double phase)>& shape, int maxHarmonic = highestHarmonic);

/** Tables of the main archive (entry names at the archive's root). */
std::vector<TableDef> mainTables();

/** Tables of the aggressive archive (entry names under "Aggressive/"). */
std::vector<TableDef> aggressiveTables();
} // namespace tableshapes
