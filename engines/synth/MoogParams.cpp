/*
 * Binds each stored value of a synth layer to one table row and drives defaults, editor access and
 * stored attributes from those rows. `valueRows()` holds the knobs in SynthIdx order;
 * `storedTable()` puts them together with switches, choices and texts in stored order and converts
 * values to the unit of the field. Both resets walk the stored table through `storeEach`, so a
 * field gets its value only if an attribute points at it. Modulation records have a third order of
 * their own, in `records`, so an index from one table means nothing in another. The two
 * function-local tables are built once and then only read, and constructing a MoogParams is enough
 * to build both.
 */
#include "engines/synth/MoogParams.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Pairs a record's member pointer with the name under which it is stored, so the table serves
// every MoogParams instance.
struct RecordEntry { ModAmounts MoogParams::* member; const char* name; };

// The position here is the index that `modRecord` and `modRecordName` take. It is not the SynthIdx
// row: index 3 is `gainMod` here, while knob row 3 is `ampAttack`. The array size is fixed by
// `numModRecords`, so an entry more fails to compile, but an entry fewer leaves a null member and
// name at the end, which the resets would then use.
const RecordEntry records[MoogParams::numModRecords] = {
    { &MoogParams::cutoffMod, "cutoffMod" }, { &MoogParams::resoMod, "resoMod" },
    { &MoogParams::envAmtMod, "envAmtMod" }, { &MoogParams::gainMod, "gainMod" },
    { &MoogParams::fmMod, "fmMod" }, { &MoogParams::ampAtkMod, "ampAtkMod" },
    { &MoogParams::ampDecMod, "ampDecMod" }, { &MoogParams::ampSusMod, "ampSusMod" },
    { &MoogParams::ampRelMod, "ampRelMod" }, { &MoogParams::fltAtkMod, "fltAtkMod" },
    { &MoogParams::fltDecMod, "fltDecMod" }, { &MoogParams::fltSusMod, "fltSusMod" },
    { &MoogParams::fltRelMod, "fltRelMod" }, { &MoogParams::volumeMod, "volumeMod" },
    { &MoogParams::panMod, "panMod" }, { &MoogParams::glideMod, "glideMod" },
    { &MoogParams::tuneMod, "tuneMod" }, { &MoogParams::fineMod, "fineMod" },
    { &MoogParams::wtPosMod, "wtPosMod" }, { &MoogParams::wtWarpMod, "wtWarpMod" },
    { &MoogParams::wt2PosMod, "wt2PosMod" }, { &MoogParams::osc1LevelMod, "osc1LevelMod" },
    { &MoogParams::osc2LevelMod, "osc2LevelMod" }, { &MoogParams::osc1PanMod, "osc1PanMod" },
    { &MoogParams::osc2PanMod, "osc2PanMod" }, { &MoogParams::osc2SemisMod, "osc2SemisMod" },
    { &MoogParams::wt2WarpMod, "wt2WarpMod" }, { &MoogParams::osc2FineMod, "osc2FineMod" },
    { &MoogParams::subLevelMod, "subLevelMod" }, { &MoogParams::subTuneMod, "subTuneMod" },
    { &MoogParams::noiseLevelMod, "noiseLevelMod" }, { &MoogParams::noiseTuneMod, "noiseTuneMod" },
    { &MoogParams::noiseFineMod, "noiseFineMod" }, { &MoogParams::noiseFilterCutoffMod, "noiseFilterCutoffMod" },
    { &MoogParams::noiseFilterResoMod, "noiseFilterResoMod" }, { &MoogParams::uniDetuneMod, "uniDetuneMod" },
    { &MoogParams::uniSpreadMod, "uniSpreadMod" }, { &MoogParams::pressThreshMod, "pressThreshMod" },
    { &MoogParams::pressCurveMod, "pressCurveMod" }, { &MoogParams::pressSmoothMod, "pressSmoothMod" },
    { &MoogParams::driftMod, "driftMod" }, { &MoogParams::ladderDriveMod, "ladderDriveMod" },
    { &MoogParams::bassCompMod, "bassCompMod" }, { &MoogParams::suiviBoostDbMod, "suiviBoostDbMod" },
    { &MoogParams::suiviLargeurMod, "suiviLargeurMod" }, { &MoogParams::suiviBoostStMod, "suiviBoostStMod" },
    { &MoogParams::suiviResoMod, "suiviResoMod" }, { &MoogParams::suiviResoDriveMod, "suiviResoDriveMod" },
    { &MoogParams::suiviResoStMod, "suiviResoStMod" },
};

