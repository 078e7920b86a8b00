#include "ui/synth/SynthKnobRows.h"
#include "engines/synth/MoogParams.h"
#include <juce_core/juce_core.h>
#include <iterator>

namespace SynthKnobRows
{
namespace
{
struct KnobRow
{
    int row;
    const char* caption;
    const char* identifier;
};

using namespace SynthIdx;
const KnobRow knobRows[] = {
    { filterCutoff, "CUTOFF", "" }, { filterReso, "RESO", "" }, { fltEnvAmt, "ENV AMT", "" },
    { ampAttack, "ATK", "" }, { ampDecay, "DEC", "" }, { ampSustain, "SUS", "" }, { ampRelease, "REL", "" },
    { fltAttack, "ATK", "" }, { fltDecay, "DEC", "" }, { fltSustain, "SUS", "" }, { fltRelease, "REL", "" },
    { layerGain, "VOLUME", "" }, { gainVca, "GAIN", "" }, { pan, "PAN", "" }, { glideMs, "GLIDE", "" },
    { tuneSemis, "TUNE", "" }, { fineCents, "FINE", "" }, { fmDepth, "FM DEP", "" },
    { unisonVoices, "VOICES", "" }, { unisonDetune, "DETUNE", "synth_uniDetune" }, { unisonSpread, "SPREAD", "synth_uniSpread" },
    { wtPosition, "WT POS", "" }, { wtWarp, "WARP", "" }, { osc1Level, "LVL 1", "" }, { osc1Pan, "PAN 1", "synth_osc1Pan" },
    { wt2Position, "WT POS 2", "" }, { osc2Level, "LVL 2", "" }, { osc2Semis, "TUNE 2", "" },
    { osc2Fine, "FINE 2", "synth_osc2Fine" }, { wt2Warp, "WARP 2", "synth_wt2Warp" }, { osc2Pan, "PAN 2", "synth_osc2Pan" },
    { subLevel, "SUB LVL", "" }, { subSemis, "SUB TUNE", "" },
    { noiseLevel, "NSE LVL", "" }, { noiseTuneSemis, "", "" }, { noiseFineCents, "", "" },
    { noiseFilterCutoffHz, "", "" }, { noiseFilterReso, "", "" },
    { pressureThreshold, "THRESH", "synth_pressThresh" }, { pressureCurve, "CURVE", "synth_pressCurve" },
    { pressureSmoothMs, "SMOOTH", "synth_pressSmooth" },
    { analogDrift, "DRIFT", "synth_drift" }, { filterDrive, "DRIVE", "synth_ladderDrive" }, { filterBassComp, "BASS", "synth_bassComp" },
    { trackBoostDb, "BOOST", "synth_trackBoost" }, { trackBoostQ, "WIDTH", "synth_trackWidth" },
    { trackBoostSemis, "B.PITCH", "synth_trackBoostSt" }, { trackReso, "RESO", "synth_trackReso" },
    { trackResoDrive, "R.DRIVE", "synth_trackDrive" }, { trackResoSemis, "R.PITCH", "synth_trackResoSt" },
};
static_assert (std::size (knobRows) == (size_t) SynthIdx::count);

const KnobRow& at (int row) { return knobRows[juce::jlimit (0, SynthIdx::count - 1, row)]; }

} // namespace

bool onPage (int row) noexcept { return row < SynthIdx::noiseTuneSemis || row > SynthIdx::noiseFilterReso; }
bool isEnvelopeRow (int row) noexcept { return row >= SynthIdx::ampAttack && row <= SynthIdx::fltRelease; }
bool isLinearRow (int row) noexcept { return row >= SynthIdx::pressureThreshold && row <= SynthIdx::filterBassComp; }
const char* identifier (int row) noexcept { return at (row).identifier; }
const char* caption (int row) noexcept { return at (row).caption; }
} // namespace SynthKnobRows
