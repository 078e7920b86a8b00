/*
 * Defines the two tables that describe the DNA settings: the calibrated ones, each tied to its
 * field in the record, and the play parameters with their display text and ranges. Clamping, the
 * JSON export and the modulation record names all go through the first table, by row index or in
 * row order. The second gives the play values their defaults and the limits applied on each write
 * through a reference.
 */
#include "engines/dna/DNAParams.h"
#include "engines/dna/edit/DNATabTextes.h"
#include <algorithm>
#include <cmath>

const std::vector<DNAParamsBuilder::Reglage>& DNAParamsBuilder::reglages()
{
    // Each row holds a pointer to member, so code can loop over the settings and read a record's
    // value with p.*row.field.
    static const std::vector<Reglage> rows {
        { "fineCents", &DNAParams::fineCents, -50.0f, 50.0f, "ct" },
        { "decayScale", &DNAParams::decayScale, 0.25f, 4.0f, "x" },
        { "pluckPosition", &DNAParams::pluckPosition, 0.03f, 0.5f, "" },
        { "hardness", &DNAParams::hardness, 0.0f, 1.0f, "" },
        { "levelDb", &DNAParams::levelDb, -80.0f, 0.0f, "dB" },
        { "noiseDb", &DNAParams::noiseDb, -90.0f, 0.0f, "dB" },
        { "noiseT60Ms", &DNAParams::noiseT60Ms, 1.0f, 500.0f, "ms" },
        { "noiseColorHz", &DNAParams::noiseColorHz, 50.0f, 12000.0f, "Hz" },
        { "bodyMix", &DNAParams::bodyMix, 0.0f, 4.0f, "x" },
        { "bodyQScale", &DNAParams::bodyQScale, 0.5f, 6.0f, "x" },
        { "residualMix", &DNAParams::residualMix, 0.0f, 1.0f, "" },
        { "sympatheticMix", &DNAParams::sympatheticMix, 0.0f, 3.0f, "x" },
    };
    return rows;
}

float DNAParamsBuilder::borner (int i, float v) noexcept
{
    // i is not checked here, so the caller must pass 0 to 11.
    const auto& r = reglages()[(size_t) i];
    // NaN fails the first comparison and comes out as the minimum: for fineCents, NaN gives -50
    // and 70 gives 50.
    return v >= r.minimum ? (v <= r.maximum ? v : r.maximum) : r.minimum;
}

juce::var DNAParamsBuilder::versJson (const DNAParams& p)
{
    // The returned var holds a counted reference to the object, which is freed with the last such
    // reference.
    auto* o = new juce::DynamicObject();
    for (const auto& row : reglages())
        o->setProperty (row.name, std::round ((double) (p.*row.field) * 1000.0) / 1000.0);
    return juce::var (o);
}

namespace
{
/** A play parameter's row, printed as the DNA knobs print it. */
ParamDesc jeu (const ParamDesc& d) { return d.withText (DNATabTextes::valeur); }
} // namespace

// The rows follow the order of the Index enum, and value and mod are indexed the same way; a row
// moved here must move there too.
const std::array<ParamDesc, DNALayerParams::numValues> DNALayerParams::desc { {
    jeu ({ "dnaOutput", "OUTPUT", "dB", 0.0f, -40.0f, 12.0f, true, 0.0, ParamDesc::skewAt (-40.0, 12.0, -6.0) }),
    jeu ({ "dnaVelVolume", "VEL > VOLUME", "dB", 18.0f, 0.0f, 40.0f, true }),
    jeu ({ "dnaVelCurve", "VEL CURVE", "", 1.6f, 0.5f, 4.0f, true }),
    jeu ({ "dnaVelBright", "VEL > BRIGHT", "", 0.8f, 0.0f, 1.5f, true }),
    jeu ({ "dnaPressVolume", "PRESS > VOLUME", "dB", 12.0f, 0.0f, 24.0f, true }),
    jeu ({ "dnaSlideBright", "SLIDE > BRIGHT", "", 0.5f, 0.0f, 1.0f, true }),
    jeu ({ "dnaRelease", "RELEASE", "ms", 120.0f, 10.0f, 3000.0f, true, 0.0, ParamDesc::skewAt (10.0, 3000.0, 300.0) }),
    jeu ({ "dnaOutFilter", "FILTER", "", 0.0f, 0.0f, 3.0f, true }),
    jeu ({ "dnaOutCutoff", "CUTOFF", "Hz", 20000.0f, 20.0f, 20000.0f, true, 0.0, ParamDesc::skewAt (20.0, 20000.0, 1000.0) }),
    jeu ({ "dnaOutReso", "RESO", "", 0.0f, 0.0f, 1.0f, true }),
} };

juce::String DNALayerParams::nomModele (int i)
{
    jassert (i >= 0 && i < numModel);
    // Debug builds assert on a bad index; otherwise it is clamped, so 12 gives the name of row 11,
    // dnaModel_sympatheticMix.
    return "dnaModel_" + DNAParamsBuilder::reglages()[(size_t) std::clamp (i, 0, numModel - 1)].name;
}

DNALayerParams::DNALayerParams() noexcept
{
    for (size_t i = 0; i < (size_t) numValues; ++i)
        value[i].store (desc[i].defaultValue);
}

ParamRef DNALayerParams::ref (int i)
{
    const auto k = (size_t) std::clamp (i, 0, numValues - 1);
    const auto& d = desc[k];
    // Both functions capture this, so the reference must not outlive the object. A write of NaN
    // stores the row's default, and 5000 written to dnaRelease stores 3000.
    return { d, [this, k] { return value[k].load(); },
             [this, k, &d] (float x) { value[k].store ((float) (std::isnan (x) ? d.defaultValue : std::clamp ((double) x, d.minimum, d.maximum))); },
             &mod[k] };
}