/** A row of the knob table, the field it reads and writes (a real or a whole number) and its
    modulation record (null for none). */
struct ValueRow
{
    ParamDesc desc;
    // Exactly one of `real` and `whole` is set in each row; code that finds `whole` null uses
    // `real` without a further check.
    std::atomic<float> MoogParams::* real;
    std::atomic<int> MoogParams::* whole;
    // Null only in the `unisonVoices` row, so the 50 rows cover the 49 records plus the voice
    // count.
    ModAmounts MoogParams::* record;
};

using P = MoogParams;

// `reach` is the full span of the modulation in `modUnit`, or in the knob's own unit when that is
// null. It is usually hi - lo: pan from -1 to 1 has 2, pressure curve from 0.1 to 4 has 3.9. The
// noise cutoff is the exception, with 10 in "oct", because 20 to 20000 Hz is a factor of 1000,
// just under 10 octaves.
ParamDesc knob (const char* id, const char* label, const char* unit, double def, double lo, double hi,
                double reach, double step = 0.0, double skew = 1.0, const char* modUnit = nullptr)
{
    // The arguments are positional, and the `true` sits where the voice count's row, which has no
    // record, passes false.
    return ParamDesc { id, label, unit, def, lo, hi, true, step, skew, modUnit, reach };
}

/** A time knob: half a turn at 0.4 s. */
ParamDesc timeKnob (const char* id, const char* label, double def, double hi)
{
    // The lower bound is 1 ms rather than 0, and the same bounds go to `skewAt` so that the curve
    // matches the range. The reach is `hi` itself, 1 ms more than the span.
    return knob (id, label, "s", def, 0.001, hi, hi, 0.0, ParamDesc::skewAt (0.001, hi, 0.4));
}

/** The knob rows in SynthIdx order, made on first use: each with the init sound's value where it
    differs from the default, the value a file without it reads where that differs, the synth
    page's caption where it is not the label in capitals, and the name and bar under which the
    routing catalogue lists its record where they are not the caption and the full reach. */
