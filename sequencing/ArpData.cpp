/*
 * Fills, resets and copies the arpeggiator's record. Start values come from the parameter rows
 * through the two visitors, so a default is changed in its row alone, while ref pairs a row with
 * its live field for callers that work by index.
 */
#include "sequencing/ArpData.h"
#include "core/params/RowDefaults.h"
#include <algorithm>

// Rows stand in the order of the Value enum, as do the two arrays in ref; moving one row alone
// would join its name and range to another field.
const std::array<ParamDesc, ArpData::numValues> ArpData::desc {
    ParamDesc { "rateHz", "Arp Rate", "Hz", 4.0, 0.1, 20.0, true, 0.0, ParamDesc::skewAt (0.1, 20.0, 4.0), nullptr, 20.0 },
    ParamDesc { "gate", "Arp Gate", "%", 0.7, 0.01, 1.0, true, 0.0, 1.0, nullptr, 100.0 },
    ParamDesc { "swing", "Swing", "%", 0.0, 0.0, 1.0, true, 0.0, 1.0, "", 1.0 },
    ParamDesc { "accentAmt", "Accent", "%", 0.5, 0.0, 1.0, true, 0.0, 1.0, "", 1.0 },
};

ParamRef ArpData::ref (int i)
{
    const auto k = (size_t) std::clamp (i, 0, numValues - 1);
    const std::array<RelaxedValue<float>*, numValues> values { &rateHz, &gate, &swing, &accentAmt };
    const std::array<ModAmounts*, numValues> amounts { &rateMod, &gateMod, &swingMod, &accentMod };
    auto* const value = values[k];
    // Both closures keep a bare pointer into this record, so the result must not be used after the
    // record is gone.
    return { desc[k], [value] { return value->get(); }, [value] (float x) { *value = x; }, amounts[k] };
}

ArpData::ArpData() noexcept
{
    visitStored (*this, [] (const ParamDesc& row, auto& field) { field = rowDefault<decltype (field.get())> (row); });
    for (int i = 0; i < numSteps; ++i)
        resetStep (i);
}

// i is not clamped here, unlike in ref: it must be 0..31.
void ArpData::resetStep (int i) noexcept
{
    visitStepLists (*this, [k = (size_t) i] (const ParamDesc& row, auto& steps) {
        steps[k] = rowDefault<decltype (steps[k].get())> (row);
    });
}

// A field left out here is also lost by the copy constructor, which calls this operator.
ArpData& ArpData::operator= (const ArpData& o) noexcept
{
    enabled = o.enabled; pattern = o.pattern; octaves = o.octaves; synced = o.synced; syncDiv = o.syncDiv;
    rateHz = o.rateHz; gate = o.gate; latch = o.latch; notesSeqOn = o.notesSeqOn; direction = o.direction;
    retrig = o.retrig; swing = o.swing; accentAmt = o.accentAmt; scaleIndex = o.scaleIndex;
    modSeqSteps = o.modSeqSteps;
    stepPitch = o.stepPitch; stepOn = o.stepOn; stepAccent = o.stepAccent; stepGlide = o.stepGlide;
    swingMod = o.swingMod; accentMod = o.accentMod; rateMod = o.rateMod; gateMod = o.gateMod;
    return *this;
}
