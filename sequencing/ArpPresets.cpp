/*
 * Holds the built-in arpeggiator patterns as a table of short motifs and offers each as a name
 * with a function that writes it into a record. The list is built from the table by index, so both
 * share one order and a new pattern needs only a row and a matching numFactory. Applying a motif
 * overwrites the whole 32-step sequence but leaves the on switch, the latch, the free rate and the
 * modulation records alone.
 */
#include "sequencing/ArpPresets.h"
#include <algorithm>
#include <utility>

namespace
{
/** One built-in pattern: its settings and an N-step motif ("X" a set step, "." a clear one). */
struct Motif
{
    const char* name;
    // These go into the record unclamped, so a row must keep to the ranges of ArpData::settings
    // itself.
    int pattern, octaves, syncDiv;
    float gate, accentAmt;
    bool notesSeqOn;
    int direction, scaleIndex, modSeqSteps;
    int length;                       ///< N: 16, 12 or 8
    std::array<int, 16> pitch;
    // The three strings are read by position up to length - 1 and need at least that many
    // characters.
    const char* on;
    const char* accent;
    const char* glide;
};

constexpr const char* all = "XXXXXXXXXXXXXXXX";
constexpr const char* none = "................";

// The row count must equal numFactory: a surplus row does not compile, and a missing one would
// leave an entry with a null name. Pitch lists shorter than 16 are filled up with zeros.
const std::array<Motif, ArpPresets::numFactory> motifs {{
    { "Classic Up 2 Oct", 0, 2, 1, 0.8f, 0.5f, false, 0, 0, 16, 16,
      { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }, all, none, none },
    { "Up-Down 3 Oct", 2, 3, 1, 0.75f, 0.5f, false, 0, 0, 16, 16,
      { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }, all, none, none },
    { "Octave Bounce", 4, 1, 1, 0.5f, 0.6f, true, 0, 0, 16, 16,
      { 0, 12, 0, 12, 0, 12, 0, 12, 0, 12, 0, 12, 0, 12, 0, 12 }, all, "X...X...X...X...", none },
    { "Acid Line", 4, 1, 1, 0.55f, 0.8f, true, 0, 9, 16, 16,
      { 0, 12, 0, 3, 0, 0, 12, 0, 7, 0, 12, 0, 3, 0, 10, 0 }, "XXX.XX.XX.XXX.XX", "X.....X...X...X.", "...X.......X...." },
    { "Slide & Accent", 4, 1, 1, 0.6f, 0.9f, true, 0, 9, 16, 16,
      { 0, 0, -12, 0, 12, 12, 10, 7, 0, 0, 3, 0, -12, 0, 12, 0 }, "XX.XXXXXXX.XX.X.", "X...X..X....X...", "....XXX.....X..." },
    { "Trance Uplift 16th", 0, 1, 1, 0.45f, 0.7f, true, 0, 0, 16, 16,
      { 0, 0, 12, 0, 0, 12, 0, 12, 0, 0, 12, 0, 7, 7, 12, 12 }, all, ".X.X.X.X.X.X.X.X", none },
    { "Rave Stabs", 6, 1, 2, 0.35f, 0.8f, true, 0, 0, 8, 8,
      { 0, 0, 0, -12, 0, 0, 12, 0 }, "X..X..X.", "X..X..X.", none },
    { "Berlin School 8-Step", 4, 2, 1, 0.7f, 0.4f, true, 0, 2, 8, 8,
      { 0, 0, 7, 0, 12, 0, 7, 3 }, all, "X...X...", none },
    { "PingPong Dorian", 4, 1, 1, 0.65f, 0.5f, true, 2, 5, 12, 12,
      { 0, 2, 3, 7, 9, 12, 14, 12, 9, 7, 3, 2 }, all, "X.....X.....", none },
    { "Random S&H", 5, 2, 1, 0.4f, 0.5f, true, 3, 0, 16, 16,
      { 0, 12, 7, -5, 3, 0, 10, 5, -12, 7, 0, 12, 5, -5, 3, 0 }, all, "..X....X....X...", none },
    { "House Chord Stabs", 6, 1, 1, 0.3f, 0.7f, true, 0, 0, 16, 16,
      { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -12, 0 }, "..X...X...X...X.", "..X...X...X...X.", none },
    { "Slow Pad Chopper", 6, 1, 4, 0.95f, 0.3f, true, 0, 0, 8, 8,
      { 0, 0, 0, 0, -12, 0, 12, 0 }, all, none, all },
}};

void applyMotif (ArpData& d, const Motif& m) noexcept
{
    // No motif carries these three values, so they are set here; otherwise swing or a free clock
    // from the previous pattern would colour the new one.
    d.synced = true;
    d.swing = 0.0f;
    d.retrig = false;
    d.pattern = m.pattern;
    d.octaves = m.octaves;
    d.syncDiv = m.syncDiv;
    d.gate = m.gate;
    d.accentAmt = m.accentAmt;
    d.notesSeqOn = m.notesSeqOn;
    d.direction = m.direction;
    d.scaleIndex = m.scaleIndex;
    d.modSeqSteps = m.modSeqSteps;
    for (int i = 0; i < ArpData::numSteps; ++i)
    {
        // Repeats the motif over all 32 steps, so that lengthening the sequence later continues
        // the pattern. With a length of 12, steps 12 and 24 restart at motif step 0 and step 31
        // takes motif step 7. The length must be 1..16, the size of the pitch array.
        const int j = i % m.length;
        const auto k = (size_t) i;
        d.stepPitch[k] = ArpData::stepPitchRow.heldWhole (m.pitch[(size_t) j]);
        d.stepOn[k] = m.on[j] == 'X';
        d.stepAccent[k] = m.accent[j] == 'X';
        d.stepGlide[k] = m.glide[j] == 'X';
    }
}

// One instance per table index gives each pattern a plain function of its own, with the index
// fixed at compile time and no state to capture.
template <size_t index>
void applyFactory (ArpData& d) noexcept
{
    applyMotif (d, motifs[index]);
}

template <size_t... index>
std::array<ArpPresets::Factory, ArpPresets::numFactory> buildList (std::index_sequence<index...>)
{
    return { { { motifs[index].name, &applyFactory<index> }... } };
}
} // namespace

const std::array<ArpPresets::Factory, ArpPresets::numFactory>& ArpPresets::factory()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const auto list = buildList (std::make_index_sequence<numFactory> {});
    return list;
}