const ValueRow* valueRows()
{
    // Rows are found by position alone, so their order must follow the SynthIdx enum line by line;
    // a row out of place would silently read and write another knob's field. A row can carry three
    // different values: `layerGain` resets to 0.5, reads 0.8 from a file that lacks it and takes
    // 0.20097485 in the init sound.
    static const ValueRow table[MoogParams::numValues] = {
        { knob ("filterCutoff", "Cutoff", "", 0.65, 0, 1, 1).withInit (0),
          &P::filterCutoff, nullptr, &P::cutoffMod },
        { knob ("filterReso", "Reso", "", 0.25, 0, 1, 1).withInit (0), &P::filterReso, nullptr, &P::resoMod },
        { knob ("fltEnvAmt", "Env Amt", "", 0.5, 0, 1, 1).withInit (1),
          &P::fltEnvAmt, nullptr, &P::envAmtMod },
        { timeKnob ("ampAttack", "Amp Attack", 0.01, 10).withInit (0.001).captioned ("ATK").listedAs ("AMP A", 15),
          &P::ampAttack, nullptr, &P::ampAtkMod },
        { timeKnob ("ampDecay", "Amp Decay", 0.1, 10).withInit (3.6134558).captioned ("DEC").listedAs ("AMP D", 15),
          &P::ampDecay, nullptr, &P::ampDecMod },
        { knob ("ampSustain", "Amp Sustain", "", 0.8, 0, 1, 1).captioned ("SUS").listedAs ("AMP S"), &P::ampSustain, nullptr, &P::ampSusMod },
        { timeKnob ("ampRelease", "Amp Release", 0.3, 15).captioned ("REL").listedAs ("AMP R"), &P::ampRelease, nullptr, &P::ampRelMod },
        { timeKnob ("fltAttack", "Flt Attack", 0.005, 10).withInit (0.001).captioned ("ATK").listedAs ("FLT A", 15),
          &P::fltAttack, nullptr, &P::fltAtkMod },
        { timeKnob ("fltDecay", "Flt Decay", 0.4, 10).withInit (10).captioned ("DEC").listedAs ("FLT D", 15),
          &P::fltDecay, nullptr, &P::fltDecMod },
        { knob ("fltSustain", "Flt Sustain", "", 0.15, 0, 1, 1).withInit (1).captioned ("SUS").listedAs ("FLT S"),
          &P::fltSustain, nullptr, &P::fltSusMod },
        { timeKnob ("fltRelease", "Flt Release", 0.3, 15).captioned ("REL").listedAs ("FLT R"), &P::fltRelease, nullptr, &P::fltRelMod },
        { knob ("layerGain", "Volume", "", 0.5, 0, 1, 1).withInit (0.20097485).withAbsent (0.8),
          &P::layerGain, nullptr, &P::volumeMod },
        { knob ("gainVca", "Gain", "", 0.5, 0, 1, 1).withInit (0.19906043).withAbsent (1),
          &P::gainVca, nullptr, &P::gainMod },
        { knob ("pan", "Pan", "", 0, -1, 1, 2).listedAs (nullptr, 1), &P::pan, nullptr, &P::panMod },
        { knob ("glideMs", "Glide", "ms", 0, 0, 2000, 2000, 0.0, ParamDesc::skewAt (0, 2000, 200)),
          &P::glideMs, nullptr, &P::glideMod },
        { knob ("tuneSemis", "Tune", "st", 0, -24, 24, 48, 1.0), &P::tuneSemis, nullptr, &P::tuneMod },
        { knob ("fineCents", "Fine", "c", 0, -100, 100, 200), &P::fineCents, nullptr, &P::fineMod },
        { knob ("fmDepth", "FM Depth", "st", 0, 0, 24, 24, 0.0, ParamDesc::skewAt (0, 24, 6)).captioned ("FM DEP").listedAs ("FM"),
          &P::fmDepth, nullptr, &P::fmMod },
        { ParamDesc { "unisonVoices", "Voices", "", 1, 1, 7, false, 1.0 }, nullptr, &P::unisonVoices, nullptr },
        { knob ("unisonDetune", "Unison Detune", "c", 12, 0, 50, 50).withInit (0).captioned ("DETUNE"), &P::unisonDetune, nullptr, &P::uniDetuneMod },
        { knob ("unisonSpread", "Unison Spread", "%", 0.6, 0, 1, 1, 0.0, 1.0, "").withInit (0).captioned ("SPREAD"),
          &P::unisonSpread, nullptr, &P::uniSpreadMod },
        { knob ("wtPosition", "WT Pos", "", 0, 0, 1, 1), &P::wtPosition, nullptr, &P::wtPosMod },
        { knob ("wtWarp", "WT Warp", "", 0.5, 0, 1, 1).captioned ("WARP").listedAs ("WT WARP"), &P::wtWarp, nullptr, &P::wtWarpMod },
        { knob ("osc1Level", "OSC1 Level", "", 1, 0, 1, 1).captioned ("LVL 1"), &P::osc1Level, nullptr, &P::osc1LevelMod },
        { knob ("osc1Pan", "OSC1 Pan", "", 0, -1, 1, 2).captioned ("PAN 1").listedAs (nullptr, 1), &P::osc1Pan, nullptr, &P::osc1PanMod },
        { knob ("wt2Position", "WT2 Pos", "", 0, 0, 1, 1).captioned ("WT POS 2").listedAs ("WT2 POS"), &P::wt2Position, nullptr, &P::wt2PosMod },
        { knob ("osc2Level", "OSC2 Level", "", 0.5, 0, 1, 1).captioned ("LVL 2"), &P::osc2Level, nullptr, &P::osc2LevelMod },
        { knob ("osc2Semis", "OSC2 Semi", "st", 0, -24, 24, 48, 1.0).captioned ("TUNE 2").listedAs ("SEMI 2"),
          nullptr, &P::osc2Semis, &P::osc2SemisMod },
        { knob ("osc2Fine", "OSC2 Fine", "c", 0, -100, 100, 200).captioned ("FINE 2"), &P::osc2Fine, nullptr, &P::osc2FineMod },
        { knob ("wt2Warp", "WT2 Warp", "", 0.5, 0, 1, 1).captioned ("WARP 2").listedAs ("WT2 WARP"), &P::wt2Warp, nullptr, &P::wt2WarpMod },
        { knob ("osc2Pan", "OSC2 Pan", "", 0, -1, 1, 2).captioned ("PAN 2").listedAs (nullptr, 1), &P::osc2Pan, nullptr, &P::osc2PanMod },
        { knob ("subLevel", "Sub Level", "", 0.5, 0, 1, 1).captioned ("SUB LVL"), &P::subLevel, nullptr, &P::subLevelMod },
        { knob ("subSemis", "Sub Tune", "st", 0, -24, 24, 48, 1.0), nullptr, &P::subSemis, &P::subTuneMod },
        { knob ("noiseLevel", "Noise Level", "", 0.3, 0, 1, 1).captioned ("NSE LVL"), &P::noiseLevel, nullptr, &P::noiseLevelMod },
        { knob ("noiseTuneSemis", "Noise Tune", "st", 0, -24, 24, 48, 1.0), &P::noiseTuneSemis, nullptr, &P::noiseTuneMod },
        { knob ("noiseFineCents", "Noise Fine", "c", 0, -100, 100, 200), &P::noiseFineCents, nullptr, &P::noiseFineMod },
        { knob ("noiseFilterCutoffHz", "Noise Filter Cutoff", "Hz", 20000, 20, 20000, 10, 0.0, ParamDesc::skewAt (20, 20000, 1000), "oct"),
          &P::noiseFilterCutoffHz, nullptr, &P::noiseFilterCutoffMod },
        { knob ("noiseFilterReso", "Noise Filter Reso", "", 0.3, 0, 0.99, 0.99),
          &P::noiseFilterReso, nullptr, &P::noiseFilterResoMod },
        { knob ("pressureThreshold", "Pressure Thresh", "", 0, 0, 1, 1).withInit (0.15797241).captioned ("THRESH"),
          &P::pressureThreshold, nullptr, &P::pressThreshMod },
        { knob ("pressureCurve", "Pressure Curve", "", 1, 0.1, 4, 3.9).captioned ("CURVE"), &P::pressureCurve, nullptr, &P::pressCurveMod },
        { knob ("pressureSmoothMs", "Pressure Smooth", "ms", 25, 0, 250, 250).withInit (42.42975).captioned ("SMOOTH"),
          &P::pressureSmoothMs, nullptr, &P::pressSmoothMod },
        { knob ("analogDrift", "Drift", "", 0.3, 0, 1, 1).withInit (0), &P::analogDrift, nullptr, &P::driftMod },
        { knob ("filterDrive", "Ladder Drive", "", 1, 0.25, 4, 3.75, 0.0, ParamDesc::skewAt (0.25, 4, 1)).withInit (0.25).captioned ("DRIVE"),
          &P::filterDrive, nullptr, &P::ladderDriveMod },
        { knob ("filterBassComp", "Bass Comp", "", 0, 0, 1, 1).captioned ("BASS"), &P::filterBassComp, nullptr, &P::bassCompMod },
        { knob ("trackBoostDb", "Track Boost", "dB", 0, -18, 18, 36).captioned ("BOOST"), &P::trackBoostDb, nullptr, &P::suiviBoostDbMod },
        { knob ("trackBoostQ", "Track Width", "", 0.5, 0, 1, 1).captioned ("WIDTH"), &P::trackBoostQ, nullptr, &P::suiviLargeurMod },
        { knob ("trackBoostSemis", "Track B.Pitch", "st", 0, -24, 24, 48, 1.0).captioned ("B.PITCH"),
          &P::trackBoostSemis, nullptr, &P::suiviBoostStMod },
        { knob ("trackReso", "Track Reso", "", 0, 0, 1, 1).captioned ("RESO"), &P::trackReso, nullptr, &P::suiviResoMod },
        { knob ("trackResoDrive", "Track R.Drive", "", 0, 0, 1, 1).captioned ("R.DRIVE"), &P::trackResoDrive, nullptr, &P::suiviResoDriveMod },
        { knob ("trackResoSemis", "Track R.Pitch", "st", 0, -24, 24, 48, 1.0).captioned ("R.PITCH"), &P::trackResoSemis, nullptr, &P::suiviResoStMod },
    };
    // The array decays to a pointer to its first row, so callers must keep the index within
    // 0..numValues - 1 themselves.
    return table;
}

