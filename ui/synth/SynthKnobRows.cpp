/*
 * Holds a fixed table that gives every parameter row of the synth layer the identifier of its
 * knob, and answers questions about a row from the table or from ranges of SynthIdx values.
 * Identifier and caption clamp the row they are given, while the three range tests take it as it
 * is. Nothing here changes after start-up, so the functions share no mutable state.
 */
#include "ui/synth/SynthKnobRows.h"
#include "engines/synth/MoogParams.h"
#include "ui/kit/SliderBinding.h"
#include <juce_core/juce_core.h>
#include <iterator>

namespace SynthKnobRows
{
namespace
{
struct KnobRow
{
    int row;
    const char* identifier;
};

using namespace SynthIdx;
// Entries are found by position, so they must stand in the order of the SynthIdx values; the
// assert below checks only their number.
const KnobRow knobRows[] = {
    { filterCutoff, "" }, { filterReso, "" }, { fltEnvAmt, "" },
    { ampAttack, "" }, { ampDecay, "" }, { ampSustain, "" }, { ampRelease, "" },
    { fltAttack, "" }, { fltDecay, "" }, { fltSustain, "" }, { fltRelease, "" },
    { layerGain, "" }, { gainVca, "" }, { pan, "" }, { glideMs, "" },
    { tuneSemis, "" }, { fineCents, "" }, { fmDepth, "" },
    { unisonVoices, "" }, { unisonDetune, "synth_uniDetune" }, { unisonSpread, "synth_uniSpread" },
    { wtPosition, "" }, { wtWarp, "" }, { osc1Level, "" }, { osc1Pan, "synth_osc1Pan" },
    { wt2Position, "" }, { osc2Level, "" }, { osc2Semis, "" },
    { osc2Fine, "synth_osc2Fine" }, { wt2Warp, "synth_wt2Warp" }, { osc2Pan, "synth_osc2Pan" },
    { subLevel, "" }, { subSemis, "" },
    { noiseLevel, "" }, { noiseTuneSemis, "" }, { noiseFineCents, "" },
    { noiseFilterCutoffHz, "" }, { noiseFilterReso, "" },
    { pressureThreshold, "synth_pressThresh" }, { pressureCurve, "synth_pressCurve" },
    { pressureSmoothMs, "synth_pressSmooth" },
    { analogDrift, "synth_drift" }, { filterDrive, "synth_ladderDrive" }, { filterBassComp, "synth_bassComp" },
    { trackBoostDb, "synth_trackBoost" }, { trackBoostQ, "synth_trackWidth" },
    { trackBoostSemis, "synth_trackBoostSt" }, { trackReso, "synth_trackReso" },
    { trackResoDrive, "synth_trackDrive" }, { trackResoSemis, "synth_trackResoSt" },
};
static_assert (std::size (knobRows) == (size_t) SynthIdx::count);

// An out-of-range row gives the nearest end of the table: -1 reads the first entry, filterCutoff.
const KnobRow& at (int row) { return knobRows[juce::jlimit (0, SynthIdx::count - 1, row)]; }

} // namespace

bool onPage (int row) noexcept { return row < SynthIdx::noiseTuneSemis || row > SynthIdx::noiseFilterReso; }
bool isEnvelopeRow (int row) noexcept { return row >= SynthIdx::ampAttack && row <= SynthIdx::fltRelease; }
// Relies on the pressure rows, analogDrift, filterDrive and filterBassComp being consecutive in
// SynthIdx.
bool isLinearRow (int row) noexcept { return row >= SynthIdx::pressureThreshold && row <= SynthIdx::filterBassComp; }
const char* identifier (int row) noexcept { return at (row).identifier; }
// Clamps for itself, because the descriptor comes from MoogParams and not through at().
juce::String caption (int row) { return rowCaption (MoogParams::desc (juce::jlimit (0, SynthIdx::count - 1, row))); }
} // namespace SynthKnobRows