/** The width knob's position for a bell of quality q, and back. */
double widthOfQ (double q) { return std::clamp ((1.0 - std::log10 (std::max (0.1, q))) * 0.5, 0.0, 1.0); }
// Falls by a factor of 100 over the knob's travel: width 0.25 gives 10^0.5, about 3.16, and
// `widthOfQ` turns that back into (1 - 0.5) x 0.5 = 0.25. The clamp keeps Q within 0.1..10, the
// same span `widthOfQ` can represent, so the two undo each other inside it.
double qOfWidth (double w) { return std::pow (10.0, 1.0 - 2.0 * std::clamp (w, 0.0, 1.0)); }

/** A stored attribute without a knob: a switch (0 or 1), a choice read as any whole number, one
    held to its range on read (ParamDesc::setting), or a text (its default unused). */
ParamDesc anyWhole (const char* id, double def)
{
    // A double holds every 32-bit int exactly, so the two limits lose nothing in the conversion.
    return ParamDesc::setting (id, def, std::numeric_limits<int>::lowest(), std::numeric_limits<int>::max());
}

using S = MoogParams::Stored;

/** An attribute with its values from its row (a setting's field holds the row's unit). */
S fromRow (S s)
{
    // Overwrites whatever the caller put in the three values, so callers may leave them 0; `desc`
    // must already be set. `kind`, the field pointers and `clamped` pass through unchanged.
    s.defaultValue = s.desc->defaultValue;
    s.absent = s.desc->absentOrDefault();
    s.init = s.desc->initOrDefault();
    return s;
}
// Keeps the address of `d`, as the other builders here do, so the row passed in must live as long
// as the stored table.
S flagAt (const ParamDesc& d, std::atomic<bool> P::* field) { return fromRow ({ S::flag, &d, nullptr, nullptr, field }); }
S wholeAt (const ParamDesc& d, std::atomic<int> P::* field, bool clamped = false)
{
    // The third initializer is `realField`, left null so that `storeEach` reaches the whole-number
    // branch.
    S s { S::whole, &d, nullptr, field };
    s.clamped = clamped;
    return fromRow (s);
}
// Sets no field pointer at all, which makes `storeEach` pass over the attribute; a reset therefore
// leaves the paths and the noise file name alone.
S textAt (const ParamDesc& d) { return fromRow ({ S::text, &d }); }

/** A knob row's attribute, its values in the field's unit. */
S knobAt (int i)
{
    const auto& row = valueRows()[i];
    // The width row is the one knob whose field has another unit than its row, so it alone is
    // converted.
    const bool width = i == SynthIdx::trackBoostQ;
    const auto field = [width] (double v) { return width ? qOfWidth (v) : v; };
    const auto& d = row.desc;
    // The initializers follow the member order of `Stored`. For the width row the default 0.5
    // becomes Q 10^(1 - 2 x 0.5) = 1, and that Q is what the field receives on a reset; the other
    // rows pass their numbers through.
    return { row.whole != nullptr ? S::whole : S::real, &d, row.real, row.whole, nullptr,
             field (d.defaultValue), field (d.absentOrDefault()), field (d.initOrDefault()) };
}

// The attribute list together with the one position in it that callers ask for directly.
struct StoredTable
{
    std::vector<S> attributes;
    // Index into `attributes` of the voice count, found while the table is built.
    int polyphony = 0;
};

/** Every attribute of the layer's element in stored order, made on first use (allocates). */
const StoredTable& storedTable()
{
    using D = ParamDesc;
    // These rows are static because the attributes keep pointers to them; as plain locals they
    // would leave those pointers dangling after the first call. They must also come before
    // `table`, whose initializer uses them.
    static const ParamDesc enabled = D::setting ("enabled", 1), waveform = anyWhole ("waveform", 0),
        fmSource = D::setting ("fmSource", 0, 0, 2), maxPoly = D::setting ("maxPoly", 15, 1, 64).withInit (16),
        mono = D::setting ("mono", 0), legato = D::setting ("legato", 0), velEnabled = D::setting ("velEnabled", 1),
        wtPath = D::setting ("wtPath", 0), wtWarpMode = anyWhole ("wtWarpMode", 0),
        wtSpectral = D::setting ("wtSpectral", 1).withAbsent (0), osc2Enabled = D::setting ("osc2Enabled", 0),
        osc2Waveform = D::setting ("osc2Waveform", 5, 0, 5), wt2Path = D::setting ("wt2Path", 0),
        wt2WarpMode = anyWhole ("wt2WarpMode", 0), subEnabled = D::setting ("subEnabled", 0),
        subWave = anyWhole ("subWave", 0), subOctave = anyWhole ("subOctave", -1),
        noiseEnabled = D::setting ("noiseEnabled", 0), noiseDirectOut = D::setting ("noiseDirectOut", 0),
        noiseMono = D::setting ("noiseMono", 0), noiseKeytrack = D::setting ("noiseKeytrack", 0),
        noiseOneShot = D::setting ("noiseOneShot", 0), noiseFile = D::setting ("noiseFile", 0),
        noiseColor = anyWhole ("noiseColor", 0), noiseFilterEnabled = D::setting ("noiseFilterEnabled", 0),
        noiseFilterType = anyWhole ("noiseFilterType", 0), filterType = anyWhole ("filterType", 0);
    // Built by a lambda that runs once, under the language's guard for local statics, so threads
    // arriving together wait for one finished table.
    static const StoredTable table = [] {
        using namespace SynthIdx;
        // Inside the lambda, names such as `filterCutoff` are SynthIdx indices, while `enabled` or
        // `waveform` are the rows declared above. A setting row named like a knob would hide that
        // knob's index here.
        StoredTable t;
        t.attributes = {
            flagAt (enabled, &P::enabled), wholeAt (waveform, &P::waveform),
            knobAt (filterCutoff), knobAt (filterReso), knobAt (fltEnvAmt), knobAt (ampAttack), knobAt (ampDecay),
            knobAt (ampSustain), knobAt (ampRelease), knobAt (fltAttack), knobAt (fltDecay), knobAt (fltSustain),
            knobAt (fltRelease), knobAt (layerGain), knobAt (gainVca), knobAt (fmDepth),
            wholeAt (fmSource, &P::fmSource, true), fromRow ({ S::polyphony, &maxPoly, nullptr, nullptr, nullptr, 0, 0, 0, true }),
            knobAt (unisonVoices), knobAt (unisonDetune), knobAt (unisonSpread), knobAt (tuneSemis),
            knobAt (fineCents), knobAt (pan), knobAt (glideMs),
            flagAt (mono, &P::mono), flagAt (legato, &P::legato), flagAt (velEnabled, &P::velEnabled),
            knobAt (wtPosition), textAt (wtPath), wholeAt (wtWarpMode, &P::wtWarpMode), knobAt (wtWarp),
            flagAt (wtSpectral, &P::wtSpectral), knobAt (osc1Level), knobAt (osc1Pan),
            flagAt (osc2Enabled, &P::osc2Enabled), wholeAt (osc2Waveform, &P::osc2Waveform, true), textAt (wt2Path),
            knobAt (wt2Position), wholeAt (wt2WarpMode, &P::wt2WarpMode), knobAt (wt2Warp), knobAt (osc2Level),
            knobAt (osc2Pan), knobAt (osc2Semis), knobAt (osc2Fine),
            flagAt (subEnabled, &P::subEnabled), wholeAt (subWave, &P::subWave), knobAt (subLevel),
            wholeAt (subOctave, &P::subOctave), knobAt (subSemis),
            flagAt (noiseEnabled, &P::noiseEnabled), knobAt (noiseLevel), flagAt (noiseDirectOut, &P::noiseDirectOut),
            flagAt (noiseMono, &P::noiseMono), knobAt (noiseTuneSemis), knobAt (noiseFineCents),
            flagAt (noiseKeytrack, &P::noiseKeytrack), flagAt (noiseOneShot, &P::noiseOneShot), textAt (noiseFile),
            wholeAt (noiseColor, &P::noiseColor), flagAt (noiseFilterEnabled, &P::noiseFilterEnabled),
            wholeAt (noiseFilterType, &P::noiseFilterType), knobAt (noiseFilterCutoffHz), knobAt (noiseFilterReso),
            knobAt (pressureThreshold), knobAt (pressureCurve), knobAt (pressureSmoothMs), knobAt (analogDrift),
            knobAt (filterDrive), wholeAt (filterType, &P::filterType), knobAt (filterBassComp),
            knobAt (trackBoostDb), knobAt (trackBoostQ), knobAt (trackBoostSemis), knobAt (trackReso),
            knobAt (trackResoDrive), knobAt (trackResoSemis),
        };
        // Searches for the position instead of fixing it, so attributes can be inserted or moved
        // without touching it. In the present order the result is 17, right after `fmSource`.
        for (size_t i = 0; i < t.attributes.size(); ++i)
            if (t.attributes[i].kind == S::polyphony)
                t.polyphony = (int) i;
        return t;
    }();
    return table;
}

/** Every stored field to the value `pick` chooses from its attribute. */
template <typename Pick>
void storeEach (MoogParams& p, Pick&& pick)
{
    // Works for any choice of value because the attribute itself says where it goes: at most one
    // of the three field pointers is set. Texts and the voice count have none, so their picked
    // value is dropped.
    for (const auto& a : storedTable().attributes)
    {
        // `v` is already in the field's unit, so no width conversion may follow. Whole numbers are
        // rounded to the nearest, not cut, and for a switch anything other than 0 means on.
        const double v = pick (a);
        if (a.realField != nullptr)
            (p.*a.realField).store ((float) v);
        else if (a.wholeField != nullptr)
            (p.*a.wholeField).store ((int) std::lround (v));
        else if (a.flagField != nullptr)
            (p.*a.flagField).store (v != 0.0);
    }
}
} // namespace

MoogParams::MoogParams() noexcept
{
    // The atomics have no initializers in the class, so this call gives them their first values.
    // It also builds both tables if nothing has yet, which allocates; under `noexcept`, a failure
    // there ends the program.
    resetToDefaults();
}

const ParamDesc& MoogParams::desc (int i) noexcept
{
    // An index out of range gives the nearest end row: -1 reads `filterCutoff` and 99 reads
    // `trackResoSemis`.
    return valueRows()[std::clamp (i, 0, numValues - 1)].desc;
}

// The returned accessors hold references into this object, so a ParamRef must not outlive the
// MoogParams it came from.
ParamRef MoogParams::ref (int i)
{
    const auto& row = valueRows()[std::clamp (i, 0, numValues - 1)];
    ModAmounts* amounts = row.record != nullptr ? &(this->*row.record) : nullptr;
    if (row.whole != nullptr)
    {
        // The interface speaks float, so a whole-number field is converted both ways: writing 2.6
        // stores 3, and reading then returns 3.
        auto& field = this->*row.whole;
        return { row.desc, [&field] { return (float) field.load(); },
                 [&field] (float x) { field.store ((int) std::lround (x)); }, amounts };
    }
    auto& field = this->*row.real;
    // Compares row addresses, which works because every row comes from the one static table. It
    // uses the clamped row rather than `i`. Without this branch the knob would write its 0..1
    // position into a field that holds Q.
    if (&row == &valueRows()[SynthIdx::trackBoostQ])
        return { row.desc, [&field] { return (float) widthOfQ (field.load()); },
                 [&field] (float w) { field.store ((float) qOfWidth (w)); }, amounts };
    return ParamRef::of (row.desc, field, amounts);
}

// Takes a SynthIdx row, not a record index: row 3 gives `ampAtkMod`, while `modRecord (3)` gives
// `gainMod`.
ModAmounts* MoogParams::amountsOf (int i) noexcept
{
    const auto& row = valueRows()[std::clamp (i, 0, numValues - 1)];
    return row.record != nullptr ? &(this->*row.record) : nullptr;
}

int MoogParams::numStored() noexcept
{
    return (int) storedTable().attributes.size();
}

const MoogParams::Stored& MoogParams::stored (int i) noexcept
{
    const auto& all = storedTable().attributes;
    // The list is never empty, so the upper bound is at least 0. The reference stays valid because
    // the vector does not change once built.
    return all[(size_t) std::clamp (i, 0, (int) all.size() - 1)];
}

int MoogParams::maxPolyphonyAttribute() noexcept
{
    return storedTable().polyphony;
}

const char* MoogParams::storedName (std::atomic<int> MoogParams::* field) noexcept
{
    // A linear search by member pointer, which also finds whole-number knobs:
    // `&MoogParams::osc2Semis` gives "osc2Semis". The field must not be null, since null equals
    // the unset `wholeField` of the other kinds of attribute.
    for (const auto& a : storedTable().attributes)
        if (a.wholeField == field)
            return a.desc->id;
    return "";
}

const char* MoogParams::storedName (std::atomic<bool> MoogParams::* field) noexcept
{
    // The same search over the switches, with the same need for a non-null field.
    for (const auto& a : storedTable().attributes)
        if (a.flagField == field)
            return a.desc->id;
    return "";
}

ModAmounts& MoogParams::modRecord (int index) noexcept
{
    // Out-of-range indices are clamped, so a reference can always be returned: 49 gives the last
    // record, `suiviResoStMod`.
    return this->*records[juce::jlimit (0, numModRecords - 1, index)].member;
}

const char* MoogParams::modRecordName (int index) noexcept
{
    // Unlike `modRecord`, this does not clamp: 49 gives an empty name, so no second index answers
    // to the last record's name.
    return index >= 0 && index < numModRecords ? records[index].name : "";
}

juce::String MoogParams::wtPath() const
{
    // A published table wins over the unresolved path, which is used only while the slot has none.
    const auto* t = wavetable1.latestPublished();
    return t != nullptr ? t->path : unresolvedWtPath[0];
}

juce::String MoogParams::wt2Path() const
{
    // Same order of preference for oscillator 2, whose unresolved path is entry 1.
    const auto* t = wavetable2.latestPublished();
    return t != nullptr ? t->path : unresolvedWtPath[1];
}

void MoogParams::resetToDefaults() noexcept
{
    // Covers the fields that have an attribute. Each store is atomic by itself, but the set is
    // not, so a reader running meanwhile can see old and new values side by side.
    storeEach (*this, [] (const Stored& a) { return a.defaultValue; });
    // These ten fields have no attribute, so the walk above misses them. A new atomic that is not
    // stored must be added here, or construction leaves it without a value set by this class.
    for (auto* f : { &routeCutoff, &routeVca, &routeTune, &routeReso, &routeEnvAmt, &routeFine,
                     &lastNoteHz, &effGlideMs, &effTuneSemis, &effFineCents })
        f->store (0.0f);
    for (int i = 0; i < numModRecords; ++i)
        modRecord (i).reset();
}

void MoogParams::resetToInit() noexcept
{
    // The values come from `init`, already in field units. The voice count's 16 is not written
    // here, as that attribute has no field; the routing offsets, `lastNoteHz` and the `eff` values
    // also keep what they hold, unlike in `resetToDefaults`.
    storeEach (*this, [] (const Stored& a) { return a.init; });
    for (int i = 0; i < numModRecords; ++i)
        modRecord (i).reset();
}
